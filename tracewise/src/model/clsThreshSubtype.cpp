/*
 * Gives access to the subtype's thresholds by the same kind of accessor pair as the initial tree,
 * with 148 marking set and 149 get.
 */
#include "model/clsThreshSubtype.h"

#include "model/colThresholds.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colThresholds>& clsThreshSubtype::colThresholds() const {
    return mdlModel::trappedGet("clsThreshSubtype:Get:colThresholds ", 149, colThresholds_);
}

void clsThreshSubtype::colThresholds(std::shared_ptr<::colThresholds> c) {
    // The class reports this member with a letter missing.
    mdlModel::trappedSet("clsThreshSubtype:Set:colThesholds ", 148, colThresholds_, std::move(c));
}
