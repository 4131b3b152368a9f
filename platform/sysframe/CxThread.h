#pragma once
// Thread priorities of the framework. Priorities have no effect here: every
// framework level converts to the normal priority 0.

#include <cstdint>

class CxThread {
public:
    static int32_t ConvSysPriority(int32_t level, int32_t flags, int32_t* priority);
};
