#pragma once
// One process-state slot: what a thread of the engine is doing, for the host.

#include <cstdint>

struct ProcStateSlot {
    int32_t state = 0;
    int32_t status = 0;  // -1 or a given code after a critical error
    int32_t view = 0;
    int32_t slice = 0;
    int32_t family = 0;
    int32_t algorithm = 0;
};
