/*
 * Slides two regions together along one axis, from -range to +range pixels, and stores their
 * contrast at each position in a profile indexed by coordinate. The entry points choose between
 * mean contrast and plain difference of sums. In lock, collectLines turns the regions into pixel
 * runs, sumAt adds them up at the first position, and stepped carries the sums on from there, so
 * its calls must follow in order of shift.
 */
#include <vector>

#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"

namespace {

// One line (row or column) of a region: its run [a, b) along the sliding axis.
struct Line {
    // Sliding along x, a row starts at y * width and the stride is 1; along y, a column starts at
    // x and the stride is the width. Pixel p of the line is at offset + p * stride either way.
    int32_t offset;  // of the line's first pixel in the frame
    int32_t a, b;
};

// Per view processor: the runs of both regions and the contrasts of every
// position, sized from the frame on first use.
struct LockWork {
    std::vector<Line> lines[2];
    std::vector<float> contrasts;
};
thread_local LockWork work;

// The runs of a region across the sliding axis (rows when sliding along x).
void collectLines(const t_FBRec* frame, const t_PrimRegionPair& r, bool alongX, std::vector<Line>& out) {
    out.clear();
    const t_BorderRegion& b = r.border;
    if (alongX) {
        for (int32_t y = b.y1; y < b.y2; ++y) {
            int16_t s, e;
            if (RowSpan(&r, static_cast<int16_t>(y), &s, &e) > 0) out.push_back(Line{y * frame->width, s, e});
        }
    } else {
        for (int32_t x = b.x1; x < b.x2; ++x) {
            int16_t s, e;
            if (ColumnSpan(&r, static_cast<int16_t>(x), &s, &e) > 0) out.push_back(Line{x, s, e});
        }
    }
}

double sumAt(const float* pixels, const std::vector<Line>& lines, int32_t stride, int32_t shift) {
    double sum = 0.0;
    for (const Line& l : lines)
        for (int32_t p = l.a + shift; p < l.b + shift; ++p) sum += pixels[l.offset + static_cast<std::ptrdiff_t>(p) * stride];
    return sum;
}

// The sum one step further: the pixel entering each line added, the one leaving subtracted.
double stepped(double sum, const float* pixels, const std::vector<Line>& lines, int32_t stride, int32_t shift) {
    for (const Line& l : lines) {
        const std::ptrdiff_t o = l.offset;
        // Here shift is the position being left. A run of a = 10, b = 15 at shift -2 covers 8 to
        // 12, so pixel 13 enters and pixel 8 goes.
        sum += pixels[o + static_cast<std::ptrdiff_t>(l.b + shift) * stride];
        sum -= pixels[o + static_cast<std::ptrdiff_t>(l.a + shift) * stride];
    }
    return sum;
}

int32_t lock(t_FBRec* frame, const t_PrimRegionSet& set, bool meanContrast, int32_t direction, int32_t polarity,
             int32_t range, int32_t* profile) {
    if (set.count != 2) return 2;
    const int32_t state = meanContrast ? GetOverlapState(&set.region1.border, &set.region2.border) : 2;
    if (state != 0 && state != 2) return 10;
    t_CenterRegion own;
    // Turning the centre back by the set's angle gives f in the caller's coordinates, which number
    // the profile.
    RotateRegion_C(frame, &set.region1.center, -set.angle, &own);
    int32_t f;
    if (direction == 0)
        f = own.cx;
    else if (direction == -90)
        f = own.cy;
    else
        return 11;
    if (polarity != 0 && polarity != 1) return 9;
    if (range < 0) return 9;
    // Stored before the turn and frame checks, so the returns 12 and 1 below leave these two
    // entries written without new contrasts.
    profile[0] = f - range;
    profile[1] = f + range;
    // Angle 90 with direction -90 gives 0, a slide along image x; angle 0 with direction -90 gives
    // 270, along y.
    const int32_t d = (set.angle % 360 + direction + 360) % 360;
    if (d != 0 && d != 90 && d != 180 && d != 270) return 12;
    const bool alongX = d == 0 || d == 180;
    t_BorderRegion box = set.box.border;
    (alongX ? box.x1 : box.y1) = static_cast<int16_t>((alongX ? box.x1 : box.y1) - range);
    (alongX ? box.x2 : box.y2) = static_cast<int16_t>((alongX ? box.x2 : box.y2) + range);
    const int32_t low = (alongX ? set.box.border.x1 : set.box.border.y1) - range;
    const int32_t high = (alongX ? set.box.border.x2 : set.box.border.y2) + range;
    const int32_t size = alongX ? frame->width : frame->height;
    // The 32-bit limits are tested ahead of box, whose 16-bit edges could wrap for a large range.
    // A negative f - range is refused because the contrasts are written from index 2 + f - range.
    if (low < 0 || high >= size || !RegionInFrame(frame, &box) || f - range < 0) return 1;
    if (const int32_t st = CheckRegionSet(frame, &set)) return st;

    const int32_t stride = alongX ? 1 : frame->width;
    collectLines(frame, set.region1, alongX, work.lines[0]);
    collectLines(frame, set.region2, alongX, work.lines[1]);
    const int32_t positions = 2 * range + 1;
    work.contrasts.resize(static_cast<std::size_t>(size) + 1);
    float* contrasts = work.contrasts.data();
    const double a1 = GetRegionArea(&set.region1), a2 = GetRegionArea(&set.region2);
    // For state 2 the contrast reduces to s1 / a1 - s2 / a2. For state 0 the divisor gives the
    // mean of region 1 minus the mean of the rest of region 2, which holds when region 1 lies
    // within region 2. With a1 = 4, s1 = 80, a2 = 10 and s2 = 140 it is 240 / 24 = 10: mean 20
    // against 60 / 6 = 10.
    const double dn = state == 2 ? a1 * a2 : (a2 - a1) * a1;
    double s1 = sumAt(frame->pixels, work.lines[0], stride, -range);
    double s2 = sumAt(frame->pixels, work.lines[1], stride, -range);
    for (int32_t k = 0; k < positions; ++k) {
        if (k > 0) {
            s1 = stepped(s1, frame->pixels, work.lines[0], stride, k - 1 - range);
            s2 = stepped(s2, frame->pixels, work.lines[1], stride, k - 1 - range);
        }
        double c = meanContrast ? (s1 * a2 - s2 * a1) / dn : s1 - s2;
        if (polarity == 1) c = -c;
        contrasts[k] = static_cast<float>(c);
    }
    const int32_t angle = set.angle;
    // The contrasts follow rising image coordinates; at the other turns the caller's axis runs the
    // opposite way, so the source bounds are swapped. With f = 100 and range = 10 the 21 values
    // belong in profile[92] to profile[112].
    const bool ascending = alongX ? (angle == 0 || angle == 90) : (angle == 0 || angle == 270);
    if (ascending)
        CopyPrimBuffer(0, positions - 1, contrasts, 2 + f - range, 2 + f + range, profile);
    else
        CopyPrimBuffer(positions - 1, 0, contrasts, 2 + f - range, 2 + f + range, profile);
    return 0;
}

}  // namespace

extern "C" {

int32_t RegionLock_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t direction, int32_t polarity, int32_t range,
                     int32_t* profile) {
    if (!profile) return 9;
    return prim::runB(frame, regions,
                      [&](const t_PrimRegionSet& s) { return lock(frame, s, true, direction, polarity, range, profile); });
}

int32_t RegionLock_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t direction, int32_t polarity,
                     int32_t range, int32_t* profile) {
    if (!profile) return 9;
    return prim::runC(frame, regions,
                      [&](const t_PrimRegionSet& s) { return lock(frame, s, true, direction, polarity, range, profile); });
}

int32_t DorvLock_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t direction, int32_t polarity, int32_t range,
                   int32_t* profile) {
    if (!profile) return 9;
    return prim::runB(frame, regions,
                      [&](const t_PrimRegionSet& s) { return lock(frame, s, false, direction, polarity, range, profile); });
}

int32_t DorvLock_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t direction, int32_t polarity,
                   int32_t range, int32_t* profile) {
    if (!profile) return 9;
    return prim::runC(frame, regions,
                      [&](const t_PrimRegionSet& s) { return lock(frame, s, false, direction, polarity, range, profile); });
}

}  // extern "C"
