/*
 * Converts regions between centre and corner form, turns them and single pixels within a frame,
 * and fits them into frame bounds. Cardinal turns work on corners in RotateRegion_B, which the
 * centre and pixel versions reuse; other angles move only a region's centre through TurnPoint. The
 * fitting functions turn a region into the frame's orientation, test or cut it there, and turn the
 * result back. Circle tables for radii up to 512 are built once and shared.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "vexarlib/alginterface/AlgInterface.h"

namespace {
// Sums are formed in int and narrowed here; a result outside 16 bits is not clamped.
int16_t s16(int v) { return static_cast<int16_t>(v); }

constexpr int32_t maxCircleRadius = 512;
// Radius r needs r + 1 entries, so the total is 1 + 2 + ... + 513 = 131841.
constexpr std::size_t circleEntries = (maxCircleRadius + 1) * (maxCircleRadius + 2) / 2;

// Every radius's table, radius r at offset r (r + 1) / 2. Built in full before
// the first one is handed out: both view processors read them.
const uint16_t* circleTables() {
    static std::array<uint16_t, circleEntries> tables;
    static std::once_flag built;
    std::call_once(built, [] {
        // Radius 3 starts at 6 and fills 6 to 9, and radius 4 follows at 10, so neighbouring
        // tables do not overlap.
        for (int32_t r = 0; r <= maxCircleRadius; ++r) CircleOctantPoints(&tables[r * (r + 1) / 2], r);
    });
    return tables.data();
}

// A negative m shrinks the region, which ShrinkRoiIntoFrame relies on.
t_BorderRegion widened(const t_BorderRegion& r, int32_t m) {
    return t_BorderRegion{r.shape, s16(r.x1 - m), s16(r.y1 - m), s16(r.x2 + m), s16(r.y2 + m)};
}

// Inside and not turned over (a corner past the other is no region).
bool inside(const t_FBRec* frame, const t_BorderRegion& r) {
    return r.x1 >= 0 && r.y1 >= 0 && r.x1 <= r.x2 && r.y1 <= r.y2 && r.x2 < frame->width && r.y2 < frame->height;
}

// The clipping of a widened bounds region: 0 inside, 2 nothing inside, else 1
// with the clamped region turned back into `region`.
int32_t truncateWidened(const t_FBRec* frame, int32_t angle, t_BorderRegion& region, int32_t m) {
    if (!frame) return 2;
    const t_BorderRegion wide = widened(region, m);
    t_BorderRegion r;
    RotateRegion_B(frame, &wide, angle, &r);
    // A return of 0 or 2 leaves the caller's region unchanged.
    if (inside(frame, r)) return 0;
    // The widened corners are clamped so that the margin still fits around the result: in a frame
    // 100 wide with m = 5, x2 ends at 94 at most, and 94 + 5 is the last column.
    r.x1 = s16(std::max<int32_t>(r.x1, m));
    r.y1 = s16(std::max<int32_t>(r.y1, m));
    r.x2 = s16(std::min<int32_t>(r.x2, frame->width - m - 1));
    r.y2 = s16(std::min<int32_t>(r.y2, frame->height - m - 1));
    if (r.x1 >= r.x2 || r.y1 >= r.y2) return 2;
    RotateRegion_B(frame, &r, -(angle % 360), &region);  // the turn back, without negating INT_MIN
    return 1;
}
}  // namespace

extern "C" {

// Width is x2 - x1 without adding 1. Corners 10 and 15 give width 5 and centre 12, and
// ConvertRegion_CtoB takes them back to 10 and 15, because both directions halve with the same
// shift.
void ConvertRegion_BtoC(const t_BorderRegion* in, t_CenterRegion* out) {
    const t_BorderRegion b = *in;
    const int16_t w = s16(b.x2 - b.x1), h = s16(b.y2 - b.y1);
    *out = t_CenterRegion{b.shape, s16(b.x1 + (w >> 1)), s16(b.y1 + (h >> 1)), w, h};
}

void ConvertRegion_CtoB(const t_CenterRegion* in, t_BorderRegion* out) {
    const t_CenterRegion c = *in;
    const int16_t x1 = s16(c.cx - (c.w >> 1)), y1 = s16(c.cy - (c.h >> 1));
    *out = t_BorderRegion{c.shape, x1, y1, s16(x1 + c.w), s16(y1 + c.h)};
}

// The input is copied first, so in and out may be the same region. Angles 90 and -90 mirror by the
// frame's width, 270 and -270 by its height, so each turn is undone by its own negative. On a
// frame that is not square, 90 and -270 therefore give different results.
void RotateRegion_B(const t_FBRec* frame, const t_BorderRegion* in, int32_t angle, t_BorderRegion* out) {
    const t_BorderRegion r = *in;
    const int W = frame ? frame->width : 0, H = frame ? frame->height : 0;
    switch (angle) {
        case 0:
            *out = r;
            return;
        case 90:
            *out = t_BorderRegion{r.shape, r.y1, s16(W - r.x2), r.y2, s16(W - r.x1)};
            return;
        case -270:
            *out = t_BorderRegion{r.shape, r.y1, s16(H - r.x2), r.y2, s16(H - r.x1)};
            return;
        case 270:
            *out = t_BorderRegion{r.shape, s16(H - r.y2), r.x1, s16(H - r.y1), r.x2};
            return;
        case -90:
            *out = t_BorderRegion{r.shape, s16(W - r.y2), r.x1, s16(W - r.y1), r.x2};
            return;
        case 180:
        case -180:
            *out = t_BorderRegion{r.shape, s16(W - r.x2), s16(H - r.y2), s16(W - r.x1), s16(H - r.y1)};
            return;
        // Any other value, 360 included, is reported and copied through unturned, so callers must
        // reduce the angle beforehand.
        default:
            SYS_CriticalError("Non-cardinal rotations must use RotateRegion_C, not RotateRegion_B\n");
            *out = r;
            return;
    }
}

void TurnPoint(const t_FBRec* frame, float x, float y, int32_t angle, float* xOut, float* yOut) {
    const int W = frame ? frame->width : 0, H = frame ? frame->height : 0;
    if (angle % 90 == 0) {
        // As a pixel turns (RotatePixelPoint), its place within it kept.
        const float w = static_cast<float>(W - 1), h = static_cast<float>(H - 1);
        switch (angle) {
            case 90: *xOut = y, *yOut = w - x; return;
            case -270: *xOut = y, *yOut = h - x; return;
            case 270: *xOut = h - y, *yOut = x; return;
            case -90: *xOut = w - y, *yOut = x; return;
            case 180:
            case -180: *xOut = w - x, *yOut = h - y; return;
            default: *xOut = x, *yOut = y; return;
        }
    }
    // Degrees become radians with the sign reversed, and the turn is about the centre of the pixel
    // grid. On a square frame this agrees with the cardinal cases: at 90, x becomes the old y.
    const double t = -static_cast<double>(angle) * 0.01745329252;
    const double hx = (W - 1) * 0.5;
    const double hy = static_cast<float>((H - 1) * 0.5);
    const double px = x - hx, py = y - hy;
    *xOut = static_cast<float>(hx + px * std::cos(t) - py * std::sin(t));
    *yOut = static_cast<float>(hy + px * std::sin(t) + py * std::cos(t));
}

void RotateRegion_C(const t_FBRec* frame, const t_CenterRegion* in, int32_t angle, t_CenterRegion* out) {
    const t_CenterRegion c = *in;
    if (angle == 0) {
        *out = c;
        return;
    }
    // Going through corners lets width and height trade places on a quarter turn. At other angles
    // below they are kept, and only the centre moves.
    if (angle % 90 == 0) {
        t_BorderRegion b, turned;
        ConvertRegion_CtoB(&c, &b);
        RotateRegion_B(frame, &b, angle, &turned);
        ConvertRegion_BtoC(&turned, out);
        return;
    }
    // The centre moves to the pixel nearest its turned place.
    float x = 0.0f, y = 0.0f;
    TurnPoint(frame, c.cx, c.cy, angle, &x, &y);
    *out = t_CenterRegion{c.shape, s16(static_cast<int>(std::lround(x))), s16(static_cast<int>(std::lround(y))), c.w,
                          c.h};
}

void RotatePixelPoint(const t_FBRec* frame, const t_PixelPoint* in, int32_t angle, t_PixelPoint* out) {
    // The pixel is turned as a region one pixel wide and high, so the upper-left result is again a
    // pixel. With width 100 and angle 90, x = 10 gives y = 89; turning the bare corner would give
    // 90.
    const t_BorderRegion pixel{0, in->x, in->y, s16(in->x + 1), s16(in->y + 1)};
    t_BorderRegion turned;
    RotateRegion_B(frame, &pixel, angle, &turned);
    *out = t_PixelPoint{turned.x1, turned.y1};
}

int32_t RotatePixelPointGroup(const t_FBRec* frame, const t_PixelPoint* in, int32_t count, int32_t angle,
                              t_PixelPoint* out) {
    for (int32_t i = 0; i < count; ++i) RotatePixelPoint(frame, &in[i], angle, &out[i]);
    return 0;
}

void RotatePixelCoords(const t_FBRec* frame, int32_t x, int32_t y, int32_t angle, int16_t* xOut, int16_t* yOut) {
    const t_PixelPoint in{s16(x), s16(y)};
    t_PixelPoint out;
    RotatePixelPoint(frame, &in, angle, &out);
    *xOut = out.x;
    *yOut = out.y;
}

// Classifies how a lies against b; the tests run in order and later ones rely on earlier ones
// having failed. State 2 is apart, with touching edges counted as apart, and 3 is offset past one
// side on an axis. State 4 is a crossing, as when a spans x 0 to 30 and y 12 to 18 against b at 10
// to 20 on both axes. If a encloses b with room on all sides the result is 1, and equal regions
// give 0.
int32_t GetOverlapState(const t_BorderRegion* pa, const t_BorderRegion* pb) {
    const t_BorderRegion a = *pa, b = *pb;
    if (a.x2 <= b.x1 || a.x1 >= b.x2 || a.y2 <= b.y1 || a.y1 >= b.y2) return 2;
    if ((a.x1 < b.x1 && a.x2 < b.x2) || (a.x1 > b.x1 && a.x2 > b.x2) || (a.y1 < b.y1 && a.y2 < b.y2) ||
        (a.y1 > b.y1 && a.y2 > b.y2))
        return 3;
    if ((a.x1 < b.x1 && a.x2 > b.x2 && a.y1 > b.y1) || (a.y1 < b.y1 && a.y2 > b.y2 && a.x1 > b.x1)) return 4;
    if (a.x1 < b.x1 || a.x2 > b.x2) return 1;
    return 0;
}

int32_t TruncateRoiIntoFrame_B(const t_FBRec* frame, int32_t angle, t_BorderRegion* region, int32_t margin) {
    return truncateWidened(frame, angle, *region, margin);
}

int32_t TruncateRoiIntoFrame(const t_FBRec* frame, int32_t angle, t_CenterRegion* region, int32_t margin) {
    t_BorderRegion b;
    ConvertRegion_CtoB(region, &b);
    const int32_t status = truncateWidened(frame, angle, b, margin);
    // The centre form is written back only when something was cut, so an untouched region does not
    // pass through the conversions.
    if (status == 1) ConvertRegion_BtoC(&b, region);
    return status;
}

// Unlike the truncating functions, this takes the same amount off all four sides, so the centre
// stays in place.
int32_t ShrinkRoiIntoFrame(const t_FBRec* frame, int32_t angle, t_CenterRegion* region, int32_t margin) {
    if (!frame) return 2;
    t_BorderRegion b, turned;
    ConvertRegion_CtoB(region, &b);
    RotateRegion_B(frame, &b, angle, &turned);
    t_BorderRegion r = widened(turned, margin);
    if (inside(frame, r)) return 0;
    // The largest overshoot decides the cut. In a frame 100 wide with margin 5, x from 80 to 98
    // widens to 75 to 103 and overshoots by 4. Removing 4 + 5 leaves 84 to 94, if no other side
    // overshoots further.
    const int32_t d = std::max({0, -r.x1, -r.y1, r.x2 - frame->width + 1, r.y2 - frame->height + 1});
    const int32_t in = d + margin;
    r = widened(r, -in);
    if (r.x1 >= r.x2 || r.y1 >= r.y2) return 2;
    RotateRegion_B(frame, &r, -(angle % 360), &b);
    ConvertRegion_BtoC(&b, region);
    return 1;
}

// Points into the shared static tables, where radius + 1 entries belong to this radius. The caller
// must not free it, and a radius outside 0 to 512 gives null.
const uint16_t* CircleTable(int32_t radius) {
    if (radius < 0 || radius > maxCircleRadius) return nullptr;
    return circleTables() + radius * (radius + 1) / 2;
}

}  // extern "C"
