#pragma once
// A centre-form region for the viewer, with colour and mode (1 fill, 0 outline).

#include <cstdint>

struct CENTERINFO {
    int16_t shape;
    int16_t cx;
    int16_t cy;
    int16_t w;
    int16_t h;
    int16_t colour;
    int16_t mode;
};
