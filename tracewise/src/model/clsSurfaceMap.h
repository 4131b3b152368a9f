#pragma once
// The surface map of one board side ("Top" or "Bottom", also its key): the grid
// it is laid out on, the mesh angle, how points are placed, its points and the
// X-ray records of its X-ray points.

#include <cstdint>
#include <memory>
#include <string>

class colSurfaceMapPoints;
class colXRayPoints;

class clsSurfaceMap {
public:
    std::string strName;
    double dblGridSpacing = 0;  // cell edge, the model's length unit
    int32_t intMinimumAngle = 0;  // degrees
    std::string strPlacementAlgorithm;  // "Create Grid Only", "Center of Grid" or "Avoid Components"

    const std::shared_ptr<::colSurfaceMapPoints>& colSurfaceMapPoints() const;
    void colSurfaceMapPoints(std::shared_ptr<::colSurfaceMapPoints> c);
    const std::shared_ptr<::colXRayPoints>& colXRayPoints() const;
    void colXRayPoints(std::shared_ptr<::colXRayPoints> c);

private:
    std::shared_ptr<::colSurfaceMapPoints> colSurfaceMapPoints_;
    std::shared_ptr<::colXRayPoints> colXRayPoints_;
};
