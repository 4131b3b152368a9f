#pragma once
// The record of Min3x3 and Max3x3: pixels examined, where the extreme 3 x 3
// mean lies (caller's orientation) and its value; 12 bytes.

#include <cstddef>
#include <cstdint>

#include "machipc/t_PixelPoint.h"

struct t_ExtremeData {
    int32_t count;
    t_PixelPoint position;
    float value;
};

static_assert(sizeof(t_ExtremeData) == 12);
static_assert(offsetof(t_ExtremeData, position) == 4);
static_assert(offsetof(t_ExtremeData, value) == 8);
