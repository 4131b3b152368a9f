#pragma once
// Small text helpers shared by the NDF writers and readers.

#include <string_view>

namespace NdfText {

// Without leading and trailing blanks (spaces only; tabs are kept), as the NDF line rules trim.
inline std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace NdfText
