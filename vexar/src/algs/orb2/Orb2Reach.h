#pragma once
// How far from a ball's centre the ORB2 algorithms read the image, in pixels
// along either axis of the subview they work in: the room a compiled program
// leaves between every ball and its frame's edges. A region that crosses an
// edge is cut to the frame (the test then covers less, or its profile or
// sample fails and the ball is not measured), so every region must lie inside.
//
// Each term below follows one reading of an algorithm, with the same whole-
// pixel steps; change it with that algorithm:
//   - SPC (Spc.cpp, SpcContour.cpp): the background's corner or side samples
//     (pad + IPD, then the 3 x 3 mean around each), the pre-8.0 background
//     strips (DIAM_SEARCH_DIST x IPD off the centre, as long as the pad), the
//     circle profiles (pad + DIAM_SEARCH_DIST x IPD along, the search
//     diameter across), the thickness circle and the contour's box;
//   - Locator (Locator.cpp): the circular lock's profiles (effective pad +
//     IPD) and its spoke box (2/3 IPD + the pad), or the rectangular lock's
//     outer donut moved over its search distance (a fraction of the pitch, at
//     most 25 mils). What the others read lies around the place it finds: as
//     far off as its search takes a place (the circular lock half the
//     effective pad along either axis, the rectangular one its search
//     distance) and its snap back keeps it (a place further off the
//     subview's average shift than the snap-back distance goes back to it:
//     with one ball off its place that average is at most the lock's range
//     over the subview's joints, and a ball alone in its subview is never
//     snapped back), the effective pad shift beyond that;
//   - Short (Short.cpp): the side regions and their background band (pad +
//     IPD x (REGION_WIDTH + 2 x REGION_CENTER)), or the ring;
//   - Misalignment (Misalignment.cpp): its half-height profiles (pad + IPD),
//     inside SPC's background box.
// Voiding, Open, Insufficient, Excess and Shape read within the ball.
// It is header-only and free of the engine so that the board compiler plans
// with it.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orb2 {

// The thresholds the reach depends on, at the family's defaults (as the
// tables hold them after message 0).
struct ReachThresholds {
    // SPC
    float diamSearchDist = 1.0f;              // DIAM_SEARCH_DIST
    float ballDiam[5] = {30, 30, 30, 30, 30};  // BALL_DIAM1 to 5, mils
    float diamSearchFrac[5] = {1, 1, 1, 1, 1};  // DIAM_SEARCH_FRAC1 to 5
    int32_t backgroundMethod = 0;             // BACKGROUND_METHOD: 1 bilinear only
    // Locator
    int32_t locatorShape = 1;  // SHAPE_OF_LOCATOR: 0 rectangular, 1 circular
    float snapBackAlong = 3.0f, snapBackAcross = 3.0f;          // SNAP_BACK_ALONG_PAD, SNAP_BCK_ACROSS_PAD (pixels)
    float effectivePadLen = 1.0f, effectivePadWid = 1.0f;       // EFFECTIVE_PAD_LEN, _WID
    float effectivePadShift = 0.0f, effectiveShiftAcross = 0.0f;  // EFFECTIVE_PAD_SHIFT, EFFCTV_SHIFT_ACROSS
    float searchDist = 1.0f, searchDistAcross = 1.0f;           // SEARCH_DIST, SEARCH_DIST_ACROSS
    // Short
    int32_t regionShape = 0;  // REGION_SHAPE: 0 side regions, 1 ring
    float regionCenter = 0.5f, regionWidth = 0.6667f;  // REGION_CENTER, REGION_WIDTH
};

// Which of the reading algorithms a ball's slices run (SPC always does).
struct ReachAlgorithms {
    bool locator = false, shortTest = false;
};

// A joint as its subview gives it to the algorithms: the pad's and the
// package pin's region (whole pixels, as compiled), the inter-pad distance
// (whole pixels), the pitch (mils) and the frame's mils per pixel.
struct ReachJoint {
    int32_t padW = 1, padH = 1, pinW = 1, pinH = 1;
    int32_t ipd = 1;
    float pitchMils = 0.0f;
    float milsPerPixel = 1.0f;
    int32_t subviewJoints = 1;  // the joints of its subview, whose average shift the snap back keeps to
};

// Below this many pixels across, a ball's nominal diameter is too small for
// the algorithms to measure it. Drawn and inspected, the voiding test finds
// every void it finds in balls of 12.8 pixels from 10.56 pixels across up, and
// none at 10.4 or 10.45, whatever the frame and the FOV; balls of 6.4 pixels
// and under are called defective clean. Under 3 pixels SPC's thickness circle
// holds no ball to average at all.
constexpr int32_t smallestBallPixels = 11;

namespace reachdetail {

// The farther side of a centre region of `size` pixels from its centre
// pixel: the region runs from centre - size / 2 (rounded down) for size
// pixels, and its last column is read.
inline int32_t half(int32_t size) { return std::max(size >> 1, size - (size >> 1)); }

}  // namespace reachdetail

// What the algorithms read around a ball: boxes about the pad's centre pixel,
// each by its farther side from the centre along the subview's x and y, as
// they lie in the subview's frame (turned by its angle in the view image).
struct BallReads {
    // `view`: read from the view's own pixels. The Short's regions need not
    // be: in a subview turned off the quarter grid, what of them passes the
    // view reads the turned copy's empty fill (gray 0, no solder: no bridge is
    // called there; its background band's share of it, at its outer corners
    // beyond SPC's samples, is small beside the histogram's fraction). They
    // must lie inside the copy all the same.
    struct Box {
        int32_t x, y;
        bool view;
    };
    Box boxes[16];
    int32_t count = 0;

    void add(int32_t x, int32_t y, bool view = true) {
        if (count < 16) boxes[count++] = {x, y, view};
    }
    // The farthest pixel from the centre along either axis of the subview.
    int32_t along() const {
        int32_t most = 0;
        for (int32_t i = 0; i < count; ++i) most = std::max({most, boxes[i].x, boxes[i].y});
        return most;
    }
    // The farthest along either axis of the view image, the subview turned by
    // `degrees` in it: each box's corner, the box either way round (the boxes
    // come in pairs along x and y). `viewOnly`: of the boxes read from the
    // view's own pixels.
    double across(double degrees, bool viewOnly = false) const {
        const double a = degrees * 3.14159265358979323846 / 180.0;
        const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
        double most = 0;
        for (int32_t i = 0; i < count; ++i)
            if (boxes[i].view || !viewOnly)
                most = std::max({most, boxes[i].x * c + boxes[i].y * s, boxes[i].x * s + boxes[i].y * c});
        return most;
    }
};

// The smallest nominal ball diameter (mils) over the slices of a subtype: the
// slice whose thickness circle holds the fewest pixels.
inline float smallestNominalBall(const ReachThresholds& t, int32_t slices) {
    float least = t.ballDiam[0];
    for (int32_t s = 1; s < slices; ++s) least = std::min(least, t.ballDiam[std::min(s, 4)]);
    return least;
}

// What the ORB2 algorithms of `run` read around a ball at its place.
inline BallReads readReach(const ReachJoint& j, const ReachThresholds& t, const ReachAlgorithms& run, int32_t slices) {
    using reachdetail::half;
    BallReads reads;
    const int32_t w = j.padW, h = j.padH, side = std::max(w, h);
    const auto ipd = static_cast<float>(j.ipd);
    // How far from CAD the Locator may put the centre SPC and Short read around:
    // the farthest place its lock takes that its snap back keeps (whole pixels
    // against the threshold; the subview's average shift, of one ball off by
    // the lock's range, truncated as the engine divides), then its effective
    // shift.
    int32_t shiftX = 0, shiftY = 0;
    const int32_t n = std::max(j.subviewJoints, 1);
    const auto kept = [n](int32_t range, float snap) {
        return n == 1 ? range : std::min(range, static_cast<int32_t>(snap) + range / n);
    };
    if (run.locator) {
        const int32_t sw = std::max(static_cast<int32_t>(t.effectivePadLen * static_cast<float>(w)), j.pinW);
        const int32_t sh = std::max(static_cast<int32_t>(t.effectivePadWid * static_cast<float>(h)), j.pinH);
        if (t.locatorShape == 1) {
            // A circle centre counts within half the effective pad's width of CAD, along either axis; the
            // later profiles and the spoke box (grown by half its spoke band) lie around the place the
            // first profiles find a ball it takes, as far off.
            const int32_t lock = sw / 2;
            const int32_t x = half(static_cast<int32_t>(static_cast<float>(sw) + ipd));
            const int32_t y = half(static_cast<int32_t>(static_cast<float>(sh) + ipd));
            reads.add(x, y);
            reads.add(half(sw) + lock, y + lock);
            reads.add(x + lock, half(sh) + lock);
            const int32_t spoke =
                half(static_cast<int32_t>(2.0f * ipd * 0.33333334f + static_cast<float>(std::max(sw, sh)))) +
                (std::max(sw / 20, 3) + 1) / 2;
            reads.add(spoke + lock, spoke + lock);
            shiftX = kept(lock, t.snapBackAlong), shiftY = kept(lock, t.snapBackAcross);
        } else if (t.locatorShape == 0) {
            const float r = std::max(0.2f * ipd, 2.0f);
            const float g = std::min(std::max(ipd / 2.0f, r + 6.0f), r + 15.0f);
            const float pitch = j.pitchMils / j.milsPerPixel;
            const auto most = static_cast<int32_t>(25.0f / j.milsPerPixel);
            const int32_t along = std::min(most, static_cast<int32_t>(pitch * t.searchDist * 0.5f));
            const int32_t across = std::min(most, static_cast<int32_t>(pitch * t.searchDistAcross * 0.5f));
            reads.add(half(static_cast<int32_t>(static_cast<float>(sw) + g)) + along,
                      half(static_cast<int32_t>(static_cast<float>(sh) + g)) + across);
            shiftX = kept(along, t.snapBackAlong), shiftY = kept(across, t.snapBackAcross);
        }
        shiftX += static_cast<int32_t>(std::ceil(std::fabs(t.effectivePadShift) * static_cast<float>(w)));
        shiftY += static_cast<int32_t>(std::ceil(std::fabs(t.effectiveShiftAcross) * static_cast<float>(h)));
    }
    const auto located = [&](int32_t x, int32_t y, bool view = true) { reads.add(x + shiftX, y + shiftY, view); };
    // SPC: the background samples (a 3 x 3 mean one pixel further out) and the contour's box.
    const auto g = static_cast<int32_t>(ipd);
    located(half(w + g) + 1, half(h + g) + 1);
    const auto e = static_cast<int32_t>(ipd * t.diamSearchDist);
    // The pre-8.0 background: a strip 3 pixels wide e off the centre, as long as twice the pad.
    if (t.backgroundMethod != 1) {
        located(e, h);
        located(w, e);
    }
    // The circle profiles, across them the search diameter; the thickness circle.
    int32_t diameter = 0;
    for (int32_t s = 0; s < std::max(slices, 1); ++s) {
        const int32_t row = std::clamp(s, 0, 4);
        const float nominal = t.ballDiam[row] / j.milsPerPixel;
        diameter = std::max({diameter, half(static_cast<int32_t>(nominal * t.diamSearchFrac[row] + 0.5f)),
                             half(static_cast<int32_t>(nominal))});
    }
    located(half(w + e), diameter);
    located(diameter, half(h + e));
    // Misalignment's half-height profiles lie within SPC's background box.
    if (run.shortTest) {
        if (t.regionShape == 1) {
            const auto c = static_cast<int32_t>(ipd * t.regionCenter);
            const auto width = static_cast<int32_t>(ipd * t.regionWidth);
            const int32_t ring = half(side + 2 * c + width);
            located(ring, ring, false);
        } else {
            // The side regions along x and y, and their background band.
            const auto outer = static_cast<int32_t>(ipd * (t.regionWidth + 2.0f * t.regionCenter));
            const auto width = static_cast<int32_t>(ipd * t.regionWidth);
            const auto dV = static_cast<int32_t>((static_cast<float>(h) + 2.0f * ipd * t.regionCenter) * 0.5f);
            const auto dH = static_cast<int32_t>((static_cast<float>(w) + 2.0f * ipd * t.regionCenter) * 0.5f);
            located(half(w + outer), dV + half(width), false);
            located(dH + half(width), half(h + outer), false);
            located(half(w + outer), half(h + outer), false);
        }
    }
    return reads;
}

}  // namespace orb2
