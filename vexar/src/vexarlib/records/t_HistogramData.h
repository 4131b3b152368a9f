#pragma once
// The histogram record of Histogram: first and last non-empty bin, pixel
// count and 256 bins; 1036 bytes, as the host receives it.

#include <cstddef>
#include <cstdint>

struct t_HistogramData {
    int32_t first;
    int32_t last;
    int32_t count;
    float bins[256];
};

static_assert(sizeof(t_HistogramData) == 1036);
static_assert(offsetof(t_HistogramData, count) == 8);
static_assert(offsetof(t_HistogramData, bins) == 12);
