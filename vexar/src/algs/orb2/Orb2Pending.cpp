// Entries of the ORB2 algorithms whose joint work is not built yet: each
// reports that once, on its first joint message, and writes no results.

#include <atomic>
#include <string>

#include "Orb2Family.h"
#include "vexarlib/AlgInterface.h"

namespace orb2 {
namespace {

int32_t pending(int32_t algorithm, uint32_t message) {
    static std::atomic<bool> reported[algVoiding + 1];
    if (message != 16 && message != 17) return 0;
    if (!reported[algorithm].exchange(true)) {
        const std::string text = std::string("ORB2 ") + descriptor(algorithm)->name + ": not built yet\n";
        SYS_WarningError(text.c_str());
    }
    return 0;
}

}  // namespace

int32_t SpcEntry(JointContext*, t_FBRec*, int32_t, uint32_t message) { return pending(algSpc, message); }
int32_t OpenEntry(JointContext*, t_FBRec*, int32_t, uint32_t message) { return pending(algOpen, message); }
int32_t InsufficientEntry(JointContext*, t_FBRec*, int32_t, uint32_t message) {
    return pending(algInsufficient, message);
}
int32_t ExcessEntry(JointContext*, t_FBRec*, int32_t, uint32_t message) { return pending(algExcess, message); }
int32_t MisalignmentEntry(JointContext*, t_FBRec*, int32_t, uint32_t message) {
    return pending(algMisalignment, message);
}
int32_t ShapeEntry(JointContext*, t_FBRec*, int32_t, uint32_t message) { return pending(algShape, message); }
int32_t VoidingEntry(JointContext*, t_FBRec*, int32_t, uint32_t message) { return pending(algVoiding, message); }

}  // namespace orb2
