#pragma once
// The done reply of a surface-map run (52 bytes); offset 4 is not written.

#include <cstddef>
#include <cstdint>

struct VOZ_SRFCMAP_DONE_REPLY {
    int32_t viewsProcessed;
    int32_t unused4;
    uint32_t runTime;
    uint32_t processingTime;
    uint32_t imageWaitTime;
    int32_t viewsProcessedBy[2];
    int32_t imagesWaitedBy[2];
    uint32_t processingTimeOf[2];
    uint32_t imageWaitTimeOf[2];
};

static_assert(sizeof(VOZ_SRFCMAP_DONE_REPLY) == 52);
static_assert(offsetof(VOZ_SRFCMAP_DONE_REPLY, viewsProcessedBy) == 20);
static_assert(offsetof(VOZ_SRFCMAP_DONE_REPLY, imageWaitTimeOf) == 44);
