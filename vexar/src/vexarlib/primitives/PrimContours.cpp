/*
 * Walks around a blob of pixels at or above a threshold, smooths the resulting contour and derives
 * its size and roundness. The two Contour entry points go through contourEntry to contour, which
 * picks a start pixel and calls trace until a walk closes around the outside. A traced contour of
 * more than one pixel repeats its first point at the end; SmoothContour and measure rely on that
 * closing point. SmoothContour works in place and can be applied before the results are taken,
 * since both read the same t_ContourData.
 */
#include <cmath>
#include <cstring>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"
#include "vexarlib/primitives/PrimNumbers.h"

namespace {

constexpr int32_t contourCapacity = 4096;

struct Tracer {
    const t_FBRec* frame;
    float threshold;
    int32_t x1, y1, x2, y2;  // search region, upper bounds exclusive

    bool blob(int32_t x, int32_t y) const { return frame->pixels[static_cast<std::ptrdiff_t>(y) * frame->width + x] >= threshold; }
};

struct Trace {
    int32_t status = 0;
    int32_t turns = 0;
    int32_t leftmost = 0;  // smallest x on the start row
};

// The boundary from (sx, sy), blob on the right of the walk: turning right
// where the way ahead is closed, cutting a corner to the left where it opens.
Trace trace(const Tracer& t, int32_t sx, int32_t sy, t_ContourData* c) {
    Trace r;
    if (!t.blob(sx, sy)) {
        r.status = 7;
        return r;
    }
    c->points[0] = t_PixelPoint{static_cast<int16_t>(sx), static_cast<int16_t>(sy)};
    c->count = 1;
    int32_t x = sx, y = sy, direction = 0;
    r.leftmost = sx;
    // Every step either turns or moves; a closed walk takes at most four turns
    // per stored point.
    for (int64_t steps = 1; steps <= 4 * int64_t{contourCapacity} + 8; ++steps) {
        // Without the step limit the walk would stop at once, as it begins in this very position
        // and direction.
        if (steps >= 3 && direction == 0 && x == sx && y == sy) break;
        bool border = false, blocked = false;
        int32_t ax = x, ay = y, bx = x, by = y;
        // Directions 0 to 3 are up, right, down and left. a is the pixel ahead and b the one ahead
        // to the left; border and blocked mean that a or b lies outside the region, and they are
        // tested first so that such a pixel is not read.
        switch (direction) {
            case 0: border = y <= t.y1, ax = x, ay = y - 1, bx = x - 1, by = y - 1, blocked = x <= t.x1; break;
            case 1: border = x + 1 >= t.x2, ax = x + 1, ay = y, bx = x + 1, by = y - 1, blocked = y <= t.y1; break;
            case 2: border = y + 1 >= t.y2, ax = x, ay = y + 1, bx = x + 1, by = y + 1, blocked = x + 1 >= t.x2; break;
            default: border = x <= t.x1, ax = x - 1, ay = y, bx = x - 1, by = y + 1, blocked = y + 1 >= t.y2; break;
        }
        if (border || !t.blob(ax, ay)) {
            // Right turns count up and left turns down, so a walk around the outside of a blob
            // ends at 4 and one around a hole at -4.
            ++r.turns;
        } else {
            if (!blocked && t.blob(bx, by)) {
                x = bx, y = by;
                --r.turns;
            } else {
                x = ax, y = ay;
            }
            c->points[c->count++] = t_PixelPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)};
            if (y == sy && x < r.leftmost) r.leftmost = x;
            // Checked after storing, so a finished contour has at most 4095 points.
            if (c->count >= contourCapacity) {
                r.status = 8;
                return r;
            }
        }
        // The remainder of a negative number is negative in C++: turns = -1 gives -1, which has to
        // become direction 3.
        direction = ((r.turns % 4) + 4) % 4;
        if (steps == 4 * int64_t{contourCapacity} + 8) r.status = 8;
    }
    // Keeps the next start off the first column of the search region.
    if (r.leftmost < t.x1 + 1) r.leftmost = t.x1 + 1;
    return r;
}

int32_t contour(t_FBRec* frame, const t_PrimRegionSet& set, float threshold, t_ContourData* c) {
    c->count = 0;
    if (set.count != 2) return 2;
    if (set.region1.border.shape != prim::rectangle) return 4;
    Tracer t{frame, threshold, set.region1.border.x1, set.region1.border.y1, set.region1.border.x2,
             set.region1.border.y2};
    // One pixel away from the frame border, so that the corner reads stay inside.
    if (t.x1 == 0) t.x1 = 1;
    if (t.y1 == 0) t.y1 = 1;
    if (t.x2 == frame->width - 1) t.x2 -= 1;
    if (t.y2 == frame->height - 1) t.y2 -= 1;
    if (t.y2 - t.y1 < 2 || t.x2 - t.x1 < 2) return 3;
    if (const int32_t st = CheckRegionSet(frame, &set)) return st;
    int32_t sx = set.region2.center.cx, sy = set.region2.center.cy;
    // A seed on the rim is moved one pixel inwards; one further out still fails the test below.
    // With x1 10 and x2 20, a seed at 10 becomes 11 and one at 19 becomes 18, but 9 becomes 10 and
    // returns 6.
    if (sx <= t.x1) ++sx;
    if (sx >= t.x2 - 1) --sx;
    if (sy <= t.y1) ++sy;
    if (sy >= t.y2 - 1) --sy;
    if (!(t.x1 < sx && sx < t.x2 - 1 && t.y1 < sy && sy < t.y2 - 1)) return 6;
    for (int32_t attempt = 0; attempt < 5; ++attempt) {
        // A seed inside the blob slides left to its edge. Otherwise the search goes right to the
        // first blob pixel; if the row has none, it ends at x2 - 1 and trace returns 7.
        if (t.blob(sx, sy)) {
            while (sx > t.x1 && t.blob(sx - 1, sy)) --sx;
        } else {
            int32_t x = sx + 1;
            while (x <= t.x2 - 1 && !t.blob(x, sy)) ++x;
            sx = x <= t.x2 - 1 ? x : t.x2 - 1;
        }
        const Trace r = trace(t, sx, sy, c);
        if (r.status != 0) return r.status;
        if (r.turns == 4) return 0;
        // The walk closed without a net count of 4, for instance around a hole. Its leftmost pixel
        // on the start row lies across the hole, so sliding left from there reaches a boundary
        // further out.
        sx = r.leftmost;
    }
    return 7;
}

int32_t contourEntry(t_FBRec* frame, const t_PrimRegionSet& set, int32_t angle, float threshold, t_ContourData* c) {
    const int32_t status = contour(frame, set, threshold, c);
    // Points are turned back just for a complete contour; after a failure the array may hold part
    // of a walk, still in the turned frame.
    if (status == 0 && angle != 0) RotatePixelPointGroup(frame, c->points, c->count, -angle, c->points);
    return status;
}

}  // namespace

extern "C" {

int32_t Contour_B(t_FBRec* frame, t_PrimBorderData* regions, float threshold, t_ContourData* contour) {
    if (!contour || !regions) return 9;
    const int32_t angle = regions->angle;
    return prim::runB(frame, regions,
                      [&](const t_PrimRegionSet& s) { return contourEntry(frame, s, angle, threshold, contour); });
}

int32_t Contour_C(t_FBRec* frame, const t_PrimCenterData* regions, float threshold, t_ContourData* contour) {
    if (!contour || !regions) return 9;
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) {
        return contourEntry(frame, s, regions->angle, threshold, contour);
    });
}

int32_t SmoothContour(uint32_t width, t_ContourData* contour) {
    // The low 16 bits alone count as the width.
    const int32_t w = static_cast<int32_t>(width & 0xFFFF);
    if (!contour || contour->count < 1 || contour->count > contourCapacity) return 9;
    if (w == 0 || w > contour->count - 2 || w > 1024) return 9;
    t_ContourData copy;
    std::memcpy(&copy, contour, sizeof copy);
    // The closing point is left out, so the window can wrap around the n remaining ones. With n 8
    // and w 3, point 0 averages points 7, 0 and 1. The copy is needed because the results
    // overwrite the input.
    const int32_t n = copy.count - 1, h = w / 2;
    contour->count = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t sx = 0, sy = 0;
        for (int32_t j = 0; j < w; ++j) {
            const t_PixelPoint& p = copy.points[(((i - h + j) % n) + n) % n];
            sx += p.x;
            sy += p.y;
        }
        // Adding h rounds to the nearest pixel: for w 3, a sum of 31 gives 10 and a sum of 32
        // gives 11.
        const t_PixelPoint q{static_cast<int16_t>((sx + h) / w), static_cast<int16_t>((sy + h) / w)};
        if (contour->count > 0) {
            const t_PixelPoint& last = contour->points[contour->count - 1];
            // Neighbours that average to the same pixel are stored once, so the contour may get
            // shorter.
            if (last.x == q.x && last.y == q.y) continue;
        }
        contour->points[contour->count++] = q;
    }
    contour->points[contour->count] = contour->points[0];
    ++contour->count;
    return 0;
}

}  // extern "C"

namespace {

struct Shape {
    float radius = 0, area = 0, meanDeviation = 0, centreDistance = 0;
    float mx = 0, my = 0;
    int32_t farthest = 0;
    float farthestDistance = 0;
    // Stays false if the contour is missing or its count is out of range; the other values are
    // then 0.
    bool measured = false;
};

Shape measure(const JointContext* context, const t_ContourData* c, t_CenterRegion* circle) {
    Shape s;
    const t_CenterRegion pad = PadLoc_C(context);
    // The fallback for a contour that can't be measured: the pad centre with size 0.
    if (circle) *circle = t_CenterRegion{pad.shape, pad.cx, pad.cy, 0, 0};
    if (!c) return s;
    const int32_t n = c->count;
    if (n < 3 || n > contourCapacity) return s;
    int64_t twice = 0;
    // Twice the enclosed area, summed in whole numbers. The closing edge is included only because
    // the last point repeats the first. The points 0,0 2,0 2,2 0,2 0,0 give 0 + 4 + 4 + 0 = 8, so
    // area 4: the line runs through pixel centres. The walking direction of trace makes the sum
    // positive, as the square root below requires.
    for (int32_t i = 1; i < n; ++i)
        twice += int64_t{c->points[i - 1].x} * c->points[i].y - int64_t{c->points[i].x} * c->points[i - 1].y;
    s.area = static_cast<float>(0.5 * static_cast<double>(twice));
    s.radius = std::sqrt(s.area * 0.3183098861827565f);
    float sx = 0, sy = 0;
    for (int32_t i = 0; i < n; ++i) sx += c->points[i].x, sy += c->points[i].y;
    // The mean of the contour points, not the centre of the enclosed area.
    s.mx = sx / static_cast<float>(n);
    s.my = sy / static_cast<float>(n);
    s.centreDistance = std::hypot(s.mx - pad.cx, s.my - pad.cy);
    if (circle) {
        const int16_t d = static_cast<int16_t>(prim::roundToInt32(2 * s.radius));
        *circle = t_CenterRegion{prim::circle, static_cast<int16_t>(prim::roundToInt32(s.mx)),
                                 static_cast<int16_t>(prim::roundToInt32(s.my)), d, d};
    }
    float deviation = 0;
    for (int32_t i = 0; i < n; ++i) {
        const float d = std::hypot(c->points[i].x - s.mx, c->points[i].y - s.my);
        // Compared with the circle of equal area, so a round contour comes out near 0.
        deviation += std::fabs(d - s.radius);
        if (d > s.farthestDistance) {
            s.farthestDistance = d;
            s.farthest = i;
        }
    }
    s.meanDeviation = deviation / static_cast<float>(n);
    s.measured = true;
    return s;
}

void store(const Shape& s, float* radius, float* area, float* meanDeviation, float* centreDistance) {
    if (radius) *radius = s.radius;
    if (area) *area = s.area;
    if (meanDeviation) *meanDeviation = s.meanDeviation;
    if (centreDistance) *centreDistance = s.centreDistance;
}

}  // namespace

extern "C" {

void ContourResults(JointContext* context, const t_ContourData* contour, float* radius, float* area,
                    float* meanDeviation, float* centreDistance, t_CenterRegion* circle) {
    store(measure(context, contour, circle), radius, area, meanDeviation, centreDistance);
}

void ExContourResults(JointContext* context, const t_ContourData* contour, float* radius, float* area,
                      float* meanDeviation, float* centreDistance, t_CenterRegion* circle, int16_t* centroid,
                      int32_t* farthestPoint, float* farthestDistance) {
    const Shape s = measure(context, contour, circle);
    store(s, radius, area, meanDeviation, centreDistance);
    // The four values above have been set to 0 by now, but the three outputs below stay untouched.
    if (!s.measured) return;
    if (centroid) {
        // Truncated here but rounded for the circle: a mean of 10.7 gives 10 in centroid and 11 in
        // circle.
        centroid[0] = static_cast<int16_t>(prim::truncToInt32(s.mx));
        centroid[1] = static_cast<int16_t>(prim::truncToInt32(s.my));
    }
    // The bytes of the point are copied as they lie in memory, so one int32 carries both 16-bit
    // coordinates.
    if (farthestPoint) std::memcpy(farthestPoint, &contour->points[s.farthest], sizeof(int32_t));
    if (farthestDistance) *farthestDistance = s.farthestDistance;
}

}  // extern "C"
