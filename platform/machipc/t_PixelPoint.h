#pragma once
// A pixel position of the viewer's overlay drawing.

#include <cstdint>

struct t_PixelPoint {
    int16_t x;
    int16_t y;
};
