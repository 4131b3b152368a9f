/*
 * Creates the package records of a split board, each with its own empty table of pin groups.
 */
#include "ndf/colSplitPackages.h"

#include <utility>

#include "ndf/colSplitPackageInfos.h"

namespace {
// Takes the run 435 to 441, between those of colSplitPackageInfos and colSplitRefNames.
const compat::CollectionTags tags{.className = "colSplitPackages",
                                  .add = 435,
                                  .item = 436,
                                  .count = 437,
                                  .remove = 438,
                                  .newEnum = 439,
                                  .initialize = 440,
                                  .terminate = 441};
}  // namespace

colSplitPackages::colSplitPackages() : ModelCollection(tags) {}

// strValidName stays empty here, so code that needs the valid name has to run after the pass that
// fills it.
std::shared_ptr<clsSplitPackage> colSplitPackages::Add(std::string strPackage, std::string_view sKey) {
    auto e = std::make_shared<clsSplitPackage>();
    e->strPackage = std::move(strPackage);
    e->colSplitPackageInfos(std::make_shared<colSplitPackageInfos>());
    return addElement(std::move(e), sKey);
}
