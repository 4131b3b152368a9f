#pragma once
// The four spoke profiles of one spoke call: along the region's x axis, the
// rising diagonal, the y axis downward and the falling diagonal, each with
// bins 0 .. n - 1; the leading word is not used. 16436 bytes.

#include <cstddef>
#include <cstdint>

#include "vexarlib/records/t_ProfileData.h"

struct t_SpokeData {
    int32_t reserved;
    t_ProfileData profiles[4];
};

static_assert(sizeof(t_SpokeData) == 16436);
static_assert(offsetof(t_SpokeData, profiles) == 4);
