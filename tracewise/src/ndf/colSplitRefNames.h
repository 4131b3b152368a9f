#pragma once
// The components that use a split land pattern with its pin group, keyed by reference designator.
// Add fills strValidName "" and adds under
// sKey (unkeyed when empty); errors leave tagged as the collection's members.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "ndf/clsSplitRefName.h"

class colSplitRefNames : public ModelCollection<clsSplitRefName> {
public:
    colSplitRefNames();

    std::shared_ptr<clsSplitRefName> Add(std::string strName, std::string strFamily, std::string strSubtype,
                                         float sglOrthoganolRotation, std::string_view sKey);
};
