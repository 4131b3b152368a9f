#pragma once
// One int32 value of "ALGO_CFG.RTF" as the algorithm dispatcher reads it: a
// family, an algorithm, the highest subtype level and flags (bit 0 learned
// joint data, bit 1 learned subtype data, set by the dispatcher).

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) AlgoCfgEntry {
    uint8_t family;
    uint8_t algorithm;
    uint8_t level;
    uint8_t flags;
};

static_assert(sizeof(AlgoCfgEntry) == 4);
static_assert(offsetof(AlgoCfgEntry, family) == 0);
static_assert(offsetof(AlgoCfgEntry, algorithm) == 1);
static_assert(offsetof(AlgoCfgEntry, level) == 2);
static_assert(offsetof(AlgoCfgEntry, flags) == 3);
