#pragma once
// The pixel list of BigMinMaxPixel: points listed, pixels scanned, then up to
// 1048576 points (caller's orientation), one per 32-bit word.

#include <cstddef>
#include <cstdint>

#include "machipc/t_PixelPoint.h"

struct t_BigPixelListData {
    static constexpr int32_t capacity = 1048576;
    int32_t listed;
    int32_t scanned;
    t_PixelPoint points[capacity];
};

static_assert(sizeof(t_BigPixelListData) == 8 + 4 * t_BigPixelListData::capacity);
static_assert(offsetof(t_BigPixelListData, points) == 8);
