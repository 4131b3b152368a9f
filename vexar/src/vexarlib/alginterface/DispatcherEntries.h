#pragma once
// What the parts below the dispatcher (the board data and the plug-ins'
// plain functions) use of it: its message entry (ProcessADMsg), a loaded
// family, an algorithm's descriptor, a family's learned-subtype level, a view
// processor's joint context and the diagnostic banner. The dispatcher gives
// its own when the library loads; before that there are no families.

#include <cstdint>

#include "vexarlib/alginterface/JointContext.h"
#include "vexarlib/records/t_AlgFamHeader.h"

struct DispatcherEntries {
    int32_t (*message)(int32_t message, void* record) = nullptr;
    t_AlgFamHeader* (*family)(int32_t number) = nullptr;
    t_AlgDescriptor* (*descriptor)(int32_t family, int32_t algorithm) = nullptr;
    int32_t (*learnedSubtypeLevel)(int32_t family) = nullptr;
    JointContext* (*jointContext)(int32_t processor) = nullptr;
    void (*sendAlgDiagBanner)(JointContext* context) = nullptr;
};

void setDispatcherEntries(const DispatcherEntries& entries);

namespace dispatcher {
// 0 before the dispatcher gave its entry.
int32_t message(int32_t message, void* record);
// Null when not loaded (or outside 0 to 127).
t_AlgFamHeader* family(int32_t number);
t_AlgDescriptor* descriptor(int32_t family, int32_t algorithm);
// The level of a family's learned subtypes (its number taken below 128).
int32_t learnedSubtypeLevel(int32_t family);
JointContext* jointContext(int32_t processor);
void sendAlgDiagBanner(JointContext* context);
}  // namespace dispatcher
