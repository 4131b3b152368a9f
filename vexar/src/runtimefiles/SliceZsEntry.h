#pragma once
// One entry of "SLICE_ZS.RTF": a slice's Z position relative to the pad, in
// nanometres. A view's slice s uses entry first slice height + s.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) SliceZsEntry {
    int32_t z;
};

static_assert(sizeof(SliceZsEntry) == 4);
static_assert(offsetof(SliceZsEntry, z) == 0);
