#pragma once
// One reference mark of a board or a panel, as an insert of the CAD data.
// Normally keyed by its reference name in its colFiducials.

#include <cstdint>
#include <string>

class clsFiducial {
public:
    std::string strReferenceName;
    int32_t intMirror = 0;  // 0 not mirrored; any other value: on the bottom side
    float sglX = 0;
    float sglY = 0;
    int32_t intGeometrynumber = 0;
    int32_t lngDataPosition = 0;
    double dblDiameter = 0;
};
