#pragma once
// One polyline of a graphic entity. For a closed polyline the segment of the
// last vertex runs to the first; an open one ignores the last bulge.

#include <cstdint>
#include <vector>

#include "vxeditor/VxVertex.h"

namespace vxeditor {

struct VxPolyline {
    int16_t widthIndex = 0;
    bool closed = false;
    bool filled = false;
    bool reserved = false;
    std::vector<VxVertex> vertices;
};

}  // namespace vxeditor
