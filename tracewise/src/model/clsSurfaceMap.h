#pragma once
// The surface map of one board side ("Top" or "Bottom", also its key). Held so
// far by its grid settings; the inspection-setup model adds its points.

#include <cstdint>
#include <string>

class clsSurfaceMap {
public:
    std::string strName;
    double dblGridSpacing = 0;
    int32_t intMinimumAngle = 0;
    std::string strPlacementAlgorithm;
};
