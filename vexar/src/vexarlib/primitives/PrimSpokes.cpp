/*
 * Samples four lines through the centre of a square region, level, upright and along both
 * diagonals, finds a pair of edges on each, and fits circles through three points. Spoke_B and
 * Spoke_C share one routine that reads the lines in fixed directions, then orders them for the
 * requested angle. GetSpokeEdges_C builds on Spoke_C: it smooths and differentiates the profiles
 * and turns the chosen bins back into pixel positions. The circle functions stand apart and take
 * bare coordinates.
 */
#include <cmath>
#include <cstring>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"
#include "vexarlib/primitives/PrimNumbers.h"

namespace {

// One spoke line of n samples, each the mean of the a pixels across the line
// at that sample: starting pixel of sample 0, step between samples, stride
// across the line.
void sampleLine(const t_FBRec* frame, int32_t x0, int32_t y0, std::ptrdiff_t along, int32_t across, int32_t a,
                int32_t n, t_ProfileData* out) {
    // Steps count pixels of the frame's buffer: 1 is right and the width is down, so 1 - W climbs
    // to the right. No bounds are tested here; spoke does that before it calls.
    const float* start = frame->pixels + static_cast<std::ptrdiff_t>(y0) * frame->width + x0;
    for (int32_t k = 0; k < n; ++k) sve(start + k * along, across, &out->bins[k], a);
    const float divisor = static_cast<float>(a);
    vsdiv(out->bins, 1, &divisor, out->bins, 1, n);
    out->first = 0;
    out->last = n - 1;
    out->count = static_cast<uint32_t>(n);
}

void reverse(t_ProfileData* p) {
    // Relies on the bins starting at 0, as sampleLine leaves them.
    for (int32_t i = 0, j = p->last; i < j; ++i, --j) std::swap(p->bins[i], p->bins[j]);
}

int32_t spoke(t_FBRec* frame, const t_PrimRegionSet& set, int32_t a, int32_t angle, t_SpokeData* result) {
    if (set.count != 1) return 2;
    t_BorderRegion grown = set.box.border;
    // The diagonals carry their band up to a / 2 pixels past the region, so the room is tested on
    // a box grown by half the width, rounded up: 3 pixels for a = 5.
    const int32_t g = (a + 1) / 2;
    const int32_t gx1 = grown.x1 - g, gy1 = grown.y1 - g, gx2 = grown.x2 + g, gy2 = grown.y2 + g;
    if (gx1 < 0 || gy1 < 0 || gx2 >= frame->width || gy2 >= frame->height) return 1;
    const t_CenterRegion& c = set.region1.center;
    // Diagonals that move one column and one row per sample run from corner to corner only in a
    // square.
    if (c.w != c.h) return 10;
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270) return 11;
    const int32_t h = c.h, W = frame->width;
    // A band of no pixel or wider than the region, or more samples than bins.
    if (a < 1 || a > h || h > 1024) return 9;
    t_ProfileData lines[4];  // H, U, V, D
    sampleLine(frame, c.cx - h / 2, c.cy - a / 2, 1, W, a, h, &lines[0]);
    // The start is shifted so that the middle of the band lies on the diagonal. With cx = cy =
    // 200, h = 100 and a = 5, the first sample runs from (148, 247) right and down to (152, 251),
    // centred on (150, 249).
    sampleLine(frame, c.cx - h / 2 - a / 2, c.cy + h - h / 2 - 1 - a / 2, 1 - static_cast<std::ptrdiff_t>(W), W + 1,
               a, h, &lines[1]);
    sampleLine(frame, c.cx - a / 2, c.cy - h / 2, W, 1, a, h, &lines[2]);
    sampleLine(frame, c.cx - h / 2 + a / 2, c.cy - h / 2 - a / 2, 1 + static_cast<std::ptrdiff_t>(W), W - 1, a, h,
               &lines[3]);
    enum { H, U, V, D };
    struct Pick {
        int line;
        bool reversed;
    };
    // The row is angle / 90, the column the place in the result. At 90 the place of H takes V read
    // from the bottom up, and the place of V takes H: a quarter turn counterclockwise as seen in
    // the image, where rows run down.
    static constexpr Pick picks[4][4] = {
        {{H, false}, {U, false}, {V, false}, {D, false}},
        {{V, true}, {D, true}, {H, false}, {U, false}},
        {{H, true}, {U, true}, {V, true}, {D, true}},
        {{V, false}, {D, false}, {H, true}, {U, true}},
    };
    for (int32_t p = 0; p < 4; ++p) {
        const Pick& pick = picks[angle / 90][p];
        std::memcpy(&result->profiles[p], &lines[pick.line], sizeof(t_ProfileData));
        if (pick.reversed) reverse(&result->profiles[p]);
    }
    return 0;
}

// Circle centre from the perpendicular bisectors of the chords 1-2 and 2-3.
bool bisectors(float x1, float y1, float x2, float y2, float x3, float y3, float& cx, float& cy) {
    // A level or upright chord would make a division below run into zero, so these cases are
    // solved directly, the chord's midpoint giving one coordinate at once. (0, 0), (4, 0), (4, 2)
    // give cx = 2 and cy = 1.
    if (y1 == y2) {
        if (y2 == y3 || (x1 == x2 && x2 == x3)) return false;
        cx = (x1 + x2) / 2;
        cy = x2 == x3 ? (y2 + y3) / 2 : ((x3 - x1) * (x2 - x3) / (y2 - y3) + y2 + y3) / 2;
    } else if (x1 == x2) {
        if (x3 == x2) return false;
        cy = (y1 + y2) / 2;
        cx = y2 == y3 ? (x2 + x3) / 2 : ((y3 - y1) * (y3 - y2) / (x3 - x2) + x2 + x3) / 2;
    } else if (y2 == y3) {
        cx = (x2 + x3) / 2;
        cy = ((x3 - x1) * (x1 - x2) / (y2 - y1) + y1 + y2) / 2;
    } else if (x2 == x3) {
        cy = (y2 + y3) / 2;
        cx = ((y2 - y1) * (y3 - y1) / (x1 - x2) + x1 + x2) / 2;
    } else {
        // The centre is the midpoint of chord 2-3 moved s times along its bisector. Equal k1 and
        // k2 mean parallel bisectors, hence points on one line: (0, 0), (1, 1), (3, 3) make both
        // -2.
        const float k1 = (y2 - y3) / (y2 - y1), k2 = (x3 - x2) / (x1 - x2);
        if (k1 == k2) return false;
        const float N = (x3 - x1) / (y2 - y1) - (y3 - y1) / (x1 - x2);
        const float s = 0.5f * N / (k1 - k2);
        cx = (y3 - y2) * s + (x2 + x3) / 2;
        cy = (x2 - x3) * s + (y2 + y3) / 2;
    }
    return true;
}

}  // namespace

extern "C" {

int32_t Spoke_B(t_FBRec* frame, t_PrimBorderData* regions, int32_t spokeWidth, t_SpokeData* result) {
    if (!result || !regions) return 9;
    const int32_t angle = regions->angle;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return spoke(frame, s, spokeWidth, angle, result); });
}

int32_t Spoke_C(t_FBRec* frame, const t_PrimCenterData* regions, int32_t spokeWidth, t_SpokeData* result) {
    if (!result || !regions) return 9;
    return prim::runC(frame, regions,
                      [&](const t_PrimRegionSet& s) { return spoke(frame, s, spokeWidth, regions->angle, result); });
}

void GetSpokeEdges_C(JointContext* context, t_FBRec* frame, const t_SpokeRequest* request, t_SpokeEdges* edges) {
    if (!edges) return;
    // Cleared before anything can fail, so whenever valid ends up 0 the positions and strengths
    // are zero too.
    std::memset(edges, 0, sizeof *edges);
    edges->valid = 1;
    if (!request) {
        edges->valid = 0;
        return;
    }
    auto* data = static_cast<t_SpokeData*>(SYS_malloc(sizeof(t_SpokeData)));
    if (!data) {
        AlgError(context, "Unable to allocate memory for Spoke results.\n");
        edges->valid = 0;
        return;
    }
    const int32_t status = Spoke_C(frame, &request->regions, request->spokeWidth, data);
    if (status != 0) {
        AlgPrimWarning(context, "Error calling spoke in GetSpokeResults.", status);
        edges->valid = 0;
        SYS_free(data);
        return;
    }
    for (t_ProfileData& p : data->profiles) MakeSmooth(p.bins, p.first, p.last, request->smoothWidth);
    // Pairs come out as level, upright, rising and falling diagonal, so profile 2 fills edges 2
    // and 3.
    static constexpr int32_t order[4] = {0, 2, 1, 3};
    for (int32_t pair = 0; pair < 4; ++pair) {
        const int32_t line = order[pair];
        t_ProfileData& p = data->profiles[line];
        MakeDerivs(p.bins, p.first, p.last, request->derivativeStep);
        // The rise is sought in about the first two thirds, the fall from the rise or the middle,
        // whichever comes first, to the end. With bins 0 to 99 the maximum is sought up to 66; if
        // it is found at 60, the minimum is sought from 49.
        const int32_t maxBin = FindMaxDataBin(p.bins, p.first, p.last - (p.last - p.first) / 3);
        const int32_t middle = static_cast<int32_t>((p.first + p.last + 0.5) * 0.5);
        const int32_t minBin = FindMinDataBin(p.bins, maxBin < middle ? maxBin : middle, p.last);
        const int32_t even = 2 * pair, odd = even + 1;
        GetCoordsOfProfileBin_C(line, maxBin, &request->regions.region1, &edges->x[even], &edges->y[even]);
        GetCoordsOfProfileBin_C(line, minBin, &request->regions.region1, &edges->x[odd], &edges->y[odd]);
        // A derivative of the wrong sign is no edge of the kind sought, so its strength is held at
        // 0.
        edges->strength[even] = p.bins[maxBin] > 0.0f ? p.bins[maxBin] : 0.0f;
        edges->strength[odd] = -p.bins[minBin] > 0.0f ? -p.bins[minBin] : 0.0f;
    }
    SYS_free(data);
}

void GetCoordsOfProfileBin_C(int32_t line, int32_t bin, const t_CenterRegion* region, int32_t* x, int32_t* y) {
    const int32_t cx = region->cx, cy = region->cy, w = region->w, h = region->h;
    switch (line) {
        case 1:
            *x = cx - w / 2 + bin;
            *y = cy + h - h / 2 - bin;
            break;
        case 2:
            *x = cx;
            *y = cy - h / 2 + bin;
            break;
        case 3:
            *x = cx - w / 2 + bin;
            *y = cy - h / 2 + bin;
            break;
        case 0:
            *x = cx - w / 2 + bin;
            *y = cy;
            break;
        default:
            *x = cx - w / 2 + bin;
            break;
    }
}

int16_t CalculateCenterFloat(float x1, float y1, float x2, float y2, float x3, float y3, float* cx, float* cy,
                             float* diameter) {
    float x = 0, y = 0;
    // On failure the three outputs stay unwritten, unlike in CalculateCenterNew, which zeroes
    // them.
    if (!bisectors(x1, y1, x2, y2, x3, y3, x, y)) return 0;
    const float dx[3] = {x1 - x, x2 - x, x3 - x}, dy[3] = {y1 - y, y2 - y, y3 - y};
    float distances[3], sum = 0;
    vdist(dx, 1, dy, 1, distances, 1, 3);
    // Two thirds of the sum of three distances is twice their mean: a diameter from the averaged
    // radius.
    sve(distances, 1, &sum, 3);
    *cx = x;
    *cy = y;
    *diameter = sum * 0.6666667f;
    return 1;
}

int16_t CalculateCenter(float x1, float y1, float x2, float y2, float x3, float y3, int32_t* cx, int32_t* cy,
                        int32_t* diameter) {
    float x, y, d;
    if (!CalculateCenterFloat(x1, y1, x2, y2, x3, y3, &x, &y, &d)) return 0;
    *cx = prim::roundToInt32(x);
    *cy = prim::roundToInt32(y);
    *diameter = prim::roundToInt32(d);
    return 1;
}

int16_t CalculateCenterNew(float x1, float y1, float x2, float y2, float x3, float y3, float* cx, float* cy,
                           float* diameter) {
    auto same = [](float ax, float ay, float bx, float by) { return ax == bx && ay == by; };
    if (same(x1, y1, x2, y2) || same(x1, y1, x3, y3) || same(x2, y2, x3, y3)) {
        *cx = *cy = *diameter = 0.0f;
        return 0;
    }
    // Terms named as the determinant form names them; those marked f are
    // held in single precision as they are formed.
    const double t = double{x1} * x1 + double{y1} * y1, u = double{x2} * x2 + double{y2} * y2;
    const float v = static_cast<float>(double{x3} * x3 + double{y3} * y3);
    const float x23 = x2 - x3, x2y3 = x2 * y3, y2x3 = y2 * x3;
    const float m = static_cast<float>(double{x1} * (double{y2} - y3) - double{y1} * x23 + x2y3 - y2x3);
    // Collinear points have no circle: the determinant vanishes.
    if (m == 0.0f) {
        *cx = *cy = *diameter = 0.0f;
        return 0;
    }
    const float uv = static_cast<float>(u - v), uy3 = static_cast<float>(u * y3), vy2 = v * y2;
    // For (0, 0), (4, 0), (0, 2): m = 8, B = 32, C = -16 and D = 0, so the centre is (2, 1) and
    // the diameter 2 * sqrt(1280 / 256), about 4.47.
    const float B = static_cast<float>(t * (double{y2} - y3) - double{y1} * uv + uy3 - vy2);
    const double C = t * x23 - double{x1} * uv + u * x3 - double{v} * x2;
    const double D = t * (double{x2y3} - y2x3) - double{x1} * (double{uy3} - vy2) + double{y1} * (u * x3 - double{v} * x2);
    *cx = static_cast<float>(B / (2.0 * m));
    *cy = static_cast<float>(-C / (2.0 * m));
    *diameter = static_cast<float>(2.0 * std::sqrt((double{B} * B + C * C + 4.0 * m * D) / (4.0 * double{m} * m)));
    return 1;
}

}  // extern "C"
