// Voiding: dark void candidates inside the ball's circle (fast or accurate
// mode), kept where dense, grouped into clusters; clusters wider than the
// minimum void diameter are voids, and their area against the ball's rejects.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numeric>
#include <vector>

#include "Orb2Common.h"
#include "SpcStore.h"
#include "Voiding.h"
#include "vexarlib/alginterface/AlgPrimitives.h"

namespace orb2 {
namespace {

// These numbers are what floatThreshold and longThreshold receive to pick a threshold of the
// Voiding algorithm, so renumbering one makes the test read a different threshold.
enum Row : int32_t { sensitivity = 0, fastOrAcc = 1, minVoidDia = 2, percentVoid = 3, edgeZoneSize = 4 };

const t_AlgDescriptor* voidDesc() { return descriptor(algVoiding); }

// An engine-heap buffer, given back when the test ends.
template <class T>
struct Heap {
    // Null when the allocation failed, so users must check it before writing. The memory is raw:
    // no constructor runs for the elements.
    T* p = nullptr;
    explicit Heap(std::size_t count) : p(static_cast<T*>(SYS_malloc(static_cast<uint32_t>(count * sizeof(T))))) {}
    ~Heap() {
        if (p) SYS_free(p);
    }
    // A copy would free the same buffer a second time.
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;
};

// What VoidingTest works out once for either mode. Lengths are already in pixels here. cx and cy
// start at the pad's centre but may move to the ball SPC found, while pad keeps the located pad.
struct Inputs {
    JointContext* c;
    t_FBRec* image;
    int32_t angle;
    int32_t diameter;  // D, whole pixels
    int32_t cx, cy;
    float sensitivity;
    float minVoid;  // pixels
    float edgeZone;  // pixels
    t_CenterRegion pad;
};

// What either mode hands to evaluate. While ok is false the joint gets no result at all, which
// differs from ok with an empty list: that one is evaluated as a ball without voids.
struct Candidates {
    std::vector<t_PixelPoint> points;
    VoidWindow window;
    float denseFactor = 0.0f;
    bool ok = false;
};

bool rowsAreScanLines(int32_t angle) {
    // The second modulo brings negative angles into 0..359: -180 becomes 180 and counts as rows,
    // -90 becomes 270 and does not.
    const int32_t a = ((angle % 360) + 360) % 360;
    return a == 0 || a == 180;
}

// The cut-off of an area: the gray below which `fraction` of its pixels lie.
float cutOff(const Inputs& in, const t_PrimCenterData& area, bool secondPass, bool accurate, float fraction) {
    t_HistogramData histogram;  // the primitive fills it
    float level = 0.0f;
    const int32_t hs = Histogram_C(in.image, &area, &histogram);
    if (hs != 0) {
        AutoPrintf(voidDesc(), "Void - Histogram returned %4d\n", hs);
        AlgPrimWarning(in.c, "Error returned from Histogram Primitive in ORB2 Void\n", hs);
        // Fast mode goes on with a cut-off of 0. Accurate mode still runs the bin search, on an
        // emptied histogram.
        if (!accurate) return 0.0f;
        // A refused call may leave the record unwritten: it reads as an empty one.
        histogram = t_HistogramData{};
    }
    const int32_t fs = FindHistogramBin(&histogram, fraction, &level);
    if (fs != 0) {
        AutoPrintf(voidDesc(), "Void - FindHistogramBin returned %4d\n", fs);
        AlgPrimWarning(in.c, "Error returned from FindHistogramBin routine in ORB2 Void\n", fs);
        // Otherwise level is returned as the search left it, which is 0 if it wrote nothing.
        if (secondPass && !accurate) return 0.0f;
    }
    return level;
}

void drawPoints(const Inputs& in, const t_PixelPoint* points, std::size_t n, int32_t colour) {
    // Drawing is optional output: when the flag is off or the buffer can't be had, the candidates
    // and the verdict stay the same.
    if (n == 0 || !(voidDesc()->flags & 0x40)) return;
    Heap<t_ColorPoint> group(n);
    if (!group.p) {
        AlgWarning(in.c, "Error allocating message for drawing contour points");
        return;
    }
    for (std::size_t i = 0; i < n; ++i) group.p[i] = t_ColorPoint{points[i].x, points[i].y, static_cast<int16_t>(colour)};
    DrawPointGroup(in.image, static_cast<int32_t>(n), group.p, in.angle);
}

void drawPoints(const Inputs& in, const std::vector<t_PixelPoint>& points, int32_t colour) {
    drawPoints(in, points.data(), points.size(), colour);
}

// Fast mode's isolated-pixel removal: the first and last entries go; another
// stays when one of its four neighbours is listed.
std::vector<t_PixelPoint> withNeighbours(const t_PixelPoint* list, int32_t n, int32_t angle) {
    // The list must be in scan order, line by line, because the searches below stop at the first
    // entry more than one line away. At 0 and 180 degrees a line is a y value, otherwise an x
    // value.
    const bool rows = rowsAreScanLines(angle);
    auto line = [&](const t_PixelPoint& p) { return rows ? p.y : p.x; };
    auto pos = [&](const t_PixelPoint& p) { return rows ? p.x : p.y; };
    std::vector<t_PixelPoint> kept;
    // Leaving out both ends lets list[i - 1] and list[i + 1] be read without a bounds check. A
    // list of fewer than three entries gives nothing back.
    for (int32_t i = 1; i + 1 < n; ++i) {
        const t_PixelPoint& p = list[i];
        const int32_t l = line(p), x = pos(p);
        // Neighbours on the same line can only be the entries directly before and after, given the
        // scan order.
        bool found = (line(list[i - 1]) == l && std::abs(pos(list[i - 1]) - x) == 1) ||
                     (line(list[i + 1]) == l && std::abs(pos(list[i + 1]) - x) == 1);
        // Looks for the same position on the adjacent line. With rows as lines, (10, 6) keeps (10,
        // 5), but the diagonal (11, 6) does not.
        for (int32_t j = i + 1; !found && j < n && std::abs(line(list[j]) - l) <= 1; ++j)
            found = line(list[j]) != l && pos(list[j]) == x;
        for (int32_t j = i - 1; !found && j >= 0 && std::abs(line(list[j]) - l) <= 1; --j)
            found = line(list[j]) != l && pos(list[j]) == x;
        if (found) kept.push_back(p);
    }
    return kept;
}

void radiusFilter(std::vector<t_PixelPoint>& points, int32_t cx, int32_t cy, float r) {
    points.erase(std::remove_if(points.begin(), points.end(),
                                [&](const t_PixelPoint& p) {
                                    const float dx = static_cast<float>(cx - p.x), dy = static_cast<float>(cy - p.y);
                                    // The sign is tested first because squaring would turn a
                                    // radius of -3 into 3; a negative radius drops every point.
                                    // Points exactly on the circle stay: an offset of (3, 4)
                                    // passes r = 5.
                                    return r < 0.0f || dx * dx + dy * dy > r * r;
                                }),
                 points.end());
}

bool pass(const Inputs& in, const t_PrimCenterData& area, bool second, t_PixelListData* list,
          std::vector<t_PixelPoint>& out, float radius) {
    const float level = cutOff(in, area, second, false, in.sensitivity);
    // Both passes share one list, so the count of the pass before must not carry over.
    list->listed = 0;
    const int32_t ms = MinMaxPixel_C(in.image, &area, level, 0, list);
    if (ms != 0) {
        AutoPrintf(voidDesc(), "MinMaxPixel returned %4d\n", ms);
        AlgPrimWarning(in.c, "Error returned from MinMaxPixel Primitive\n", ms);
        // A failed primitive costs only this pass its candidates; those of the other pass are
        // still evaluated.
        return true;
    }
    // Keeps the count within the points array. A list that is exactly full also warns, since it
    // can't be told from one that was cut short.
    const int32_t n = std::clamp(list->listed, 0, t_PixelListData::capacity);
    if (n >= t_PixelListData::capacity)
        AlgWarning(in.c, "Region of interest too big -- some pixels not included in analysis!\n");
    drawPoints(in, list->points, static_cast<std::size_t>(n), 5);
    std::vector<t_PixelPoint> kept = withNeighbours(list->points, n, in.angle);
    // The neighbour test comes first, so a pixel just inside the radius can still be kept by a
    // neighbour just outside it.
    radiusFilter(kept, in.cx, in.cy, radius);
    out.insert(out.end(), kept.begin(), kept.end());
    return true;
}

Candidates VoidingFastCandidates(const Inputs& in) {
    Candidates out;
    const VoidFastSizes z = voidFastSizes(in.diameter, in.minVoid, in.edgeZone);
    const int32_t s1 = z.s1, s2 = z.s2;
    const t_CenterRegion c1{1, static_cast<int16_t>(in.cx), static_cast<int16_t>(in.cy), static_cast<int16_t>(s1),
                            static_cast<int16_t>(s1)};
    const t_CenterRegion c2{1, c1.cx, c1.cy, static_cast<int16_t>(s2), static_cast<int16_t>(s2)};
    AutoDrawRegion_C(voidDesc(), in.image, &c1, 5, in.angle);
    AutoDrawRegion_C(voidDesc(), in.image, &c2, 5, in.angle);
    t_PixelListData list;  // the primitive lists the pixels it counts
    // Pass 1 takes the ring between the two circles and pass 2 the disc within, each with a
    // cut-off from its own pixels, so the darker rim does not set the level for the centre.
    pass(in, t_PrimCenterData{in.angle, 2, c1, c2}, false, &list, out.points, z.r1);
    // This circle is 2 pixels wider than the ring's inner one, so pixels at the edge of the disc
    // see their outer neighbours before r2 trims the margin away.
    const t_CenterRegion c3{1, c1.cx, c1.cy, static_cast<int16_t>(z.c3), static_cast<int16_t>(z.c3)};
    pass(in, t_PrimCenterData{in.angle, 1, c3, c3}, true, &list, out.points, z.r2);
    // The limit is on both passes together: 1000 points still go on, 1001 leave ok false and the
    // joint without a result.
    if (out.points.size() > 1000) {
        AlgWarning(in.c, "ERROR: Data overflow.  Voiding test aborted for this joint.");
        return out;
    }
    // The window's radius stays at its default of -1, so voidDensePixels measures against the
    // whole window. With c3 = 30 the half side is 4 and the limit 80 x 0.25 = 20, so 21
    // candidates, the pixel itself included, make it dense.
    out.window = VoidWindow{voidFastHalfSide(z.c3)};
    out.denseFactor = 0.25f;
    out.ok = true;
    return out;
}

Candidates VoidingAccurateCandidates(const Inputs& in) {
    Candidates out;
    const int32_t d = in.diameter;
    const VoidGrid grid = voidAccurateGrid(d, in.cx, in.cy);
    const int32_t x1 = grid.x1, y1 = grid.y1, nx = grid.nx, ny = grid.ny;
    std::vector<float> b(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), 0.0f);
    // Each block's cut-off: its own level, or the level of the ball around it
    // (the tested circle less the block, at half the fraction: a domed ball's
    // rim is darker than its centre) where that is higher, so that a void
    // filling a block does not set its own level.
    const float radius = static_cast<float>(d / 2) - in.edgeZone;
    // Negative when the edge zone exceeds half the diameter; radiusFilter then drops every
    // candidate.
    const auto tested = static_cast<int16_t>(2.0f * radius);
    const t_CenterRegion ball{1, static_cast<int16_t>(in.cx), static_cast<int16_t>(in.cy), tested, tested};
    for (int32_t r = 0; r < ny; ++r)
        for (int32_t col = 0; col < nx; ++col) {
            // Blocks are centred 5 pixels apart, starting one block outside the square. Column 1
            // is centred on x1 and takes x1 - 2 to x1 + 2; the outermost blocks only serve the
            // averages of their inner neighbours.
            const t_CenterRegion block{0, static_cast<int16_t>(x1 - 5 + 5 * col), static_cast<int16_t>(y1 - 5 + 5 * r),
                                       5, 5};
            float level = cutOff(in, t_PrimCenterData{in.angle, 1, block, block}, false, true, in.sensitivity);
            // The circle must be wider than the 5-pixel block, or no surroundings would be left
            // once the block is taken out.
            if (tested > 5)
                level = std::max(level, cutOff(in, t_PrimCenterData{in.angle, 2, ball, block}, false, true,
                                               in.sensitivity / 2.0f));
            b[static_cast<std::size_t>(r) * nx + col] = level;
        }
    auto bAt = [&](int32_t r, int32_t col) { return b[static_cast<std::size_t>(r) * nx + col]; };
    auto sAt = [&](int32_t r, int32_t col) {
        // The mean of four blocks, that is, the level at the corner where they meet.
        return (bAt(r, col) + bAt(r, col + 1) + bAt(r + 1, col) + bAt(r + 1, col + 1)) / 4.0f;
    };
    auto cellCutOff = [&](int32_t r, int32_t col) {
        // The highest of the block's four corner levels. This reads one block beyond (r, col) on
        // each side, so r must lie in 1..ny - 2 and col in 1..nx - 2.
        return std::max(std::max(sAt(r - 1, col - 1), sAt(r - 1, col)), std::max(sAt(r, col - 1), sAt(r, col)));
    };
    std::vector<t_PixelPoint> all;
    if (nx >= 3 && ny >= 3) {
        t_ProfileData profileBins;  // the primitive clears it
        t_ProfileData* profile = &profileBins;
        // Only the inner blocks are scanned. For D = 40, nx is 11 and the width 45 pixels, from x1
        // - 2 to x1 + 42.
        const int32_t width = 5 * (nx - 2);
        for (int32_t y = y1 - 2; y <= y1 - 3 + 5 * (ny - 2); ++y) {
            t_PrimBorderData row{in.angle, 1,
                                 t_BorderRegion{in.pad.shape, static_cast<int16_t>(x1 - 2), static_cast<int16_t>(y),
                                                static_cast<int16_t>(x1 - 2 + width), static_cast<int16_t>(y + 1)},
                                 t_BorderRegion{}};
            row.region2 = row.region1;
            // A row without a profile adds no candidates, and the erosion below then also removes
            // those in the rows next to it.
            if (Profile_B(in.image, &row, 0, profile) != 0) continue;
            // Maps a pixel row to its block: y1 - 2 to y1 + 2 give 1, y1 + 3 gives 2. The column
            // below uses the same rule.
            const int32_t r = (y - y1 + 7) / 5;
            for (int32_t x = x1 - 2; x < x1 - 2 + width; ++x) {
                // The bins are indexed by image x. Positions outside first..last are left out, and
                // 0..1023 bounds the index itself.
                if (x < profile->first || x > profile->last || x < 0 || x > 1023) continue;
                const int32_t col = (x - x1 + 7) / 5;
                if (r < 1 || r > ny - 2 || col < 1 || col > nx - 2) continue;
                if (profile->bins[x] < cellCutOff(r, col))
                    all.push_back(t_PixelPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)});
            }
        }
    }
    // Filtering before the erosion means pixels at the edge of the tested circle lose their outer
    // neighbours and go too. The filter keeps the list's row order, which the erosion needs.
    radiusFilter(all, in.cx, in.cy, radius);
    // Erosion: a candidate stays only with all four neighbours listed.
    const int32_t n = static_cast<int32_t>(all.size());
    // The first entry can have no neighbour above and the last none below, so leaving them out
    // loses nothing.
    for (int32_t i = 1; i + 1 < n; ++i) {
        const t_PixelPoint& p = all[i];
        const bool left = all[i - 1].y == p.y && all[i - 1].x == p.x - 1;
        const bool right = all[i + 1].y == p.y && all[i + 1].x == p.x + 1;
        bool below = false, above = false;
        for (int32_t j = i + 1; !below && j < n && all[j].y - p.y <= 1; ++j) below = all[j].y == p.y + 1 && all[j].x == p.x;
        for (int32_t j = i - 1; !above && j >= 0 && p.y - all[j].y <= 1; --j) above = all[j].y == p.y - 1 && all[j].x == p.x;
        // Survivors go to a separate list while all stays unchanged, so exactly one layer comes
        // off: a 5 x 5 patch leaves 3 x 3, and a strip 2 pixels wide vanishes.
        if (left && right && below && above) out.points.push_back(p);
    }
    drawPoints(in, out.points, 5);
    // The window carries the tested circle so that pixels near its edge are not judged against
    // positions where no candidate could be.
    out.window = VoidWindow{voidAccurateHalfSide(in.minVoid), in.cx, in.cy, radius};
    out.denseFactor = 0.333f;
    out.ok = true;
    return out;
}

// Positions inside the candidates' bounding box (plus a margin), for grid lookups.
struct Grid {
    int32_t x0 = 0, y0 = 0, w = 0, h = 0;
    Grid(const std::vector<t_PixelPoint>& points, int32_t margin) {
        // Without points the grid has no size, and at() must not be called.
        if (points.empty()) return;
        int32_t xa = points[0].x, xb = xa, ya = points[0].y, yb = ya;
        for (const auto& p : points) {
            xa = std::min<int32_t>(xa, p.x);
            xb = std::max<int32_t>(xb, p.x);
            ya = std::min<int32_t>(ya, p.y);
            yb = std::max<int32_t>(yb, p.y);
        }
        x0 = xa - margin;
        y0 = ya - margin;
        w = xb - xa + 1 + 2 * margin;
        h = yb - ya + 1 + 2 * margin;
    }
    // Unchecked: callers may step at most the margin away from a point. With x from 10 to 14 and a
    // margin of 3, the columns are x = 7 to 17.
    std::size_t at(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x - x0);
    }
};

}  // namespace

// A 9 x 9 window from a circle of 25 pixels up, 7 x 7 below.
int32_t voidFastHalfSide(int32_t windowBasis) { return windowBasis >= 25 ? 4 : 3; }

int32_t voidAccurateHalfSide(float minVoid) {
    // About the minimum void's radius, and the eroded core of a void of the minimum diameter fills the window's
    // dense fraction; never below 2, where noise alone makes dense windows.
    return std::max(2, static_cast<int32_t>(minVoid / 2.0f + 0.5f));
}

int32_t voidDenseLimit(int32_t halfSide, float denseFactor) {
    // 4n(n + 1) is the window's (2n + 1) squared positions less the pixel's own. For n = 3 and
    // 0.25 that is 48 x 0.25 = 12. voidDensePixels works out the same figure itself for a window
    // without a circle.
    return static_cast<int32_t>(static_cast<float>(4 * halfSide * (halfSide + 1)) * denseFactor);
}

std::vector<t_PixelPoint> voidDensePixels(const std::vector<t_PixelPoint>& points, const VoidWindow& window,
                                          float denseFactor) {
    const int32_t n = window.halfSide;
    std::vector<t_PixelPoint> dense;
    if (points.empty() || n < 1) return dense;
    // The margin keeps all four corners of any point's window inside the sum table.
    const Grid g(points, n + 1);
    // Counts per position and their prefix sums over the grid.
    std::vector<int32_t> sum(static_cast<std::size_t>(g.w + 1) * static_cast<std::size_t>(g.h + 1), 0);
    auto s = [&](int32_t gx, int32_t gy) -> int32_t& {
        return sum[static_cast<std::size_t>(gy) * static_cast<std::size_t>(g.w + 1) + static_cast<std::size_t>(gx)];
    };
    // The shift by 1 leaves row 0 and column 0 at zero, so the summing loop needs no edge cases. A
    // position listed twice counts twice.
    for (const auto& p : points) ++s(p.x - g.x0 + 1, p.y - g.y0 + 1);
    for (int32_t gy = 1; gy <= g.h; ++gy)
        for (int32_t gx = 1; gx <= g.w; ++gx) s(gx, gy) += s(gx - 1, gy) + s(gx, gy - 1) - s(gx - 1, gy - 1);
    const float r2 = window.radius * window.radius;
    for (const auto& p : points) {
        // The a corners lie just before the window and the b corners on its last column and row.
        // With n = 3, p.x = 10 and x0 = 6, ax = 1 and bx = 8, so columns 2 to 8 are counted, which
        // hold x = 7 to 13.
        const int32_t ax = p.x - n - g.x0, ay = p.y - n - g.y0, bx = p.x + n - g.x0 + 1, by = p.y + n - g.y0 + 1;
        const int32_t count = s(bx, by) - s(ax, by) - s(bx, ay) + s(ax, ay);
        // Against the window's positions inside the tested circle, where there is one.
        int32_t positions = 4 * n * (n + 1);
        if (window.radius >= 0.0f) {
            // Starts at -1 to take out the pixel's own position, which lies inside the circle.
            // With 28 of 49 positions inside, the limit is 27 x 0.333, cut to 8, where a whole
            // window would ask for 15.
            positions = -1;
            for (int32_t y = p.y - n; y <= p.y + n; ++y)
                for (int32_t x = p.x - n; x <= p.x + n; ++x) {
                    const auto dx = static_cast<float>(x - window.cx), dy = static_cast<float>(y - window.cy);
                    if (dx * dx + dy * dy <= r2) ++positions;
                }
        }
        if (count > static_cast<int32_t>(static_cast<float>(positions) * denseFactor)) dense.push_back(p);
    }
    return dense;
}

// Labels in dense-list order, then merged in rounds. In a round only a pixel
// next to one of another label changes anything, and a pixel becomes one only
// when it or a neighbour changes: so each round visits, in list order, just
// the pixels next to a change (all of them in the first round), and the
// rounds cost what their changes cost rather than the whole list each.
std::vector<int32_t> voidLabelClusters(const std::vector<t_PixelPoint>& dense, int32_t& made) {
    const auto n = static_cast<int32_t>(dense.size());
    std::vector<int32_t> label(dense.size(), 0);
    made = 0;
    if (n == 0) return label;
    // The margin of 3 matches the reach of around, which looks up positions unchecked.
    const Grid g(dense, 3);
    std::vector<std::vector<int32_t>> at(static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h));
    // Calls f(j) for every pixel j within 3 pixels of p in x and y, p's own position included.
    const auto around = [&](const t_PixelPoint& p, auto&& f) {
        for (int32_t dy = -3; dy <= 3; ++dy)
            for (int32_t dx = -3; dx <= 3; ++dx)
                for (int32_t j : at[g.at(p.x + dx, p.y + dy)]) f(j);
    };
    for (int32_t i = 0; i < n; ++i) {
        int32_t first = -1;
        around(dense[i], [&](int32_t j) {
            if (first < 0 || j < first) first = j;
        });
        // Only earlier pixels are in the grid yet, as each is entered after it is labelled. A
        // pixel takes the label of the earliest one near it, or a new one. For (0, 0), (6, 0), (3,
        // 1) the labels are 1, 2, 1: the third touches both, and the rounds below lower the second
        // to 1.
        label[i] = first >= 0 ? label[first] : ++made;
        at[g.at(dense[i].x, dense[i].y)].push_back(i);
    }
    // The pixels of this round still to visit (a min-heap) and those of the next.
    std::vector<int32_t> now(static_cast<std::size_t>(n)), next;
    std::iota(now.begin(), now.end(), 0);
    std::vector<uint8_t> inNow(static_cast<std::size_t>(n), 1), inNext(static_cast<std::size_t>(n), 0);
    const auto later = std::greater<int32_t>();
    // With a single label there is nothing to merge and no round runs.
    for (int32_t round = 0; round < made - 1 && !now.empty(); ++round) {
        std::make_heap(now.begin(), now.end(), later);
        while (!now.empty()) {
            std::pop_heap(now.begin(), now.end(), later);
            const int32_t i = now.back();
            now.pop_back();
            inNow[static_cast<std::size_t>(i)] = 0;
            // Label 1 can't go lower; a neighbour with a higher label finds it on its own visit.
            if (label[i] <= 1) continue;
            int32_t first = -1;
            around(dense[i], [&](int32_t j) {
                // Picks the earliest neighbour with another label, not the one with the lowest
                // label.
                if (label[j] != label[i] && (first < 0 || j < first)) first = j;
            });
            if (first < 0) continue;
            // The higher of the two labels gives way, so the neighbour may change instead of i.
            // Labels only ever go down.
            const int32_t changed = label[i] > label[first] ? i : first;
            label[changed] = label[i] > label[first] ? label[first] : label[i];
            // Pixels after i are still visited in this round, the others in the next.
            around(dense[changed], [&](int32_t q) {
                if (q > i) {
                    if (!inNow[static_cast<std::size_t>(q)]) {
                        inNow[static_cast<std::size_t>(q)] = 1;
                        now.push_back(q);
                        std::push_heap(now.begin(), now.end(), later);
                    }
                } else if (!inNext[static_cast<std::size_t>(q)]) {
                    inNext[static_cast<std::size_t>(q)] = 1;
                    next.push_back(q);
                }
            });
        }
        // now is empty here and its flags are all cleared, as each was reset when its pixel was
        // popped, so after the swaps both serve as the blank next round.
        now.swap(next);
        inNow.swap(inNext);
    }
    return label;
}

std::vector<VoidCluster> voidClusters(const std::vector<t_PixelPoint>& dense, const std::vector<int32_t>& label,
                                      float minVoid, double& area) {
    std::vector<VoidCluster> voids;
    area = 0.0;
    for (int32_t l = 1; l <= 10; ++l) {
        int64_t sx = 0, sy = 0;
        int32_t count = 0, xa = 0, xb = 0, ya = 0, yb = 0;
        for (std::size_t i = 0; i < dense.size() && i < label.size(); ++i) {
            if (label[i] != l) continue;
            const t_PixelPoint& p = dense[i];
            if (count == 0) xa = xb = p.x, ya = yb = p.y;
            xa = std::min<int32_t>(xa, p.x);
            xb = std::max<int32_t>(xb, p.x);
            ya = std::min<int32_t>(ya, p.y);
            yb = std::max<int32_t>(yb, p.y);
            sx += p.x;
            sy += p.y;
            ++count;
        }
        // Merging leaves gaps in the numbering, so a label may have no pixels; this also keeps the
        // division by count valid.
        if (count == 0) continue;
        // The longer side of the bounding box, as a difference of coordinates: x from 10 to 16
        // gives 6. A single pixel gives 0 and adds no area.
        const int32_t extent = std::max(xb - xa, yb - ya);
        // Added before the size test, so clusters too small to be voids still count towards the
        // percentage.
        if (extent > 0) area += static_cast<double>(extent) * extent;
        if (static_cast<float>(extent) > minVoid)
            voids.push_back({static_cast<int32_t>(sx / count), static_cast<int32_t>(sy / count), extent});
    }
    return voids;
}

VoidFastSizes voidFastSizes(int32_t diameter, float minVoid, float edgeZone) {
    VoidFastSizes z;
    z.s1 = diameter > 10 ? diameter : 10;
    // With a diameter of 40, a minimum void of 6 and an edge zone of 3: s1 = 40, s2 = 28, c3 = 30,
    // r1 = 17 and r2 = 14. The floor of 8 holds for small balls, where the difference may be zero
    // or negative.
    const auto inner = static_cast<int32_t>(static_cast<float>(z.s1) - 2.0f * minVoid);
    z.s2 = inner > 8 ? inner : 8;
    z.c3 = z.s2 + 2;
    z.r1 = static_cast<float>(z.s1 / 2) - edgeZone;
    z.r2 = static_cast<float>(z.c3 / 2 - 1);
    return z;
}

VoidGrid voidAccurateGrid(int32_t diameter, int32_t cx, int32_t cy) {
    VoidGrid g;
    g.x1 = cx - diameter / 2;
    g.y1 = cy - diameter / 2;
    // Covers the square plus a block around it: D = 40 gives 50 / 5 + 1 = 11 blocks a side. The
    // map fields repeat the start and width that the accurate scan uses.
    g.nx = (diameter + 10) / 5 + 1;
    g.ny = g.nx;
    g.mapX = g.x1 - 2;
    g.mapY = g.y1 - 2;
    g.mapSide = 5 * (g.nx - 2);
    return g;
}

namespace {

void evaluate(const Inputs& in, const Candidates& k, bool accurate) {
    const t_AlgDescriptor* d = voidDesc();
    const std::vector<t_PixelPoint> dense = voidDensePixels(k.points, k.window, k.denseFactor);
    int32_t made = 0;
    const std::vector<int32_t> label = voidLabelClusters(dense, made);
    double area = 0.0;
    const std::vector<VoidCluster> voids = voidClusters(dense, label, in.minVoid, area);
    for (std::size_t v = 0; v < voids.size(); ++v)
        writeBlock(in.c, algVoiding, 0, reject, false,
                   {static_cast<float>(v + 1), PixelsToMils(in.c, static_cast<float>(voids[v].extent))});
    // Square over square equals circle over circle, as the factor of pi / 4 cancels. One cluster
    // of extent 6 in a ball of 40 gives 36 x 100 / 1600 = 2.25 percent. VoidingTest has ruled out
    // a zero diameter.
    const float percent = static_cast<float>(area * 100.0 / (static_cast<double>(in.diameter) * in.diameter));
    const float limit = floatThreshold(algVoiding, in.c, percentVoid);
    // Reaching the limit already rejects, so a limit of 0 rejects a ball without voids too.
    const int32_t percentStatus = percent >= limit ? reject : accept;
    if (percentStatus == reject) writeBlock(in.c, algVoiding, 1, reject, false, {percent});
    if (DiagFileMode(d)) writeBlock(in.c, algVoiding, 2, accept, false, {static_cast<float>(voids.size()), percent});
    // The result blocks are written by now; the rest is only printing and drawing.
    if (!AnyDiag(d)) return;
    for (const VoidCluster& v : voids) {
        const float mils = PixelsToMils(in.c, static_cast<float>(v.extent));
        // The void's number comes from its place in the vector, so v must stay a reference into
        // voids.
        if (accurate)
            AutoPrintf(d, "Void %4d Diameter  = %6.3f\n", static_cast<int32_t>(&v - voids.data()) + 1, mils);
        else
            AutoPrintf(d, "Void Diameter = %6.2f mils\n", mils);
        const t_CenterRegion circle{1, static_cast<int16_t>(v.x), static_cast<int16_t>(v.y),
                                    static_cast<int16_t>(v.extent), static_cast<int16_t>(v.extent)};
        AutoDrawRegion_C(d, in.image, &circle, accurate ? 7 : 4, in.angle);
    }
    drawPoints(in, dense, 4);
    // One void is enough to reject, whatever the percentage says.
    const int32_t voidStatus = voids.empty() ? accept : reject;
    AutoWriteDecisionText(d, "Number of Voids", static_cast<float>(voids.size()), 1, 1.0f, voidStatus, "Voiding");
    AutoWriteDecisionText(d, "Percent Voiding", percent, 1, limit, percentStatus, "Voiding Percent");
    const t_CenterRegion ball{1, static_cast<int16_t>(in.cx), static_cast<int16_t>(in.cy),
                              static_cast<int16_t>(in.diameter), static_cast<int16_t>(in.diameter)};
    AutoDrawDecisionAndPause_C(d, in.image, &ball, in.angle,
                               voidStatus == reject || percentStatus == reject ? reject : accept);
}

void VoidingTest(JointContext* c, t_FBRec* image, int32_t angle, bool accurate) {
    const int32_t p = SYS_ProcId();
    const int32_t s = SliceNum(c);
    const int32_t j = ViewRelJNum(c);
    const t_CenterRegion pad = PadLoc_C(c);
    const float d = MilsToPixels(c, GetSpcDiameter(c, p, j, s));
    Inputs in{c, image, angle, 0, pad.cx, pad.cy, 0.0f, 0.0f, 0.0f, pad};
    // With a stored diameter of zero, the pad's width and centre stand in for the ball.
    if (d == 0.0f) {
        in.diameter = pad.w;
    } else if (!(d > 0.0f && d <= 1024.0f)) {
        // The range test is negated so that a NaN diameter ends here as well.
        AlgWarning(c, "ERROR: Erroneous diameter value detected.  Voiding test aborted for this joint.");
        return;
    } else {
        in.diameter = static_cast<int32_t>(d);
        // The ball SPC found around the located pad, which a snap back may have left beside it.
        t_SpcLocation ball{};
        GetSpcLocation(c, p, j, s, &ball);
        // The SPC centre counts only when within one diameter of the pad's centre on both axes.
        // With d = 40 and the pad at 100, a centre at 130 is taken, while 141 leaves the pad's
        // centre in place.
        if (std::fabs(ball.centreX - static_cast<float>(pad.cx)) <= d &&
            std::fabs(ball.centreY - static_cast<float>(pad.cy)) <= d) {
            in.cx = static_cast<int32_t>(std::lround(ball.centreX));
            in.cy = static_cast<int32_t>(std::lround(ball.centreY));
        }
    }
    // Catches a pad without width and a measured diameter below one pixel, which the cast cut to
    // 0; evaluate divides by this value.
    if (in.diameter <= 0) return;
    in.sensitivity = floatThreshold(algVoiding, c, sensitivity);
    in.minVoid = MilsToPixels(c, floatThreshold(algVoiding, c, minVoidDia));
    in.edgeZone = MilsToPixels(c, floatThreshold(algVoiding, c, edgeZoneSize));
    const Candidates k = accurate ? VoidingAccurateCandidates(in) : VoidingFastCandidates(in);
    if (!k.ok) return;
    evaluate(in, k, accurate);
}

}  // namespace

void VoidingFast(JointContext* c, t_FBRec* image, int32_t angle) { VoidingTest(c, image, angle, false); }
void VoidingAccurate(JointContext* c, t_FBRec* image, int32_t angle) { VoidingTest(c, image, angle, true); }

int32_t VoidingEntry(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    // The test reads the joint's diameter and location from the SPC store, so SPC must have
    // measured the joint first. Other messages, and joints SPC did not measure, pass without any
    // output.
    if (message != 17 || !SpcJointMeasured(c)) return 0;
    if (longThreshold(algVoiding, c, fastOrAcc) != 0)
        VoidingAccurate(c, image, angle);
    else
        VoidingFast(c, image, angle);
    return 0;
}

}  // namespace orb2
