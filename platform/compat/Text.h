#pragma once
// Case folding of the program: a-z and the lower-case letters of Windows-1252
// (à-þ except ÷, š, œ, ž, ÿ) on UTF-8 text. It is the only case rule used for
// keys, name lookups and upper-cased names; every other character is kept.
// And the UTF-8 form of one character, and the test for well-formed UTF-8.

#include <string>
#include <string_view>

namespace compat {

std::string upperCase(std::string_view s);
// The character's UTF-8 bytes appended.
void appendUtf8(std::string& out, char32_t c);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// True when `s` is well-formed UTF-8 as XML readers take it: shortest forms only,
// no surrogates, nothing beyond U+10FFFF.
bool isValidUtf8(std::string_view s);

}  // namespace compat
