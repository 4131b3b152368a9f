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

// Whether every bin of a box lies below 1024 for the direction: bins are image
// coordinates (0, 270) or coordinates counted from the far edge (180, 90).
inline bool binsFit(const t_FBRec* frame, const t_BorderRegion& box, int32_t d) {
    switch (d) {
        case 0: return box.x2 - 1 < profileBins;
        case 180: return frame->width - 1 - box.x1 < profileBins;
        case 270: return box.y2 - 1 < profileBins;
        case 90: return frame->height - 1 - box.y1 < profileBins;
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
