#pragma once
// One inspection zone: an inspection site placed freely on a board side,
// described to the machine like a component with one pin. Keyed by its name in
// its package's colInspectionZones.

#include <cstdint>
#include <string>

class clsInspectionZone {
public:
    std::string strName;
    int32_t lngDataPosition = 0;  // the zone's insert in the viewer; not saved
    std::string strSurface;  // "Top" or "Bottom"; readers test the first letter
    double dblXLocation = 0;  // centre, board coordinates
    double dblYLocation = 0;
    int32_t intRotation = 0;  // degrees
    std::string strSubtype;  // subtype within the family
    int32_t intContrast = 0;
    int32_t intIntegrations = 0;
};
