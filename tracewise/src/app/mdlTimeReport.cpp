#include "app/mdlTimeReport.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "app/DirectoryUtilk7rLog.h"
#include "compat/DateTime.h"
#include "compat/Paths.h"
#include "compat/TextFile.h"

namespace mdlTimeReport {

void writeTimeReport(std::string& logPath, const std::string& text, bool overwrite) {
    try {
        if (logPath.empty() || logPath.front() != '/') logPath = DirectoryUtilk7r::getLogDirectory() + "/" + logPath;
        const std::string line = compat::regionalTimeText(compat::DateTime::now()) + "\t" + text + "\r\n";
        const auto file = compat::resolveOrSelf(logPath);
        // A log started anew replaces the old one: no temporary file and sync, which cost
        // more than a step's entry (a log left half-written is no loss).
        if (overwrite) {
            std::error_code ec;
            std::filesystem::remove(file, ec);
        }
        compat::appendTextFile(file, line);
    } catch (const std::exception&) {
    }
}

}  // namespace mdlTimeReport
