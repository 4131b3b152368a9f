/*
 * Gives access to the algorithm's thresholds; the parameter needs the leading :: because inside
 * the class colThresholds names the accessor, not the collection class.
 */
#include "model/clsThreshInitialAlg.h"

#include "model/colThresholds.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colThresholds>& clsThreshInitialAlg::colThresholds() const {
    return mdlModel::trappedGet("clsThreshInitialAlg:Get:colThresholds ", 147, colThresholds_);
}

void clsThreshInitialAlg::colThresholds(std::shared_ptr<::colThresholds> c) {
    mdlModel::trappedSet("clsThreshInitialAlg:Set:colThresholds ", 146, colThresholds_, std::move(c));
}
