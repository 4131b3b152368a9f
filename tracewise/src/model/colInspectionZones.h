/*
 * Declares a collection of clsInspectionZone objects built on ModelCollection, where Add takes the
 * values of one zone along with its key.
 */
#pragma once
// The zones of one inspection package, keyed by zone name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsInspectionZone.h"

class colInspectionZones : public ModelCollection<clsInspectionZone> {
public:
    colInspectionZones();

    // sKey is separate from strName, so callers must pass the zone name for both to keep lookup by
    // name working.
    std::shared_ptr<clsInspectionZone> Add(std::string strName, int32_t lngDataPosition, std::string strSurface,
                                           double dblXLocation, double dblYLocation, int32_t intRotation,
                                           std::string strSubtype, int32_t intContrast, int32_t intIntegrations,
                                           std::string_view sKey);
    std::shared_ptr<colInspectionZones> CopySelf() const;
};
