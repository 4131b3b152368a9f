#pragma once
// The pins of one board-thickness group, in their order. Pins are never keyed;
// CopySelf keeps no key.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsBoardThicknessPin.h"

class colBoardThicknessPins : public ModelCollection<clsBoardThicknessPin> {
public:
    colBoardThicknessPins();

    std::shared_ptr<clsBoardThicknessPin> Add(std::string strComponent, std::string strPin, double dblX, double dblY,
                                              double dblXMin, double dblYMin, double dblXMax, double dblYMax,
                                              int32_t lngPinNumber, std::string_view sKey);
    std::shared_ptr<colBoardThicknessPins> CopySelf() const;
};
