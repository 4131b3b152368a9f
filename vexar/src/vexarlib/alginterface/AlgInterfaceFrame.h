#pragma once
// The call frame that every region primitive is built from. A _B or _C entry
// prepares its regions into a t_PrimRegionSet (turned into the image, clipped,
// both forms, bounding box), reports the preparation's status, and calls the
// primitive's one worker. The worker checks the set (CheckRegionSet), walks its
// pixels in runs with a scan, handing each run to a per-run routine, and
// returns its status through PrimReturnCode.
//
// The scans are templates over the routine, inlined into their caller, so a
// primitive's inner loop is inlined rather than called through a pointer per
// run (a lambda or a plain function both work). A routine is called as
// routine(segment, a1) or routine(segment, a1, a2) with a const t_ScanSegment&
// and returns an int, as a rule the pixels it consumed; a scan returns the sum.
// Every run handed over lies inside the frame.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "vexarlib/records/t_FBRec.h"
#include "vexarlib/records/t_PrimBorderData.h"
#include "vexarlib/records/t_PrimCenterData.h"
#include "vexarlib/records/t_PrimRegionSet.h"
#include "vexarlib/records/t_ScanSegment.h"

// Status 0, 1 (nothing of a region inside the frame) or 13 (clipped), reported.
// The _B form clips the caller's regions in place; the _C form leaves them.
int32_t PrepareRegions_B(const t_FBRec* frame, t_PrimBorderData* regions, t_PrimRegionSet* out);
int32_t PrepareRegions_C(const t_FBRec* frame, const t_PrimCenterData* regions, t_PrimRegionSet* out);

bool RegionInFrame(const t_FBRec* frame, const t_BorderRegion* region);

// The worker's checks before it scans: 2 a count above maxCount or below 1,
// 1 a bounding box outside the frame, 9 a CIRCLE too large for the circle
// table (smaller side above 1025 pixels), else 0.
int32_t CheckRegionSet(const t_FBRec* frame, const t_PrimRegionSet* set, int32_t maxCount = 2);

// The run of a prepared region on a row (or column): [start, end), start = end
// = 0 when empty. Returns end - start.
int32_t RowSpan(const t_PrimRegionPair* region, int16_t y, int16_t* start, int16_t* end);
int32_t ColumnSpan(const t_PrimRegionPair* region, int16_t x, int16_t* start, int16_t* end);

// Reports a status as a warning (silent for 0, for 7 and while the engine runs
// a primitive for its host); returns it.
int32_t ReportPrimStatus(int32_t code);
int32_t PrimReturnCode(int32_t code);

// The text of ScanColumns with two regions, which is not supported.
void ReportColumnPairScan();

namespace primframe {

// The runs of one prepared region along its rows (or its columns), set up once
// so that a scan takes each run without a call. A CIRCLE is the stadium
// inscribed in its box: "wide" when its side along the runs is at least its
// side across them (straight edges along the runs, round ends from the circle
// table), else "tall" (full-width runs between the round ends).
class SpanRule {
public:
    SpanRule(const t_PrimRegionPair& region, bool rows) {
        const t_BorderRegion& b = region.border;
        const t_CenterRegion& c = region.center;
        lo_ = rows ? b.y1 : b.x1;
        hi_ = rows ? b.y2 : b.x2;
        spanLo_ = rows ? b.x1 : b.y1;
        spanHi_ = rows ? b.x2 : b.y2;
        if (b.shape == 0) {
            kind_ = Kind::full;
            return;
        }
        if (b.shape != 1) return;
        const int32_t centrePos = rows ? c.cy : c.cx, sideAlong = rows ? c.w : c.h, sideAcross = rows ? c.h : c.w;
        centreSpan_ = rows ? c.cx : c.cy;
        if (sideAlong >= sideAcross) {
            kind_ = Kind::wide;
            r_ = sideAcross >> 1;
            straight_ = sideAlong - 2 * r_;
            first_ = centreSpan_ - (straight_ >> 1);
            top_ = centrePos;  // the rows from here on count from 1 when the side is even
            step_ = (sideAcross & 1) == 0 ? 1 : 0;
        } else {
            kind_ = Kind::tall;
            r_ = sideAlong >> 1;
            straight_ = sideAcross - 2 * r_;
            top_ = centrePos - (straight_ >> 1);
            bottom_ = top_ + straight_;
            step_ = sideAlong & 1;
        }
        table_ = circleTable(r_);
        if (!table_) kind_ = Kind::none;
    }

    // [start, end) at position pos, start = end = 0 when empty.
    void at(int32_t pos, int32_t& start, int32_t& end) const {
        int32_t s = 0, e = 0;
        if (pos >= lo_ && pos < hi_) {
            if (kind_ == Kind::full) {
                s = spanLo_;
                e = spanHi_;
            } else if (kind_ == Kind::wide) {
                const int32_t k = pos < top_ ? top_ - pos : pos - top_ + step_;
                if (k <= r_) {
                    s = first_ - table_[k];
                    e = first_ + straight_ + table_[k];
                }
            } else if (kind_ == Kind::tall) {
                if (pos >= top_ && pos < bottom_) {
                    s = spanLo_;
                    e = spanHi_;
                } else {
                    const int32_t k = pos < top_ ? top_ - pos : pos - bottom_ + 1;
                    if (k <= r_) {
                        s = centreSpan_ - table_[k];
                        e = centreSpan_ + table_[k] + step_;
                    }
                }
            }
        }
        if (e <= s) s = e = 0;
        start = s;
        end = e;
    }

private:
    enum class Kind { none, full, wide, tall };
    static const uint16_t* circleTable(int32_t radius);

    Kind kind_ = Kind::none;
    int32_t lo_ = 0, hi_ = 0, spanLo_ = 0, spanHi_ = 0;
    int32_t r_ = 0, straight_ = 0, first_ = 0, top_ = 0, bottom_ = 0, step_ = 0, centreSpan_ = 0;
    const uint16_t* table_ = nullptr;
};

// The span limited to [0, limit); an empty one becomes (0, 0).
inline void clipSpan(int32_t limit, int32_t& start, int32_t& end) {
    start = std::max<int32_t>(start, 0);
    end = std::min<int32_t>(end, limit);
    if (end <= start) start = end = 0;
}

template <typename Emit>
[[gnu::always_inline]] inline int32_t scanRows(t_FBRec* frame, const t_PrimRegionSet* set, Emit&& emit) {
    if (!frame || !frame->pixels || !set) return 0;
    const int32_t width = frame->width, height = frame->height;
    t_ScanSegment seg{frame, nullptr, 0, 0, 0, 0};
    int32_t sum = 0;
    auto hand = [&](int32_t y, int32_t start, int32_t end, int32_t part) {
        seg.pixels = frame->pixels + static_cast<std::ptrdiff_t>(y) * width + start;
        seg.x = static_cast<int16_t>(start);
        seg.y = static_cast<int16_t>(y);
        seg.length = end - start;
        seg.part = part;
        sum += emit(static_cast<const t_ScanSegment&>(seg));
    };
    if (set->count == 1) {
        const SpanRule rule(set->region1, true);
        const int32_t last = std::min<int32_t>(set->region1.border.y2, height);
        for (int32_t y = std::max<int32_t>(set->region1.border.y1, 0); y < last; ++y) {
            int32_t a, b;
            rule.at(y, a, b);
            clipSpan(width, a, b);
            if (b > a) hand(y, a, b, 0);
        }
    } else if (set->count == 2) {
        const SpanRule rule1(set->region1, true), rule2(set->region2, true);
        const int32_t last = std::min<int32_t>(set->box.border.y2, height);
        for (int32_t y = std::max<int32_t>(set->box.border.y1, 0); y < last; ++y) {
            int32_t a1, b1, a2, b2;
            rule1.at(y, a1, b1);
            rule2.at(y, a2, b2);
            clipSpan(width, a1, b1);
            clipSpan(width, a2, b2);
            if (b1 == a1 && b2 == a2) continue;
            // The pixels of the row in exactly one of the two regions.
            int32_t lo = std::min(a1, a2), hi = std::max(a1, a2), e1 = std::min(b1, b2), e2 = std::max(b1, b2);
            if (e1 > hi) std::swap(e1, hi);
            if (e1 > lo) hand(y, lo, e1, 0);
            if (e2 > hi) hand(y, hi, e2, 1);
        }
    }
    return sum;
}

template <typename Emit>
[[gnu::always_inline]] inline int32_t scanColumns(t_FBRec* frame, const t_PrimRegionSet* set, Emit&& emit) {
    if (!frame || !frame->pixels || !set) return 0;
    if (set->count == 2) {
        ReportColumnPairScan();
        return 0;
    }
    if (set->count != 1) return 0;
    const int32_t width = frame->width, height = frame->height;
    const SpanRule rule(set->region1, false);
    t_ScanSegment seg{frame, nullptr, 0, 0, 0, 0};
    int32_t sum = 0;
    const int32_t last = std::min<int32_t>(set->region1.border.x2, width);
    for (int32_t x = std::max<int32_t>(set->region1.border.x1, 0); x < last; ++x) {
        int32_t a, b;
        rule.at(x, a, b);
        clipSpan(height, a, b);
        if (b <= a) continue;
        seg.pixels = frame->pixels + static_cast<std::ptrdiff_t>(a) * width + x;
        seg.x = static_cast<int16_t>(x);
        seg.y = static_cast<int16_t>(a);
        seg.length = b - a;
        seg.part = 0;
        sum += emit(static_cast<const t_ScanSegment&>(seg));
    }
    return sum;
}

}  // namespace primframe

// Rows of region 1 (one region) or the rows' pixels in exactly one of the two
// regions (two regions: a ring when region 2 lies inside region 1), ascending
// rows, part 0 before part 1.
template <typename Routine, typename A1>
[[gnu::always_inline]] inline int32_t ScanRows(t_FBRec* frame, const t_PrimRegionSet* set, Routine&& routine, A1 a1) {
    return primframe::scanRows(frame, set, [&](const t_ScanSegment& s) { return routine(s, a1); });
}

template <typename Routine, typename A1, typename A2>
[[gnu::always_inline]] inline int32_t ScanRows2(t_FBRec* frame, const t_PrimRegionSet* set, Routine&& routine, A1 a1,
                                                 A2 a2) {
    return primframe::scanRows(frame, set, [&](const t_ScanSegment& s) { return routine(s, a1, a2); });
}

// Columns of region 1, each run going down the column. Two regions only send
// a "Not Yet Implemented" text and return 0.
template <typename Routine, typename A1, typename A2>
[[gnu::always_inline]] inline int32_t ScanColumns(t_FBRec* frame, const t_PrimRegionSet* set, Routine&& routine, A1 a1,
                                                   A2 a2) {
    return primframe::scanColumns(frame, set, [&](const t_ScanSegment& s) { return routine(s, a1, a2); });
}
