#pragma once
// A pin item of "RPTCAD.RTF" in the long form (26 bytes); item j belongs to
// sorted joint number j.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) TPinItem {
    uint8_t unused0[2];
    int32_t pinNameIndex;
    uint8_t unused6[20];
};

static_assert(sizeof(TPinItem) == 26);
static_assert(offsetof(TPinItem, unused0) == 0);
static_assert(offsetof(TPinItem, pinNameIndex) == 2);
static_assert(offsetof(TPinItem, unused6) == 6);
