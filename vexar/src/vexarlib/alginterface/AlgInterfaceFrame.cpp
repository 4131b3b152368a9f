/*
 * Turns a primitive's regions into clipped, rotated image regions, checks them, and reports status
 * codes as text. PrepareRegions_C converts its regions to borders and goes through
 * PrepareRegions_B, so both forms share the clipping and the status. The resulting set is what
 * CheckRegionSet and the span functions read, so preparation has to come first. Status codes are
 * plain integers that index one table of texts.
 */
#include "vexarlib/alginterface/AlgInterfaceFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "vexarlib/alginterface/AlgInterface.h"

namespace {

// The position is the status code, so the order is fixed: the functions below return 1, 2, 9 and
// 13 as bare numbers. New texts belong at the end.
constexpr const char* statusTexts[] = {
    "No error occurred",
    "ERROR: Region outside frame buffer.",
    "ERROR: Incorrect number of regions.",
    "ERROR: Empty region contains no pixels.",
    "ERROR: Region shape must be a RECTANGLE.",
    "ERROR: Region shape must be a CIRCLE.",
    "ERROR: Starting point outside search region.",
    "ERROR: Cannot find blob in search region.",
    "ERROR: Buffer length exceeded.",
    "ERROR: Input parameter out of range.",
    "ERROR: The cursor configuration is not allowed.",
    "ERROR: Incorrect direction parameter.",
    "ERROR: Incorrect normalized direction parameter.",
    "WARNING: Region truncated to frame buffer. Check CAD data.",
    "ERROR: Frame buffers must be sized identically.",
    "WARNING: value not found in search region.",
};
constexpr int32_t statusCount = sizeof statusTexts / sizeof statusTexts[0];

constexpr int16_t circle = 1;
// The circle table covers radii up to 512.
constexpr int32_t maxCircleSide = 2 * 512 + 1;

// The remainder keeps the sign of the angle, hence the added turn: -90 gives 270. The result is
// within 0 .. 359.
int32_t normalisedAngle(int32_t angle) { return (angle % 360 + 360) % 360; }

// Region `in` clipped in place and turned into the image as `out`.
int32_t prepareOne(const t_FBRec* frame, int32_t angle, t_BorderRegion& in, t_PrimRegionPair& out) {
    // Clipping works on the caller's unturned region and has to precede the turn; the centre form
    // is then derived from the turned border, so the two forms agree.
    const int32_t t = TruncateRoiIntoFrame_B(frame, angle, &in, 0);
    RotateRegion_B(frame, &in, angle, &out.border);
    ConvertRegion_BtoC(&out.border, &out.center);
    return t;
}

// The bounds of a centre region worked out in 32 bits and held within twice
// the frame's larger side, so that none wraps in 16 bits: a region far
// outside the frame stays outside it, one across its edge is then clipped.
t_BorderRegion boundsOf(const t_FBRec* frame, const t_CenterRegion& c) {
    const int32_t limit = 2 * std::max(frame ? frame->width : 0, frame ? frame->height : 0) + 2;
    const auto held = [limit](int32_t v) { return static_cast<int16_t>(std::clamp(v, -limit, limit)); };
    // The far bound is the near one plus the full side, which keeps odd sides whole: centre 10 and
    // width 5 give 8 to 13. A centre of 30000 with width 10000 reaches 35000, too large for 16
    // bits until it is held.
    const int32_t x1 = c.cx - (c.w >> 1), y1 = c.cy - (c.h >> 1);
    return t_BorderRegion{c.shape, held(x1), held(y1), held(x1 + c.w), held(y1 + c.h)};
}

int32_t storeSpan(const primframe::SpanRule& rule, int32_t pos, int16_t* startOut, int16_t* endOut) {
    int32_t start, end;
    rule.at(pos, start, end);
    *startOut = static_cast<int16_t>(start);
    *endOut = static_cast<int16_t>(end);
    return end - start;
}

}  // namespace

// A count other than 1 or 2 leaves the regions zeroed and gives status 0 here; CheckRegionSet is
// what turns such a count into status 2.
int32_t PrepareRegions_B(const t_FBRec* frame, t_PrimBorderData* regions, t_PrimRegionSet* out) {
    *out = t_PrimRegionSet{};
    out->angle = normalisedAngle(regions->angle);
    out->count = regions->count;
    int32_t t = 0;
    if (regions->count == 1) {
        t = prepareOne(frame, regions->angle, regions->region1, out->region1);
        out->box = out->region1;
    } else if (regions->count == 2) {
        const int32_t t1 = prepareOne(frame, regions->angle, regions->region1, out->region1);
        const int32_t t2 = prepareOne(frame, regions->angle, regions->region2, out->region2);
        const t_BorderRegion &a = out->region1.border, &b = out->region2.border;
        // The smallest box around both regions, with the shape of region 1. It bounds the rows
        // that a scan of two regions visits.
        out->box.border = t_BorderRegion{a.shape, std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2),
                                         std::max(a.y2, b.y2)};
        ConvertRegion_BtoC(&out->box.border, &out->box.center);
        // A nonzero result of region 2 takes precedence over that of region 1.
        t = t2 != 0 ? t2 : t1;
    }
    // Translates the clipping result into a status: 1, clipped, becomes 13 and 2, nothing left,
    // becomes 1.
    const int32_t code = t == 1 ? 13 : t == 2 ? 1 : 0;
    ReportPrimStatus(code);
    return code;
}

// Works on local bounds, so the clipping does not reach the caller. Region 2 is read for a count
// of 2 alone.
int32_t PrepareRegions_C(const t_FBRec* frame, const t_PrimCenterData* regions, t_PrimRegionSet* out) {
    t_PrimBorderData bounds{};
    bounds.angle = regions->angle;
    bounds.count = regions->count;
    bounds.region1 = boundsOf(frame, regions->region1);
    if (regions->count == 2) bounds.region2 = boundsOf(frame, regions->region2);
    return PrepareRegions_B(frame, &bounds, out);
}

// The far bounds must be below the frame size: a width of 640 accepts x2 up to 639. An empty
// region with equal bounds passes, a null frame does not.
bool RegionInFrame(const t_FBRec* frame, const t_BorderRegion* r) {
    return frame && r->x1 >= 0 && r->y1 >= 0 && r->x1 <= r->x2 && r->y1 <= r->y2 && r->x2 < frame->width &&
           r->y2 < frame->height;
}

int32_t CheckRegionSet(const t_FBRec* frame, const t_PrimRegionSet* set, int32_t maxCount) {
    // Checked first, because the box is filled in for counts of 1 and 2 only.
    if (set->count < 1 || set->count > maxCount) return 2;
    if (!RegionInFrame(frame, &set->box.border)) return 1;
    for (const t_PrimRegionPair* r : {&set->region1, &set->region2}) {
        if (r == &set->region2 && set->count < 2) break;
        // The smaller side sets the radius: 1025 >> 1 is 512, the last one in the table, while
        // 1026 would need 513.
        if (r->border.shape == circle && std::min(r->center.w, r->center.h) > maxCircleSide) return 9;
    }
    return 0;
}

// Sets up the span rule anew on each call; the scans build it once and reuse it for all rows.
int32_t RowSpan(const t_PrimRegionPair* region, int16_t y, int16_t* start, int16_t* end) {
    return storeSpan(primframe::SpanRule(*region, true), y, start, end);
}

int32_t ColumnSpan(const t_PrimRegionPair* region, int16_t x, int16_t* start, int16_t* end) {
    return storeSpan(primframe::SpanRule(*region, false), x, start, end);
}

// Keeps CircleTable out of the header. A null table makes the rule yield empty runs.
const uint16_t* primframe::SpanRule::circleTable(int32_t radius) { return CircleTable(radius); }

int32_t ReportPrimStatus(int32_t code) {
    if (code == 0 || code == 7 || PrimitiveCalledFromMaster() != 0) return code;
    // Preset so that the text has defined values even where the query leaves one unwritten.
    int32_t family = 0, algorithm = 0, view = -1;
    SYS_DiagStateGetCurAlg(SYS_ProcId(), &family, &algorithm, &view);
    char text[512];
    std::snprintf(text, sizeof text, "****** Primitive message received ******\n%s\nAlgorithm: %s_%s  View: %4ld\n",
                  GetPrimErrorString(code), GetAlgFamilyName(family), GetAlgorithmName(family, algorithm),
                  static_cast<long>(view));
    SYS_WarningError(text);
    return code;
}

int32_t PrimReturnCode(int32_t code) { return code; }

// Sends a message but sets no status: the scan then returns 0, just as it does when no pixel was
// visited.
void ReportColumnPairScan() { SYS_SendDiagMsg("Vertical 2 cursor configs Not Yet Implemented"); }

extern "C" {

const char* GetPrimErrorString(int32_t code) {
    return code >= 0 && code < statusCount ? statusTexts[code] : "ERROR: Unknown primitive status.";
}

// Copies the bits of the floats without converting them, so 1.0f arrives as 0x3F800000. The end
// index gives the direction alone; the amount comes from first and last. From 5 to 2 with first 0
// and last 3, the destination receives source elements 5, 4, 3 and 2.
void CopyPrimBuffer(int32_t from, int32_t to, const float* source, int32_t first, int32_t last, int32_t* destination) {
    const int32_t step = to >= from ? 1 : -1;
    const float* s = source + from;
    for (int32_t i = first; i <= last; ++i, s += step) std::memcpy(&destination[i], s, sizeof(int32_t));
}

}  // extern "C"
