#pragma once
// The area record of PixelArea: pixels above the level and pixels scanned.

#include <cstddef>
#include <cstdint>

struct t_AreaData {
    int32_t above;
    int32_t scanned;
};

static_assert(sizeof(t_AreaData) == 8);
static_assert(offsetof(t_AreaData, scanned) == 4);
