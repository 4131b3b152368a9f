#pragma once
// One entry of a threshold table's value array (engine-owned): value and state.

#include <cstdint>

struct t_ThreshValue {
    float value;
    uint32_t state;
};

static_assert(sizeof(t_ThreshValue) == 8);
