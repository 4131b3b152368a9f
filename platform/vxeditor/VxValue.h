#pragma once
// One argument of the numbered entry point: a value of one of the types the
// members take and give (i16, i32, sgl, dbl, bool, text, and lists).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vxeditor {

using VxValue = std::variant<std::monostate, bool, int16_t, int32_t, float, double, std::string,
                             std::vector<int16_t>, std::vector<int32_t>, std::vector<std::string>>;

// Short text of a value for the call log.
std::string describeValue(const VxValue& v);

}  // namespace vxeditor
