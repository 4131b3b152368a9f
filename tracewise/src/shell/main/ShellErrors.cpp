/*
 * Turns an exception from a step into a log entry and a false result, so that a form's handler can
 * go on; a thrown object that is neither a compat::Error nor a std::exception still passes
 * through.
 */
#include "shell/main/ShellErrors.h"

#include <exception>

#include "app/FileUtilk7r.h"
#include "compat/Error.h"

namespace ShellErrors {

bool logged(const std::string& where, const std::function<void()>& step) {
    std::string number, source, description;
    try {
        step();
        return true;
    } catch (const compat::Error& e) {
        number = std::to_string(e.number);
        source = e.source;
        description = e.description;
    } catch (const std::exception& e) {
        // A standard exception carries neither number nor source, so "0" and the handler's name
        // take their places.
        number = "0";
        source = where;
        description = e.what();
    }
    std::string logName, message = "Error in " + where + ".";
    FileUtilk7r::logError(logName, message, false, description, number, source, true, false);
    return false;
}

}  // namespace ShellErrors
