#pragma once
// The packages of a split board, keyed by package name.
// Add fills strValidName "" and a new empty colSplitPackageInfos and adds under
// sKey (unkeyed when empty); errors leave tagged as the collection's members.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "ndf/clsSplitPackage.h"

class colSplitPackages : public ModelCollection<clsSplitPackage> {
public:
    colSplitPackages();

    std::shared_ptr<clsSplitPackage> Add(std::string strPackage, std::string_view sKey);
};
