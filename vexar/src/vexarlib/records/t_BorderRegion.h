#pragma once
// A region in bounds form (the _B functions): shape, then x1, y1, x2, y2 with
// the upper bounds exclusive; 10 bytes.

#include <cstdint>

struct t_BorderRegion {
    int16_t shape;
    int16_t x1;
    int16_t y1;
    int16_t x2;
    int16_t y2;
};

static_assert(sizeof(t_BorderRegion) == 10);
