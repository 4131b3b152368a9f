#pragma once
// A bounds-form region for the viewer, with colour and mode (1 fill, 0 outline).

#include <cstdint>

struct BORDERINFO {
    int16_t shape;
    int16_t x1;
    int16_t y1;
    int16_t x2;
    int16_t y2;
    int16_t colour;
    int16_t mode;
};
