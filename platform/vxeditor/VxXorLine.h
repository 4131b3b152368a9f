#pragma once
// One line of the XOR overlay, drawn inverted over the view.

namespace vxeditor {

struct VxXorLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool sameAs(const VxXorLine& o) const {
        return (x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2) ||
               (x1 == o.x2 && y1 == o.y2 && x2 == o.x1 && y2 == o.y1);
    }
};

}  // namespace vxeditor
