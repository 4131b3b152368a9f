/*
 * Gives access to the land pattern's shared table of component names through the model's trapped
 * accessors, each call passing its own tag and number.
 */
#include "ndf/clsSplitLandPattern.h"

#include <utility>

#include "model/mdlModelAccessors.h"
#include "ndf/colSplitRefNames.h"

const std::shared_ptr<colSplitRefNames>& clsSplitLandPattern::colSplitRefNames() const {
    return mdlModel::trappedGet("clsSplitLandPattern:Get:colSplitRefNames ", 129, colSplitRefNames_);
}

// Inside the class the method hides the collection type, hence the :: prefix.
void clsSplitLandPattern::colSplitRefNames(std::shared_ptr<::colSplitRefNames> c) {
    mdlModel::trappedSet("clsSplitLandPattern:Set:colSplitRefNames ", 128, colSplitRefNames_, std::move(c));
}
