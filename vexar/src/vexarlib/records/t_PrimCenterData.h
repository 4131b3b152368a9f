#pragma once
// The region argument of every _C primitive: the joint's angle against the
// image, the number of regions (1 or 2) and two centre-form regions. 28 bytes;
// the host sends it inside its primitive requests.

#include <cstddef>
#include <cstdint>

#include "vexarlib/records/t_CenterRegion.h"

struct t_PrimCenterData {
    int32_t angle;
    int32_t count;
    t_CenterRegion region1;
    t_CenterRegion region2;
};

static_assert(sizeof(t_PrimCenterData) == 28);
static_assert(offsetof(t_PrimCenterData, count) == 4);
static_assert(offsetof(t_PrimCenterData, region1) == 8);
static_assert(offsetof(t_PrimCenterData, region2) == 18);
