#pragma once
// A component item of "RPTCAD.RTF" in the long form (39 bytes). Name indexes
// count from 1.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) TComponentItem {
    uint8_t unused0[2];
    int32_t packageNameIndex;
    int32_t componentNameIndex;
    uint8_t unused10[29];
};

static_assert(sizeof(TComponentItem) == 39);
static_assert(offsetof(TComponentItem, unused0) == 0);
static_assert(offsetof(TComponentItem, packageNameIndex) == 2);
static_assert(offsetof(TComponentItem, componentNameIndex) == 6);
static_assert(offsetof(TComponentItem, unused10) == 10);
