#pragma once
// One entry of the control's call log: member, its input arguments as text
// and the status it answered.

#include <cstdint>
#include <string>

#include "vxeditor/VxMember.h"

namespace vxeditor {

struct VxCallRecord {
    VxMember member{};
    std::string arguments;
    int16_t status = 0;
};

}  // namespace vxeditor
