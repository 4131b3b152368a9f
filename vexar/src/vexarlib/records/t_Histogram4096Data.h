#pragma once
// The histogram record of Histogram4096: as t_HistogramData with 4096 bins of
// a sixteenth gray each; 16396 bytes.

#include <cstddef>
#include <cstdint>

struct t_Histogram4096Data {
    int32_t first;
    int32_t last;
    int32_t count;
    float bins[4096];
};

static_assert(sizeof(t_Histogram4096Data) == 16396);
static_assert(offsetof(t_Histogram4096Data, count) == 8);
static_assert(offsetof(t_Histogram4096Data, bins) == 12);
