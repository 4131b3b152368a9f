#pragma once
// The eight spoke edge points (pairs: rising then falling edge of profiles 0,
// 2, 1 and 3), their strengths, and 1 when the measurement succeeded; 100 bytes.

#include <cstddef>
#include <cstdint>

struct t_SpokeEdges {
    int32_t x[8];
    int32_t y[8];
    float strength[8];
    int32_t valid;
};

static_assert(sizeof(t_SpokeEdges) == 100);
static_assert(offsetof(t_SpokeEdges, y) == 32);
static_assert(offsetof(t_SpokeEdges, strength) == 64);
static_assert(offsetof(t_SpokeEdges, valid) == 96);
