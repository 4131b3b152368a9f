/*
 * Gives out and replaces the slice's collection of algorithm names; both directions go through the
 * mdlModel helpers, with tag 1 for reading and 0 for storing.
 */
#include "model/clsAlgSliceSlice.h"

#include "model/colAlgSliceAlgNames.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colAlgSliceAlgNames>& clsAlgSliceSlice::colAlgSliceAlgNames() const {
    return mdlModel::trappedGet("clsAlgSliceSlice:Get:colAlgSliceAlgNames ", 1, colAlgSliceAlgNames_);
}

void clsAlgSliceSlice::colAlgSliceAlgNames(std::shared_ptr<::colAlgSliceAlgNames> c) {
    mdlModel::trappedSet("clsAlgSliceSlice:Set:colAlgSliceAlgNames ", 0, colAlgSliceAlgNames_, std::move(c));
}
