/*
 * Reduces the pixels of a region to one-dimensional profiles in three ways: chords of a circle
 * laid over each other, a ring unrolled by angle, and the strongest gray steps per row or column.
 * The entry points refuse a null result and go through prim::runB or prim::runC to a worker. The
 * worker checks the set, fills a small context struct and passes it with a callback to a scan.
 * Callbacks index the bins without a range check, so the workers must settle the limits
 * beforehand. The chord and ring sums become means after the scan.
 */
#include <cmath>
#include <cstring>

#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"
#include "vexarlib/primitives/PrimProfileBins.h"

namespace {

// Chord j of L pixels goes into bin base + sign * j, base chosen per chord.
struct Chords {
    float* sums;
    int32_t* counters;
    int32_t d, mode;
    int32_t x1, y1, x2, y2, farEdge;
};

int32_t chord(const t_ScanSegment& s, Chords* c, int32_t stride) {
    const int32_t L = s.length;
    int32_t base = 0, sign = 1;
    switch (c->d) {
        // Mode 0 lines the chords up at the low end of the range, mode 1 at the high end. With x1
        // 10, x2 20 and a chord of 4, direction 0 fills bins 10 to 13 or 16 to 19. Direction 180
        // mirrors this: with farEdge 100 the bins are 83 down to 80, or 89 down to 86.
        case 0: base = c->mode == 0 ? c->x1 : c->x2 - L; break;
        case 180: base = c->mode == 0 ? c->farEdge - c->x2 + L - 1 : c->farEdge - 1 - c->x1, sign = -1; break;
        case 270: base = c->mode == 0 ? c->y1 : c->y2 - L; break;
        default: base = c->mode == 0 ? c->farEdge - c->y2 + L - 1 : c->farEdge - 1 - c->y1, sign = -1; break;
    }
    for (int32_t j = 0; j < L; ++j) {
        // The stride is 1 along a row and the frame width along a column.
        c->sums[base + sign * j] += s.pixels[static_cast<std::ptrdiff_t>(j) * stride];
        ++c->counters[base + sign * j];
    }
    return L;
}

int32_t circleProfile(t_FBRec* frame, const t_PrimRegionSet& set, int32_t direction, int32_t mode,
                      t_ProfileData* result) {
    int32_t counters[prim::profileBins];
    // Cleared before the first check, so that a refused call does not leave old sums behind.
    prim::clearProfile(result, counters);
    if (set.count != 1) return 2;
    if (set.region1.border.shape != prim::circle) return 5;
    if (const int32_t st = CheckRegionSet(frame, &set, 1)) return st;
    const int32_t d = prim::profileDirection(set.angle, direction);
    if (d < 0 || (mode != 0 && mode != 1)) return 3;
    // Must come before the scan, because chord writes to its computed bins unchecked.
    if (!prim::binsFit(frame, set.angle, set.region1.border, d)) return 9;
    const t_BorderRegion& b = set.region1.border;
    Chords c{result->bins, counters, d, mode, b.x1, b.y1, b.x2, b.y2, prim::farEdge(frame, set.angle, d)};
    // Directions 0 and 180 take their chords from rows, 90 and 270 from columns.
    const int32_t n = d == 0 || d == 180
                          ? ScanRows2(frame, &set, chord, &c, 1)
                          : ScanColumns(frame, &set, chord, &c, frame->width);
    result->count = static_cast<uint32_t>(n);
    if (n == 0) return 3;
    prim::finishProfile(result, counters);
    return 0;
}

struct Ring {
    float* sums;
    int32_t* counters;
    double cx, cy, scale;
};

constexpr double pi = 3.14159265358979323846;

int32_t ringRun(const t_ScanSegment& s, Ring* r) {
    const double dy = s.y - r->cy;
    for (int32_t i = 0; i < s.length; ++i) {
        const double dx = s.x + i - r->cx;
        double theta;
        if (dy == 0)
            theta = dx < 0 ? pi : 0.0;
        else if (dx == 0)
            theta = dy > 0 ? pi / 2 : 3 * pi / 2;
        else {
            // atan covers just the half with positive dx. Adding pi handles the other half, and
            // adding 2 * pi lifts negative angles, so theta runs from 0 up to 2 * pi, turning from
            // +x towards +y. For dx = dy = -3 it is 0.785 + pi = 3.927; with 100 sectors the scale
            // is about 15.92 and the bin 62. The axes are handled apart, which avoids dividing by
            // zero.
            theta = std::atan(dy / dx);
            if (dx < 0)
                theta += pi;
            else if (dy < 0)
                theta += 2 * pi;
        }
        const int32_t bin = static_cast<int32_t>(theta * r->scale);
        r->sums[bin] += s.pixels[i];
        ++r->counters[bin];
    }
    return s.length;
}

int32_t ringProfile(t_FBRec* frame, const t_PrimRegionSet& set, t_ProfileData* result) {
    result->first = result->last = 0;
    result->count = 0;
    const int32_t r1 = set.region1.center.h >> 1, r2 = set.region2.center.h >> 1;
    // About one sector per five pixels of ring area, at most 360. Radii 10 and 20 give (400 - 100)
    // * pi * 0.2 = 188.5, so 188 sectors. An outer radius not above the inner one gives less than
    // 1 and ends with status 3.
    const double area = (static_cast<double>(r2) * r2 - static_cast<double>(r1) * r1) * pi * 0.2;
    const int32_t n = area >= 360.0 ? 360 : area < 1.0 ? 0 : static_cast<int32_t>(area);
    if (n < 1) return 3;
    // Sectors per radian, n / (2 * pi).
    const float scale = static_cast<float>(n * 0.15915494309137826);
    int32_t counters[prim::profileBins];
    prim::clearProfile(result, counters);
    if (set.count != 2) return 2;
    if (set.region1.border.shape != prim::circle || set.region2.border.shape != prim::circle) return 5;
    if (const int32_t st = CheckRegionSet(frame, &set)) return st;
    Ring ring{result->bins, counters, static_cast<double>(set.region1.center.cx),
              static_cast<double>(set.region1.center.cy), scale};
    const int32_t scanned = ScanRows(frame, &set, ringRun, &ring);
    result->count = static_cast<uint32_t>(scanned);
    if (scanned == 0) return 3;
    // The scan has counted at least one pixel by now, so a filled bin exists to start from.
    int32_t first = 360;
    for (int32_t i = 0; i < 360; ++i)
        if (counters[i] != 0) {
            first = i;
            break;
        }
    const double top = scale * 2 * pi;
    // top is close to n, so last can come out as n - 1 or n, depending on how the float scale was
    // rounded.
    const int32_t last = top >= 359.0 ? 359 : static_cast<int32_t>(top);
    float* bins = result->bins;
    for (int32_t i = first; i <= last; ++i) {
        if (counters[i] > 0) {
            const float mean = bins[i] / static_cast<float>(counters[i]);
            bins[i] = mean < 0.0f ? 0.0f : mean;
        } else if (i > 0) {
            // An empty sector repeats its predecessor, which is already a mean because the loop
            // runs upwards from a filled bin.
            bins[i] = bins[i - 1];
        }
    }
    // Done last, since bins[first] was still a sum before the loop above. The empty sectors before
    // it take its mean.
    for (int32_t i = 0; i < first && i < prim::profileBins; ++i) bins[i] = bins[first];
    result->first = 0;
    result->last = last;
    return 0;
}

struct Edges {
    t_EdgeProfData* r;
    std::ptrdiff_t width;
    bool byColumn;
    int32_t first, last;
};

// Keeps, per bin, the largest fall and rise in gray over a distance of 3 pixels, averaged over two
// neighbouring lines. A pair 50, 52 followed three rows on by 90, 92 gives 40. The point stored is
// the start of that distance, not its middle.
int32_t edgeRun(const t_ScanSegment& s, Edges* e) {
    const std::ptrdiff_t w = e->width;
    t_EdgeProfData* r = e->r;
    for (int32_t i = 0; i < s.length; ++i) {
        const float* p = s.pixels + i;
        float g;
        int32_t bin;
        if (e->byColumn) {
            g = ((p[3 * w] + p[3 * w + 1]) - (p[0] + p[1])) / 2;
            bin = s.x + i;
        } else {
            g = ((p[3] + p[w + 3]) - (p[0] + p[w])) / 2;
            bin = s.y;
        }
        const t_PixelPoint at{static_cast<int16_t>(s.x + i), s.y};
        // The extremes start at 0, so a bin that sees no fall keeps minValue 0, and one that sees
        // no rise keeps maxValue 0. On a tie the first pixel found stays.
        if (g < r->minValue[bin]) {
            r->minValue[bin] = g;
            r->minPoint[bin] = at;
        }
        if (g > r->maxValue[bin]) {
            r->maxValue[bin] = g;
            r->maxPoint[bin] = at;
        }
    }
    if (e->byColumn) {
        if (s.x < e->first) e->first = s.x;
        if (s.x + s.length - 1 > e->last) e->last = s.x + s.length - 1;
    } else {
        if (s.y < e->first) e->first = s.y;
        if (s.y > e->last) e->last = s.y;
    }
    return s.length;
}

int32_t edgeProfile(t_FBRec* frame, const t_PrimRegionSet& set, int32_t direction, t_EdgeProfData* result) {
    std::memset(result, 0, sizeof *result);
    if (const int32_t st = CheckRegionSet(frame, &set, 1)) return st;
    // first above last marks an empty range, which stays that way on the early returns below.
    result->first = prim::profileBins;
    result->last = 0;
    const int32_t d = prim::profileDirection(set.angle, direction);
    if (d < 0) return 3;
    const bool byColumn = d == 0 || d == 180;
    const t_BorderRegion& b = set.box.border;
    // The gradient reads 3 rows below and 1 column right (or the reverse).
    if (byColumn ? b.y2 + 2 >= frame->height : b.x2 + 2 >= frame->width) return 1;
    if (byColumn ? b.x2 - 1 >= prim::profileBins : b.y2 - 1 >= prim::profileBins) return 9;
    Edges e{result, frame->width, byColumn, prim::profileBins, 0};
    const int32_t n = ScanRows(frame, &set, edgeRun, &e);
    result->first = e.first;
    result->last = e.last;
    result->count = n;
    if (n == 0) return 3;
    for (int32_t i = e.first; i <= e.last; ++i) {
        // The scan found the points in the turned region; the negative angle turns them back.
        RotatePixelPoint(frame, &result->minPoint[i], -set.angle, &result->minPoint[i]);
        RotatePixelPoint(frame, &result->maxPoint[i], -set.angle, &result->maxPoint[i]);
    }
    return 0;
}

}  // namespace

extern "C" {

int32_t CircleProfile_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t direction, int32_t mode,
                        t_ProfileData* result) {
    if (!result) return 9;
    return prim::runB(frame, regions,
                      [&](const t_PrimRegionSet& s) { return circleProfile(frame, s, direction, mode, result); });
}

int32_t CircleProfile_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t direction, int32_t mode,
                        t_ProfileData* result) {
    if (!result) return 9;
    return prim::runC(frame, regions,
                      [&](const t_PrimRegionSet& s) { return circleProfile(frame, s, direction, mode, result); });
}

int32_t RingProfile_C(t_FBRec* frame, const t_PrimCenterData* regions, t_ProfileData* result) {
    if (!result) return 9;
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) { return ringProfile(frame, s, result); });
}

int32_t EdgeProf_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t direction, t_EdgeProfData* result) {
    if (!result) return 9;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return edgeProfile(frame, s, direction, result); });
}

int32_t EdgeProf_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t direction, t_EdgeProfData* result) {
    if (!result) return 9;
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) { return edgeProfile(frame, s, direction, result); });
}

}  // extern "C"
