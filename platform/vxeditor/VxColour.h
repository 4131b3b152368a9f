#pragma once
// A colour as the viewer members pass it: red, green and blue, each 0 to 255.

#include <cstdint>

namespace vxeditor {

struct VxColour {
    int16_t red = 0;
    int16_t green = 0;
    int16_t blue = 0;

    bool operator==(const VxColour&) const = default;
    static bool valid(int16_t r, int16_t g, int16_t b) {
        return r >= 0 && r <= 255 && g >= 0 && g <= 255 && b >= 0 && b <= 255;
    }
};

}  // namespace vxeditor
