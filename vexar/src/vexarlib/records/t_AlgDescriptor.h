#pragma once
// One algorithm of a family plug-in: name, revision text, the engine-owned flag
// word (0x10000 turned off, 0x20000 writing learned joint data, 0x40000 writing
// learned subtype data, bits 1 to 15 diagnostics), the characteristic and
// threshold tables (or null) and the entry point, then the engine-written
// legacy family and algorithm indexes and zeros.

#include <cstdint>

#include "vexarlib/records/t_CharacTable.h"
#include "vexarlib/records/t_FBRec.h"
#include "vexarlib/records/t_ThreshTable.h"

struct JointContext;

using t_AlgEntry = int32_t (*)(JointContext* context, t_FBRec* image, int32_t angle, uint32_t message);

struct t_AlgDescriptor {
    static constexpr uint32_t flagOff = 0x10000;
    static constexpr uint32_t flagWriteLearnedJoint = 0x20000;
    static constexpr uint32_t flagWriteLearnedSubtype = 0x40000;
    static constexpr uint32_t diagnosticBits = 0xFFFE;

    const char* name;
    const char* revision;
    uint32_t flags;
    t_CharacTable* characTable;
    t_ThreshTable* threshTable;
    t_AlgEntry entry;
    uint16_t legacyFamily;
    uint16_t legacyAlgorithm;
    uint32_t spare[2];
};
