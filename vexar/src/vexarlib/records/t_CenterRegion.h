#pragma once
// A region in centre form (the _C functions): shape (0 RECTANGLE, 1 CIRCLE),
// centre column, centre row, width and height in pixels; 10 bytes.

#include <cstdint>

struct t_CenterRegion {
    int16_t shape;
    int16_t cx;
    int16_t cy;
    int16_t w;
    int16_t h;
};

static_assert(sizeof(t_CenterRegion) == 10);
