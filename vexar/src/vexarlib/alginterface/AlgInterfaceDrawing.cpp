/*
 * Draws overlay graphics and frames on the operator's display through one shared viewer. The calls
 * with an FG prefix take image positions as they are and hand them to the viewer; the calls that
 * take a frame and an angle turn the positions first and then go through the FG layer.
 * FGSetDrawTargets has to run before drawing can succeed, since without a viewer the FG drawing
 * calls give -1. A pending abort is tested on entry to the drawing calls and makes them return
 * early. The plots also hold the picture for a while and then paint over it again.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "framestore/CImgBufCtrl.h"
#include "machipc/CViewer.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {
// Both targets are borrowed: nothing here deletes them, and a call goes on using the pointer it
// loaded without a lock, so the objects must outlive the drawing calls in progress.
std::atomic<CViewer*> viewer{nullptr};
std::atomic<CImgBufCtrl*> imageControl{nullptr};
// Both processors show frames through the one display buffer.
std::mutex displayMutex;

// Radians per degree, pi / 180, in single precision like the arc arithmetic.
constexpr float degrees = 0.017453292f;

bool aborting() { return SYS_AbortInProgress() != 0; }

// Keeps the low 16 bits, so 70000 becomes 4464. Use pixelOf where an out-of-range position should
// stop at the edge of the range instead of wrapping.
int16_t s16(int32_t v) { return static_cast<int16_t>(v); }

// A computed position as a pixel: truncated toward zero, saturated to the
// 16-bit range, 0 for a value that is not a number.
int16_t pixelOf(double v) {
    // Must come before the clamp and the cast: clamp lets a NaN through, and casting one to an
    // integer is undefined. For other values, -3.7 gives -3 and 40000 gives 32767.
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    return static_cast<int16_t>(std::clamp(v, double(std::numeric_limits<int16_t>::min()),
                                           double(std::numeric_limits<int16_t>::max())));
}

// An array the drawing owns for one call; null when none can be had.
template <typename T>
std::unique_ptr<T[]> buffer(int64_t count) {
    // The division keeps the byte size of the array from overflowing. A count of 0 also gives
    // null, so a caller that treats null as an allocation failure has to sort out empty input
    // first.
    if (count <= 0 || static_cast<uint64_t>(count) > std::numeric_limits<std::size_t>::max() / sizeof(T))
        return nullptr;
    // Elements of plain types are left uninitialised; the caller fills them before reading.
    return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<std::size_t>(count)]);
}

// The viewer's result of a drawing call, -1 without a viewer, 0 while an
// abort is in progress.
template <typename Call>
int32_t draw(Call&& call) {
    // Tested before the viewer, so an abort gives 0 even when no viewer is set.
    if (aborting()) return 0;
    // Loaded once, so that the pointer tested is also the one used if FGSetDrawTargets runs
    // meanwhile.
    CViewer* v = viewer.load();
    return v ? call(*v) : -1;
}

t_PixelPoint turned(const t_FBRec* frame, int16_t x, int16_t y, int32_t angle) {
    const t_PixelPoint p{x, y};
    t_PixelPoint out;
    RotatePixelPoint(frame, &p, angle, &out);
    return out;
}

// A group drawn from a copy with every position turned (colours kept), then
// the engine's message hook.
template <typename Item, typename Draw, typename Turn>
int32_t drawTurnedGroup(int32_t count, const Item* items, const char* allocationError, Draw&& drawGroup, Turn&& turn) {
    // An empty group ends here; otherwise buffer would return null for it and a critical error
    // would be raised.
    if (aborting() || count <= 0) return 0;
    std::unique_ptr<Item[]> copy = buffer<Item>(count);
    if (!copy) {
        SYS_CriticalError(allocationError);
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) copy[i] = turn(items[i]);
    const int32_t result = drawGroup(count, copy.get());
    // Freed before the hook, so the copy is not held while the hook runs.
    copy.reset();
    DelayForMessage();
    return result;
}

// The hold of a plot without a pause: until timer 0 reaches 75 ms, sleeping.
void holdPlot() {
    constexpr double hold = 0.075;
    // Taken next to the start of timer 0, so both clocks measure the same interval.
    const auto start = std::chrono::steady_clock::now();
    SYS_DiagStartTime(0);
    for (;;) {
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double timer = SYS_DiagDeltaTime(0);
        // The real clock bounds the hold when the engine's clock does not run.
        if (timer >= hold || real >= hold) return;
        // Sleeps for what the further clock leaves: with the timer at 0.030 s and the real clock
        // at 0.050 s, 0.025 s remain. The argument is positive because both were just found below
        // the hold.
        std::this_thread::sleep_for(std::chrono::duration<double>(hold - std::max(timer, real)));
    }
}

// One arc of DrawPartialRing: the points of radius r from s to e degrees
// (both within 0 .. 360), walked quadrant by quadrant with the rotation
// x -= u y, y += u x.
class ArcWalk {
public:
    // The radius must be above 0, since the step u is 1 / r radians, about one pixel along the
    // arc. For r = 100 a quarter turn takes about 157 steps and the bound is 164.
    ArcWalk(const t_FBRec* frame, int32_t colour, int32_t angle, int32_t cx, int32_t cy, int32_t r)
        : frame_(frame), colour_(colour), angle_(angle), cx_(static_cast<float>(cx)), cy_(static_cast<float>(cy)),
          r_(static_cast<float>(r)), u_(1.0f / static_cast<float>(r)),
          // A walk never needs more than a quarter turn; the bound ends one
          // whose limit the rotation never crosses.
          maxSteps_(static_cast<int32_t>(std::ceil(1.6f * static_cast<float>(r))) + 4) {}

    // Expects s <= e. The limit of a walk is the x of the end angle if that lies in the quadrant,
    // else the x of the axis that closes it; x falls up to 180 degrees and rises after. For r =
    // 100, s = 30, e = 200: down to x = 0, restart at (0, 100), down to -100, restart at (-100,
    // -0.01), then up to about -94.
    void draw(int32_t s, int32_t e) {
        x_ = r_ * std::cos(static_cast<float>(s) * degrees);
        y_ = r_ * std::sin(static_cast<float>(s) * degrees);
        locate();
        const float rcosE = r_ * std::cos(static_cast<float>(e) * degrees);
        if (s <= 180) {
            walk(true, e < 90 ? rcosE : 0.0f);
            if (e <= 90) return;
            // Resets to the exact axis point so that rounding errors do not add up over quadrants.
            // With s above 90 the first walk drew nothing and the position is still the start of
            // the arc, which must be kept.
            if (s <= 90) restart(0.0f, r_);
            walk(true, e < 180 ? rcosE : -r_);
            if (e <= 180) return;
            // A y just below 0 puts the point in the third quadrant, where the rotation makes x
            // rise.
            restart(-r_, -u_);
            walk(false, e < 270 ? rcosE : 0.0f);
            if (e <= 270) return;
            restart(0.0f, -r_);
            walk(false, rcosE);
            return;
        }
        // Starts beyond 180 degrees need at most the two rising quadrants. With s above 270, x is
        // already past 0 and this walk draws nothing.
        walk(false, e <= 270 ? rcosE : 0.0f);
        if (e <= 270) return;
        if (s <= 270) restart(0.0f, -r_);
        walk(false, rcosE);
    }

private:
    void locate() {
        px_ = pixelOf(cx_ + x_);
        py_ = pixelOf(cy_ + y_);
    }
    // The current point stays: it is the first that the next walk draws.
    void restart(float x, float y) {
        x_ = x;
        y_ = y;
    }
    // While x >= limit (or x <= limit); entered only when that holds already.
    void walk(bool down, float limit) {
        // Tested on the unrounded x, not on the pixel, so truncation does not shift the end of the
        // arc.
        auto holds = [&] { return down ? x_ >= limit : x_ <= limit; };
        if (!holds()) return;
        for (int32_t step = 0; step < maxSteps_; ++step) {
            const t_PixelPoint p{px_, py_};
            DrawPoint(frame_, &p, colour_, angle_);
            x_ = x_ - u_ * y_;
            // Uses the x just updated. With the old x the radius would grow by a factor of sqrt(1
            // + u * u) per step and the arc would spiral outward.
            y_ = y_ + u_ * x_;
            locate();
            if (!holds()) return;
        }
    }

    const t_FBRec* frame_;
    int32_t colour_, angle_;
    float cx_, cy_, r_, u_;
    int32_t maxSteps_;
    float x_ = 0.0f, y_ = 0.0f;
    // Kept apart from x_ and y_ because restart moves those alone; locate brings the two into line
    // again.
    int16_t px_ = 0, py_ = 0;
};

// A point of the ring at radius r and angle a degrees.
t_PixelPoint ringPoint(int32_t cx, int32_t cy, int32_t r, int32_t a) {
    // Angle 0 points along +x and 90 along +y: centre (100, 100), radius 50 and 90 degrees give
    // (100, 150).
    const float t = static_cast<float>(a) * degrees;
    return t_PixelPoint{pixelOf(static_cast<float>(cx) + static_cast<float>(r) * std::cos(t)),
                        pixelOf(static_cast<float>(cy) + static_cast<float>(r) * std::sin(t))};
}

void drawText(int16_t x, int16_t y, const char* text, int32_t colour) {
    const t_PixelPoint p{x, y};
    FGDrawTextAt(&p, text, colour);
}

// The texts of a plot, drawn in `colour` (3 to show them, 0 to remove them).
struct PlotTexts {
    // Positions and strings are fixed once, so drawing with colour 0 hits the very places that
    // colour 3 wrote. The caption is a borrowed pointer and must stay valid until the texts are
    // removed.
    int16_t column, highRow, zeroRow, lowRow, left, captionRow;
    bool high, zero;
    char highText[64], lowText[64];
    const char* caption;

    void draw(int32_t colour) const {
        if (high) drawText(column, highRow, highText, colour);
        if (zero) drawText(column, zeroRow, "0.0", colour);
        drawText(column, lowRow, lowText, colour);
        drawText(left, captionRow, caption, colour);
    }
};

}  // namespace

extern "C" {

// Returns at once. The group and region calls run it after drawing, having saved their result
// first.
void DelayForMessage() {}

// Takes no ownership. Passing null for the viewer detaches it, after which the FG drawing calls
// return -1.
void FGSetDrawTargets(CViewer* v, CImgBufCtrl* control) {
    viewer.store(v);
    imageControl.store(control);
}

int32_t FGDisplayFB(t_FBRec* frame) {
    if (aborting()) return 0;
    if (!frame) return -1;
    CViewer* v = viewer.load();
    CImgBufCtrl* control = imageControl.load();
    if (!v || !control) return -1;
    // Held over both the copy and the display; otherwise the other processor could replace the
    // buffer's content between them and its frame would be shown instead.
    std::lock_guard<std::mutex> lock(displayMutex);
    CImgBuf* display = control->GetCImgPtr(0, CImgBufCtrl::displayType);
    if (!display) return -1;
    display->CopyFrame(*frame);
    return v->DisplayFrameBuffer(-1);
}

int32_t FGDrawPoint(const t_PixelPoint* point, int32_t colour) {
    return draw([&](CViewer& v) { return v.DrawPoint(colour, *point); });
}

// Sent as a group of one, so single lines and groups share one path to the viewer.
int32_t FGDrawLine(const t_PixelPoint* from, const t_PixelPoint* to, int32_t colour) {
    const t_ColorLine line{from->x, from->y, to->x, to->y, s16(colour)};
    return FGDrawLineGroup(1, &line);
}

int32_t FGDrawPointGroup(int32_t count, const t_ColorPoint* points) {
    return draw([&](CViewer& v) { return v.DrawPoints(points, count); });
}

int32_t FGDrawLineGroup(int32_t count, const t_ColorLine* lines) {
    return draw([&](CViewer& v) { return v.DrawLineGroup(lines, count); });
}

// The record is built before draw tests for an abort or a viewer, so the region is read even when
// nothing is drawn and must not be null.
int32_t FGDrawRegion_B(const t_BorderRegion* r, int32_t colour, int32_t mode) {
    const BORDERINFO info{r->shape, r->x1, r->y1, r->x2, r->y2, s16(colour), s16(mode)};
    return draw([&](CViewer& v) { return v.DrawRegion_B(info); });
}

int32_t FGDrawRegion_C(const t_CenterRegion* r, int32_t colour, int32_t mode) {
    const CENTERINFO info{r->shape, r->cx, r->cy, r->w, r->h, s16(colour), s16(mode)};
    return draw([&](CViewer& v) { return v.DrawRegion_C(info); });
}

int32_t FGDrawTextAt(const t_PixelPoint* point, const char* text, int32_t colour) {
    DRAWTEXT t{};
    t.x = point->x;
    t.y = point->y;
    t.colour = s16(colour);
    // Copies at most one byte less than the field holds; the record was zeroed, so the text stays
    // terminated. A longer text is cut and a null one is drawn as an empty text.
    if (text) std::memcpy(t.text, text, strnlen(text, sizeof t.text - 1));
    return draw([&](CViewer& v) { return v.DrawTextAt(t); });
}

int32_t ClearGraphics() {
    return draw([](CViewer& v) { return v.ClearWindowGraphics(); });
}

int32_t CopyRectToFrameGrabber() { return 0; }

int32_t DrawPoint(const t_FBRec* frame, const t_PixelPoint* point, int32_t colour, int32_t angle) {
    if (aborting()) return 0;
    t_PixelPoint p;
    RotatePixelPoint(frame, point, angle, &p);
    return FGDrawPoint(&p, colour);
}

int32_t DrawLine(const t_FBRec* frame, const t_PixelPoint* from, const t_PixelPoint* to, int32_t colour,
                 int32_t angle) {
    if (aborting()) return 0;
    t_PixelPoint a, b;
    RotatePixelPoint(frame, from, angle, &a);
    RotatePixelPoint(frame, to, angle, &b);
    return FGDrawLine(&a, &b, colour);
}

int32_t DrawPointGroup(const t_FBRec* frame, int32_t count, const t_ColorPoint* points, int32_t angle) {
    return drawTurnedGroup(count, points, "Heap allocation error in ADGRAPH.DrawPointGroup.", FGDrawPointGroup,
                           [&](const t_ColorPoint& p) {
                               const t_PixelPoint q = turned(frame, p.x, p.y, angle);
                               return t_ColorPoint{q.x, q.y, p.colour};
                           });
}

// Both ends are turned separately, and the order of the lines is kept, so later lines still come
// later in the group.
int32_t DrawLineGroup(const t_FBRec* frame, int32_t count, const t_ColorLine* lines, int32_t angle) {
    return drawTurnedGroup(count, lines, "Heap allocation error in ADGRAPH.DrawLineGroup.", FGDrawLineGroup,
                           [&](const t_ColorLine& l) {
                               const t_PixelPoint a = turned(frame, l.x1, l.y1, angle);
                               const t_PixelPoint b = turned(frame, l.x2, l.y2, angle);
                               return t_ColorLine{a.x, a.y, b.x, b.y, l.colour};
                           });
}

// Turns into a local copy, leaving the caller's region as it was.
int32_t DrawRegion_B(const t_FBRec* frame, const t_BorderRegion* region, int32_t colour, int32_t mode, int32_t angle) {
    if (aborting()) return 0;
    t_BorderRegion r;
    RotateRegion_B(frame, region, angle, &r);
    const int32_t result = FGDrawRegion_B(&r, colour, mode);
    DelayForMessage();
    return result;
}

int32_t DrawRegion_C(const t_FBRec* frame, const t_CenterRegion* region, int32_t colour, int32_t mode, int32_t angle) {
    if (aborting()) return 0;
    t_CenterRegion r;
    RotateRegion_C(frame, region, angle, &r);
    const int32_t result = FGDrawRegion_C(&r, colour, mode);
    DelayForMessage();
    return result;
}

// Draws the two radial edges, then the inner and outer arcs. The start angle lies within 0 .. 360;
// the end may go past 360 for a ring that crosses the zero direction.
void DrawPartialRing(const t_FBRec* frame, int32_t colour, int32_t angle, int32_t cx, int32_t cy, int32_t inner,
                     int32_t outer, int32_t start, int32_t end) {
    if (aborting()) return;
    for (int32_t a : {start, end}) {
        const t_PixelPoint from = ringPoint(cx, cy, inner, a), to = ringPoint(cx, cy, outer, a);
        DrawLine(frame, &from, &to, colour, angle);
    }
    for (int32_t r : {inner, outer}) {
        // A radius of 0 has no arc and would divide by zero in ArcWalk; an inner radius of 0 thus
        // gives a wedge.
        if (r <= 0) continue;
        ArcWalk arc(frame, colour, angle, cx, cy, r);
        // ArcWalk takes angles up to 360, so the arc is split: 300 to 420 becomes 300 to 359 and 0
        // to 60.
        if (end > 360) {
            arc.draw(start, 359);
            arc.draw(0, end - 360);
        } else {
            arc.draw(start, end);
        }
    }
}

void DrawMultiColorArrayPlot(const float* values, int32_t first, int32_t last, float low, float high,
                             const int32_t* colours, int32_t pause, const char* caption, int32_t layout) {
    if (aborting()) return;
    // Worked out in 64 bits, because last - first + 1 can overflow 32 bits before the range has
    // been checked.
    const int64_t n64 = static_cast<int64_t>(last) - first + 1;
    if (!values || !colours || first < 0 || n64 <= 0 || n64 > std::numeric_limits<int16_t>::max()) return;
    const int32_t n = static_cast<int32_t>(n64);
    const int32_t processor = SYS_ProcId();
    const int32_t maxX = FBMaxX(processor), maxY = FBMaxY(processor);

    // Starting both at 0 keeps the zero line inside the plotted range. A NaN fails the comparisons
    // and leaves the extremes unchanged.
    float vmax = 0.0f, vmin = 0.0f;
    for (int32_t i = first; i <= last; ++i) {
        vmax = std::max(vmax, values[i]);
        vmin = std::min(vmin, values[i]);
    }
    // The caller's range can be widened but not narrowed, so the finite values fit the box.
    low = std::min(low, vmin);
    high = std::max(high, vmax);
    // The range is spread over 100 rows. With low = -1 and high = 3 the scale is 25 and zero is
    // -25: the value 3 ends at base - 100 and -1 at base. The scale of 1 avoids a division by zero
    // when the range is empty.
    const float scale = high != low ? 100.0f / (high - low) : 1.0f;
    const int32_t zero = pixelOf(low * scale);

    // The starting values are those of layout 3, right and bottom. Layout 0 is left and top, 2 is
    // right and top, and other numbers give left and bottom.
    int32_t left = maxX / 2 + 60, base = maxY - 100;
    if (layout == 0) {
        left = 20;
        base = 128;
    } else if (layout == 2) {
        base = 128;
    } else if (layout != 3) {
        left = 20;
    }

    // Allocated before the first drawing call, so a failure leaves no half-drawn plot on the
    // display.
    std::unique_ptr<t_ColorLine[]> lines = buffer<t_ColorLine>(n);
    if (!lines) {
        SYS_CriticalError("Heap allocation error in ADGRAPH.DrawMultiColorArrayPlot.");
        return;
    }
    const t_BorderRegion box{0, s16(left - 1), s16(base - 102), s16(left + n + 1), s16(base + 3)};
    FGDrawRegion_B(&box, 13, 1);
    FGDrawRegion_B(&box, 3, 0);
    // A value becomes a vertical line from the zero row to its own row. Colours are indexed like
    // the values, from first to last, not from 0.
    for (int32_t i = 0; i < n; ++i)
        lines[i] = t_ColorLine{s16(left + i), s16(base + zero), s16(left + i),
                               pixelOf(static_cast<float>(base + zero) - scale * values[first + i]),
                               s16(colours[first + i])};

    PlotTexts texts{s16(left + n + 5), s16(base - 106), s16(base + zero - 6), s16(base), s16(left), s16(base + 15),
                    high > 0.0f, low < 0.0f, {}, {}, caption};
    // The buffers suffice for any finite float: the largest has 39 digits before the point, which
    // makes 43 characters with sign and decimals.
    std::snprintf(texts.highText, sizeof texts.highText, "%6.2f", static_cast<double>(high));
    std::snprintf(texts.lowText, sizeof texts.lowText, "%6.2f", static_cast<double>(low));
    // A null caption drops all the texts, the numbers included.
    if (caption) texts.draw(3);
    FGDrawLineGroup(n, lines.get());
    // Drawn after the values so that the axis lies over them; with zero at 0 it would fall on the
    // base row and is left out.
    if (zero < 0) {
        const t_PixelPoint from{s16(left - 1), s16(base + zero)}, to{s16(left + n + 1), s16(base + zero)};
        FGDrawLine(&from, &to, 3);
    }

    // Only the low 16 bits count, so 0x10000 means no pause.
    if ((pause & 0xFFFF) != 0)
        AlgPause();
    else
        holdPlot();

    // One pixel larger on each side than the box drawn above, so its border goes too. The texts
    // lie outside this area and are removed separately.
    const t_BorderRegion erase{0, s16(left - 2), s16(base - 103), s16(left + n + 2), s16(base + 4)};
    FGDrawRegion_B(&erase, 0, 1);
    if (caption) texts.draw(0);
}

void DrawArrayPlot(const float* values, int32_t first, int32_t last, float low, float high, int32_t colour,
                   int32_t pause, const char* caption, int32_t layout) {
    if (aborting() || last < 0) return;
    // Sized from index 0 because the colours are looked up with the same indices as the values.
    // The sum is 64-bit, so the largest last does not overflow.
    std::unique_ptr<int32_t[]> colours = buffer<int32_t>(static_cast<int64_t>(last) + 1);
    if (!colours) {
        SYS_CriticalError("Heap allocation error in ADGRAPH.DrawPointGroup.");
        return;
    }
    std::fill(colours.get(), colours.get() + last + 1, colour);
    DrawMultiColorArrayPlot(values, first, last, low, high, colours.get(), pause, caption, layout);
}

// Gives 1 when the turned centre lies at least 15 rows above the middle of the frame, else 0. For
// a height of 480 the last row that gives 1 is 225.
int32_t AutoDecideScreenLoc_C(const t_FBRec* frame, const t_CenterRegion* region, int32_t angle) {
    t_CenterRegion r;
    RotateRegion_C(frame, region, angle, &r);
    return r.cy <= (frame ? frame->height : 0) / 2 - 15 ? 1 : 0;
}

int32_t AutoDecideScreenLoc_B(const t_FBRec* frame, const t_BorderRegion* region, int32_t angle) {
    t_CenterRegion c;
    ConvertRegion_BtoC(region, &c);
    return AutoDecideScreenLoc_C(frame, &c, angle);
}

}  // extern "C"
