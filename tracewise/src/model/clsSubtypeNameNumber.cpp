/*
 * Routes reading and replacing the subtype collection through the trapped helpers, with tag 137
 * for the getter and 136 for the setter.
 */
#include "model/clsSubtypeNameNumber.h"

#include "model/colSubtypes.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colSubtypes>& clsSubtypeNameNumber::colSubtypes() const {
    return mdlModel::trappedGet("clsSubtypeNameNumber:Get:colSubtypes ", 137, colSubtypes_);
}

void clsSubtypeNameNumber::colSubtypes(std::shared_ptr<::colSubtypes> c) {
    mdlModel::trappedSet("clsSubtypeNameNumber:Set:colSubtypes ", 136, colSubtypes_, std::move(c));
}
