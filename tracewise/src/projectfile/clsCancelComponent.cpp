/*
 * Reads and replaces the held subtype pins through the model's trapped accessors, each call
 * passing its own procedure name and number.
 */
#include "projectfile/clsCancelComponent.h"

#include "model/colSubtypePins.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colSubtypePins>& clsCancelComponent::colSubtypePins() const {
    return mdlModel::trappedGet("clsCancelComponent:Get:colSubtypePins ", 38, colSubtypePins_);
}

void clsCancelComponent::colSubtypePins(std::shared_ptr<::colSubtypePins> c) {
    mdlModel::trappedSet("clsCancelComponent:Set:colSubtypePins ", 37, colSubtypePins_, std::move(c));
}
