#pragma once
// One pad of a view-location request, as the host's message carries it: its
// orientation, the pitch to its neighbour (unit of the field of view), the pad
// region in frame coordinates and a region whose w and h are minimum sizes.
// 44 bytes.

#include <cstddef>
#include <cstdint>

#include "vexarlib/records/t_CenterRegion.h"

struct t_LocateViewPad {
    int32_t orientation;
    uint8_t unused1[4];
    float pitch;
    uint8_t unused2[12];
    t_CenterRegion pad;
    t_CenterRegion minimum;
};

static_assert(sizeof(t_LocateViewPad) == 44);
static_assert(offsetof(t_LocateViewPad, pitch) == 8);
static_assert(offsetof(t_LocateViewPad, pad) == 24);
static_assert(offsetof(t_LocateViewPad, minimum) == 34);
