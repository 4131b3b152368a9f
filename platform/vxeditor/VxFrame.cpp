/*
 * Maps points between a geometry and the frame that holds it, and joins nested placements into
 * one. Each constructed or composed frame stores the cosine and sine of its rotation, which
 * `apply` and `unapply` then use without further trigonometry.
 */
#include "vxeditor/VxFrame.h"

#include <cmath>
#include <numbers>

namespace vxeditor {

void cosSinDegrees(double degrees, double& c, double& s) {
    // fmod keeps the sign of its input, so a negative rest is lifted by a turn: -90 becomes 270
    // and gives cosine 0, sine -1.
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    if (r == 0) { c = 1; s = 0; return; }
    if (r == 90) { c = 0; s = 1; return; }
    if (r == 180) { c = -1; s = 0; return; }
    if (r == 270) { c = 0; s = -1; return; }
    const double a = r * std::numbers::pi / 180.0;
    c = std::cos(a);
    s = std::sin(a);
}

VxFrame::VxFrame(double x_, double y_, double scale_, double rotation_, bool mirrored_)
    : x(x_), y(y_), scale(scale_), rotation(rotation_), mirrored(mirrored_) {
    prepare();
}

// Must run after each change of `rotation`, or points are still turned by the old angle.
void VxFrame::prepare() { cosSinDegrees(rotation, cos_, sin_); }

VxFrame VxFrame::ofFile(const VxFile& f) { return VxFrame(f.x, f.y, f.scale, f.rotation, f.mirrored); }

VxFrame VxFrame::ofInsert(const VxEntity& e) { return VxFrame(e.x, e.y, e.scale, e.rotation, e.mirrored()); }

VxFrame VxFrame::then(const VxEntity& insert) const { return then(ofInsert(insert)); }

VxFrame VxFrame::then(const VxFrame& inner) const {
    VxFrame r;
    apply(inner.x, inner.y, r.x, r.y);
    r.scale = scale * inner.scale;
    // Inside a mirrored frame turned by 30, an inner rotation of 90 gives 30 - 90 = -60.
    r.rotation = rotation + (mirrored ? -inner.rotation : inner.rotation);
    r.mirrored = mirrored != inner.mirrored;
    r.prepare();
    return r;
}

void VxFrame::apply(double px, double py, double& qx, double& qy) const {
    const double mx = (mirrored ? -px : px) * scale;
    const double my = py * scale;
    qx = x + mx * cos_ - my * sin_;
    qy = y + mx * sin_ + my * cos_;
}

void VxFrame::unapply(double qx, double qy, double& px, double& py) const {
    const double dx = qx - x;
    const double dy = qy - y;
    double mx = dx * cos_ + dy * sin_;
    double my = -dx * sin_ + dy * cos_;
    if (scale != 0) {
        mx /= scale;
        my /= scale;
    } else {
        mx = my = 0;
    }
    px = mirrored ? -mx : mx;
    py = my;
}

VxBox VxFrame::apply(const VxBox& b) const {
    VxBox out;
    // An empty box stays empty; otherwise all four corners count, since a turn can make any of
    // them an extreme.
    if (b.empty) return out;
    double qx, qy;
    apply(b.xmin, b.ymin, qx, qy); out.add(qx, qy);
    apply(b.xmax, b.ymin, qx, qy); out.add(qx, qy);
    apply(b.xmin, b.ymax, qx, qy); out.add(qx, qy);
    apply(b.xmax, b.ymax, qx, qy); out.add(qx, qy);
    return out;
}

}  // namespace vxeditor
