#pragma once
// One alignment field of view of a board or a panel. Held so far by its place,
// field of view and drawing; the inspection-setup model adds its points.

#include <cstdint>

class clsAlignmentGroup {
public:
    double dblXLoc = 0;
    double dblYLoc = 0;
    double dblFOV = 0;  // mils
    double lngRectDataPosition = 0;  // a 64-bit float, whatever its prefix says
    int32_t intGeometrynumber = 0;
};
