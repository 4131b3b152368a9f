#pragma once
// A pin item of "RPTCAD.RTF" in the short form (9 bytes).

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) TPinItemShort {
    uint8_t unused0[2];
    int32_t pinNameIndex;
    uint8_t unused6[3];
};

static_assert(sizeof(TPinItemShort) == 9);
static_assert(offsetof(TPinItemShort, unused0) == 0);
static_assert(offsetof(TPinItemShort, pinNameIndex) == 2);
static_assert(offsetof(TPinItemShort, unused6) == 6);
