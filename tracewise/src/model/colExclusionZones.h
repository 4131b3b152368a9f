#pragma once
// The exclusion zones of a board, unkeyed, in file order.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsExclusionZone.h"

class colExclusionZones : public ModelCollection<clsExclusionZone> {
public:
    colExclusionZones();

    // A new zone with an empty pin collection.
    std::shared_ptr<clsExclusionZone> Add(std::string strReferenceName, std::string strZone, std::string strSurface,
                                          std::string_view sKey);
    // Unkeyed copies; a zone whose pin collection was set absent fails with error 91.
    std::shared_ptr<colExclusionZones> CopySelf() const;
};
