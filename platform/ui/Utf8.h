#pragma once
// Positions in UTF-8 text counted in characters (code points), as editors and
// length limits count them.

#include <cstddef>
#include <string>
#include <string_view>

namespace ui::utf8 {

std::size_t length(std::string_view s);
// Byte offset of character n (clamped to the end).
std::size_t offset(std::string_view s, std::size_t n);
// Characters [first, first + count) of s.
std::string mid(std::string_view s, std::size_t first, std::size_t count = std::string::npos);
void append(std::string& s, char32_t c);
// The character at byte offset pos and the offset after it.
char32_t decode(std::string_view s, std::size_t& pos);

}  // namespace ui::utf8
