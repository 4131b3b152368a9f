/*
 * Routes access to the two collections of a surface map through the trapped helpers, each accessor
 * with its own text and tag, 138 to 141.
 */
#include "model/clsSurfaceMap.h"

#include "model/colSurfaceMapPoints.h"
#include "model/colXRayPoints.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colSurfaceMapPoints>& clsSurfaceMap::colSurfaceMapPoints() const {
    return mdlModel::trappedGet("clsSurfaceMap:Get:colSurfaceMapPoints ", 139, colSurfaceMapPoints_);
}

// The parameter type needs its leading ::, because inside the class the bare name means the
// accessor.
void clsSurfaceMap::colSurfaceMapPoints(std::shared_ptr<::colSurfaceMapPoints> c) {
    mdlModel::trappedSet("clsSurfaceMap:Set:colSurfaceMapPoints ", 138, colSurfaceMapPoints_, std::move(c));
}

const std::shared_ptr<colXRayPoints>& clsSurfaceMap::colXRayPoints() const {
    return mdlModel::trappedGet("clsSurfaceMap:Get:colXRayPoints ", 141, colXRayPoints_);
}

void clsSurfaceMap::colXRayPoints(std::shared_ptr<::colXRayPoints> c) {
    mdlModel::trappedSet("clsSurfaceMap:Set:colXRayPoints ", 140, colXRayPoints_, std::move(c));
}
