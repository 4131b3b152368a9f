#pragma once
// The algorithm-slice settings of one algorithm family of a panel, keyed by
// strKeyword. Held so far by its names and slice limit; the algorithm-slice
// model adds its subtypes.

#include <cstdint>
#include <string>

class clsAlgSliceFamily {
public:
    std::string strKeyword;
    std::string strName;
    int32_t lngMaxSlices = 0;
};
