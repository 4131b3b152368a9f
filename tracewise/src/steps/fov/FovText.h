#pragma once
// Number texts of the step's grids: regional numbers, bound words and the
// "--" of a value not in use.

#include <cstdint>
#include <string>
#include <string_view>

#include "compat/Numbers.h"

namespace fovtext {

inline constexpr const char* kNotInUse = "--";

inline bool isNumber(std::string_view t) {
    double v = 0;
    return compat::tryParseRegionalNumber(t, v);
}
// The number of a regional text; 0 for a text that is none.
inline double number(std::string_view t) {
    double v = 0;
    return compat::tryParseRegionalNumber(t, v) ? v : 0;
}
// A whole 16-bit number of a text, as the grid cells hold them; false when it is none.
inline bool whole16(std::string_view t, int16_t& out) {
    double v = 0;
    if (!compat::tryParseRegionalNumber(t, v) || v != static_cast<double>(static_cast<int64_t>(v)) || v < -32768 ||
        v > 32767)
        return false;
    out = static_cast<int16_t>(v);
    return true;
}
inline bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace fovtext
