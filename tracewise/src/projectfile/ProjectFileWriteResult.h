#pragma once
// What a failed save of the project file leaves for its caller to show: the
// number of lines written before the failure, the last of them, the file and
// the cause. A file that cannot be made (a missing or read-only folder) gives
// line 0 and an empty last line.

#include <cstdint>
#include <string>

struct ProjectFileWriteResult {
    int32_t lngLineNumber = 0;
    std::string strLastLine;
    std::string strPath;
    int32_t lngErrorNumber = 0;
    std::string strCause;

    // "Error saving the project." CR LF "Last line number: " N CR LF "Last line written: " line; the line
    // fields only when a line reached the file.
    std::string message() const {
        if (lngLineNumber <= 0) return "Error saving the project.";
        return "Error saving the project.\r\nLast line number: " + std::to_string(lngLineNumber) +
               "\r\nLast line written: " + strLastLine;
    }
};
