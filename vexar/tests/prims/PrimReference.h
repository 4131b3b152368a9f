#pragma once
// Plain per-pixel references for the primitive tests: a caller's region turned
// into the image by the bounds table of the region geometry, pixel membership
// from the rectangle and stadium definitions of the call frame (the half-width
// of a circle row from the circle table), and the pixels a one- or two-region
// argument covers, in scan order. Regions here are meant to lie inside the
// frame, so no clipping is involved.

#include <cstdint>
#include <utility>
#include <vector>

#include "vexarlib/alginterface/AlgInterface.h"

namespace primtest {

struct ImageRegion {
    int32_t shape, x1, y1, x2, y2;
    int32_t cx, cy, w, h;
};

inline ImageRegion imageRegion(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t w = x2 - x1, h = y2 - y1;
    return ImageRegion{shape, x1, y1, x2, y2, x1 + (w >> 1), y1 + (h >> 1), w, h};
}

// A caller's bounds region turned by a cardinal angle in a W x H frame.
inline ImageRegion turned(const t_BorderRegion& r, int32_t angle, int32_t W, int32_t H) {
    switch (angle) {
        case 90: return imageRegion(r.shape, r.y1, W - r.x2, r.y2, W - r.x1);
        case -270: return imageRegion(r.shape, r.y1, H - r.x2, r.y2, H - r.x1);
        case 270: return imageRegion(r.shape, H - r.y2, r.x1, H - r.y1, r.x2);
        case -90: return imageRegion(r.shape, W - r.y2, r.x1, W - r.y1, r.x2);
        case 180:
        case -180: return imageRegion(r.shape, W - r.x2, H - r.y2, W - r.x1, H - r.y1);
        default: return imageRegion(r.shape, r.x1, r.y1, r.x2, r.y2);
    }
}

inline t_BorderRegion bounds(const t_CenterRegion& c) {
    const int32_t x1 = c.cx - (c.w >> 1), y1 = c.cy - (c.h >> 1);
    return t_BorderRegion{c.shape, static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x1 + c.w),
                          static_cast<int16_t>(y1 + c.h)};
}

inline ImageRegion turned(const t_CenterRegion& c, int32_t angle, int32_t W, int32_t H) {
    return turned(bounds(c), angle, W, H);
}

// Rectangle: the bounds. Stadium: on a wide one (w >= h) the half-width of the
// circle of radius h / 2 at the row's distance from the centre row, on both
// sides of a straight part of w - 2r; on a tall one the full width along the
// straight part and the circle of radius w / 2 above and below it.
inline bool contains(const ImageRegion& r, int32_t x, int32_t y) {
    if (y < r.y1 || y >= r.y2 || x < r.x1 || x >= r.x2) return false;
    if (r.shape == 0) return true;
    if (r.shape != 1) return false;
    if (r.w >= r.h) {
        const int32_t rad = r.h >> 1, L = r.w - 2 * rad, left = r.cx - (L >> 1);
        const int32_t k = y < r.cy ? r.cy - y : y - r.cy + ((r.h & 1) == 0 ? 1 : 0);
        const int32_t t = CircleTable(rad)[k];
        return x >= left - t && x < left + L + t;
    }
    const int32_t rad = r.w >> 1, L = r.h - 2 * rad, top = r.cy - (L >> 1), bottom = top + L;
    if (y >= top && y < bottom) return true;
    const int32_t k = y < top ? top - y : y - bottom + 1;
    const int32_t t = CircleTable(rad)[k];
    return x >= r.cx - t && x < r.cx + t + (r.w & 1);
}

// The pixels of one region, or of the rows' pixels in exactly one of two, in
// rows top to bottom and columns left to right.
inline std::vector<std::pair<int32_t, int32_t>> covered(const ImageRegion& a, const ImageRegion* b, int32_t W,
                                                         int32_t H) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const bool in = b ? contains(a, x, y) != contains(*b, x, y) : contains(a, x, y);
            if (in) out.emplace_back(x, y);
        }
    return out;
}

// The region arguments of the primitives.
inline t_PrimCenterData centre(int32_t angle, t_CenterRegion r1) { return t_PrimCenterData{angle, 1, r1, {}}; }
inline t_PrimCenterData centre(int32_t angle, t_CenterRegion r1, t_CenterRegion r2) {
    return t_PrimCenterData{angle, 2, r1, r2};
}
inline t_PrimBorderData border(int32_t angle, t_BorderRegion r1) { return t_PrimBorderData{angle, 1, r1, {}}; }
inline t_PrimBorderData border(int32_t angle, t_BorderRegion r1, t_BorderRegion r2) {
    return t_PrimBorderData{angle, 2, r1, r2};
}
inline t_CenterRegion rect(int32_t cx, int32_t cy, int32_t w, int32_t h) {
    return t_CenterRegion{0, static_cast<int16_t>(cx), static_cast<int16_t>(cy), static_cast<int16_t>(w),
                          static_cast<int16_t>(h)};
}
inline t_CenterRegion circle(int32_t cx, int32_t cy, int32_t w, int32_t h) {
    return t_CenterRegion{1, static_cast<int16_t>(cx), static_cast<int16_t>(cy), static_cast<int16_t>(w),
                          static_cast<int16_t>(h)};
}

// A case of the shape tables: a rectangle, a circle and a two-region ring,
// each at the four cardinal angles.
struct ShapeCase {
    const char* name;
    t_PrimCenterData regions;
};

inline std::vector<ShapeCase> shapeCases(int32_t cx, int32_t cy) {
    std::vector<ShapeCase> out;
    for (int32_t angle : {0, 90, 180, 270}) {
        out.push_back({"rectangle", centre(angle, rect(cx, cy, 13, 8))});
        out.push_back({"circle", centre(angle, circle(cx, cy, 11, 11))});
        out.push_back({"stadium", centre(angle, circle(cx, cy, 7, 12))});
        out.push_back({"ring", centre(angle, circle(cx, cy, 8, 8), circle(cx, cy, 16, 16))});
    }
    return out;
}

// The image pixels of a centre-form argument inside a W x H frame.
inline std::vector<std::pair<int32_t, int32_t>> covered(const t_PrimCenterData& a, int32_t W, int32_t H) {
    const ImageRegion r1 = turned(a.region1, a.angle, W, H);
    if (a.count == 1) return covered(r1, nullptr, W, H);
    const ImageRegion r2 = turned(a.region2, a.angle, W, H);
    return covered(r1, &r2, W, H);
}

}  // namespace primtest
