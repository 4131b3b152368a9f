#pragma once
// The pin groups of a split package, keyed by pin list; the writers number them by position.
// Add fills blnOriginalPackage False, new empty colSubtypePins and colSplitLandPatterns and adds under
// sKey (unkeyed when empty); errors leave tagged as the collection's members.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "ndf/clsSplitPackageInfo.h"

class colSplitPackageInfos : public ModelCollection<clsSplitPackageInfo> {
public:
    colSplitPackageInfos();

    std::shared_ptr<clsSplitPackageInfo> Add(std::string strPinList, std::string_view sKey);
};
