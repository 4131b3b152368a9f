/*
 * Answers every logging request with an exception, so a caller never gets control back by a normal
 * return.
 */
#include "app/FileUtilk7r.h"

#include "compat/Error.h"

namespace FileUtilk7r {

void logError(std::string& /*logName*/, std::string& message, bool /*overwrite*/, const std::string& description,
              const std::string& number, const std::string& source, bool /*showDialog*/, bool /*exitProgram*/) {
    // The exception text carries what was to be logged, so the original failure still reaches
    // whoever catches it.
    throw compat::Error(compat::err::Internal, "FileUtilk7r:logError",
                        "The error logger is not built yet; it was asked to log: " + message + description +
                            " (" + number + ", " + source + ")");
}

}  // namespace FileUtilk7r
