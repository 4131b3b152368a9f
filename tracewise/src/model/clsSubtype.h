#pragma once
// One subtype of an algorithm family with its machine number, in the family's
// colSubtypes.

#include <cstdint>
#include <string>

class clsSubtype {
public:
    std::string strSubtypeName;  // letter case kept
    int32_t intSubtypeNumber = 0;  // 0 to 255; -1 none free or not yet given
};
