#pragma once
// A text drawn by the viewer at a position, at most 257 characters.

#include <cstdint>

struct DRAWTEXT {
    int16_t x;
    int16_t y;
    int16_t colour;
    char text[258];
};
