#include <algorithm>
#include <cmath>

#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"

namespace {

// The pixels a filter reads beyond the one it writes, per side.
struct Margins {
    int32_t left, right, top, bottom;
};

// Zeroes the parts of region 1's bounding rectangle that lie in the frame's
// border bands (left, right, top, bottom in turn, each over what the earlier
// cuts left) and cuts the region back to the bands' edges. The result is the
// set the filter scans: the cut bounds in both forms, so a CIRCLE stays a
// stadium.
t_PrimRegionSet cutIntoBands(const t_PrimRegionSet& set, const Margins& m, const t_FBRec* source,
                             t_FBRec* destination) {
    const int32_t W = source->width, H = source->height;
    int32_t x1 = set.region1.border.x1, y1 = set.region1.border.y1, x2 = set.region1.border.x2,
            y2 = set.region1.border.y2;
    auto zero = [&](int32_t ax, int32_t ay, int32_t bx, int32_t by) {
        for (int32_t y = ay; y < by; ++y)
            for (int32_t x = ax; x < bx; ++x) *prim::pixel(destination, x, y) = 0.0f;
    };
    if (x1 < m.left) {
        zero(x1, y1, std::min(m.left, x2), y2);
        x1 = m.left;
    }
    if (x2 > W - m.right) {
        zero(std::max(W - m.right, x1), y1, x2, y2);
        x2 = W - m.right;
    }
    if (y1 < m.top) {
        zero(x1, y1, x2, std::min(m.top, y2));
        y1 = m.top;
    }
    if (y2 > H - m.bottom) {
        zero(x1, std::max(H - m.bottom, y1), x2, y2);
        y2 = H - m.bottom;
    }
    t_PrimRegionSet cut{};
    cut.angle = set.angle;
    cut.count = 1;
    if (x2 > x1 && y2 > y1) {
        cut.region1.border = t_BorderRegion{set.region1.border.shape, static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                                            static_cast<int16_t>(x2), static_cast<int16_t>(y2)};
        ConvertRegion_BtoC(&cut.region1.border, &cut.region1.center);
    }
    cut.box = cut.region1;
    return cut;
}

// The frame checks shared by the filters: one region inside the source, a
// destination at least as large as the source.
int32_t checkFilter(t_FBRec* source, t_FBRec* destination, const t_PrimRegionSet& set) {
    if (const int32_t st = CheckRegionSet(source, &set, 1)) return st;
    if (!prim::usableFrame(destination) || destination->width < source->width ||
        destination->height < source->height)
        return 14;
    return 0;
}

// Runs a per-pixel filter over the cut region: out(x, y) = f(pointer to p(x, y), stride).
template <typename F>
void filterRows(t_FBRec* source, t_FBRec* destination, const t_PrimRegionSet& cut, F f) {
    struct Target {
        t_FBRec* destination;
        F* f;
    } target{destination, &f};
    ScanRows(
        source, &cut,
        [](const t_ScanSegment& s, Target* t) {
            float* out = prim::pixel(t->destination, s.x, s.y);
            const std::ptrdiff_t w = s.frame->width;
            for (int32_t i = 0; i < s.length; ++i) out[i] = (*t->f)(s.pixels + i, w);
            return s.length;
        },
        &target);
}

int32_t smooth2x2(t_FBRec* source, t_FBRec* destination, const t_PrimRegionSet& set) {
    if (const int32_t st = checkFilter(source, destination, set)) return st;
    // Each pixel reads only itself and pixels right and below, so an in-place
    // run (destination = source) gives the same result.
    filterRows(source, destination, set, [](const float* p, std::ptrdiff_t w) {
        return (((p[0] + p[1]) + p[w]) + p[w + 1]) * 0.25f;
    });
    return 0;
}

int32_t rGrad(t_FBRec* source, t_FBRec* destination, int32_t size, const t_PrimRegionSet& set) {
    if (const int32_t st = checkFilter(source, destination, set)) return st;
    if (size < 2 || size > 4096) return 9;
    if (destination->pixels == source->pixels) return 9;
    const int32_t c = (size - 1) / 2, g = size - 1 - c;
    const t_PrimRegionSet cut = cutIntoBands(set, Margins{c, g, c, g}, source, destination);
    filterRows(source, destination, cut, [c, g](const float* p, std::ptrdiff_t w) {
        const float a = std::fabs(p[-c * w - c] - p[g * w + g]), b = std::fabs(p[g * w - c] - p[-c * w + g]);
        return std::min(a + b, 255.0f);
    });
    return 0;
}

int32_t edge(t_FBRec* source, t_FBRec* destination, int32_t distance, int32_t acrossY, int32_t angle, int32_t side,
             const t_PrimRegionSet& set) {
    if (const int32_t st = checkFilter(source, destination, set)) return st;
    if (distance < 2 || distance > 4096) return 9;
    if (destination->pixels == source->pixels) return 9;
    const int32_t d = distance;
    const Margins m = side <= 0 ? Margins{d, 0, d, 0} : Margins{0, d, 0, d};
    const bool alongX = acrossY == 0 ? (angle == 0 || angle == 180) : (angle == 90 || angle == 270);
    const t_PrimRegionSet cut = cutIntoBands(set, m, source, destination);
    const std::ptrdiff_t w = source->width;
    // The pair (this pixel and the next across the axis) against the pair d away.
    const std::ptrdiff_t next = alongX ? w : 1, away = (alongX ? 1 : w) * (side <= 0 ? -d : d);
    filterRows(source, destination, cut, [next, away](const float* p, std::ptrdiff_t) {
        const float v = ((p[0] + p[next]) - (p[away] + p[away + next])) / 2;
        return v > 0.0f ? v : 0.0f;
    });
    return 0;
}

// The Sobel gradients of size 2c + 1: horizontal weight (c - |i - c|) + (c - j)
// left of the centre column, its negation right of it; the vertical kernel is
// the transpose. The zero column and row are skipped.
template <int C, bool Exact>
float sobelAt(const float* p, std::ptrdiff_t w) {
    float gx = 0.0f, gy = 0.0f;
    for (int i = 0; i <= 2 * C; ++i) {
        const float* row = p + (i - C) * w;
        for (int j = 0; j < C; ++j) {
            const float weight = static_cast<float>((C - (i < C ? C - i : i - C)) + (C - j));
            gx = gx + weight * (row[j - C] - row[C - j]);
        }
    }
    for (int j = 0; j <= 2 * C; ++j)
        for (int i = 0; i < C; ++i) {
            const float weight = static_cast<float>((C - (j < C ? C - j : j - C)) + (C - i));
            gy = gy + weight * (p[(i - C) * w + (j - C)] - p[(C - i) * w + (j - C)]);
        }
    const float g = Exact ? std::sqrt(gx * gx + gy * gy) : std::fabs(gx) + std::fabs(gy);
    return g < 255.0f ? g : 255.0f;
}

template <bool Exact>
int32_t sobel(t_FBRec* source, t_FBRec* destination, int32_t kernelSize, const t_PrimRegionSet& set) {
    if (const int32_t st = checkFilter(source, destination, set)) return st;
    if (kernelSize != 3 && kernelSize != 5 && kernelSize != 7) return 9;
    if (destination->pixels == source->pixels) return 9;
    const int32_t c = (kernelSize - 1) / 2;
    const t_PrimRegionSet cut = cutIntoBands(set, Margins{c, c, c, c}, source, destination);
    if (c == 1)
        filterRows(source, destination, cut, sobelAt<1, Exact>);
    else if (c == 2)
        filterRows(source, destination, cut, sobelAt<2, Exact>);
    else
        filterRows(source, destination, cut, sobelAt<3, Exact>);
    return 0;
}

}  // namespace

extern "C" {

int32_t Smooth2x2_B(t_FBRec* source, t_FBRec* destination, t_PrimBorderData* regions) {
    return prim::runB(source, regions, [&](const t_PrimRegionSet& s) { return smooth2x2(source, destination, s); });
}

int32_t Smooth2x2_C(t_FBRec* source, t_FBRec* destination, const t_PrimCenterData* regions) {
    return prim::runC(source, regions, [&](const t_PrimRegionSet& s) { return smooth2x2(source, destination, s); });
}

int32_t RGrad_B(t_FBRec* source, t_FBRec* destination, int32_t size, t_PrimBorderData* regions) {
    return prim::runB(source, regions, [&](const t_PrimRegionSet& s) { return rGrad(source, destination, size, s); });
}

int32_t RGrad_C(t_FBRec* source, t_FBRec* destination, int32_t size, const t_PrimCenterData* regions) {
    return prim::runC(source, regions, [&](const t_PrimRegionSet& s) { return rGrad(source, destination, size, s); });
}

int32_t Edge_B(t_FBRec* source, t_FBRec* destination, int32_t distance, int32_t acrossY, t_PrimBorderData* regions,
               int32_t side) {
    if (!regions) return 9;
    const int32_t angle = regions->angle;
    return prim::runB(source, regions, [&](const t_PrimRegionSet& s) {
        return edge(source, destination, distance, acrossY, angle, side, s);
    });
}

int32_t Edge_C(t_FBRec* source, t_FBRec* destination, int32_t distance, int32_t acrossY,
               const t_PrimCenterData* regions, int32_t side) {
    if (!regions) return 9;
    return prim::runC(source, regions, [&](const t_PrimRegionSet& s) {
        return edge(source, destination, distance, acrossY, regions->angle, side, s);
    });
}

int32_t Sobel_B(t_FBRec* source, t_FBRec* destination, t_PrimBorderData* regions, int32_t kernelSize) {
    return prim::runB(source, regions,
                      [&](const t_PrimRegionSet& s) { return sobel<true>(source, destination, kernelSize, s); });
}

int32_t Sobel_C(t_FBRec* source, t_FBRec* destination, const t_PrimCenterData* regions, int32_t kernelSize) {
    return prim::runC(source, regions,
                      [&](const t_PrimRegionSet& s) { return sobel<true>(source, destination, kernelSize, s); });
}

int32_t Fast_Sobel_B(t_FBRec* source, t_FBRec* destination, t_PrimBorderData* regions, int32_t kernelSize) {
    return prim::runB(source, regions,
                      [&](const t_PrimRegionSet& s) { return sobel<false>(source, destination, kernelSize, s); });
}

int32_t Fast_Sobel_C(t_FBRec* source, t_FBRec* destination, const t_PrimCenterData* regions, int32_t kernelSize) {
    return prim::runC(source, regions,
                      [&](const t_PrimRegionSet& s) { return sobel<false>(source, destination, kernelSize, s); });
}

}  // extern "C"
