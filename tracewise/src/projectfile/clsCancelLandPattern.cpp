/*
 * Reads and replaces the held package candidates through the model's trapped accessors, the getter
 * passing number 42 and the setter 41 with their procedure names.
 */
#include "projectfile/clsCancelLandPattern.h"

#include "model/colPackageLibraries.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colPackageLibraries>& clsCancelLandPattern::colPackageLibraries() const {
    return mdlModel::trappedGet("clsCancelLandPattern:Get:colPackageLibraries ", 42, colPackageLibraries_);
}

void clsCancelLandPattern::colPackageLibraries(std::shared_ptr<::colPackageLibraries> c) {
    mdlModel::trappedSet("clsCancelLandPattern:Set:colPackageLibraries ", 41, colPackageLibraries_, std::move(c));
}
