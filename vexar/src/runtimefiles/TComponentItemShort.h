#pragma once
// A component item of "RPTCAD.RTF" in the short form (22 bytes): the fields
// of TComponentItem at the same offsets.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) TComponentItemShort {
    uint8_t unused0[2];
    int32_t packageNameIndex;
    int32_t componentNameIndex;
    uint8_t unused10[12];
};

static_assert(sizeof(TComponentItemShort) == 22);
static_assert(offsetof(TComponentItemShort, unused0) == 0);
static_assert(offsetof(TComponentItemShort, packageNameIndex) == 2);
static_assert(offsetof(TComponentItemShort, componentNameIndex) == 6);
static_assert(offsetof(TComponentItemShort, unused10) == 10);
