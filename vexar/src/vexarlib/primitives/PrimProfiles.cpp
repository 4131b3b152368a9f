/*
 * Builds gray profiles over prepared regions and works out a region's area and gray sum. The
 * Profile entry points run profile, which clears the bins, checks the set, picks a scan callback
 * by effective direction and lets finishProfile turn sums into means. The callbacks reach
 * result->bins and the counters on the stack through one Bins, and they index without a test, so
 * the bin range must be settled before the scan.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"
#include "vexarlib/primitives/PrimNumbers.h"
#include "vexarlib/primitives/PrimProfileBins.h"

namespace {

struct Bins {
    float* sums;
    int32_t* counters;
    int32_t farEdge;
};

int32_t profile(t_FBRec* frame, const t_PrimRegionSet& set, int32_t direction, t_ProfileData* result) {
    int32_t counters[prim::profileBins];
    // Clearing comes ahead of the checks, so a refusal from here on leaves an empty profile, not
    // the values of an earlier call.
    prim::clearProfile(result, counters);
    if (const int32_t st = CheckRegionSet(frame, &set)) return st;
    const int32_t d = prim::profileDirection(set.angle, direction);
    if (d < 0) return 3;
    // A box whose bins would fall outside 0 .. 1023 is refused before any scan.
    if (!prim::binsFit(frame, set.angle, set.box.border, d)) return 9;
    Bins b{result->bins, counters, prim::farEdge(frame, set.angle, d)};
    int32_t n = 0;
    switch (d) {
        case 0:
            n = ScanRows2(
                frame, &set,
                [](const t_ScanSegment& s, Bins* b, int32_t) {
                    float* sums = b->sums + s.x;
                    int32_t* counts = b->counters + s.x;
                    for (int32_t i = 0; i < s.length; ++i) {
                        sums[i] += s.pixels[i];
                        ++counts[i];
                    }
                    return s.length;
                },
                &b, 0);
            break;
        case 180:
            n = ScanRows2(
                frame, &set,
                [](const t_ScanSegment& s, Bins* b, int32_t) {
                    // Bins fall as x rises: with farEdge 640, three pixels starting at x = 600 go
                    // to bins 39, 38 and 37.
                    const int32_t first = b->farEdge - 1 - s.x;
                    for (int32_t i = 0; i < s.length; ++i) {
                        b->sums[first - i] += s.pixels[i];
                        ++b->counters[first - i];
                    }
                    return s.length;
                },
                &b, 0);
            break;
        default:
            n = ScanRows2(
                frame, &set,
                [](const t_ScanSegment& s, Bins* b, int32_t d) {
                    // A row segment falls into a single bin, so it is summed first and added once.
                    // With farEdge 480, row 100 goes to bin 379 at direction 90 and to bin 100 at
                    // direction 270.
                    const int32_t bin = d == 270 ? s.y : b->farEdge - 1 - s.y;
                    b->sums[bin] += prim::sumFloats(s.pixels, 1, s.length);
                    b->counters[bin] += s.length;
                    return s.length;
                },
                &b, d);
            break;
    }
    result->count = static_cast<uint32_t>(n);
    // With no pixels finishProfile would set first to 1024; returning here keeps first and last at
    // 0.
    if (n == 0) return 3;
    prim::finishProfile(result, counters);
    return 0;
}

}  // namespace

extern "C" {

int32_t Profile_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t direction, t_ProfileData* result) {
    if (!result) return 9;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return profile(frame, s, direction, result); });
}

int32_t Profile_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t direction, t_ProfileData* result) {
    if (!result) return 9;
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) { return profile(frame, s, direction, result); });
}

int32_t GetRegionArea(const t_PrimRegionPair* region) {
    if (!region) return 0;
    // A rectangle's area comes from center and a circle's from its row spans, so both descriptions
    // of the region have to agree. Other shapes give 0.
    if (region->border.shape == prim::rectangle) return int32_t{region->center.w} * region->center.h;
    if (region->border.shape != prim::circle) return 0;
    int32_t area = 0;
    for (int32_t y = region->border.y1; y < region->border.y2; ++y) {
        int16_t s, e;
        area += RowSpan(region, static_cast<int16_t>(y), &s, &e);
    }
    return area;
}

double GetRegionSum(t_FBRec* frame, const t_PrimRegionPair* region) {
    if (!prim::usableFrame(frame) || !region) return 0.0;
    const t_BorderRegion& b = region->border;
    // Only the part inside the frame is read.
    const int32_t top = b.y1 < 0 ? 0 : b.y1, bottom = b.y2 > frame->height ? frame->height : b.y2;
    double total = 0.0;
    if (b.shape == prim::rectangle) {
        const int32_t left = b.x1 < 0 ? 0 : b.x1, right = b.x2 > frame->width ? frame->width : b.x2;
        // Keeps prim::pixel from being asked for a column outside the frame when the region lies
        // beside it.
        if (right <= left) return 0.0;
        for (int32_t y = top; y < bottom; ++y) total += prim::sumFloats(prim::pixel(frame, left, y), 1, right - left);
    } else if (b.shape == prim::circle) {
        for (int32_t y = top; y < bottom; ++y) {
            int16_t a, b;
            RowSpan(region, static_cast<int16_t>(y), &a, &b);
            int32_t s = a, e = b;
            primframe::clipSpan(frame->width, s, e);
            // A circle's row is added up in long double on top of the total and rounded to double
            // once, whereas sumFloats rounds a rectangle's row to single precision after each
            // addition.
            long double row = total;
            for (const float* p = prim::pixel(frame, s, y); p < prim::pixel(frame, e, y); ++p) row += *p;
            total = static_cast<double>(row);
        }
    }
    return total;
}

}  // extern "C"
