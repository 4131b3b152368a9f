/*
 * Converts both ways between insertion and anchor points through one offset lookup: one direction
 * subtracts the offset, the other adds it, so they undo each other apart from floating-point
 * rounding. The quarter argument is expected in the form quarterTurn returns; angleText is
 * separate and only formats.
 */
#include "steps/panelization/mdlPanelAnchors.h"

#include <charconv>
#include <cmath>

#include "compat/Numbers.h"

namespace mdlPanelAnchors {

namespace {

// Insertion point minus anchor point: (xw W + xh H, yw W + yh H).
struct Offset {
    double xw, xh, yw, yh;
};

// Rows: quarter turns 0, 90, 180, 270; columns: not flipped, flipped.
constexpr Offset kOffsets[4][2] = {
    {{0, 0, 0, 0}, {1, 0, 0, 0}},  // 0: (0, 0) / (W, 0)
    {{0, 1, 0, 0}, {0, 1, 1, 0}},  // 90: (H, 0) / (H, W)
    {{1, 0, 0, 1}, {0, 0, 0, 1}},  // 180: (W, H) / (0, H)
    {{0, 0, 1, 0}, {0, 0, 0, 0}},  // 270: (0, W) / (0, 0)
};

const Offset& offsetOf(int quarter, bool flipped) {
    // Any quarter other than 90, 180 or 270 uses the unturned row.
    const int row = quarter == 90 ? 1 : quarter == 180 ? 2 : quarter == 270 ? 3 : 0;
    return kOffsets[row][flipped ? 1 : 0];
}

}  // namespace

int quarterTurn(double rotation) {
    // NaN or infinity would reach the cast to int below as NaN, which is undefined.
    if (!std::isfinite(rotation)) return 0;
    double a = std::fmod(std::nearbyint(rotation), 360.0);
    // fmod keeps the sign of its dividend, so -90 stays -90 and becomes 270 here.
    if (a < 0) a += 360.0;
    const int whole = static_cast<int>(a);
    return whole == 90 || whole == 180 || whole == 270 ? whole : 0;
}

bool isFlipped(int32_t mirror) { return mirror != 0 && mirror != 2; }

void anchorFromInsertion(int quarter, bool flipped, double x, double y, double w, double h, double& ax, double& ay) {
    const Offset& o = offsetOf(quarter, flipped);
    // For a quarter of 90, not flipped, with w 100 and h 50, ax is x - 50 and ay is y.
    ax = x - (o.xw * w + o.xh * h);
    ay = y - (o.yw * w + o.yh * h);
}

void insertionFromAnchor(int quarter, bool flipped, double ax, double ay, double w, double h, double& x, double& y) {
    const Offset& o = offsetOf(quarter, flipped);
    x = ax + (o.xw * w + o.xh * h);
    y = ay + (o.yw * w + o.yh * h);
}

std::string angleText(double angle) {
    // NaN fails the range test too and takes the general conversion; what remains has at most
    // three digits, which fit the buffer.
    if (!(angle >= 0 && angle < 360) || angle != std::floor(angle)) return compat::generalNumberText(angle);
    char digits[4];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int>(angle)).ptr;
    return std::string(digits, end);
}

}  // namespace mdlPanelAnchors
