#pragma once
// Drill record of a tool geometry (kind 2): drill size and two stored integers.

#include <cstdint>

namespace vxeditor {

struct VxTool {
    double size = 0;
    int16_t a = 0;
    int16_t b = 0;
    int16_t widthIndex = 0;

    bool operator==(const VxTool&) const = default;
};

}  // namespace vxeditor
