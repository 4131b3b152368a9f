#pragma once
// The record of MinMaxGray: pixels scanned, then the position and value of the
// minimum and of the maximum (caller's orientation); 20 bytes.

#include <cstddef>
#include <cstdint>

#include "machipc/t_PixelPoint.h"

struct t_GrayRangeData {
    int32_t count;
    t_PixelPoint minPosition;
    float minimum;
    t_PixelPoint maxPosition;
    float maximum;
};

static_assert(sizeof(t_GrayRangeData) == 20);
static_assert(offsetof(t_GrayRangeData, minPosition) == 4);
static_assert(offsetof(t_GrayRangeData, minimum) == 8);
static_assert(offsetof(t_GrayRangeData, maxPosition) == 12);
static_assert(offsetof(t_GrayRangeData, maximum) == 16);
