#pragma once
// The host's buffer for the end of a run (320 bytes): a head the engine does
// not write, then the done reply of the run's type.

#include <cstdint>

#include "vexarlib/records/VOZ_INSPECT_DONE_REPLY.h"
#include "vexarlib/records/VOZ_SRFCMAP_DONE_REPLY.h"

struct MSCMD_END_REPLY {
    int32_t head;
    union {
        VOZ_INSPECT_DONE_REPLY inspect;
        VOZ_SRFCMAP_DONE_REPLY srfcMap;
    };
};

static_assert(sizeof(MSCMD_END_REPLY) == 320);
