#pragma once
// The edge profile record: bins touched, pixels scanned, and per bin where the
// most negative and the most positive gradient lie and their values (0 and
// point (0, 0) when no gradient of that sign occurs); 16396 bytes.

#include <cstddef>
#include <cstdint>

#include "machipc/t_PixelPoint.h"

struct t_EdgeProfData {
    int32_t first;
    int32_t last;
    int32_t count;
    t_PixelPoint minPoint[1024];
    t_PixelPoint maxPoint[1024];
    float minValue[1024];
    float maxValue[1024];
};

static_assert(sizeof(t_EdgeProfData) == 16396);
static_assert(offsetof(t_EdgeProfData, minPoint) == 12);
static_assert(offsetof(t_EdgeProfData, maxPoint) == 4108);
static_assert(offsetof(t_EdgeProfData, minValue) == 8204);
static_assert(offsetof(t_EdgeProfData, maxValue) == 12300);
