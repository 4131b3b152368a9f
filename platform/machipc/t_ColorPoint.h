#pragma once
// A coloured point of the viewer's overlay drawing.

#include <cstdint>

struct t_ColorPoint {
    int16_t x;
    int16_t y;
    int16_t colour;
};
