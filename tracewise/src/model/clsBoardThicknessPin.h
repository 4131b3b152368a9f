#pragma once
// One measured pin of a board-thickness group: the component's pin, where its
// subtype pin lies, its pad box and the pad number written into the NDF.

#include <cstdint>
#include <string>

class clsBoardThicknessPin {
public:
    std::string strComponent;
    std::string strPin;
    double dblX = 0;  // absolute position of the subtype pin, CAD page unit
    double dblY = 0;
    double dblXMin = 0;
    double dblYMin = 0;
    double dblXMax = 0;
    double dblYMax = 0;
    int32_t lngPinNumber = 0;
};
