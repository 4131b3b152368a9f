#pragma once
// The X-ray records of one surface map, keyed by position key; CopySelf keys
// each copy by its strKey.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsXRayPoint.h"

class colXRayPoints : public ModelCollection<clsXRayPoint> {
public:
    colXRayPoints();

    std::shared_ptr<clsXRayPoint> Add(std::string strKey, int32_t intSide, int32_t intFGI, int32_t intFOV,
                                      int32_t intFBWidth, int32_t intTechnique, int32_t intX1, int32_t intY1,
                                      int32_t intX2, int32_t intY2, std::string_view sKey);
    std::shared_ptr<colXRayPoints> CopySelf() const;
};
