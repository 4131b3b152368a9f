#pragma once
// The host's inspection start request (552 bytes).

#include <cstddef>
#include <cstdint>

struct VOZ_INSPECT {
    int32_t processorsToStart;
    int32_t kept4;
    int32_t consolidationWord;  // handed to the results consolidation
    int32_t inspectionKind;
    int32_t selectorA23;  // selectors for kinds 2 and 3
    int32_t selectorB23;
    int32_t selectorA;  // selectors for the other kinds
    int32_t selectorB;
    uint32_t machineStatusFlags;
    char operatorId[256];
    int32_t consolidationWord2;  // offset 292
    char programName[256];       // offset 296
};

static_assert(sizeof(VOZ_INSPECT) == 552);
static_assert(offsetof(VOZ_INSPECT, operatorId) == 36);
static_assert(offsetof(VOZ_INSPECT, consolidationWord2) == 292);
static_assert(offsetof(VOZ_INSPECT, programName) == 296);
