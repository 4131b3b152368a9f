// Misalignment: the ball's offset between two slices, from the subview's
// ringer location in every slice and the located pad's from CAD.

#include <algorithm>
#include <cmath>

#include "Orb2Common.h"
#include "SpcStore.h"
#include "vexarlib/alginterface/AlgPrimitives.h"

namespace orb2 {
namespace {

// Row positions in misalignmentThresholds of Orb2Family.cpp, so a row inserted there must be
// matched here. The first two rows hold LONG values and go through longThreshold, the other three
// FLOAT values through floatThreshold.
enum Row { topSlice = 0, bottomSlice = 1, maxBallDist = 2, maxOutlierDist = 3, maxDistFromCad = 4 };

// Blocks 0 and 1 are places in misalignmentCharacteristics. A reject in diagnostic mode writes
// both, an accept in that mode writes block 1 alone, and an accept outside it writes nothing.
void MisalignmentWriteInterSlice(const JointContext* c, float distance, int32_t status) {
    if (status == reject) writeBlock(c, algMisalignment, 0, status, false, {distance});
    if (DiagFileMode(descriptor(algMisalignment))) writeBlock(c, algMisalignment, 1, status, false, {distance});
}

// Reports stored slice `slice`, which may lie before the current one, so number and zone travel as
// values ahead of the distance, in the field order of misalignedOutlier. Block 2 depends on the
// outlier test alone; block 3 carries the status combined with the other two tests.
void MisalignmentWriteOutlier(const JointContext* c, int32_t slice, int32_t p, float distance, int32_t outlierStatus,
                              int32_t sliceStatus) {
    const float number = static_cast<float>(GetSpcSliceNumber(c, p, slice));
    const float zone = static_cast<float>(GetSpcSliceZone2(c, p, slice));
    if (outlierStatus == reject) writeBlock(c, algMisalignment, 2, outlierStatus, true, {number, zone, distance});
    if (DiagFileMode(descriptor(algMisalignment)))
        writeBlock(c, algMisalignment, 3, sliceStatus, true, {number, zone, distance});
}

void MisalignmentWriteCad(const JointContext* c, float distance, int32_t status) {
    if (status == reject) writeBlock(c, algMisalignment, 4, status, false, {distance});
    if (DiagFileMode(descriptor(algMisalignment))) writeBlock(c, algMisalignment, 5, accept, false, {distance});
}

float distancePixels(float x1, float y1, float x2, float y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

// What the half-height profiles make of the ball's centre.
enum class Centre { found, noBall, unplaced, failed };

// Where the ball's profile along `direction` (0: x, -90: y) crosses half its
// height above the straight line between the profile's ends, on both sides of
// its maximum; their midpoint, to a fraction of a bin. A band as wide as the
// ball and one inter-pad distance longer, around the located pad.
Centre halfHeightCentre(const JointContext* c, t_FBRec* image, int32_t angle, const t_CenterRegion& located,
                        int32_t direction, float& centre) {
    // The fraction is dropped (40.7 gives 40), and the clamp keeps the value within int16_t.
    const auto extra = static_cast<int16_t>(std::clamp(IPDPixels(c), 0.0f, 1024.0f));  // the profile's bins
    t_CenterRegion band{0, located.cx, located.cy, located.w, located.h};
    if (direction == 0)
        band.w = static_cast<int16_t>(band.w + extra);
    else
        band.h = static_cast<int16_t>(band.h + extra);
    t_ProfileData bins;  // the primitive clears it
    const t_PrimCenterData arg = regionArgument(angle, band, band, 1);
    if (Profile_C(image, &arg, direction, &bins) != 0) return Centre::failed;
    const int32_t first = bins.first, last = bins.last;
    // Must come before v is indexed: every bin read below lies between first and last.
    if (first < 0 || last > 1023) return Centre::failed;
    // Also keeps last - first from being zero, by which `over` divides.
    if (last - first < 4) return Centre::unplaced;  // too short a profile for half heights
    const float* v = bins.bins;
    const float start = (v[first] + v[first + 1]) / 2.0f, end = (v[last] + v[last - 1]) / 2.0f;
    // Height of bin k above the sloping base line. With first 0, last 10, start 10 and end 20 the
    // base at bin 5 is 15, so a bin value of 40 counts as 25.
    const auto over = [&](int32_t k) {
        return v[k] - (start + (end - start) * static_cast<float>(k - first) / static_cast<float>(last - first));
    };
    int32_t top = first;
    for (int32_t k = first; k <= last; ++k)
        if (over(k) > over(top)) top = k;
    const float half = over(top) / 2.0f;
    // Written as a negation so that a half height that is not a number also ends as noBall.
    if (!(half > 1.0f)) return Centre::noBall;  // no ball above the noise
    int32_t l = top, r = top;
    while (l > first && over(l - 1) >= half) --l;
    while (r < last && over(r + 1) >= half) ++r;
    if (l == first || r == last) return Centre::unplaced;  // an edge outside the band
    // The step between bins l - 1 and l straddles half, so the divisor is above zero. With half
    // 10, 12 at bin 20 and 8 at bin 19, left is 20 - 2/4 = 19.5; with 14 at bin 30 and 6 at bin
    // 31, right is 30 + 4/8 = 30.5, and the centre is 25.
    const float left = static_cast<float>(l) - (over(l) - half) / (over(l) - over(l - 1));
    const float right = static_cast<float>(r) + (over(r) - half) / (over(r) - over(r + 1));
    centre = (left + right) / 2.0f;
    return Centre::found;
}

// The ball's centre to a fraction of a pixel, from its profiles around the
// located pad; where they hold no half-height edges, the centre SPC
// measured in the slice. False where there is no centre to take (the joint is
// not measured when a profile failed).
bool locatedCentre(const JointContext* c, t_FBRec* image, int32_t angle, const t_SpcLocation& measured, float& x,
                   float& y) {
    const t_AlgDescriptor* desc = descriptor(algMisalignment);
    const t_CenterRegion located = PadLoc_C(c);
    // y is tried after x succeeds; otherwise cy repeats x's outcome and the checks below act on
    // that one. A null image counts as a failed profile.
    const Centre cx = image ? halfHeightCentre(c, image, angle, located, 0, x) : Centre::failed;
    const Centre cy = cx == Centre::found ? halfHeightCentre(c, image, angle, located, -90, y) : cx;
    if (cx == Centre::failed || cy == Centre::failed) {
        AlgJointNotMeasured(c, "Error in Misalignment call of Profile: the ball's centre is not measured.\n");
        return false;
    }
    if (cx == Centre::noBall || cy == Centre::noBall) {
        AutoPrintf(desc, "%s", "No ball in the profiles, distance from CAD not tested\n");
        return false;
    }
    if (cx == Centre::unplaced || cy == Centre::unplaced) {
        AutoPrintf(desc, "%s", "No half-height edges in the profiles, SPC's centre used\n");
        // Both coordinates are replaced even when x was found, so the result does not mix two ways
        // of measuring.
        x = measured.centreX;
        y = measured.centreY;
    }
    return true;
}

void MisalignmentTest(JointContext* c, t_FBRec* image, int32_t angle) {
    const t_AlgDescriptor* desc = descriptor(algMisalignment);
    const int32_t n = NumSlices(c);
    if (SliceNum(c) != n - 1) {
        AutoPrintf(desc, "%s", "Error in alg sliceheights file, Misalignment runs on the last slice only.\n");
        return;
    }
    const int32_t p = SYS_ProcId();
    const int32_t j = ViewRelJNum(c);
    // Thresholds count slices from 1, the loop from 0: the defaults 1 and 2 become 0 and 1. A
    // number above n matches no slice, and the messages after the loop say so.
    const int32_t t = longThreshold(algMisalignment, c, topSlice) - 1;
    const int32_t b = longThreshold(algMisalignment, c, bottomSlice) - 1;
    const float maxBall = floatThreshold(algMisalignment, c, maxBallDist);
    const float maxOutlier = floatThreshold(algMisalignment, c, maxOutlierDist);
    const float maxCad = floatThreshold(algMisalignment, c, maxDistFromCad);
    const t_CenterRegion ringer = PadLocRinger_C(c);

    // Lives across the loop: once the pair rejects, the slice that completed it and the later ones
    // are rejected too, while earlier slices keep their own result.
    int32_t interStatus = accept;
    bool topSeen = false, bottomSeen = false, interDone = false;
    t_SpcLocation top{}, bottom{};
    for (int32_t i = 0; i < n; ++i) {
        t_SpcLocation here{};
        GetSpcLocation(c, p, j, i, &here);
        if (n > 1) {
            if (i == t) {
                top = here;
                topSeen = true;
            }
            if (i == b) {
                bottom = here;
                bottomSeen = true;
            }
            // Works in either order of the two slices, and runs once, as soon as both have been
            // read.
            if (topSeen && bottomSeen && !interDone) {
                const float distance =
                    PixelsToMils(c, distancePixels(top.centreX, top.centreY, bottom.centreX, bottom.centreY));
                if (distance > maxBall) interStatus = reject;
                AutoPrintf(desc, "%s", "Performing Up slice vs Pad slice distance test\n");
                AutoWriteDecisionText(desc, "Ball Distance between slices", distance, 1, maxBall, interStatus,
                                      "Misaligned");
                MisalignmentWriteInterSlice(c, distance, interStatus);
                interDone = true;
            }
        }
        const float outlierDistance = PixelsToMils(
            c, distancePixels(here.centreX, here.centreY, static_cast<float>(ringer.cx), static_cast<float>(ringer.cy)));
        int32_t outlierStatus = accept;
        // A stored diameter of zero is taken as a missing ball: the slice is noted as such and its
        // outlier status stays accept.
        if (GetSpcDiameter(c, p, j, i) == 0.0f) {
            AutoWriteDecisionText(desc, "MISSING, Misalignment not tested", 0.0f, 1, maxOutlier, accept,
                                  "Misaligned Outlier");
        } else {
            if (outlierDistance > maxOutlier) outlierStatus = reject;
            if (AnyDiag(desc)) {
                AutoPrintf(desc, "Performing outlier test for slice %d\n", i + 1);
                AutoWriteDecisionText(desc, "Ball Outlier Distance", outlierDistance, 1, maxOutlier, outlierStatus,
                                      "Misaligned Outlier");
            }
        }
        int32_t cadStatus = accept;
        float lx = 0.0f, ly = 0.0f;
        // locatedCentre runs for the last slice alone, the one being tested with `image`; lx and
        // ly may be used once it returns true. On false the CAD test is left out and cadStatus
        // stays accept.
        if (i == n - 1 && locatedCentre(c, image, angle, here, lx, ly)) {
            // The pad's place as finely as the ball's: the compiled place, not its pixel.
            float cx = 0.0f, cy = 0.0f;
            PadCADCentre(c, &cx, &cy);
            const float dx = PixelsToMils(c, lx - cx);
            const float dy = PixelsToMils(c, ly - cy);
            const float cadDistance = std::sqrt(dx * dx + dy * dy);
            if (cadDistance > maxCad) cadStatus = reject;
            if (AnyDiag(desc)) {
                AutoPrintf(desc, "%s", "Comparing CAD position to located position\n");
                AutoWriteDecisionText(desc, "Distance from CAD", cadDistance, 1, maxCad, cadStatus,
                                      "Misaligned (CAD vs. Located)");
            }
            MisalignmentWriteCad(c, cadDistance, cadStatus);
        }
        const int32_t sliceStatus =
            interStatus == accept && outlierStatus == accept && cadStatus == accept ? accept : reject;
        MisalignmentWriteOutlier(c, i, p, outlierDistance, outlierStatus, sliceStatus);
        // The last argument makes the display pause on the last slice and pass over the others.
        drawDecision(algMisalignment, c, image, angle, sliceStatus, i == n - 1);
    }
    if (!interDone) {
        if (!topSeen)
            AutoPrintf(desc, "%s", "TOP_SLICE_FOR_DIST not inspected by SPC alg, Top vs Bottom offset NOT RUN\n");
        if (!bottomSeen)
            AutoPrintf(desc, "%s", "BOT_SLICE_FOR_DIST not inspected by SPC alg, Top vs Bottom offset NOT RUN\n");
    }
}

}  // namespace

int32_t MisalignmentEntry(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    if (message == 17 && SpcJointMeasured(c)) MisalignmentTest(c, image, angle);
    return 0;
}

}  // namespace orb2
