/*
 * Overwrites the pixels of a region with a smooth gray surface spanned by four values, given
 * either at the corners or at the middles of the sides. The entry points pack the values and
 * limits into an array and hand a lambda to prim::runB or prim::runC. That lambda calls
 * interpolate, which checks the set, turns the values to the joint's angle and lets ScanRows call
 * one of the two run functions per row segment. The shared Background is filled once and then just
 * read.
 */
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"

namespace {

struct Background {
    float u[4];  // upper right / upper side, lower right / right side, lower left / lower side, upper left / left side
    float low, high;
    float x1, y1, x2, y2, w, h, cx;
};

float clamped(float v, float low, float high) { return v < low ? low : v > high ? high : v; }

// The four values turned with the joint: each angle moves them one corner on.
Background background(const t_PrimRegionSet& set, int32_t angle, float a, float b, float c, float d, float low,
                      float high) {
    Background g{{a, b, c, d}, low, high, 0, 0, 0, 0, 0, 0, 0};
    // At 90 degrees the values 10, 20, 30, 40 become 20, 30, 40, 10. Angles other than 90, 180 and
    // 270 keep the order given.
    if (angle == 90) g.u[0] = b, g.u[1] = c, g.u[2] = d, g.u[3] = a;
    if (angle == 180) g.u[0] = c, g.u[1] = d, g.u[2] = a, g.u[3] = b;
    if (angle == 270) g.u[0] = d, g.u[1] = a, g.u[2] = b, g.u[3] = c;
    // The surface is laid over the first region alone, even if the set holds a second one.
    const t_PrimRegionPair& r = set.region1;
    g.x1 = r.border.x1, g.y1 = r.border.y1, g.x2 = r.border.x2, g.y2 = r.border.y2;
    g.w = r.center.w, g.h = r.center.h, g.cx = r.center.cx;
    return g;
}

// The same as clamped where low <= high: each comparison picks its operands
// as the vector minimum and maximum do, so the loop uses them.
float clampedInOrder(float v, float low, float high) {
    const float t = low > v ? low : v;
    return high < t ? high : t;
}

int32_t cornersRun(const t_ScanSegment& s, const Background* g) {
    // Along a row the surface is linear, so two end values and a step are enough. With y2 20, h 10
    // and y 15, fy is 0.5; left corners of 10 and 30 give 20. If the right side is 40, a segment
    // over the first 6 of 10 columns runs from 20 to 30 in steps of 2.
    const float fy = (g->y2 - s.y) / g->h;
    const float left = (1 - fy) * g->u[2] + fy * g->u[3];
    const float right = fy * g->u[0] + (1 - fy) * g->u[1];
    const float f0 = (s.x - g->x1) / g->w, fn = (s.x + s.length - 1 - g->x1) / g->w;
    const float g0 = (1 - f0) * left + f0 * right, gn = (1 - fn) * left + fn * right;
    // A single pixel has no step: the division below would be by zero.
    if (s.length == 1) {
        s.pixels[0] = clamped(g0, g->low, g->high);
        return 1;
    }
    const float step = (gn - g0) / static_cast<float>(s.length - 1);
    const float low = g->low, high = g->high;
    // The two clamps differ when the limits are reversed: for v 0, low 10 and high 5, clamped
    // gives 10 but clampedInOrder gives 5. Hence the second loop.
    if (low <= high)
        for (int32_t i = 0; i < s.length; ++i) s.pixels[i] = clampedInOrder(g0 + static_cast<float>(i) * step, low, high);
    else
        for (int32_t i = 0; i < s.length; ++i) s.pixels[i] = clamped(g0 + static_cast<float>(i) * step, low, high);
    return s.length;
}

int32_t midpointsRun(const t_ScanSegment& s, const Background* g) {
    const double w = g->w, h = g->h;
    // These factors map the diamond of side midpoints onto a unit square: t1, t2 are 0, 0 at the
    // lower midpoint, 1, 0 at the right, 1, 1 at the upper and 0, 1 at the left. With w = h = 10,
    // k1 is 0 and k2 is -0.01; the centre has r = q = 50, so both are 0.5 and the four values
    // count equally. Region corners lie outside the square and are extrapolated.
    const double k1 = (h * h - w * w) / (w * w + h * h), k2 = -(w * w + h * h) / (2 * w * w * h * h);
    const double d = (g->y2 - s.y) * h;
    for (int32_t i = 0; i < s.length; ++i) {
        const double o = (s.x + i - g->cx) * w, r = d - o, q = d + o;
        const double t1 = (r * k1 - q) * k2, t2 = (q * k1 - r) * k2;
        const double v = (1 - t1) * ((1 - t2) * g->u[2] + t2 * g->u[3]) + t1 * (t2 * g->u[0] + (1 - t2) * g->u[1]);
        s.pixels[i] = clamped(static_cast<float>(v), g->low, g->high);
    }
    return s.length;
}

template <typename Run>
int32_t interpolate(t_FBRec* frame, const t_PrimRegionSet& set, int32_t angle, const float* v, Run run) {
    // A refused set returns here, before the scan writes a pixel.
    if (const int32_t st = CheckRegionSet(frame, &set)) return st;
    const Background g = background(set, angle, v[0], v[1], v[2], v[3], v[4], v[5]);
    return ScanRows(frame, &set, run, &g) == 0 ? 3 : 0;
}

}  // namespace

extern "C" {

int32_t BilinearInterpCorners_B(t_FBRec* frame, t_PrimBorderData* regions, float a, float b, float c, float d,
                                float low, float high) {
    if (!regions) return 9;
    const float v[] = {a, b, c, d, low, high};
    // Read before runB receives the non-const regions, so the lambda works with the angle as
    // passed in.
    const int32_t angle = regions->angle;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return interpolate(frame, s, angle, v, cornersRun); });
}

int32_t BilinearInterpCorners_C(t_FBRec* frame, const t_PrimCenterData* regions, float a, float b, float c,
                                float d, float low, float high) {
    if (!regions) return 9;
    const float v[] = {a, b, c, d, low, high};
    return prim::runC(frame, regions,
                      [&](const t_PrimRegionSet& s) { return interpolate(frame, s, regions->angle, v, cornersRun); });
}

int32_t BilinearInterpMidpoints_B(t_FBRec* frame, t_PrimBorderData* regions, float a, float b, float c, float d,
                                  float low, float high) {
    if (!regions) return 9;
    const float v[] = {a, b, c, d, low, high};
    const int32_t angle = regions->angle;
    return prim::runB(frame, regions,
                      [&](const t_PrimRegionSet& s) { return interpolate(frame, s, angle, v, midpointsRun); });
}

int32_t BilinearInterpMidpoints_C(t_FBRec* frame, const t_PrimCenterData* regions, float a, float b, float c,
                                  float d, float low, float high) {
    if (!regions) return 9;
    const float v[] = {a, b, c, d, low, high};
    return prim::runC(frame, regions,
                      [&](const t_PrimRegionSet& s) { return interpolate(frame, s, regions->angle, v, midpointsRun); });
}

}  // extern "C"
