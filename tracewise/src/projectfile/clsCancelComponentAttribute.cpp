/*
 * Reads and replaces the held attribute collection through the model's trapped accessors; the
 * setter moves its pointer in, so ownership passes without another copy.
 */
#include "projectfile/clsCancelComponentAttribute.h"

#include "model/colAttributes.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colAttributes>& clsCancelComponentAttribute::colAttributes() const {
    return mdlModel::trappedGet("clsCancelComponentAttribute:Get:colAttributes ", 40, colAttributes_);
}

void clsCancelComponentAttribute::colAttributes(std::shared_ptr<::colAttributes> c) {
    mdlModel::trappedSet("clsCancelComponentAttribute:Set:colAttributes ", 39, colAttributes_, std::move(c));
}
