#pragma once
// A wait request to the image manager: -1, then the view and the slice
// (-1: the view's one image, whatever its slice).

#include <cstdint>

struct IMGMGR_IMAGE_WAIT {
    int32_t board = -1;
    int32_t view = 0;
    int32_t slice = 0;
};
