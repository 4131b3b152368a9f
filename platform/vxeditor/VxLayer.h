#pragma once
// One layer slot. A deleted slot keeps its number, which is never given again.

#include <cstdint>
#include <string>

#include "vxeditor/VxColour.h"

namespace vxeditor {

struct VxLayer {
    int16_t number = 0;
    bool deleted = false;
    std::string name;
    int16_t type = 0;
    VxColour colour{255, 255, 255};
    bool on = true;
    int16_t pair = -1;
    int16_t property = 0;
};

}  // namespace vxeditor
