#pragma once
// The working bins of a profile call: per-bin sums in the record's bins and
// a pixel counter per bin on the caller's stack, and the finish that turns
// them into means.

#include <cstdint>
#include <cstring>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/records/t_FBRec.h"
#include "vexarlib/records/t_PrimRegionSet.h"
#include "vexarlib/records/t_ProfileData.h"

namespace prim {

constexpr int32_t profileBins = 1024;

inline void clearProfile(t_ProfileData* p, int32_t* counters) {
    p->first = p->last = 0;
    p->count = 0;
    static_assert(sizeof(int32_t) * profileBins == 4096);
    ClearProfileBins(p->bins, counters);
}

// Effective direction 0 .. 359 of a prepared angle and a direction; -1 when
// it is not a multiple of 90.
inline int32_t profileDirection(int32_t angle, int32_t direction) {
    const int64_t d = ((int64_t{angle} + direction + 360) % 360 + 360) % 360;
    return d % 90 == 0 ? static_cast<int32_t>(d) : -1;
}

// The far edge that the bins of direction 180 (x) or 90 (y) count from. At a
// quarter turn it is the side the region's turn counts from (the width at 90,
// the height at 270), so that the bins along the region's own axes are its own
// coordinates in a frame of unequal sides too.
inline int32_t farEdge(const t_FBRec* frame, int32_t angle, int32_t d) {
    if (angle == 90) return frame->width;
    if (angle == 270) return frame->height;
    return d == 180 ? frame->width : frame->height;
}

// Whether every bin of a box lies in 0 .. 1023 for the direction: bins are
// image coordinates (0, 270) or coordinates counted from the far edge (180,
// 90), which a box past that edge in a frame of unequal sides leaves below 0.
inline bool binsFit(const t_FBRec* frame, int32_t angle, const t_BorderRegion& box, int32_t d) {
    switch (d) {
        case 0: return box.x2 - 1 < profileBins;
        case 180: return box.x2 <= farEdge(frame, angle, d) && farEdge(frame, angle, d) - 1 - box.x1 < profileBins;
        case 270: return box.y2 - 1 < profileBins;
        case 90: return box.y2 <= farEdge(frame, angle, d) && farEdge(frame, angle, d) - 1 - box.y1 < profileBins;
        default: return true;
    }
}

// Means of the bins with pixels (negative means become 0), first and last.
inline void finishProfile(t_ProfileData* p, const int32_t* counters) {
    int32_t first = profileBins, last = 0;
    for (int32_t i = 0; i < profileBins; ++i) {
        if (counters[i] <= 0) continue;
        const float mean = p->bins[i] / static_cast<float>(counters[i]);
        p->bins[i] = mean < 0.0f ? 0.0f : mean;
        last = i;
        if (i < first) first = i;
    }
    p->first = first;
    p->last = last;
}

}  // namespace prim
