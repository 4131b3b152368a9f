/*
 * Passes the family's package collection in and out with tags 81 and 80; neither accessor touches
 * lngCount, so replacing the collection leaves the counter as it was.
 */
#include "model/clsInspectionFamily.h"

#include "model/colInspectionPackages.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colInspectionPackages>& clsInspectionFamily::colInspectionPackages() const {
    return mdlModel::trappedGet("clsInspectionFamily:Get:colInspectionPackages ", 81, colInspectionPackages_);
}

void clsInspectionFamily::colInspectionPackages(std::shared_ptr<::colInspectionPackages> c) {
    mdlModel::trappedSet("clsInspectionFamily:Set:colInspectionPackages ", 80, colInspectionPackages_, std::move(c));
}
