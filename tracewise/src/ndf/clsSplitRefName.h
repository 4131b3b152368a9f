#pragma once
// One component using a split land pattern with a pin group, keyed by its
// reference designator: the family and subtype parts of the group's split key,
// for a one-pin group made for a pad off the 90-degree grid the pad's rotation
// remainder (the portion is turned by it, its footprint turned back), and
// whether the group's pins are inspected from the side opposite the one the
// component is placed on (in a package on both sides, its footprint is
// mirrored in X).

#include <cstdint>
#include <string>

class clsSplitRefName {
public:
    std::string strName;
    std::string strValidName;  // after the identifier rules ("c")
    std::string strFamily;
    std::string strSubtype;
    float sglOrthoganolRotation = 0;  // degrees
    bool blnOppositeSide = false;
};
