#pragma once
// The pixel list of MinMaxPixel: points listed, pixels scanned, then up to
// 8192 points (caller's orientation), one per 32-bit word.

#include <cstddef>
#include <cstdint>

#include "machipc/t_PixelPoint.h"

struct t_PixelListData {
    static constexpr int32_t capacity = 8192;
    int32_t listed;
    int32_t scanned;
    t_PixelPoint points[capacity];
};

static_assert(sizeof(t_PixelListData) == 8 + 4 * t_PixelListData::capacity);
static_assert(offsetof(t_PixelListData, points) == 8);
