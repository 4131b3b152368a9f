#pragma once
// An entry of the keyword registry: index, exact spelling and value type
// (1 text, 3 whole number, 4 flag).

#include <cstdint>
#include <string>

namespace vxeditor {

struct VxKeyword {
    int16_t index = 0;
    std::string keyword;
    int16_t valueType = 1;
};

}  // namespace vxeditor
