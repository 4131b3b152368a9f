#pragma once
// One component using a split land pattern with a pin group, keyed by its
// reference designator: the family and subtype parts of the group's split key
// and, for a one-pin group made for a pad off the 90-degree grid, the rotation
// remainder the board file adds to the component's rotation.

#include <cstdint>
#include <string>

class clsSplitRefName {
public:
    std::string strName;
    std::string strValidName;  // after the identifier rules ("c")
    std::string strFamily;
    std::string strSubtype;
    float sglOrthoganolRotation = 0;  // degrees
};
