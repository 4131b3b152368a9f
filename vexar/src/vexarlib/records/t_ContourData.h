#pragma once
// A traced blob boundary: the number of points and the points in tracing
// order, closed (the last repeats the first); 16388 bytes.

#include <cstddef>
#include <cstdint>

#include "machipc/t_PixelPoint.h"

struct t_ContourData {
    int32_t count;
    t_PixelPoint points[4096];
};

static_assert(sizeof(t_ContourData) == 16388);
static_assert(offsetof(t_ContourData, points) == 4);
