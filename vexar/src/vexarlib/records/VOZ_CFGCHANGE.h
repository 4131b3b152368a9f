#pragma once
// The configuration-change record of the host; the engine reads nothing of it.

#include <cstdint>

struct VOZ_CFGCHANGE {
    int32_t unused;
};
