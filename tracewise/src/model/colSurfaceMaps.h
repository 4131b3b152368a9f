#pragma once
// The surface maps of a board, keyed by side name; CopySelf copies each map
// with its points and X-ray records.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsSurfaceMap.h"

class colSurfaceMaps : public ModelCollection<clsSurfaceMap> {
public:
    colSurfaceMaps();

    std::shared_ptr<clsSurfaceMap> Add(std::string strName, double dblGridSpacing, int32_t intMinimumAngle,
                                       std::string strPlacementAlgorithm, std::string_view sKey);
    std::shared_ptr<colSurfaceMaps> CopySelf() const;
};
