#pragma once
// The request of GetSpokeEdges_C: the spoke region argument, the band width
// of the spokes, and the widths of the smoothing and of the differences that
// find the edges; 40 bytes.

#include <cstddef>
#include <cstdint>

#include "vexarlib/records/t_PrimCenterData.h"

struct t_SpokeRequest {
    t_PrimCenterData regions;
    int32_t spokeWidth;
    int32_t smoothWidth;
    int32_t derivativeStep;
};

static_assert(sizeof(t_SpokeRequest) == 40);
static_assert(offsetof(t_SpokeRequest, spokeWidth) == 28);
static_assert(offsetof(t_SpokeRequest, derivativeStep) == 36);
