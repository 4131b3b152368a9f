#pragma once
// One component using a split land pattern with a pin group, keyed by its
// reference designator: the family and subtype parts of the group's split key,
// for a one-pin group made for a pad off the 90-degree grid the pad's rotation
// remainder (the portion is turned by it, its footprint turned back), and
// whether the group's pins are inspected from the side opposite the one the
// component is placed on (in a package on both sides, its footprint is
// mirrored in X), and for a part of a divided package the number that keeps
// its name apart from the board's other names.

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
    // Above 0: "_" and this number follow the portion's name, which would
    // otherwise meet another name of its board (assignPortionNames).
    int32_t intNameVariant = 0;
};
