#pragma once
// The host's surface-map start request (1028 bytes): processors to start and
// the laser-locate set-ups for slice 1 and for every other slice.

#include <cstdint>

struct VOZ_SRFCMAP {
    int32_t processorsToStart;
    uint8_t setupSlice1[512];
    uint8_t setupOther[512];
};

static_assert(sizeof(VOZ_SRFCMAP) == 1028);
