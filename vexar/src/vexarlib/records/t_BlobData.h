#pragma once
// One label of LabelImage: coordinate sums and pixel count while labelling,
// the centroid (region frame) afterwards when more than 3 pixels; 12 bytes.

#include <cstddef>
#include <cstdint>

struct t_BlobData {
    float x;
    float y;
    int32_t count;
};

static_assert(sizeof(t_BlobData) == 12);
static_assert(offsetof(t_BlobData, y) == 4);
static_assert(offsetof(t_BlobData, count) == 8);
