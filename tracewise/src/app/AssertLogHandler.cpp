/*
 * Routes failed assertions to the error logger by installing a lambda as the failure handler.
 */
#include "app/AssertLogHandler.h"

#include <string>

#include "app/Assert.h"
#include "app/FileUtilk7r.h"

namespace Assert {

void installAssertHandler() {
    setFailureHandler([](std::string_view where) {
        // Named variables, because logError takes both as non-const references, which a temporary
        // cannot bind to.
        std::string logName = "TracewiseErr.log";
        std::string message = "Assert failure in " + std::string(where) + "\r\n";
        FileUtilk7r::logError(logName, message, false, "Assert Failure", "n/a", "n/a", true, true);
    });
}

}  // namespace Assert
