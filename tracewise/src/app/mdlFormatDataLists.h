#pragma once
// Delimited lists (texts whose items are separated by a delimiter text) and
// the board-side letters of the forms.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mdlFormatData {

// list := the item trimmed of blanks when the list is empty, else the trimmed
// list, the delimiter and the trimmed item (an empty item still adds the delimiter).
void appendDelimited(std::string& list, std::string_view item, std::string_view delimiter);

// The items of the list in natural order, joined by ","; `items` receives them
// untrimmed. An empty list comes back unchanged with no items.
std::string sortDelimitedList(std::string_view list, std::vector<std::string>& items, std::string_view delimiter);

// With b not empty: the items of a that equal no item of b (exactly), in the
// order of a, repeats kept. With b empty: a sorted, empty and repeated items
// removed. Joined by the delimiter.
std::string subtractDelimitedList(std::string_view a, std::string_view b, std::string_view delimiter);

// 0 for exactly "T", 1 for every other text.
int16_t sideLetterToIndex(std::string_view side);
// "T" for 0 and 2, "B" for 1 and 3, empty otherwise.
std::string sideIndexToLetter(int16_t side);

}  // namespace mdlFormatData
