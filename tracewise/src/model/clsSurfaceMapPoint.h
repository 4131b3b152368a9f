#pragma once
// One point of a surface map: its number as name ("07" on the top side, "7" on
// the bottom side; also its key), where it lies, the grid cell holding it, how
// it is measured and the mesh number the triangulation gave it.

#include <cstdint>
#include <string>

class clsSurfaceMapPoint {
public:
    std::string strName;
    int32_t intGeometrynumber = 0;  // the board
    double dblXLocation = 0;  // board coordinates, the model's length unit
    double dblYLocation = 0;
    std::string strZone;  // grid cell name; for an "Empty" point the cell it stands for
    std::string strType;  // "Laser", "X-ray", "Top Side Reference" or "Empty", any case
    double dblDeltaZ = 0;  // as the map file gives it, never converted
    int32_t intPointNumber = 0;  // mesh number; 0 until a mesh is made
};
