#pragma once
// The mean record of Average: mean gray, the sum truncated toward zero and the
// pixel count; 12 bytes.

#include <cstddef>
#include <cstdint>

struct t_MeanData {
    float mean;
    int32_t sum;
    int32_t count;
};

static_assert(sizeof(t_MeanData) == 12);
static_assert(offsetof(t_MeanData, mean) == 0);
static_assert(offsetof(t_MeanData, sum) == 4);
static_assert(offsetof(t_MeanData, count) == 8);
