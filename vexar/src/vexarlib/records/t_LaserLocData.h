#pragma once
// The result of LaserLoc: centre, left, top, right and bottom of the dark band
// in frame coordinates, and the profile's minimum and maximum; 32 bytes.

#include <cstddef>
#include <cstdint>

struct t_LaserLocData {
    float centreX;
    float centreY;
    float left;
    float top;
    float right;
    float bottom;
    float minimum;
    float maximum;
};

static_assert(sizeof(t_LaserLocData) == 32);
static_assert(offsetof(t_LaserLocData, left) == 8);
static_assert(offsetof(t_LaserLocData, right) == 16);
static_assert(offsetof(t_LaserLocData, minimum) == 24);
static_assert(offsetof(t_LaserLocData, maximum) == 28);
