#pragma once
// One algorithm family of a board's inspection zones. Held so far by its name
// and package count; the inspection-setup model adds its packages.

#include <cstdint>
#include <string>

class clsInspectionFamily {
public:
    std::string strName;
    int32_t lngCount = 0;
};
