#pragma once
// Shape record of an aperture geometry (kind 1), as the aperture member got it.

#include <cstdint>

namespace vxeditor {

struct VxAperture {
    int16_t shape = 0;
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
    int16_t count = 0;
    double xOffset = 0;
    double yOffset = 0;
    double rotation = 0;
    int16_t widthIndex = 0;

    bool operator==(const VxAperture&) const = default;
};

}  // namespace vxeditor
