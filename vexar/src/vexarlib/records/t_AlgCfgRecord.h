#pragma once
// The record of dispatcher messages 2, 7, 10 and 30: an entry count and the
// entries, four bytes each: family, algorithm, level and flags (bit 0 learned
// joint, bit 1 learned subtype).

#include <cstdint>

struct t_AlgCfgRecord {
    static constexpr uint8_t learnedJoint = 0x1;
    static constexpr uint8_t learnedSubtype = 0x2;

    int32_t count;
    uint8_t* entries;
};
