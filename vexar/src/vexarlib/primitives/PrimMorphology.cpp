/*
 * Changes a region of the frame in place: erosion and dilation replace pixels by a rule over a 2x2
 * neighbourhood, and labelling numbers connected set pixels and collects a record per number. The
 * morph template walks region 1's row spans while the entry points supply the rule as a lambda.
 * label gathers the set pixels, numbers them in raster order with merges, then turns coordinate
 * sums into centres; the frame holds labels instead of grays afterwards.
 */
#include <algorithm>
#include <bit>
#include <cstring>

#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"

namespace {

// Erosion and dilation in place over region 1's row spans: each pixel of a
// span but its last looks at itself and its right, lower and lower-right
// neighbours, which it reaches before they change. The last pixel of every
// span and the last row become 0.
template <typename F>
int32_t morph(t_FBRec* frame, const t_PrimRegionSet& set, F f) {
    if (const int32_t st = CheckRegionSet(frame, &set, 1)) return st;
    const t_PrimRegionPair& r = set.region1;
    const std::ptrdiff_t w = frame->width;
    for (int32_t y = r.border.y1; y < r.border.y2; ++y) {
        int16_t s, e;
        if (RowSpan(&r, static_cast<int16_t>(y), &s, &e) <= 0) continue;
        float* p = prim::pixel(frame, s, y);
        const int32_t n = e - s;
        // The last row has no row below it inside the border, so it is cleared without looking
        // down.
        if (y == r.border.y2 - 1) {
            std::memset(p, 0, sizeof(float) * n);
            continue;
        }
        for (int32_t i = 0; i < n - 1; ++i) p[i] = f(p[i], p[i + 1], p[i + w], p[i + w + 1]);
        p[n - 1] = 0.0f;
    }
    return 0;
}

struct Pixel {
    int16_t x, y;
};

// More set pixels than this end label with 7 and count 0, after the set pixels in the frame have
// already become 255.
constexpr int32_t maxSetPixels = 800;

// Whether sixteen floats are all +0 (a -0 is zero too, but is looked at one by one).
bool allZero(const float* p) {
    uint64_t any = 0;
    for (int32_t i = 0; i < 8; ++i) {
        uint64_t bits;
        std::memcpy(&bits, p + 2 * i, sizeof bits);
        any |= bits;
    }
    return any == 0;
}

constexpr int32_t lastLabel = 254, records = 255;

int32_t label(t_FBRec* frame, t_BlobData* blobs, const t_PrimRegionSet& set, int32_t angle, int32_t* count) {
    if (const int32_t st = CheckRegionSet(frame, &set, 1)) return st;
    const t_BorderRegion& b = set.region1.border;
    // Every set pixel becomes 255; their positions in raster order are kept
    // so that labelling and relabelling visit only them.
    Pixel marked[maxSetPixels];
    int32_t n = 0, total = 0;
    for (int32_t y = b.y1; y < b.y2; ++y) {
        float* row = prim::pixel(frame, 0, y);
        for (int32_t x = b.x1; x < b.x2; x += 16) {
            // Sparse images: sixteen pixels at a time are passed over while all are zero.
            const int32_t end = std::min<int32_t>(x + 16, b.x2);
            if (end - x == 16 && allZero(row + x)) continue;
            uint32_t set = 0;
            for (int32_t i = x; i < end; ++i) set |= static_cast<uint32_t>(row[i] != 0.0f) << (i - x);
            // Clearing the lowest bit visits the set pixels from left to right: a mask of binary
            // 1010 gives x + 1, then x + 3.
            for (; set != 0; set &= set - 1) {
                const int32_t i = x + std::countr_zero(set);
                row[i] = 255.0f;
                if (n < maxSetPixels) marked[n++] = Pixel{static_cast<int16_t>(i), static_cast<int16_t>(y)};
                ++total;
            }
        }
    }
    if (total > maxSetPixels) {
        *count = 0;
        return 7;
    }
    // The caller's array must hold 255 records; label l uses index l - 1.
    std::memset(blobs, 0, sizeof(t_BlobData) * records);
    bool overflow = false;
    int32_t current = 0;
    auto value = [&](int32_t x, int32_t y) { return static_cast<int32_t>(*prim::pixel(frame, x, y)); };
    // No label below `free` has an empty record; merging empties one.
    int32_t free = 1;
    // The search moves free upward, and a merge that empties a lower label sets it back, so
    // numbers are reused.
    auto lowestEmpty = [&] {
        while (free < lastLabel && blobs[free - 1].count != 0) ++free;
        return free;
    };
    for (int32_t k = 0; k < n; ++k) {
        const int32_t x = marked[k].x, y = marked[k].y;
        int32_t l;
        if (y == b.y1) {
            const int32_t left = x > b.x1 ? value(x - 1, y) : 0;
            l = x == b.x1 ? 1 : left != 0 ? left : current + 1;
        } else {
            // Both neighbours come earlier in raster order and so carry their labels already;
            // diagonal contact does not join blobs. In the first column left copies above, which
            // rules out a merge there.
            const int32_t above = value(x, y - 1), left = x > b.x1 ? value(x - 1, y) : above;
            if (left == 0 && above == 0)
                l = lowestEmpty();
            else if (left == 0)
                l = above;
            else if (above == 0 || above == left)
                l = left;
            else {
                // The arms meet: the upper label's pixels join the left one's.
                l = left;
                // In a U shape with arms 1 and 2, the bottom row carries 1 to the right until it
                // meets 2: record 2 is added to record 1 and cleared, and label 2 is free again.
                // Marked pixels before k are the ones labelled so far, so the others need no
                // rewriting.
                t_BlobData &into = blobs[left - 1], &from = blobs[above - 1];
                into.x += from.x;
                into.y += from.y;
                into.count += from.count;
                from = t_BlobData{};
                if (above < free) free = above;
                for (int32_t j = 0; j < k; ++j)
                    if (float* p = prim::pixel(frame, marked[j].x, marked[j].y); static_cast<int32_t>(*p) == above)
                        *p = static_cast<float>(left);
            }
        }
        // Label 254 gathers whatever no longer fits, so reaching it at all counts as overflow.
        if (l >= lastLabel) {
            l = lastLabel;
            overflow = true;
        }
        current = l;
        *prim::pixel(frame, x, y) = static_cast<float>(l);
        t_BlobData& r = blobs[l - 1];
        r.x += static_cast<float>(x);
        r.y += static_cast<float>(y);
        ++r.count;
    }
    // Starting from 256 makes the test after the loop succeed, so an overflow ends in 7 with count
    // 0.
    if (overflow) *count = 256;
    for (int32_t i = 0; i < records; ++i) {
        t_BlobData& r = blobs[i];
        // Blobs of three pixels or fewer are not counted and keep coordinate sums in x and y.
        // Larger ones get their truncated mean, turned back by the angle: sums 42 and 81 over 4
        // pixels give (10, 20) before the turn. Records stay at their label's index, so there can
        // be gaps.
        if (r.count <= 3) continue;
        const int32_t cx = static_cast<int32_t>(r.x / static_cast<float>(r.count));
        const int32_t cy = static_cast<int32_t>(r.y / static_cast<float>(r.count));
        int16_t ox = static_cast<int16_t>(cx), oy = static_cast<int16_t>(cy);
        RotatePixelCoords(frame, cx, cy, -angle, &ox, &oy);
        r.x = ox;
        r.y = oy;
        ++*count;
    }
    if (*count >= 255) {
        *count = 0;
        return 7;
    }
    return 0;
}

}  // namespace

extern "C" {

// A pixel keeps its value when all four reach the threshold: at threshold 10, the values 12, 15,
// 10, 11 leave 12, while a 9 among them gives 0.
int32_t Erosion_B(t_FBRec* frame, float threshold, t_PrimBorderData* regions) {
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) {
        return morph(frame, s, [threshold](float p, float r, float d, float dr) {
            return p >= threshold && r >= threshold && d >= threshold && dr >= threshold ? p : 0.0f;
        });
    });
}

int32_t Erosion_C(t_FBRec* frame, float threshold, const t_PrimCenterData* regions) {
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) {
        return morph(frame, s, [threshold](float p, float r, float d, float dr) {
            return p >= threshold && r >= threshold && d >= threshold && dr >= threshold ? p : 0.0f;
        });
    });
}

namespace {
// One value above the threshold is enough to raise p to the largest of the four; equality is not,
// unlike in erosion. With threshold 10 the values 3, 12, 5, 20 give 20; with threshold 25 they
// leave 3.
float dilated(float threshold, float p, float r, float d, float dr) {
    if (!(p > threshold || r > threshold || d > threshold || dr > threshold)) return p;
    float m = p;
    for (float v : {r, d, dr})
        if (v > m) m = v;
    return m;
}
}  // namespace

int32_t Dilation_B(t_FBRec* frame, float threshold, t_PrimBorderData* regions) {
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) {
        return morph(frame, s, [threshold](float p, float r, float d, float dr) { return dilated(threshold, p, r, d, dr); });
    });
}

int32_t Dilation_C(t_FBRec* frame, float threshold, const t_PrimCenterData* regions) {
    return prim::runC(frame, regions, [&](const t_PrimRegionSet& s) {
        return morph(frame, s, [threshold](float p, float r, float d, float dr) { return dilated(threshold, p, r, d, dr); });
    });
}

int32_t LabelImage_B(t_FBRec* frame, t_BlobData* blobs, t_PrimBorderData* regions, int32_t* count) {
    if (!blobs || !count || !regions) return 9;
    // Read before runB receives the non-const structure, so the centres turn by the angle as the
    // caller passed it; this is also why regions is tested for null above.
    const int32_t angle = regions->angle;
    return prim::runB(frame, regions, [&](const t_PrimRegionSet& s) { return label(frame, blobs, s, angle, count); });
}

int32_t LabelImage_C(t_FBRec* frame, t_BlobData* blobs, const t_PrimCenterData* regions, int32_t* count) {
    if (!blobs || !count || !regions) return 9;
    return prim::runC(frame, regions,
                      [&](const t_PrimRegionSet& s) { return label(frame, blobs, s, regions->angle, count); });
}

}  // extern "C"
