#pragma once
// One alignment point: a pad (a component pin or a fiducial) inside the field
// of view of its alignment group, with its pad box and where it lies. Points
// are held unkeyed in the group's colAlignmentPoints, by position.

#include <cstdint>
#include <string>

class clsAlignmentPoint {
public:
    std::string strComponent;  // reference designator, or the fiducial's name
    std::string strPin;
    double dblXLoc = 0;  // pad centre, CAD page unit
    double dblYLoc = 0;
    int32_t intGeometrynumber = 0;  // the board holding the component
    double dblPitch = 0;  // pin pitch; 1.25 times the diameter for a fiducial
    double dblXMin = 0;
    double dblYMin = 0;
    double dblXMax = 0;
    double dblYMax = 0;
    int32_t intMirror = 0;  // 0 top, 1 bottom
    int32_t lngDataPosition = 0;
    bool blnFiducial = false;
    std::string strBoardId;  // board instance identifier as decimal text
    int32_t lngPinNumber = 0;  // 0 for fiducials
    std::string strBoardName;  // board instance name of a panel-level point
    float sglAbsPadRotation = 0;  // degrees
};
