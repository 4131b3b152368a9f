#pragma once
// What a failed save of the project file leaves for its caller to show: the
// number of lines written before the failure, the last of them, the file and
// the cause. A missing folder gives line 0 and an empty last line.

#include <cstdint>
#include <string>

struct ProjectFileWriteResult {
    int32_t lngLineNumber = 0;
    std::string strLastLine;
    std::string strPath;
    int32_t lngErrorNumber = 0;
    std::string strCause;

    // "Error saving the project." CR LF "Last line number: " N CR LF "Last line written: " line.
    std::string message() const {
        return "Error saving the project.\r\nLast line number: " + std::to_string(lngLineNumber) +
               "\r\nLast line written: " + strLastLine;
    }
};
