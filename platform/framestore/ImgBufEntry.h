#pragma once
// One entry of the image-buffer table: a leading word that is always -1, then
// the view and the slice of the image the buffer holds.

#include <cstdint>

struct ImgBufEntry {
    int32_t board = -1;
    int32_t view = -1;
    int32_t slice = -1;
};
