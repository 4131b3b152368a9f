// The ORB2 joint work that is not built yet: each reports that once, on its
// first call, and writes no results.

#include <atomic>
#include <string>

#include "Orb2Family.h"
#include "vexarlib/AlgInterface.h"

namespace orb2 {
void reportNotBuilt(int32_t algorithm, const char* what) {
    static std::atomic<bool> reported[algVoiding + 1];
    if (algorithm < 1 || algorithm > algVoiding || reported[algorithm].exchange(true)) return;
    const std::string text = std::string("ORB2 ") + descriptor(algorithm)->name + ": " + what + " not built yet\n";
    SYS_WarningError(text.c_str());
}

int32_t VoidingEntry(JointContext*, t_FBRec*, int32_t, uint32_t message) {
    if (message == 17) reportNotBuilt(algVoiding, "the voiding test");
    return 0;
}

}  // namespace orb2
