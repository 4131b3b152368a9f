/*
 * Gives access to the family's algorithm collection; the setter passes on the pointer it is given,
 * so caller and family share one collection, not two copies.
 */
#include "model/clsThreshInitial.h"

#include "model/colThreshInitialAlgs.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colThreshInitialAlgs>& clsThreshInitial::colThreshInitialAlgs() const {
    return mdlModel::trappedGet("clsThreshInitial:Get:colThreshInitialAlgs ", 145, colThreshInitialAlgs_);
}

void clsThreshInitial::colThreshInitialAlgs(std::shared_ptr<::colThreshInitialAlgs> c) {
    mdlModel::trappedSet("clsThreshInitial:Set:colThreshInitialAlgs ", 144, colThreshInitialAlgs_, std::move(c));
}
