#pragma once
// One learned statistic of a plug-in (56 bytes): LearnValue folds values into
// its count, running mean, sum and sum of squares; the other bytes are the
// plug-in's.

#include <cstddef>
#include <cstdint>

struct t_LearnedValue {
    int32_t count;
    uint8_t plugin4[8];
    float mean;
    double sum;
    double sumOfSquares;
    uint8_t plugin32[24];
};

static_assert(sizeof(t_LearnedValue) == 56);
static_assert(offsetof(t_LearnedValue, mean) == 12);
static_assert(offsetof(t_LearnedValue, sum) == 16);
static_assert(offsetof(t_LearnedValue, sumOfSquares) == 24);
