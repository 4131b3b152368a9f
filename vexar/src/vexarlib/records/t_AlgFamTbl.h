#pragma once
// The engine's table of loaded families, indexed by family number (0 unused,
// null: not loaded).

#include <cstdint>

#include "vexarlib/records/t_AlgFamHeader.h"

struct t_AlgFamTbl {
    uint32_t slotCount;
    t_AlgFamHeader* families[128];
};
