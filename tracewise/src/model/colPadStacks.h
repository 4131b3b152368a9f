#pragma once
// The pad stacks of a board, keyed by the decimal text of their geometry number.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsPadStack.h"

class colPadStacks : public ModelCollection<clsPadStack> {
public:
    colPadStacks();

    std::shared_ptr<clsPadStack> Add(int32_t intGeometrynumber, std::string strName, std::string strShape,
                                     double dblXSize, double dblYSize, double dblDrillSize, bool blnTop,
                                     bool blnBottom, std::string_view sKey);
    std::shared_ptr<colPadStacks> CopySelf() const;
};
