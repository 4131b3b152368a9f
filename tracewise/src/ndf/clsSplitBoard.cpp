/*
 * Gives access to the board's shared package table through the model's trapped accessors, each
 * call passing its own member tag and number.
 */
#include "ndf/clsSplitBoard.h"

#include <utility>

#include "model/mdlModelAccessors.h"
#include "ndf/colSplitPackages.h"

const std::shared_ptr<colSplitPackages>& clsSplitBoard::colSplitPackages() const {
    return mdlModel::trappedGet("clsSplitBoards:Get:colSplitPackages ", 127, colSplitPackages_);
}

// The leading :: is needed because the method name hides the class name here.
void clsSplitBoard::colSplitPackages(std::shared_ptr<::colSplitPackages> c) {
    mdlModel::trappedSet("clsSplitBoards:Set:colSplitPackages ", 126, colSplitPackages_, std::move(c));
}
