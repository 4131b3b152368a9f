#pragma once
// One step of the project-file reader that failed: the element, the attribute
// or step, the line of the file and what went wrong. The reader goes on after
// it; its caller logs the list and tells the user once.

#include <cstdint>
#include <string>

struct ProjectFileReadFailure {
    std::string strElement;
    std::string strItem;  // attribute name or step
    int64_t lngLine = 0;  // 0 when read outside a parse
    std::string strDescription;
};
