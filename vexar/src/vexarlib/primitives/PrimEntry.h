#pragma once
// The two thin entries of a region primitive: prepare the caller's regions
// (bounds or centre form) into a set on the stack, then run the primitive's one
// worker on it and return the worker's status. A missing frame, pixel buffer
// or argument is refused with 9 before anything is prepared.

#include <cstddef>
#include <cstdint>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgInterfaceFrame.h"

namespace prim {

constexpr int16_t rectangle = 0, circle = 1;

inline bool usableFrame(const t_FBRec* frame) {
    return frame && frame->pixels && frame->width > 0 && frame->height > 0;
}

template <typename Worker>
int32_t runB(t_FBRec* frame, t_PrimBorderData* regions, Worker&& worker) {
    if (!usableFrame(frame) || !regions) return PrimReturnCode(9);
    t_PrimRegionSet set;
    PrepareRegions_B(frame, regions, &set);
    return PrimReturnCode(worker(set));
}

template <typename Worker>
int32_t runC(t_FBRec* frame, const t_PrimCenterData* regions, Worker&& worker) {
    if (!usableFrame(frame) || !regions) return PrimReturnCode(9);
    t_PrimRegionSet set;
    PrepareRegions_C(frame, regions, &set);
    return PrimReturnCode(worker(set));
}

// Pixel (x, y) of a frame.
inline float* pixel(t_FBRec* frame, int32_t x, int32_t y) {
    return frame->pixels + static_cast<std::ptrdiff_t>(y) * frame->width + x;
}

// An image position turned back into the caller's orientation.
inline t_PixelPoint turnedBack(const t_FBRec* frame, int32_t x, int32_t y, int32_t angle) {
    t_PixelPoint p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    if (angle != 0) RotatePixelCoords(frame, x, y, -angle, &p.x, &p.y);
    return p;
}

}  // namespace prim
