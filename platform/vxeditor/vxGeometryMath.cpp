/*
 * Works on polylines whose vertices carry a bulge, the tangent of a quarter of the sweep, for the
 * segment to the next vertex. arcCentre turns such a segment into a centre and radius. Extents,
 * inside test and flattening all build on it, taking the sweep as 4 * atan(bulge), positive
 * counter-clockwise. Where it returns false, they treat the segment as straight.
 */
#include "vxeditor/vxGeometryMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vxeditor::vxGeometryMath {

namespace {

constexpr double kPi = std::numbers::pi;

// True when angle `a` (radians) lies on the sweep that starts at `start` and turns by `sweep`.
bool onSweep(double start, double sweep, double a) {
    double d = a - start;
    if (sweep >= 0) {
        // Brings the difference into 0 to 2 pi in the direction of the turn. With start 270
        // degrees, sweep 180 and a = 0, d goes from -270 to 90, which is on the sweep.
        d = std::fmod(d, 2 * kPi);
        if (d < 0) d += 2 * kPi;
        return d <= sweep;
    }
    d = std::fmod(-d, 2 * kPi);
    if (d < 0) d += 2 * kPi;
    return d <= -sweep;
}

// The last vertex is followed by the first. The polyline must not be empty, as the index is taken
// modulo its size.
const VxVertex& next(const VxPolyline& p, std::size_t i) { return p.vertices[(i + 1) % p.vertices.size()]; }

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // The projection is held to the segment's ends; a segment of no length gives t = 0, the
    // distance to its single point.
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool arcCentre(double ax, double ay, double bx, double by, double bulge, double& cx, double& cy, double& radius) {
    // On a false return the three outputs are left unset, so callers must test the result before
    // reading them.
    if (bulge == 0 || !std::isfinite(bulge)) return false;
    const double dx = bx - ax, dy = by - ay;
    const double d = std::hypot(dx, dy);
    if (d == 0) return false;
    const double ux = dx / d, uy = dy / d;
    // Signed distance of the centre from the chord's middle, along the left-hand normal. From (0,
    // 0) to (2, 0) with bulge 1 it is 0: centre (1, 0), radius 1, and the arc runs below the chord
    // through (1, -1).
    const double off = d * (1 - bulge * bulge) / (4 * bulge);
    cx = (ax + bx) / 2 - uy * off;
    cy = (ay + by) / 2 + ux * off;
    radius = d * (1 + bulge * bulge) / (4 * std::fabs(bulge));
    return true;
}

void addSegment(VxBox& box, const VxVertex& a, const VxVertex& b) {
    box.add(a.x, a.y);
    box.add(b.x, b.y);
    double cx, cy, r;
    if (!arcCentre(a.x, a.y, b.x, b.y, a.bulge, cx, cy, r)) return;
    const double start = std::atan2(a.y - cy, a.x - cx);
    const double sweep = 4 * std::atan(a.bulge);
    // An arc reaches furthest at its ends or where it crosses an axis direction from its centre,
    // so these four angles are enough.
    const double axes[4][3] = {{0, 1, 0}, {kPi / 2, 0, 1}, {kPi, -1, 0}, {-kPi / 2, 0, -1}};
    for (const auto& ax : axes)
        if (onSweep(start, sweep, ax[0])) box.add(cx + ax[1] * r, cy + ax[2] * r);
}

void addPolyline(VxBox& box, const VxPolyline& p) {
    const std::size_t n = p.vertices.size();
    if (n == 0) return;
    // Added on its own because a single vertex has no segment to bring it in.
    box.add(p.vertices[0].x, p.vertices[0].y);
    const std::size_t segments = p.closed ? n : n - 1;
    for (std::size_t i = 0; i < segments && n > 1; ++i) addSegment(box, p.vertices[i], next(p, i));
}

bool insideOrOn(const VxPolyline& p, double x, double y) {
    const std::size_t n = p.vertices.size();
    if (n == 0) return false;
    double scaleRef = std::fabs(x) + std::fabs(y);
    for (const auto& v : p.vertices) scaleRef = std::max(scaleRef, std::fabs(v.x) + std::fabs(v.y));
    // The tolerance grows with the coordinates: at (10000, 10000) it is about 2e-5.
    const double eps = 1e-9 * (1 + scaleRef);
    bool inside = false;
    for (std::size_t i = 0; i < n; ++i) {
        const VxVertex& a = p.vertices[i];
        const VxVertex& b = next(p, i);
        // Chord polygon, even-odd.
        if (distanceToSegment(x, y, a.x, a.y, b.x, b.y) <= eps && a.bulge == 0) return true;
        // Counting one end as above and the other as not above makes a vertex on the ray count
        // once. It also skips level edges, so the division below never meets zero.
        if ((a.y > y) != (b.y > y)) {
            const double xc = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (xc > x) inside = !inside;
        }
        double cx, cy, r;
        if (i == n - 1 && n == 1) continue;
        if (!arcCentre(a.x, a.y, b.x, b.y, a.bulge, cx, cy, r)) continue;
        const double dist = std::hypot(x - cx, y - cy);
        // Positive when the point is left of the chord. A positive bulge puts the arc on the
        // right, so a negative product with the bulge means the arc's side.
        const double side = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        if (std::fabs(dist - r) <= eps) {
            // The point is on the full circle here; it is on the outline only if its angle falls
            // within the arc's sweep.
            const double start = std::atan2(a.y - cy, a.x - cx);
            if (onSweep(start, 4 * std::atan(a.bulge), std::atan2(y - cy, x - cx))) return true;
        }
        // The circular segment between chord and arc toggles the inside.
        if (dist < r && side * a.bulge < 0) inside = !inside;
    }
    return inside;
}

void flatten(const VxPolyline& p, double stepDegrees, std::vector<std::pair<double, double>>& out) {
    out.clear();
    const std::size_t n = p.vertices.size();
    if (n == 0) return;
    out.emplace_back(p.vertices[0].x, p.vertices[0].y);
    const std::size_t segments = p.closed ? n : n - 1;
    const double step = std::max(stepDegrees, 0.5) * kPi / 180;
    for (std::size_t i = 0; i < segments && n > 1; ++i) {
        const VxVertex& a = p.vertices[i];
        const VxVertex& b = next(p, i);
        double cx, cy, r;
        if (arcCentre(a.x, a.y, b.x, b.y, a.bulge, cx, cy, r)) {
            const double start = std::atan2(a.y - cy, a.x - cx);
            const double sweep = 4 * std::atan(a.bulge);
            // A half circle at 50 degrees gives 180 / 50 = 3.6, so 4 parts of 45 degrees with 3
            // points between the ends. A whole turn at the smallest step of 0.5 degrees makes 720.
            const int parts = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 1, 720);
            for (int k = 1; k < parts; ++k) {
                const double t = start + sweep * k / parts;
                out.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t));
            }
        }
        // The end vertex is copied, not computed, so neighbouring segments meet exactly and a
        // closed polyline ends on its first point.
        out.emplace_back(b.x, b.y);
    }
}

}  // namespace vxeditor::vxGeometryMath
