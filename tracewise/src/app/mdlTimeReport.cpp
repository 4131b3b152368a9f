#include "app/mdlTimeReport.h"

#include <exception>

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
        if (overwrite)
            compat::writeTextFileAtomic(file, [&](compat::AtomicFileWriter& w) { w.write(line); },
                                        compat::Unmappable::Question);
        else
            compat::appendTextFile(file, line);
    } catch (const std::exception&) {
    }
}

}  // namespace mdlTimeReport
