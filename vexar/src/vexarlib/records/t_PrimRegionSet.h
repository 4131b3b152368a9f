#pragma once
// The regions of a primitive call as the frame prepared them: in image
// coordinates, clipped and turned, each in both forms, with their bounding box
// (region 1 itself when there is one region). Lives on the caller's stack.

#include <cstdint>

#include "vexarlib/records/t_BorderRegion.h"
#include "vexarlib/records/t_CenterRegion.h"

// One prepared region in both forms.
struct t_PrimRegionPair {
    t_BorderRegion border;
    t_CenterRegion center;
};

struct t_PrimRegionSet {
    int32_t angle;  // 0 .. 359
    int32_t count;
    t_PrimRegionPair region1;
    t_PrimRegionPair region2;
    t_PrimRegionPair box;
};
