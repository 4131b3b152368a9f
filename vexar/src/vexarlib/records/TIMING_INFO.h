#pragma once
// Times the host measured for a board, in milliseconds.

#include <cstdint>

struct TIMING_INFO {
    int32_t alignmentMs;
    int32_t surfaceMapMs;
};
