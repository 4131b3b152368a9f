/*
 * Searches a region of a frame for its smallest or largest 3 x 3 mean, for its lowest and highest
 * pixel, or for the pixels above or below a level. An exported entry checks its pointers and hands
 * a lambda to prim::runB or prim::runC, which prepare the region set and call one of three
 * workers. The worker zeroes its result or counts, checks the set, and has ScanRows call a row
 * function that carries state from run to run in a small struct. Positions are found in image
 * coordinates and turned back by the caller's angle at the end.
 */
#include <algorithm>
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"

namespace {

struct Search {
    const t_FBRec* frame;
    bool minimum;
    int32_t firstRow, lastRow;  // region 1's rows that are skipped
    int32_t cx, cy;
    // The best mean and its squared distance to (cx, cy) change together, since a tie is decided
    // against the distance of the current best.
    float best;
    int64_t distance;
    int32_t x, y;
};

// The 3 x 3 means of n pixels from p on, each summed in the same order.
void means3x3(const float* p, std::ptrdiff_t w, int32_t n, float* out) {
    // Reads one row above and below and one pixel to either side, so p must not lie on the frame's
    // edge. For a region inside the frame, the rows and run ends that searchRun skips see to that.
    const float* up = p - w;
    const float* down = p + w;
    for (int32_t i = 0; i < n; ++i) {
        // Float addition depends on its order, so the fixed bracketing gives a pixel the same mean
        // wherever it falls in a block.
        const float sum = ((((((((up[i - 1] + up[i]) + up[i + 1]) + p[i - 1]) + p[i]) + p[i + 1]) + down[i - 1]) +
                             down[i]) +
                            down[i + 1]);
        out[i] = sum * 0.11111111f;
    }
}

// Whether one of n means equals or beats best (a mean that is not a number
// never does): a block without one changes nothing.
bool mayWin(const float* means, int32_t n, bool minimum, float best) {
    // Equality has to count, because an equal mean can still win in searchRun by being nearer the
    // centre.
    int32_t i = 0;
#ifdef __SSE2__
    // Four at a time; the comparisons are false for a mean that is not a number.
    const __m128 b = _mm_set1_ps(best);
    __m128 some = _mm_setzero_ps();
    if (minimum)
        for (; i + 4 <= n; i += 4) some = _mm_or_ps(some, _mm_cmple_ps(_mm_loadu_ps(means + i), b));
    else
        for (; i + 4 <= n; i += 4) some = _mm_or_ps(some, _mm_cmpge_ps(_mm_loadu_ps(means + i), b));
    // A comparison sets all bits of a lane that passes, so the gathered sign bits are nonzero as
    // soon as one mean passed. The up to three means left over go to the scalar loops.
    if (_mm_movemask_ps(some)) return true;
#endif
    bool any = false;
    if (minimum)
        for (; i < n; ++i) any |= means[i] <= best;
    else
        for (; i < n; ++i) any |= means[i] >= best;
    return any;
}

// The 3 x 3 means of a run's inner pixels against the best so far; ties go
// to the pixel nearer region 1's centre. The means of a block of pixels are
// taken before they are compared, so they are summed in vector lanes.
int32_t searchRun(const t_ScanSegment& s, Search* k) {
    // The first and last rows have a neighbour row outside the region, and a run under three
    // pixels has no inner pixel; returning 0 keeps them out of the count.
    if (s.y == k->firstRow || s.y == k->lastRow || s.length < 3) return 0;
    const std::ptrdiff_t w = k->frame->width;
    const int64_t dy = s.y - k->cy;
    constexpr int32_t block = 64;
    float means[block];
    for (int32_t at = 1; at <= s.length - 2; at += block) {
        // The last block ends at the run's last inner pixel: a run of 100 gives 64 means from
        // offset 1 and 34 from offset 65, together the 98 returned below.
        const int32_t n = std::min(block, s.length - 1 - at);
        means3x3(s.pixels + at, w, n, means);
        // This test uses the best mean from before the block, so the loop compares again as best
        // moves.
        if (!mayWin(means, n, k->minimum, k->best)) continue;
        for (int32_t j = 0; j < n; ++j) {
            const float mean = means[j];
            const bool better = k->minimum ? mean < k->best : mean > k->best;
            // For a mean that is not a number, better is false and the inequality true, so it is
            // passed over here.
            if (!better && mean != k->best) continue;
            const int32_t i = at + j;
            const int64_t dx = s.x + i - k->cx, d = dx * dx + dy * dy;
            // Strictly nearer, so of equal means at equal distance the one scanned first stays. A
            // better mean replaces the distance even when it lies farther away.
            if (better || d < k->distance) {
                k->best = mean;
                k->distance = d;
                k->x = s.x + i;
                k->y = s.y;
            }
        }
    }
    return s.length - 2;
}

// Returns 3 when no pixel has a full neighbourhood, as in a rectangle of two rows; *r then stays
// zeroed. A rectangle 5 wide and 4 high gives count 6, from two inner rows of three.
int32_t extreme3x3(t_FBRec* frame, const t_PrimRegionSet& set, int32_t angle, bool minimum, t_ExtremeData* r) {
    *r = t_ExtremeData{};
    if (const int32_t st = CheckRegionSet(frame, &set, 1)) return st;
    const t_PrimRegionPair& r1 = set.region1;
    // For pixels from 0 to 255 the start values lie outside the possible means, so the first mean
    // replaces them. y2 is exclusive, hence the last row is y2 - 1.
    Search k{frame, minimum, r1.border.y1, r1.border.y2 - 1, r1.center.cx, r1.center.cy,
             minimum ? 100000000.0f : -1.0f, 99999999, 0, 0};
    const int32_t n = ScanRows(frame, &set, searchRun, &k);
    if (n == 0) return 3;
    r->count = n;
    r->position = prim::turnedBack(frame, k.x, k.y, angle);
    r->value = k.best;
    return 0;
}

struct Range {
    float minimum, maximum;
    int32_t minX, minY, maxX, maxY;
};

int32_t minMaxGray(t_FBRec* frame, const t_PrimRegionSet& set, int32_t angle, t_GrayRangeData* r) {
    *r = t_GrayRangeData{};
    if (const int32_t st = CheckRegionSet(frame, &set, 1)) return st;
    // The start positions (width, height) and (-1, -1) are not pixels. One left unchanged after
    // the scan shows that no pixel was below 256 or none above -1, which gives status 7.
    Range g{256.0f, -1.0f, frame->width, frame->height, -1, -1};
    const int32_t n = ScanRows(
        frame, &set,
        [](const t_ScanSegment& s, Range* g) {
            for (int32_t i = 0; i < s.length; ++i) {
                const float v = s.pixels[i];
                // Strict comparisons keep the first of equal pixels in scan order. The two tests
                // are independent because one pixel can be minimum and maximum at once.
                if (v < g->minimum) {
                    g->minimum = v;
                    g->minX = s.x + i;
                    g->minY = s.y;
                }
                if (v > g->maximum) {
                    g->maximum = v;
                    g->maxX = s.x + i;
                    g->maxY = s.y;
                }
            }
            return s.length;
        },
        &g);
    // Filled in before the status is chosen, so with status 3 the result holds the start values
    // 256 and -1.
    r->count = n;
    r->minimum = g.minimum;
    r->maximum = g.maximum;
    int32_t status = 0;
    if (n == 0)
        status = 3;
    else if ((g.minX == frame->width && g.minY == frame->height) || (g.maxX == -1 && g.maxY == -1))
        status = 7;
    r->minPosition = prim::turnedBack(frame, g.minX, g.minY, angle);
    r->maxPosition = prim::turnedBack(frame, g.maxX, g.maxY, angle);
    return status;
}

struct Listing {
    float level;
    bool above;
    int32_t capacity, listed;
    t_PixelPoint* points;
};

// head is the address of a list's listed field, so the list types need a second int32_t directly
// behind it for the number of pixels scanned. points is not cleared; only its first head[0]
// entries are results.
int32_t listPixels(t_FBRec* frame, const t_PrimRegionSet& set, int32_t angle, float level, int32_t above,
                   int32_t capacity, int32_t* head, t_PixelPoint* points) {
    head[0] = head[1] = 0;
    if (const int32_t st = CheckRegionSet(frame, &set)) return st;
    Listing l{level, above != 0, capacity, 0, points};
    const int32_t n = ScanRows(
        frame, &set,
        [](const t_ScanSegment& s, Listing* l) {
            // Each position is written to the next free place and kept by
            // counting it, without a branch on a comparison that noise makes
            // unpredictable; the place past the last one kept is free space.
            int32_t listed = l->listed;
            const int32_t capacity = l->capacity;
            const float level = l->level;
            t_PixelPoint* points = l->points;
            if (l->above)
                for (int32_t i = 0; i < s.length && listed < capacity; ++i) {
                    // With level 100 and pixels 90, 120, 100, 130 from x = 10, place 0 gets 10 and
                    // then 11, which is kept, and place 1 gets 12 and then 13. The loop test
                    // precedes the write, so points[capacity] is not touched.
                    points[listed] = t_PixelPoint{static_cast<int16_t>(s.x + i), s.y};
                    listed += s.pixels[i] > level;
                }
            else
                for (int32_t i = 0; i < s.length && listed < capacity; ++i) {
                    points[listed] = t_PixelPoint{static_cast<int16_t>(s.x + i), s.y};
                    listed += s.pixels[i] < level;
                }
            l->listed = listed;
            // The whole run counts even when the list is full, so head[1] can go on growing after
            // head[0] has stopped at capacity.
            return s.length;
        },
        &l);
    head[0] = l.listed;
    head[1] = n;
    if (n == 0) return 3;
    if (angle != 0) RotatePixelPointGroup(frame, points, l.listed, -angle, points);
    return 0;
}

}  // namespace

extern "C" {

int32_t Min3x3_B(t_FBRec* frame, t_PrimBorderData* regions, t_ExtremeData* result) {
    if (!result || !regions) return 9;
    // Read after the null check, as runB's own check would come too late, and before
    // PrepareRegions_B receives the non-const regions.
    const int32_t angle = regions->angle;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return extreme3x3(frame, s, angle, true, result); });
}

int32_t Min3x3_C(t_FBRec* frame, const t_PrimCenterData* regions, t_ExtremeData* result) {
    if (!result || !regions) return 9;
    return prim::runC(frame, regions,
                      [&](const t_PrimRegionSet& s) { return extreme3x3(frame, s, regions->angle, true, result); });
}

int32_t Max3x3_B(t_FBRec* frame, t_PrimBorderData* regions, t_ExtremeData* result) {
    if (!result || !regions) return 9;
    const int32_t angle = regions->angle;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return extreme3x3(frame, s, angle, false, result); });
}

int32_t Max3x3_C(t_FBRec* frame, const t_PrimCenterData* regions, t_ExtremeData* result) {
    if (!result || !regions) return 9;
    return prim::runC(frame, regions,
                      [&](const t_PrimRegionSet& s) { return extreme3x3(frame, s, regions->angle, false, result); });
}

int32_t MinMaxGray_B(t_FBRec* frame, t_PrimBorderData* regions, t_GrayRangeData* result) {
    if (!result || !regions) return 9;
    const int32_t angle = regions->angle;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return minMaxGray(frame, s, angle, result); });
}

int32_t MinMaxGray_C(t_FBRec* frame, const t_PrimCenterData* regions, t_GrayRangeData* result) {
    if (!result || !regions) return 9;
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) { return minMaxGray(frame, s, regions->angle, result); });
}

// A nonzero above lists pixels over level, zero those under it; a pixel equal to level is listed
// in neither case.
int32_t MinMaxPixel_B(t_FBRec* frame, t_PrimBorderData* regions, float level, int32_t above, t_PixelListData* list) {
    if (!list || !regions) return 9;
    const int32_t angle = regions->angle;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) {
        return listPixels(frame, s, angle, level, above, t_PixelListData::capacity, &list->listed, list->points);
    });
}

int32_t MinMaxPixel_C(t_FBRec* frame, const t_PrimCenterData* regions, float level, int32_t above,
                      t_PixelListData* list) {
    if (!list || !regions) return 9;
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) {
        return listPixels(frame, s, regions->angle, level, above, t_PixelListData::capacity, &list->listed,
                          list->points);
    });
}

// Shares listPixels with MinMaxPixel_B; the list type alone sets how many positions fit.
int32_t BigMinMaxPixel_B(t_FBRec* frame, t_PrimBorderData* regions, float level, int32_t above,
                         t_BigPixelListData* list) {
    if (!list || !regions) return 9;
    const int32_t angle = regions->angle;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) {
        return listPixels(frame, s, angle, level, above, t_BigPixelListData::capacity, &list->listed, list->points);
    });
}

int32_t BigMinMaxPixel_C(t_FBRec* frame, const t_PrimCenterData* regions, float level, int32_t above,
                         t_BigPixelListData* list) {
    if (!list || !regions) return 9;
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) {
        return listPixels(frame, s, regions->angle, level, above, t_BigPixelListData::capacity, &list->listed,
                          list->points);
    });
}

}  // extern "C"
