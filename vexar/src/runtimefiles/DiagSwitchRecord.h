#pragma once
// One 12-byte record of a diagnostic switch file ("DIAGBITS.MRF",
// "MEASBITS.MRF", "LRNJBIT.MRF", "LRNSTBIT.MRF"): family number, algorithm
// number and the bits to switch.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) DiagSwitchRecord {
    int32_t family;
    int32_t algorithm;
    uint32_t bits;
};

static_assert(sizeof(DiagSwitchRecord) == 12);
static_assert(offsetof(DiagSwitchRecord, family) == 0);
static_assert(offsetof(DiagSwitchRecord, algorithm) == 4);
static_assert(offsetof(DiagSwitchRecord, bits) == 8);
