#pragma once
// A polyline vertex and the bulge of the segment that starts at it: 0 straight,
// else tan of a quarter of the included angle, positive counter-clockwise.

namespace vxeditor {

struct VxVertex {
    double x = 0;
    double y = 0;
    double bulge = 0;
};

}  // namespace vxeditor
