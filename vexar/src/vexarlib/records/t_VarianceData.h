#pragma once
// The variance record of Variance: mean, pixel count, the sums of the values
// and of their squares, and the variance; 32 bytes.

#include <cstddef>
#include <cstdint>

struct t_VarianceData {
    float mean;
    int32_t count;
    double sum;
    double squares;
    double variance;
};

static_assert(sizeof(t_VarianceData) == 32);
static_assert(offsetof(t_VarianceData, count) == 4);
static_assert(offsetof(t_VarianceData, sum) == 8);
static_assert(offsetof(t_VarianceData, squares) == 16);
static_assert(offsetof(t_VarianceData, variance) == 24);
