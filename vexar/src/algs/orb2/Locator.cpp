// Locator: the template locator's table with the Locator's display order, and
// the subview pass that locks every joint onto its ball and snaps joints far
// off the subview's average offset back to it.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Orb2Common.h"
#include "compat/Text.h"
#include "vexarlib/alginterface/AlgArrays.h"
#include "vexarlib/alginterface/AlgPrimitives.h"

namespace orb2 {

// Overwrites the descriptor's table byte for byte, so that table must have room for the template's
// full size, and any adjustment to it has to come after this call. A missing descriptor or table
// is left alone.
void TemplateLocatorInit(t_AlgDescriptor* descriptor) {
    if (!descriptor || !descriptor->threshTable) return;
    std::memcpy(static_cast<void*>(descriptor->threshTable), templateLocatorThresholds(),
                templateLocatorThresholdsSize());
}

namespace {

// The values are row numbers in the threshold table and must match the row order of the template
// that is copied in.
enum Row : uint32_t {
    snapBackAlongPad = 0,
    snapBckAcrossPad = 1,
    shapeOfLocator = 2,
    effectivePadLen = 3,
    effectivePadShift = 4,
    effectivePadWid = 5,
    effctvShiftAcross = 6,
    searchDist = 7,
    searchDistAcross = 8
};

// Indexed by row, giving the row's display position: row 3 is shown first, row 5 second and row 0
// third. Each number from 0 to 8 occurs once, so no two rows share a position.
constexpr uint32_t locatorOrder[9] = {2, 3, 6, 0, 4, 1, 5, 7, 8};

float threshold(const JointContext* c, const t_AlgDescriptor* d, uint32_t row) {
    return FloatThreshValue(d->threshTable, JointSubtype(c), static_cast<int32_t>(row));
}

// Cuts off the fraction towards zero rather than rounding: 12.9 becomes 12 and -12.9 becomes -12.
int16_t i16(float v) { return static_cast<int16_t>(static_cast<int32_t>(v)); }
int16_t i16(int32_t v) { return static_cast<int16_t>(v); }

// A lock's contrast profile: first and last position, then a float per position.
struct LockProfile {
    // Two words for the range, then room for 3072 positions, which the lock primitive fills
    // through a plain pointer.
    std::vector<int32_t> words = std::vector<int32_t>(2 + 2048 + 1024, 0);
    int32_t first() const { return words[0]; }
    int32_t last() const { return words[1]; }
    float* values() { return reinterpret_cast<float*>(words.data() + 2); }
    // Guards the later indexing with first and last. A buffer still full of zeros passes as the
    // single position 0, so callers test the primitive's status as well.
    bool usable() const { return first() >= 0 && last() >= first() && last() < 2048 + 1024; }
};

// Both locks' reach around the pad is counted in Orb2Reach.h, the compiler's room.
void TemplateLocatorLockRect(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                             t_CenterRegion& s) {
    // Searches with a ring around the pad, first across and then along, and leaves the found
    // centre in s. If one direction fails, its coordinate stays as it came in and the other is
    // still searched.
    const float i = IPDPixels(c), pitch = PitchPixels(c);
    const float sAlong = threshold(c, d, searchDist), sAcross = threshold(c, d, searchDistAcross);
    if (sAlong > 1.1f || sAcross > 1.1f)
        AutoPrintf(d, "%s", "Warning: SEARCH_DIST thresholds should usually be <= 1.0\n");
    // Both are added to the full width and height, a getting r and b getting g. The gap between
    // them is held to 6 to 15 pixels: a distance of 40 gives 8 and 20, 10 gives 2 and 8, and 100
    // gives 20 and 35.
    const float r = std::max(0.2f * i, 2.0f);
    const float g = std::min(std::max(i / 2.0f, r + 6.0f), r + 15.0f);
    t_CenterRegion a = s, b = s;
    a.w = i16(s.w + r);
    a.h = i16(s.h + r);
    b.w = i16(s.w + g);
    b.h = i16(s.h + g);
    if (AnyDiag(d)) {
        AutoDrawRegion_C(d, image, &a, 7, angle);
        AutoDrawRegion_C(d, image, &b, 7, angle);
        AutoPrintf(d, "%s", "Donut used for locking drawn in YELLOW\n");
    }
    const auto m = static_cast<int32_t>(MilsToPixels(c, 25.0f));
    // The threshold is a share of the pitch, halved because the search goes both ways: with a
    // pitch of 60 pixels and a threshold of 1.0 the reach is 30 to each side. The 25 mil cap holds
    // even for thresholds that drew the warning above.
    const int32_t across = std::min(m, static_cast<int32_t>(pitch * sAcross * 0.5f));
    const int32_t along = std::min(m, static_cast<int32_t>(pitch * sAlong * 0.5f));
    if (AnyDiag(d)) {
        AutoPrintf(d, "%s", "Search region shown in white\n");
        t_CenterRegion search = a;
        search.w = i16(a.w + 2 * along);
        search.h = i16(a.h + 2 * across);
        AutoDrawRegion_C(d, image, &search, 6, angle);
    }
    LockProfile profile;
    t_PrimCenterData arg = regionArgument(angle, a, b, 2);
    if (RegionLock_C(image, &arg, -90, 0, across, profile.words.data()) == 0 && profile.usable()) {
        const int32_t best = FindMaxDataBin(profile.values(), profile.first(), profile.last());
        // Profile positions are image coordinates, so the best one is the new centre itself. Both
        // regions move together to keep the ring concentric for the second search.
        a.cy = b.cy = i16(best);
        AutoDrawArrayPlot(d, profile.values(), profile.first(), profile.last(), -50.0f, 150.0f, 7, 0,
                          "Locator Search Across Pad", 0);
    } else {
        AlgWarning(c, "Error in TemplateLocator call of RegionLock, CAD position used.");
    }
    // Built again because the first lock may have moved both regions; the old argument would
    // search along the pad at the original height.
    arg = regionArgument(angle, a, b, 2);
    if (RegionLock_C(image, &arg, 0, 0, along, profile.words.data()) == 0 && profile.usable()) {
        a.cx = i16(FindMaxDataBin(profile.values(), profile.first(), profile.last()));
        AutoDrawArrayPlot(d, profile.values(), profile.first(), profile.last(), -50.0f, 150.0f, 7, 0,
                          "Locator Search Along Pad", 0);
    } else {
        AlgWarning(c, "Error in TemplateLocator call of RegionLock, CAD position used. ");
    }
    // The size handed back is the enlarged one of the inner region; TemplateLocatorPass puts the
    // pad's own size back afterwards.
    s = a;
}

// One profile search of the circular lock: the best bin of the smoothed profile, or the coordinate kept.
void profileSearch(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle, const t_CenterRegion& q,
                   int32_t direction, int32_t halfWidth, const char* caption, int16_t& coordinate) {
    t_ProfileData profileBins;  // the primitive clears it
    t_ProfileData* profile = &profileBins;
    // Callers pass a member of q as the coordinate, so q changes when the result is stored. The
    // argument is built before that and describes the region as it was on entry.
    const t_PrimCenterData arg = regionArgument(angle, q, q, 1);
    const int32_t status = Profile_C(image, &arg, direction, profile);
    // The range is checked before smoothing and searching, since both index the bins with it. On
    // failure the coordinate is left alone and the caller carries on from there.
    if (status != 0 || profile->first < 0 || profile->last > 1023 || profile->last < profile->first) {
        AlgWarning(c, withError("Error in TemplateLocator call of Profile CAD Position used : \n", status).c_str());
        return;
    }
    // Smoothing comes first so that the peak marks the middle of a broad bright area rather than
    // one bright bin.
    MakeSmooth(profile->bins, profile->first, profile->last, halfWidth);
    coordinate = i16(FindMaxDataBin(profile->bins, profile->first, profile->last));
    AutoDrawArrayPlot(d, profile->bins, profile->first, profile->last, 0.0f, 255.0f, 7, 0, caption, 0);
}

void TemplateLocatorLockCircle(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                               t_CenterRegion& s) {
    // Works from coarse to fine: four profile searches centre q on the ball, spokes from there
    // find its edges, and circles through those edges give the centre. The input s is changed only
    // at the end, if enough circles agree.
    const float i = IPDPixels(c);
    const int16_t w = s.w, h = s.h;
    t_CenterRegion q = s;
    q.w = i16(w + i);
    q.h = i16(h + i);
    t_SpokeData spokeLines;  // the primitive fills it
    t_SpokeData* spokes = &spokeLines;
    if (AnyDiag(d)) {
        AutoDrawRegion_C(d, image, &q, 7, angle);
        AutoPrintf(d, "%s", "Region used for initial profile search in yellow\n");
    }
    profileSearch(c, d, image, angle, q, -90, static_cast<int32_t>(0.3f * h), "Profile Across Pad", q.cy);
    profileSearch(c, d, image, angle, q, 0, static_cast<int32_t>(0.7f * w), "Profile Along Pad", q.cx);
    // Now that q is roughly centred, the size crosswise to each search is cut back to the ball's
    // own, which keeps more of the surroundings out of the profile.
    q.w = w;
    if (AnyDiag(d)) {
        AutoDrawRegion_C(d, image, &q, 7, angle);
        AutoPrintf(d, "%s", "Region used for smaller profile search in YELLOW\n");
    }
    profileSearch(c, d, image, angle, q, -90, static_cast<int32_t>(0.3f * h), "Profile Across Pad", q.cy);
    q.w = i16(w + i);
    q.h = h;
    profileSearch(c, d, image, angle, q, 0, static_cast<int32_t>(0.7f * w), "Profile Along Pad", q.cx);

    // Adds two thirds of the distance i to the larger side: 30 and a 40 pixel ball give 60, so the
    // spokes run past the edge on both sides.
    const auto side = i16(2.0f * i * 0.33333334f + static_cast<float>(std::max(w, h)));
    const t_CenterRegion v{0, q.cx, q.cy, side, side};
    AutoDrawRegion_C(d, image, &v, 10, angle);
    const t_PrimCenterData arg = regionArgument(angle, v, v, 1);
    // Integer division with a floor of 3: a width of 80 gives 4, a width of 40 gives 3. If the
    // primitive fails, s keeps its incoming position and the centre held in q is dropped.
    const int32_t status = Spoke_C(image, &arg, std::max(w / 20, 3), spokes);
    if (status != 0) {
        AlgWarning(c, withError("Error in TemplateLocator call of Spoke CAD Position used : \n", status).c_str());
        return;
    }
    const int32_t step = static_cast<int32_t>(std::min(std::max(0.1f * i, 4.0f), 6.0f));
    // Edge points k0 .. k7 from the rising (largest derivative) and falling edges.
    float kx[8] = {}, ky[8] = {};
    const char* captions[4] = {"Spoke 0 Profile", "Spoke 45 Profile", "Spoke 90 Profile", "Spoke 135 Profile"};
    for (int32_t line = 0; line < 4; ++line) {
        t_ProfileData& p = spokes->profiles[line];
        // A skipped line leaves its two edge points at 0, 0. Circles drawn through them must still
        // pass the position and size test below to count.
        if (p.first < 0 || p.last > 1023 || p.last < p.first) continue;
        MakeSmooth(p.bins, p.first, p.last, 5);
        AutoDrawArrayPlot(d, p.bins, p.first, p.last, 0.0f, 255.0f, 7, 0, captions[line], 0);
        // Replaces the smoothed bins in place, so smoothing and its plot have to come before. From
        // here on the largest bin is the steepest rise and the smallest the steepest fall.
        MakeDerivs(p.bins, p.first, p.last, step);
        AutoDrawArrayPlot(d, p.bins, p.first, p.last, -75.0f, 75.0f, 7, 0, "Spoke Derivative", 0);
        int32_t minBin = p.first, maxBin = p.first;
        FindMinMaxDataBin(p.bins, p.first, p.last, &minBin, &maxBin);
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Bins are converted with v, the region the spokes were taken from; another region would
        // shift the edge points.
        GetCoordsOfProfileBin_C(line, maxBin, &v, &x1, &y1);
        GetCoordsOfProfileBin_C(line, minBin, &v, &x2, &y2);
        // Slots: line 0 -> k0 (max), k1 (min); line 2 -> k2, k3; line 1 -> k4 (min), k5 (max); line 3 -> k6, k7.
        int32_t rising = 0, falling = 1;
        if (line == 2) rising = 2, falling = 3;
        if (line == 1) rising = 5, falling = 4;
        if (line == 3) rising = 6, falling = 7;
        kx[rising] = static_cast<float>(x1);
        ky[rising] = static_cast<float>(y1);
        kx[falling] = static_cast<float>(x2);
        ky[falling] = static_cast<float>(y2);
    }
    // Each triple takes its points from three different spokes, and each point occurs in three
    // triples. One wrong edge therefore spoils three circles at most and leaves five, still above
    // the four required.
    static constexpr int triples[8][3] = {{0, 4, 7}, {2, 5, 7}, {3, 4, 6}, {1, 5, 6},
                                          {1, 3, 6}, {0, 3, 4}, {0, 2, 7}, {1, 2, 5}};
    int32_t valid = 0, sumX = 0, sumY = 0, sumD = 0;
    int32_t cxs[8] = {}, cys[8] = {};
    bool found[8] = {};
    const int32_t u = w / 2;
    for (int t = 0; t < 8; ++t) {
        const int* k = triples[t];
        int32_t cx = 0, cy = 0, diameter = 0;
        if (!CalculateCenter(kx[k[0]], ky[k[0]], kx[k[1]], ky[k[1]], kx[k[2]], ky[k[2]], &cx, &cy, &diameter)) continue;
        found[t] = true;
        cxs[t] = cx;
        cys[t] = cy;
        // Judged against the incoming position, not q: with a width of 40 a centre may be up to 20
        // pixels away on each axis, with a diameter of up to 60.
        if (std::abs(cx - s.cx) <= u && std::abs(cy - s.cy) <= u && diameter <= static_cast<int32_t>(1.5f * w)) {
            ++valid;
            sumX += cx;
            sumY += cy;
            sumD += diameter;
        }
    }
    int32_t diameter = w;
    // With fewer than four agreeing circles s stays where it was. The diameter serves the
    // diagnostics only and then falls back to the width.
    if (valid >= 4) {
        s.cx = i16(sumX / valid);
        s.cy = i16(sumY / valid);
        diameter = sumD / valid;
    }
    if (AnyDiag(d)) {
        if (d->flags & 0x40) {
            for (int k = 0; k < 8; ++k) {
                const t_CenterRegion dot{0, i16(kx[k]), i16(ky[k]), 1, 1};
                AutoDrawRegion_C(d, image, &dot, 7, angle);
            }
            AutoPause(d, 1);
            for (int t = 0; t < 8; ++t)
                if (found[t]) {
                    const t_CenterRegion dot{0, i16(cxs[t]), i16(cys[t]), 1, 1};
                    AutoDrawRegion_C(d, image, &dot, 6, angle);
                }
        }
        AutoPrintf(d, "Number valid locations = %d out of %d\n", valid, 8);
        if (valid < 4) AutoPrintf(d, "%s", "*** At least 4 required, original position used.\n");
        AutoPrintf(d, "Diameter of Circle = %6.2f mils.\n", PixelsToMils(c, static_cast<float>(diameter)));
        const t_CenterRegion circle{1, s.cx, s.cy, i16(diameter), i16(diameter)};
        AutoDrawRegion_C(d, image, &circle, 15, angle);
    }
}

bool isThroughHole(const JointContext* c) {
    // The family name may be null, which counts as not through hole.
    const char* name = GetAlgFamilyName(JointType(c));
    return name && compat::equalsIgnoreCase(name, "PTH");
}

void TemplateLocatorPass(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle) {
    int32_t sumX = 0, sumY = 0;
    // Moves through the joints of the subview until a negative number marks the end. Snap back
    // must wait for this loop, because its average needs the offsets of all joints.
    while (SetNextJoint(c) >= 0) {
        const int32_t shape = LongThreshValue(d->threshTable, JointSubtype(c), shapeOfLocator);
        const t_CenterRegion r = isThroughHole(c) ? HoleLoc_C(c) : PadCAD_C(c);
        const t_CenterRegion p = PinCAD_C(c);
        t_CenterRegion s{0, r.cx, r.cy, 0, 0};
        // The search size is a share of the pad, but no smaller than the pin: 0.8 of a 50 pixel
        // pad gives 40, and a 45 pixel pin raises that to 45.
        s.w = std::max(i16(threshold(c, d, effectivePadLen) * r.w), p.w);
        s.h = std::max(i16(threshold(c, d, effectivePadWid) * r.h), p.h);
        // Any shape other than 0 or 1 skips the search, leaving the start position plus the shifts
        // below.
        if (shape == 0)
            TemplateLocatorLockRect(c, d, image, angle, s);
        else if (shape == 1)
            TemplateLocatorLockCircle(c, d, image, angle, s);
        AutoDrawRegion_C(d, image, &s, 8, angle);
        // Shifts are fractions of the pad size: 0.1 on a 50 pixel pad moves the centre by 5. They
        // are applied after the search and so are part of the offsets summed below.
        s.cx = i16(s.cx + threshold(c, d, effectivePadShift) * r.w);
        s.cy = i16(s.cy + threshold(c, d, effctvShiftAcross) * r.h);
        s.w = r.w;
        s.h = r.h;
        for (int32_t slot = 0; slot < 3; ++slot) SetPadLocMultiPos_C(c, &s, slot);
        sumX += s.cx - r.cx;
        sumY += s.cy - r.cy;
    }
    TemplateLocatorSnapBack(c, d, image, angle, sumX, sumY);
}

}  // namespace

// Needs the offset sums of all joints in the current subview, and walks the same joints a second
// time with the locations already stored.
void TemplateLocatorSnapBack(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle, int32_t sumX,
                             int32_t sumY) {
    // A subview without joints has no average and no snap back.
    const int32_t n = NumJointsInSubview(c);
    if (n <= 0) return;
    // Integer division drops the fraction towards zero: a sum of -7 over 4 joints gives -1.
    const int32_t dX = sumX / n, dY = sumY / n;
    while (SetNextJoint(c) >= 0) {
        const t_CenterRegion cad = PadCAD_C(c);
        const t_CenterRegion l = PadLoc_C(c);
        // The axes are judged separately. With the CAD centre at 100, an average offset of 3 and a
        // location of 112, the deviation is 9; a threshold of 5 moves the joint to 103, and the
        // other axis may stay as located.
        t_CenterRegion m = l;
        // Pixel distances against the thresholds as they are.
        if (std::fabs(static_cast<float>(l.cx - cad.cx - dX)) > threshold(c, d, snapBackAlongPad)) m.cx = i16(cad.cx + dX);
        if (std::fabs(static_cast<float>(l.cy - cad.cy - dY)) > threshold(c, d, snapBckAcrossPad)) m.cy = i16(cad.cy + dY);
        const bool snapped = m.cx != l.cx || m.cy != l.cy;
        if (snapped) {
            // Slots 0 and 2 get the corrected position, while slot 1 keeps the one stored by
            // TemplateLocatorPass.
            SetPadLocMultiPos_C(c, &m, 0);
            SetPadLocMultiPos_C(c, &m, 2);
        }
        if (AnyDiag(d)) {
            AutoPrintf(d, "%s", "CAD position magenta, final position green.\n");
            if (snapped) {
                AutoPrintf(d, "%s", "Snap back threshold exceeded.  Joint will be relocated near subview average.\n");
                AutoDrawRegion_C(d, image, &l, 5, angle);
            }
            AutoDrawRegion_C(d, image, &cad, 2, angle);
            AutoDrawDecisionAndPause_C(d, image, &m, angle, accept);
        }
    }
}

namespace {

// Message 0 prepares the threshold table and 16 handles a whole subview; anything else is reported
// as an error.
int32_t TemplateLocator(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message, t_AlgDescriptor* d) {
    if (message == 0)
        TemplateLocatorInit(d);
    else if (message == 16)
        TemplateLocatorPass(c, d, image, angle);
    else
        AlgError(c, "Invalid entry point in call of template locator.");
    return 0;
}

}  // namespace

// Forwards only messages 0 and 16 and ignores the rest without an error.
int32_t LocatorEntry(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    t_AlgDescriptor* d = descriptor(algLocator);
    if (message == 0) {
        TemplateLocator(c, image, angle, 0, d);
        t_ThreshTable* t = d->threshTable;
        // Must follow the initialisation above, whose copy of the template would wipe out these
        // changes. The default of 1 for the shape selects the circular lock.
        for (uint32_t i = 0; i < 9; ++i) t->record(i)->displayNumber = locatorOrder[i];
        t->record(shapeOfLocator)->defaultValue = 1.0f;
        t->record(searchDist)->level = 1;
        t->record(searchDistAcross)->level = 1;
    } else if (message == 16) {
        TemplateLocator(c, image, angle, 16, d);
    }
    return 0;
}

}  // namespace orb2
