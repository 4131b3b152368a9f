#pragma once
// One pad geometry of a board's CAD data, keyed by the decimal text of its
// geometry number in the board's colPadStacks.

#include <cstdint>
#include <string>

class clsPadStack {
public:
    int32_t intGeometrynumber = 0;
    std::string strName;
    std::string strShape;
    double dblXSize = 0;
    double dblYSize = 0;
    double dblDrillSize = 0;
    bool blnTop = false;
    bool blnBottom = false;
};
