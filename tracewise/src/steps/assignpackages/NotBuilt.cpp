/*
 * Logs a notice for a step member that has no implementation, once per member name for the life of
 * the process.
 */
#include "steps/assignpackages/NotBuilt.h"

#include <set>

#include "app/FileUtilk7r.h"

namespace assignPackagesNotBuilt {

void report(const std::string& member) {
    static std::set<std::string> reported;
    // insert reports false for a name already in the set, which ends repeat calls before they log.
    if (!reported.insert(member).second) return;
    std::string logName = "tracewise.log";
    std::string message = "frmStepAssignPackages." + member + " is not built yet.";
    FileUtilk7r::logError(logName, message, false, "not built yet", "0", "frmStepAssignPackages", false, false);
}

}  // namespace assignPackagesNotBuilt
