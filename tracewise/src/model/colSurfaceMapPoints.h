#pragma once
// The points of one surface map, keyed by name. CopySelf has no trap of its
// own; CopySelfTransposeX gives the map mirrored to the other board side.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsSurfaceMapPoint.h"

class colXRayPoints;

class colSurfaceMapPoints : public ModelCollection<clsSurfaceMapPoint> {
public:
    colSurfaceMapPoints();

    std::shared_ptr<clsSurfaceMapPoint> Add(std::string strName, int32_t intGeometrynumber, double dblXLocation,
                                            double dblYLocation, std::string strZone, std::string strType,
                                            double dblDeltaZ, int32_t intPointNumber, std::string_view sKey);
    std::shared_ptr<colSurfaceMapPoints> CopySelf() const;

    // The points mirrored across the board's X extent, renamed for the other side
    // (a leading "0" dropped or added) and named by the cell of `dblGridSpace`'s
    // grid. The "Empty" placeholders of empty cells (at 0, 0) keep their place and
    // get the mirrored cell of the same row. `colXRayPts` brings the X-ray records of this map and, only when every
    // point is done, is replaced by the records of the mirrored points under their
    // new position keys. Nothing of this collection or of the incoming records
    // changes.
    std::shared_ptr<colSurfaceMapPoints> CopySelfTransposeX(double dblBoardXtent, double dblGridSpace,
                                                            std::shared_ptr<colXRayPoints>& colXRayPts) const;
};
