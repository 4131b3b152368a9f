#pragma once
// One attribute carried by a geometry or an entity: the keyword's registry
// index and the value as text.

#include <cstdint>
#include <string>

namespace vxeditor {

struct VxAttribute {
    int16_t keyword = 0;
    std::string value;

    bool operator==(const VxAttribute&) const = default;
};

}  // namespace vxeditor
