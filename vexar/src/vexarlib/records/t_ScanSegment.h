#pragma once
// One run of pixels that a scan hands to a primitive's per-run routine: along
// a row (contiguous floats) or down a column (stride = frame width).

#include <cstdint>

#include "vexarlib/records/t_FBRec.h"

struct t_ScanSegment {
    t_FBRec* frame;
    float* pixels;   // the run's first pixel
    int16_t x;       // column of the first pixel
    int16_t y;       // row of the first pixel
    int32_t length;  // pixels in the run
    int32_t part;    // 0 the first run of a row, 1 the second
};
