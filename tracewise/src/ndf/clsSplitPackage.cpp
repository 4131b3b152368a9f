/*
 * Gives access to the package's shared table of pin groups through the model's trapped accessors,
 * each call passing its own member tag and number.
 */
#include "ndf/clsSplitPackage.h"

#include <utility>

#include "model/mdlModelAccessors.h"
#include "ndf/colSplitPackageInfos.h"

const std::shared_ptr<colSplitPackageInfos>& clsSplitPackage::colSplitPackageInfos() const {
    return mdlModel::trappedGet("clsSplitPackage:Get:colSplitPackageInfos ", 131, colSplitPackageInfos_);
}

// The parameter type needs :: since the method of the same name hides it.
void clsSplitPackage::colSplitPackageInfos(std::shared_ptr<::colSplitPackageInfos> c) {
    mdlModel::trappedSet("clsSplitPackage:Set:colSplitPackageInfos ", 130, colSplitPackageInfos_, std::move(c));
}
