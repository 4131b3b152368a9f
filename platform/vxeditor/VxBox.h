/*
 * Grows a rectangle from points or other boxes and answers containment, overlap and size. The
 * empty flag, not the zero coordinates, tells that there are no points yet, so a box that holds
 * just the origin is not empty.
 */
#pragma once
// An axis-parallel box; empty until the first point is added.

#include <algorithm>

namespace vxeditor {

struct VxBox {
    double xmin = 0;
    double xmax = 0;
    double ymin = 0;
    double ymax = 0;
    bool empty = true;

    void add(double x, double y) {
        if (empty) {
            xmin = xmax = x;
            ymin = ymax = y;
            empty = false;
            return;
        }
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
    void add(const VxBox& o) {
        // The zeros of an empty box are not points; adding them would stretch this box to the
        // origin.
        if (o.empty) return;
        add(o.xmin, o.ymin);
        add(o.xmax, o.ymax);
    }
    bool contains(double x, double y) const {
        return !empty && x >= xmin && x <= xmax && y >= ymin && y <= ymax;
    }
    bool intersects(const VxBox& o) const {
        // Touching edges count: x ranges 0 to 1 and 1 to 2 overlap.
        return !empty && !o.empty && xmin <= o.xmax && o.xmin <= xmax && ymin <= o.ymax && o.ymin <= ymax;
    }
    double width() const { return empty ? 0 : xmax - xmin; }
    double height() const { return empty ? 0 : ymax - ymin; }
    double area() const { return width() * height(); }
};

}  // namespace vxeditor
