/*
 * Gives access to the family's algorithms and its two dictionaries, each through its own setter
 * and getter, numbered in pairs from 150/151 to 154/155. The three pointers are replaced
 * independently: setting new algorithms leaves both dictionaries as they were, so a caller that
 * rebuilds the family must set all three.
 */
#include "model/clsThreshTuned.h"

#include "model/colThreshAlgs.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colThreshAlgs>& clsThreshTuned::colThreshAlgs() const {
    return mdlModel::trappedGet("clsThreshTuned:Get:colThreshAlgs ", 151, colThreshAlgs_);
}

void clsThreshTuned::colThreshAlgs(std::shared_ptr<::colThreshAlgs> c) {
    mdlModel::trappedSet("clsThreshTuned:Set:colThreshAlgs ", 150, colThreshAlgs_, std::move(c));
}

// The return type stands before the class scope opens, so SubtypeMap must be qualified here but
// not in the setter's parameter.
const std::shared_ptr<clsThreshTuned::SubtypeMap>& clsThreshTuned::dictSubtypeMap() const {
    return mdlModel::trappedGet("clsThreshTuned:Get:dictSubtypeMap ", 153, dictSubtypeMap_);
}

void clsThreshTuned::dictSubtypeMap(std::shared_ptr<SubtypeMap> d) {
    mdlModel::trappedSet("clsThreshTuned:Set:dictSubtypeMap ", 152, dictSubtypeMap_, std::move(d));
}

const std::shared_ptr<clsThreshTuned::SubtypeList>& clsThreshTuned::dictSubtypeList() const {
    return mdlModel::trappedGet("clsThreshTuned:Get:dictSubtypeList ", 155, dictSubtypeList_);
}

void clsThreshTuned::dictSubtypeList(std::shared_ptr<SubtypeList> d) {
    mdlModel::trappedSet("clsThreshTuned:Set:dictSubtypeList ", 154, dictSubtypeList_, std::move(d));
}
