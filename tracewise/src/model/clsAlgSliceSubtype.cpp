/*
 * Reads and stores the subtype's slice collection with tags 3 and 2; the getter returns a
 * reference, so a caller keeping the collection past a later store needs its own pointer.
 */
#include "model/clsAlgSliceSubtype.h"

#include "model/colAlgSliceSlices.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colAlgSliceSlices>& clsAlgSliceSubtype::colAlgSliceSlices() const {
    // The class reports this member with two letters exchanged.
    return mdlModel::trappedGet("clsAlgSliceSubtype:Get:colAlgSlcieSlices ", 3, colAlgSliceSlices_);
}

void clsAlgSliceSubtype::colAlgSliceSlices(std::shared_ptr<::colAlgSliceSlices> c) {
    mdlModel::trappedSet("clsAlgSliceSubtype:Set:colAlgSliceSlices ", 2, colAlgSliceSlices_, std::move(c));
}
