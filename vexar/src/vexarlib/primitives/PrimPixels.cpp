/*
 * Reads, writes and marks pixels addressed in the caller's orientation. imagePixel turns a
 * coordinate into an image position and refuses what lies outside, and the getters and PutPixel
 * touch the frame after it succeeds. The drawing calls share drawBand, which reads through
 * GetPixel, asks a colour rule about the value and passes accepted points on in groups; its return
 * is the number of accepted points.
 */
#include <cstdint>
#include <limits>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"

namespace {

bool fitsInt16(int32_t v) { return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max(); }

// The image position of a caller's pixel; false outside the frame (or beyond
// the 16-bit coordinates a turn works in).
bool imagePixel(const t_FBRec* frame, int32_t x, int32_t y, int32_t angle, int32_t& ix, int32_t& iy) {
    if (!prim::usableFrame(frame) || !fitsInt16(x) || !fitsInt16(y)) return false;
    int16_t tx = 0, ty = 0;
    RotatePixelCoords(frame, x, y, angle, &tx, &ty);
    ix = tx, iy = ty;
    return ix >= 0 && ix < frame->width && iy >= 0 && iy < frame->height;
}

constexpr int32_t groupSize = 2500;

// Points of a region's bounding rectangle whose gray passes a test, drawn in
// groups of 2500 in the caller's orientation. A pixel outside the frame
// counts with the last value read.
template <typename Colour>
int32_t drawBand(t_FBRec* frame, int32_t angle, const t_BorderRegion& region, Colour colourOf) {
    auto* points = static_cast<t_ColorPoint*>(SYS_malloc(sizeof(t_ColorPoint) * groupSize));
    // Without the buffer the scan still runs and counts, but no points are drawn.
    if (!points) SYS_WarningError("Unable to allocate color points in TCAP OPEN.\n");
    int32_t count = 0, held = 0;
    float value = 0.0f;
    for (int32_t y = region.y1; y < region.y2; ++y)
        for (int32_t x = region.x1; x < region.x2; ++x) {
            // GetPixel leaves value alone when it fails, which is how the last gray carries over;
            // before a first successful read it is 0.
            GetPixel(frame, x, y, angle, &value);
            const int32_t colour = colourOf(value);
            // Negative means rejected, so a negative colour from the caller suppresses the count
            // as well as the drawing.
            if (colour < 0) continue;
            ++count;
            if (!points) continue;
            points[held++] = t_ColorPoint{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(colour)};
            if (held == groupSize) {
                DrawPointGroup(frame, held, points, angle);
                held = 0;
            }
        }
    if (points) {
        // Sends the remainder: 6000 accepted points go out as 2500 and 2500 in the loop, then 1000
        // here.
        if (held > 0) DrawPointGroup(frame, held, points, angle);
        SYS_free(points);
    }
    return count;
}

int32_t aboveGray(t_FBRec* frame, int32_t angle, const t_BorderRegion& region, int32_t colourLow, int32_t colourHigh,
                  int32_t level, int32_t split, int32_t* count, int32_t pause) {
    const float l = static_cast<float>(level), s = static_cast<float>(split);
    // With level 100 and split 150, gray 100 is passed over, 150 gets colourLow and 151
    // colourHigh. A split below level gives colourHigh to whatever is accepted.
    const int32_t n = drawBand(frame, angle, region, [&](float v) { return v > l ? (v <= s ? colourLow : colourHigh) : -1; });
    if (count) *count = n;
    // The low 16 bits decide, so 0x10000 does not pause. The pause falls between the points and
    // the region's outline.
    if (pause & 0xFFFF) AlgPause();
    return DrawRegion_B(frame, &region, 0, 1, angle);
}

}  // namespace

extern "C" {

int32_t GetPixel(t_FBRec* frame, int32_t x, int32_t y, int32_t angle, float* value) {
    int32_t ix, iy;
    if (!value || !imagePixel(frame, x, y, angle, ix, iy)) return 1;
    *value = *prim::pixel(frame, ix, iy);
    return 0;
}

int32_t GetPixel3x3(t_FBRec* frame, int32_t x, int32_t y, int32_t angle, float* mean) {
    int32_t ix, iy;
    if (!mean || !imagePixel(frame, x, y, angle, ix, iy)) return 1;
    // The whole 3x3 block has to lie inside the frame: at width 640, ix runs from 1 to 638. A
    // refusal leaves mean unwritten.
    if (ix < 1 || iy < 1 || ix > frame->width - 2 || iy > frame->height - 2) return 1;
    double sum = 0.0;
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) sum += *prim::pixel(frame, ix + dx, iy + dy);
    *mean = static_cast<float>(sum * 0.1111111111111111);
    return 0;
}

int32_t PutPixel(t_FBRec* frame, int32_t x, int32_t y, int32_t angle, float value) {
    int32_t ix, iy;
    if (!imagePixel(frame, x, y, angle, ix, iy)) return 1;
    *prim::pixel(frame, ix, iy) = value;
    return 0;
}

int32_t DrawPixelsAboveGray(t_FBRec* frame, int32_t angle, int32_t, const t_BorderRegion* region, int32_t colourLow,
                            int32_t colourHigh, int32_t level, int32_t split, int32_t* count, int32_t pause) {
    if (!region) return -1;
    return aboveGray(frame, angle, *region, colourLow, colourHigh, level, split, count, pause);
}

int32_t DrawPixelsAboveGray_C(t_FBRec* frame, int32_t angle, int32_t, const t_CenterRegion* region,
                              int32_t colourLow, int32_t colourHigh, int32_t level, int32_t split, int32_t* count,
                              int32_t pause) {
    if (!region) return -1;
    t_BorderRegion b;
    ConvertRegion_CtoB(region, &b);
    return aboveGray(frame, angle, b, colourLow, colourHigh, level, split, count, pause);
}

void DrawPixelsBetweenGrays(t_FBRec* frame, int32_t angle, const t_BorderRegion* region, int32_t colour,
                            int32_t low, int32_t high, int32_t* count) {
    if (!region) return;
    const float lo = static_cast<float>(low), hi = static_cast<float>(high);
    // The band is half-open, so adjoining bands of 50 to 100 and 100 to 150 count a gray of 100
    // once.
    const int32_t n = drawBand(frame, angle, *region, [&](float v) { return v >= lo && v < hi ? colour : -1; });
    if (count) *count = n;
}

}  // extern "C"
