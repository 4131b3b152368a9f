#pragma once
// One void found by LocateVoids: centre (region frame), diameter in mils and
// pixels, and the solder thickness at its centre; 20 bytes.

#include <cstddef>
#include <cstdint>

struct t_VoidData {
    float x;
    float y;
    float diameterMils;
    float diameterPixels;
    float centreThicknessMils;
};

static_assert(sizeof(t_VoidData) == 20);
static_assert(offsetof(t_VoidData, diameterMils) == 8);
static_assert(offsetof(t_VoidData, centreThicknessMils) == 16);
