#pragma once
// The surface-map result of one view (64 bytes): the laser locator's status,
// then its 32-byte result; the rest is not written.

#include <cstdint>

struct VOZ_SRFCMAP_RSLT {
    int32_t status;
    uint8_t result[32];
    uint8_t unused[28];
};

static_assert(sizeof(VOZ_SRFCMAP_RSLT) == 64);
