#pragma once
// A view-location request: how to search, the field of view's size, up to six
// pads, the block of the host's message whose word at bytes 60..61 selects dark
// pads (bit 9), and the frame. Everything before the frame is the host's bytes
// unchanged (356 bytes).

#include <cstddef>
#include <cstdint>

#include "vexarlib/records/t_FBRec.h"
#include "vexarlib/records/t_LocateViewPad.h"

struct t_LocateViewData {
    static constexpr int32_t maxPads = 6;
    static constexpr std::size_t requestBytes = 356;

    int32_t jumpKind;   // 0 NO_JUMP, 1 QUAD_CORNER, 2 SKI_TRACKS, 3 PGA_CORNER, 4 PGA_STICK, 5 measure only
    int32_t direction;  // 0, 90, 180, 270 or -1
    int32_t corner;     // 0 .. 3
    int32_t verbose;
    double fovSize;
    int32_t padCount;
    t_LocateViewPad pads[maxPads];
    uint8_t message[64];
    t_FBRec* frame;
};

static_assert(offsetof(t_LocateViewData, fovSize) == 16);
static_assert(offsetof(t_LocateViewData, padCount) == 24);
static_assert(offsetof(t_LocateViewData, pads) == 28);
static_assert(offsetof(t_LocateViewData, message) == 292);
static_assert(offsetof(t_LocateViewData, message) + 64 == t_LocateViewData::requestBytes);
