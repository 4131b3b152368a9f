#pragma once
// The one ordering of texts "without regard to case" used by sorted lists,
// sorted tree children and grid sorts: byte order of the upper-cased UTF-8 text.

#include <string>
#include <string_view>
#include <vector>

namespace ui {

std::string caselessKey(std::string_view s);
bool caselessLess(std::string_view a, std::string_view b);
// A stable caseless sort, for code that only sorts (in place of a hidden sorted list).
std::vector<std::string> sortedCaseless(std::vector<std::string> texts);

}  // namespace ui
