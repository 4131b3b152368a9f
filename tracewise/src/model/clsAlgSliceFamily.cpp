/*
 * Reads and replaces the family's subtype collection through the trapped mdlModel helpers, each
 * call passing its own member text and tag, 585 for reading and 584 for storing.
 */
#include "model/clsAlgSliceFamily.h"

#include "model/colAlgSliceSubtypes.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colAlgSliceSubtypes>& clsAlgSliceFamily::colAlgSliceSubtypes() const {
    return mdlModel::trappedGet("clsAlgSliceFamily:Get:colAlgSliceSubtypes ", 585, colAlgSliceSubtypes_);
}

void clsAlgSliceFamily::colAlgSliceSubtypes(std::shared_ptr<::colAlgSliceSubtypes> c) {
    mdlModel::trappedSet("clsAlgSliceFamily:Set:colAlgSliceSubtypes ", 584, colAlgSliceSubtypes_, std::move(c));
}
