#pragma once
// The dispatcher's process-wide state, shared by its source files: the family
// table, the load records, the selection of the running inspection and the
// levels of the learned-subtype data.

#include <cstdint>

#include "vexarlib/dispatch/AlgDispatcher.h"

namespace algdisp {

struct State {
    t_AlgFamTbl table{};
    LoadRecord records[128];
    Selection selection;
    int32_t learnedSubtypeLevel[128];
};

State& state();
// Clears the family table and the load records (message 0).
void resetTable();
// Frees a threshold table's value array.
void freeValues(t_ThreshTable* table);
// Reports once per board load a family or algorithm number beyond its table.
void reportOutside(int32_t family, int32_t algorithm);
void clearOutsideReports();

}  // namespace algdisp
