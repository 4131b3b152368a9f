#include "ndf/NdfText.h"

namespace NdfText {

std::string singleLine(std::string_view text) {
    std::string r(text);
    for (char& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

std::string quoted(std::string_view text) {
    std::string r;
    r.reserve(text.size() + 2);
    r.push_back('"');
    for (char c : text) r.push_back(c == '"' ? '\'' : (c == '\r' || c == '\n') ? ' ' : c);
    r.push_back('"');
    return r;
}

int16_t field16(int32_t value, std::string_view field) {
    if (value < INT16_MIN || value > INT16_MAX)
        throw compat::Error(compat::err::Overflow, "mdlNDFWrite",
                            "The " + std::string(field) + " " + std::to_string(value) +
                                " is beyond the 16-bit range -32768 to 32767.");
    return static_cast<int16_t>(value);
}

}  // namespace NdfText
