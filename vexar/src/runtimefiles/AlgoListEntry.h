#pragma once
// One entry of "ALGOLIST.RTF": a family number and an algorithm number.

#include <cstddef>
#include <cstdint>

struct AlgoListEntry {
    uint8_t family;
    uint8_t algorithm;
};

static_assert(sizeof(AlgoListEntry) == 2);
static_assert(offsetof(AlgoListEntry, family) == 0);
static_assert(offsetof(AlgoListEntry, algorithm) == 1);
