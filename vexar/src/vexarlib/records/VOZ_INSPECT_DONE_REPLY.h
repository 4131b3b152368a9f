/*
 * Fixes the byte layout of a reply that MSCMD_END_REPLY places after its 4-byte head, so field
 * order and widths must not change.
 */
#pragma once
// The done reply of an inspection run (316 bytes); times are framework ticks.

#include <cstddef>
#include <cstdint>

struct VOZ_INSPECT_DONE_REPLY {
    char resultsFile[256];
    int32_t defectiveJoints;
    int32_t processedJoints;
    int32_t viewsProcessed;
    int32_t imagesWaited;
    uint32_t runTime;
    uint32_t processingTime;
    uint32_t imageWaitTime;
    int32_t viewsProcessedBy[2];
    int32_t imagesWaitedBy[2];
    uint32_t processingTimeOf[2];
    uint32_t imageWaitTimeOf[2];
};

// 256 bytes of file name, seven 4-byte fields and four pairs: 256 + 28 + 32 = 316.
static_assert(sizeof(VOZ_INSPECT_DONE_REPLY) == 316);
static_assert(offsetof(VOZ_INSPECT_DONE_REPLY, viewsProcessed) == 264);
static_assert(offsetof(VOZ_INSPECT_DONE_REPLY, viewsProcessedBy) == 284);
static_assert(offsetof(VOZ_INSPECT_DONE_REPLY, imageWaitTimeOf) == 308);
