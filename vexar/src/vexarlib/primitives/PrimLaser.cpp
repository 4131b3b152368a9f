/*
 * Locates the dip in gray across one unturned rectangle. The entry points hand a prepared region
 * set to laserLoc, which gets a column profile from Profile_B, smooths it and searches for the two
 * sub-pixel edges on either side of its minimum. The result is written as the last step, so a
 * non-zero return from laserLoc leaves it untouched.
 */
#include <cstring>

#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"

namespace {

int32_t laserLoc(t_FBRec* frame, const t_PrimRegionSet& set, float fraction, int32_t mode, int32_t smoothWidth,
                 t_LaserLocData* result) {
    if (set.angle != 0) return 11;
    if (set.count != 1) return 2;
    if (set.region1.border.shape != prim::rectangle) return 4;
    if (!RegionInFrame(frame, &set.region1.border)) return 1;
    if (mode != 0 && mode != 1) return 9;
    // Angle 0 with direction 0 makes Profile_B bin by image column, so the bin numbers below are x
    // coordinates.
    t_PrimBorderData across{0, 1, set.region1.border, t_BorderRegion{}};
    t_ProfileData profile, copy;
    if (Profile_B(frame, &across, 0, &profile) != 0) return 10;
    // Two smoothings of one profile: copy, at the caller's width, decides where the extremes lie,
    // while profile, at width 3, supplies their gray values and the edge positions.
    std::memcpy(&copy, &profile, sizeof copy);
    const int32_t first = profile.first, last = profile.last;
    MakeSmooth(profile.bins, first, last, 3);
    MakeSmooth(copy.bins, first, last, smoothWidth);
    int32_t lo = first, hi = first;
    FindMinMaxDataBin(copy.bins, first, last, &lo, &hi);
    const float minimum = profile.bins[lo], maximum = profile.bins[hi];
    // The negated comparison refuses a NaN contrast as well as one below 5.
    if (!(maximum - minimum >= 5.0f)) return 9;
    // With minimum 20, maximum 120 and fraction 0.25 the edges are sought at level 45.
    const float level = minimum + (maximum - minimum) * fraction;
    float left = 0, right = 0;
    // Mode 0 comes in from the profile's ends, mode 1 goes out from the minimum.
    const int32_t l = mode == 0 ? SubPixelProfileSearch(profile.bins, first, first, lo, 0, 1, level, &left)
                                : SubPixelProfileSearch(profile.bins, lo, first, lo, 1, 0, level, &left);
    if (l != 0) return 9;
    const int32_t r = mode == 0 ? SubPixelProfileSearch(profile.bins, last, lo, last, 1, 1, level, &right)
                                : SubPixelProfileSearch(profile.bins, lo, lo, last, 0, 0, level, &right);
    if (r != 0) return 9;
    if (right - left > 300.0f) return 9;
    const t_BorderRegion& b = set.region1.border;
    *result = t_LaserLocData{(left + right) / 2, static_cast<float>(b.y1 + b.y2) / 2, left, static_cast<float>(b.y1),
                             right, static_cast<float>(b.y2), minimum, maximum};
    return 0;
}

}  // namespace

extern "C" {

int32_t LaserLoc_B(t_FBRec* frame, t_PrimBorderData* regions, float fraction, int32_t mode, int32_t smoothWidth,
                   t_LaserLocData* result) {
    if (!result) return 9;
    return prim::runB(frame, regions,
                      [&](const t_PrimRegionSet& s) { return laserLoc(frame, s, fraction, mode, smoothWidth, result); });
}

int32_t LaserLoc_C(t_FBRec* frame, const t_PrimCenterData* regions, float fraction, int32_t mode,
                   int32_t smoothWidth, t_LaserLocData* result) {
    if (!result) return 9;
    return prim::runC(frame, regions,
                      [&](const t_PrimRegionSet& s) { return laserLoc(frame, s, fraction, mode, smoothWidth, result); });
}

}  // extern "C"
