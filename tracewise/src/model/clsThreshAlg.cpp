/*
 * Hands out and replaces the algorithm's subtype collection through the shared accessors, giving
 * each call its own member text and number.
 */
#include "model/clsThreshAlg.h"

#include "model/colThreshSubtypes.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colThreshSubtypes>& clsThreshAlg::colThreshSubtypes() const {
    return mdlModel::trappedGet("clsThreshAlg:Get:colThreshSubtypes ", 143, colThreshSubtypes_);
}

void clsThreshAlg::colThreshSubtypes(std::shared_ptr<::colThreshSubtypes> c) {
    mdlModel::trappedSet("clsThreshAlg:Set:colThreshSubtypes ", 142, colThreshSubtypes_, std::move(c));
}
