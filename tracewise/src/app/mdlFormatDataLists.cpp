/*
 * Splits delimited text into items, works on them as a vector and joins them again through
 * appendDelimited, which trims spaces around each item. Two small functions at the end map board
 * sides between letters and indexes.
 */
#include "app/mdlFormatDataLists.h"

#include "app/StringTokenizer.h"
#include "app/mdlMainSort.h"

namespace mdlFormatData {
namespace {

std::string_view trimBlanks(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> splitList(std::string_view list, std::string_view delimiter) {
    StringTokenizer tokens;
    tokens.initialize(list, delimiter);
    std::vector<std::string> items;
    while (tokens.hasMoreTokens()) items.push_back(tokens.getNextToken());
    return items;
}

}  // namespace

void appendDelimited(std::string& list, std::string_view item, std::string_view delimiter) {
    // An empty list looks the same as one holding an empty item, so leading empty items vanish:
    // adding "" and then "a" gives "a".
    if (list.empty()) {
        list = trimBlanks(item);
        return;
    }
    std::string joined(trimBlanks(list));
    joined += delimiter;
    joined += trimBlanks(item);
    list = std::move(joined);
}

std::string sortDelimitedList(std::string_view list, std::vector<std::string>& items, std::string_view delimiter) {
    items = splitList(list, delimiter);
    if (items.empty()) return std::string(list);
    mdlMain::sortNatural(items);
    std::string sorted;
    for (const std::string& item : items) appendDelimited(sorted, item, ",");
    return sorted;
}

std::string subtractDelimitedList(std::string_view a, std::string_view b, std::string_view delimiter) {
    std::string result;
    // With something to remove, the order and repeats of a are kept; with b empty, a is sorted and
    // its repeats and empty items dropped. "b,a,b" less "a" gives "b,b", and less nothing gives
    // "a,b".
    if (!b.empty()) {
        const std::vector<std::string> removed = splitList(b, delimiter);
        for (const std::string& item : splitList(a, delimiter)) {
            bool found = false;
            for (const std::string& r : removed) found = found || r == item;
            if (!found) appendDelimited(result, item, delimiter);
        }
        return result;
    }
    std::vector<std::string> items;
    // Only the sorted items are used, because the returned text is joined with commas whatever the
    // delimiter.
    sortDelimitedList(a, items, delimiter);
    const std::string* last = nullptr;
    for (const std::string& item : items) {
        // Compares neighbours only, so it relies on the sort having put equal items together.
        if (item.empty() || (last && *last == item)) continue;
        appendDelimited(result, item, delimiter);
        last = &item;
    }
    return result;
}

// Anything but a capital "T" gives 1, the empty text included.
int16_t sideLetterToIndex(std::string_view side) { return side == "T" ? 0 : 1; }

std::string sideIndexToLetter(int16_t side) {
    switch (side) {
        // Indexes 2 and 3 repeat the two sides, so a round trip turns 2 into 0 and 3 into 1.
        case 0: case 2: return "T";
        case 1: case 3: return "B";
        default: return {};
    }
}

}  // namespace mdlFormatData
