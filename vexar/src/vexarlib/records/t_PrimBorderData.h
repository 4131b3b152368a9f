#pragma once
// The region argument of every _B primitive: the joint's angle against the
// image, the number of regions (1 or 2) and two bounds-form regions. 28 bytes;
// the host sends it inside its primitive requests.

#include <cstddef>
#include <cstdint>

#include "vexarlib/records/t_BorderRegion.h"

struct t_PrimBorderData {
    int32_t angle;
    int32_t count;
    t_BorderRegion region1;
    t_BorderRegion region2;
};

static_assert(sizeof(t_PrimBorderData) == 28);
static_assert(offsetof(t_PrimBorderData, count) == 4);
static_assert(offsetof(t_PrimBorderData, region1) == 8);
static_assert(offsetof(t_PrimBorderData, region2) == 18);
