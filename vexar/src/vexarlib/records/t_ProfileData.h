#pragma once
// The profile record of the profile primitives: lowest and highest bin that
// received pixels (inclusive), pixels accumulated, and the mean gray per bin
// (0 where no pixel fell); bins are image coordinates 0 .. 1023. 4108 bytes.

#include <cstddef>
#include <cstdint>

struct t_ProfileData {
    int32_t first;
    int32_t last;
    uint32_t count;
    float bins[1024];
};

static_assert(sizeof(t_ProfileData) == 4108);
static_assert(offsetof(t_ProfileData, count) == 8);
static_assert(offsetof(t_ProfileData, bins) == 12);
