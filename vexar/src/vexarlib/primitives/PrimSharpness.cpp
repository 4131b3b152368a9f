/*
 * Reduces one rectangular region of a frame to a single number that grows with the strength or the
 * spread of its gray-level changes. Both entry points reject a null output, then hand the region
 * set to one shared routine. Methods up to 4 work on a smoothed and differentiated profile, 5 and
 * 6 on a gradient image in a scratch frame that is freed before returning. Nothing is kept between
 * calls.
 */
#include <cmath>
#include <cstring>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"

namespace {

// Methods 1 to 4 rate the derivative of the smoothed profile, across the
// columns (1, 3) or the rows (2, 4); 5 and 6 the spread of a gradient image.
int32_t sharpness(t_FBRec* frame, const t_PrimRegionSet& set, float level, int32_t method, int32_t span,
                  float* result) {
    if (set.count != 1) return 2;
    if (set.region1.border.shape != prim::rectangle) return 4;
    if (!RegionInFrame(frame, &set.region1.border)) return 1;
    if (method > 6) return 9;
    t_PrimBorderData region{0, 1, set.region1.border, t_BorderRegion{}};
    if (method <= 4) {
        t_ProfileData p;
        const int32_t direction = method == 2 || method == 4 ? -90 : 0;
        if (Profile_B(frame, &region, direction, &p) != 0) return 10;
        if (method <= 0) return 9;
        MakeSmooth(p.bins, p.first, p.last, 3);
        MakeDerivs(p.bins, p.first, p.last, span);
        if (method <= 2) {
            // Half the distance between the steepest rise and the steepest fall: derivatives
            // peaking at 12 and -8 give 10.
            int32_t lo = p.first, hi = p.first;
            FindMinMaxDataBin(p.bins, p.first, p.last, &lo, &hi);
            *result = (p.bins[hi] - p.bins[lo]) * 0.5f;
            return 0;
        }
        const float limit = std::fabs(level);
        double s = 0.0, q = 0.0;
        for (int32_t i = p.first; i <= p.last; ++i) {
            const float e = p.bins[i];
            if (std::fabs(e) > limit) {
                s += e;
                q += static_cast<double>(e) * e;
            }
        }
        // n counts every bin, so one at or under the limit enters as 0 instead of dropping out: 0,
        // 4, 0, -4 with limit 1 give s = 0, q = 32 and 4 * 32 / (4 * 3) = 10.67.
        const double n = p.last - p.first + 1;
        // A single bin has no spread.
        *result = n < 2 ? 0.0f : static_cast<float>((n * q - s * s) / (n * (n - 1)));
        return 0;
    }
    t_FBRec* scratch = AllocateFrameBuffer(frame->width, frame->height);
    if (!scratch) return 8;
    // Any pixel the gradient does not write must read as 0, since the variance below reads this
    // buffer.
    std::memset(scratch->pixels, 0, sizeof(float) * static_cast<std::size_t>(scratch->width) * scratch->height);
    const int32_t status = method == 5 ? RGrad_B(frame, scratch, span + 1, &region) : Sobel_B(frame, scratch, &region, 3);
    if (status != 0) {
        FreeFrameBuffer(scratch);
        return status;
    }
    // Pulls every side in by span, keeping the rim out of the variance: x1 = 10 and x2 = 50 with
    // span 3 become 13 and 47. region is a local copy, so the caller's border stays as it was.
    t_BorderRegion& r = region.region1;
    r.x1 = static_cast<int16_t>(r.x1 + span);
    r.y1 = static_cast<int16_t>(r.y1 + span);
    r.x2 = static_cast<int16_t>(r.x2 - span);
    r.y2 = static_cast<int16_t>(r.y2 - span);
    t_VarianceData v;
    if (Variance_B(scratch, &region, &v) == 0) *result = static_cast<float>(v.variance);
    FreeFrameBuffer(scratch);
    return 0;
}

}  // namespace

extern "C" {

int32_t GetSharp_B(t_FBRec* frame, t_PrimBorderData* regions, float level, int32_t method, int32_t span,
                   float* sharpness) {
    if (!sharpness) return 9;
    return prim::runB(frame, regions,
                      [&](const t_PrimRegionSet& s) { return ::sharpness(frame, s, level, method, span, sharpness); });
}

int32_t GetSharp_C(t_FBRec* frame, const t_PrimCenterData* regions, float level, int32_t method, int32_t span,
                   float* sharpness) {
    if (!sharpness) return 9;
    return prim::runC(frame, regions,
                      [&](const t_PrimRegionSet& s) { return ::sharpness(frame, s, level, method, span, sharpness); });
}

}  // extern "C"
