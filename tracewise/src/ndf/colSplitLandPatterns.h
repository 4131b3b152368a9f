#pragma once
// The land patterns a pin group is used with, keyed by geometry number as decimal text.
// Add fills lngIndex 0, strValidName "" and a new empty colSplitRefNames and adds under
// sKey (unkeyed when empty); errors leave tagged as the collection's members.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "ndf/clsSplitLandPattern.h"

class colSplitLandPatterns : public ModelCollection<clsSplitLandPattern> {
public:
    colSplitLandPatterns();

    std::shared_ptr<clsSplitLandPattern> Add(int32_t intGeometrynumber, std::string strName, std::string_view sKey);
};
