/*
 * Converts image regions between corner and centre form and turns them with an image. Right angles
 * are computed on corners, so RotateRegion_C converts, calls RotateRegion_B and converts back;
 * other angles move only the centre. Each input is copied first, so in and out may be the same
 * object.
 */
#include <cmath>

#include "vexarlib/AlgInterface.h"

namespace {
int16_t s16(int v) { return static_cast<int16_t>(v); }
}  // namespace

extern "C" {

// The shift halves a size the same way in both conversions, so odd sizes survive the round trip: x
// 10 to 15 gives width 5 and centre 12, and 12 - 2 leads back to 10 and 15.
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

void RotateRegion_B(const t_FBRec* frame, const t_BorderRegion* in, int32_t angle, t_BorderRegion* out) {
    const t_BorderRegion r = *in;
    const int W = frame ? frame->width : 0, H = frame ? frame->height : 0;
    switch (angle) {
        case 0:
            *out = r;
            return;
        // Width and height change places: with W = 100, corners (10,20) and (30,50) become (20,70)
        // and (50,90). Using x2 for the new y1 keeps the corners in ascending order.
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
        default:
            SYS_CriticalError("Non-cardinal rotations must use RotateRegion_C, not RotateRegion_B\n");
            *out = r;
            return;
    }
}

void RotateRegion_C(const t_FBRec* frame, const t_CenterRegion* in, int32_t angle, t_CenterRegion* out) {
    const t_CenterRegion c = *in;
    if (angle == 0) {
        *out = c;
        return;
    }
    if (angle % 90 == 0) {
        t_BorderRegion b, turned;
        ConvertRegion_CtoB(&c, &b);
        RotateRegion_B(frame, &b, angle, &turned);
        ConvertRegion_BtoC(&turned, out);
        return;
    }
    const int W = frame ? frame->width : 0, H = frame ? frame->height : 0;
    // Degrees become radians with the sign turned, and the centre moves about the image middle. In
    // a 101 by 101 image, centre (60,50) at 45 degrees gives 57.07 and 42.93, cut to (57,42).
    const double t = -angle * 0.01745329252;
    const double hx = (W - 1) * 0.5;
    const double hy = static_cast<float>((H - 1) * 0.5);
    const double x = c.cx - hx, y = c.cy - hy;
    *out = t_CenterRegion{c.shape, s16(static_cast<int>(std::trunc(hx + x * std::cos(t) - y * std::sin(t)))),
                          s16(static_cast<int>(std::trunc(hy + x * std::sin(t) + y * std::cos(t)))), c.w, c.h};
}

}  // extern "C"
