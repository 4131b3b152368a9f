#pragma once
// A coloured line of the viewer's overlay drawing.

#include <cstdint>

struct t_ColorLine {
    int16_t x1;
    int16_t y1;
    int16_t x2;
    int16_t y2;
    int16_t colour;
};
