#pragma once
// The land patterns of a board, keyed by the decimal text of their geometry
// number: Item("12") finds geometry 12, Item(12) the twelfth land pattern.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsLandPattern.h"

class colLandPatterns : public ModelCollection<clsLandPattern> {
public:
    colLandPatterns();

    // A new land pattern with empty pads and package-library candidates.
    std::shared_ptr<clsLandPattern> Add(int32_t intGeometrynumber, std::string strName, bool blnSMD,
                                        std::string_view sKey);
    // Keyed by geometry number; an absent child of the source becomes empty.
    std::shared_ptr<colLandPatterns> CopySelf() const;
};
