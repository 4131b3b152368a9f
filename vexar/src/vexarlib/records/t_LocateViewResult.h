#pragma once
// The result of locateView: the shift found in pixels and the pad and ring
// gray of the final measure; 16 bytes.

#include <cstddef>
#include <cstdint>

struct t_LocateViewResult {
    int32_t dx;
    int32_t dy;
    int32_t padGray;
    int32_t ringGray;
};

static_assert(sizeof(t_LocateViewResult) == 16);
static_assert(offsetof(t_LocateViewResult, padGray) == 8);
static_assert(offsetof(t_LocateViewResult, ringGray) == 12);
