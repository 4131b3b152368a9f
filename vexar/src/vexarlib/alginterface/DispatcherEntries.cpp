/*
 * Forwards calls from lower layers to functions the dispatcher hands over at run time, so those
 * layers need no direct call into it. setDispatcherEntries fills one shared table, and each
 * wrapper tests its own pointer before calling through it.
 */
#include "vexarlib/alginterface/DispatcherEntries.h"

namespace {
DispatcherEntries given;
}

// Copies the whole table, so a second call replaces every entry, null ones included.
void setDispatcherEntries(const DispatcherEntries& entries) { given = entries; }

namespace dispatcher {

int32_t message(int32_t message, void* record) { return given.message ? given.message(message, record) : 0; }

t_AlgFamHeader* family(int32_t number) { return given.family ? given.family(number) : nullptr; }

t_AlgDescriptor* descriptor(int32_t family, int32_t algorithm) {
    return given.descriptor ? given.descriptor(family, algorithm) : nullptr;
}

int32_t learnedSubtypeLevel(int32_t family) { return given.learnedSubtypeLevel ? given.learnedSubtypeLevel(family) : 0; }

JointContext* jointContext(int32_t processor) { return given.jointContext ? given.jointContext(processor) : nullptr; }

void sendAlgDiagBanner(JointContext* context) {
    if (given.sendAlgDiagBanner) given.sendAlgDiagBanner(context);
}

}  // namespace dispatcher
