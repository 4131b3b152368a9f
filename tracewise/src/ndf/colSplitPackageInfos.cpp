/*
 * Creates the pin group records of a package, each with two empty tables of its own, one for
 * subtype pins and one for land patterns.
 */
#include "ndf/colSplitPackageInfos.h"

#include <utility>

#include "model/colSubtypePins.h"
#include "ndf/colSplitLandPatterns.h"

namespace {
const compat::CollectionTags tags{.className = "colSplitPackageInfo",
                                  .add = 428,
                                  .item = 429,
                                  .count = 430,
                                  .remove = 431,
                                  .newEnum = 432,
                                  .initialize = 433,
                                  .terminate = 434};
}  // namespace

colSplitPackageInfos::colSplitPackageInfos() : ModelCollection(tags) {}

// The key is passed apart from the pin list because a portion is also told apart by its turn.
// dblPartTurn stays 0 and blnOriginalPackage false until set on the record.
std::shared_ptr<clsSplitPackageInfo> colSplitPackageInfos::Add(std::string strPinList, std::string_view sKey) {
    auto e = std::make_shared<clsSplitPackageInfo>();
    e->strPinList = std::move(strPinList);
    e->colSubtypePins(std::make_shared<colSubtypePins>());
    e->colSplitLandPatterns(std::make_shared<colSplitLandPatterns>());
    return addElement(std::move(e), sKey);
}
