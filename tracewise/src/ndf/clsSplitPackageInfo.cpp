/*
 * Gives access to the two tables a pin group holds, its subtype pins and its land patterns,
 * through the model's trapped accessors. The two pointers are set independently, and each accessor
 * passes its own tag and number.
 */
#include "ndf/clsSplitPackageInfo.h"

#include <utility>

#include "model/colSubtypePins.h"
#include "model/mdlModelAccessors.h"
#include "ndf/colSplitLandPatterns.h"

const std::shared_ptr<colSubtypePins>& clsSplitPackageInfo::colSubtypePins() const {
    return mdlModel::trappedGet("clsSplitPackageInfo:Get:colSubtypePins ", 133, colSubtypePins_);
}

// Replaces the whole table and leaves the land patterns as they are; :: reaches the class behind
// the method's name.
void clsSplitPackageInfo::colSubtypePins(std::shared_ptr<::colSubtypePins> c) {
    mdlModel::trappedSet("clsSplitPackageInfo:Set:colSubtypePins ", 132, colSubtypePins_, std::move(c));
}

const std::shared_ptr<colSplitLandPatterns>& clsSplitPackageInfo::colSplitLandPatterns() const {
    return mdlModel::trappedGet("clsSplitPackageInfo:Get:colSplitLandPatterns ", 135, colSplitLandPatterns_);
}

void clsSplitPackageInfo::colSplitLandPatterns(std::shared_ptr<::colSplitLandPatterns> c) {
    mdlModel::trappedSet("clsSplitPackageInfo:Set:colSplitLandPatterns ", 134, colSplitLandPatterns_, std::move(c));
}
