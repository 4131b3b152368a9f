/*
 * Decides, from texts alone, what the status form shows and what its Finish does. Rows are tested
 * against filters and views, a row's status is turned into a destination, and that destination
 * then picks the tree nodes to handle. A move uses the key functions in order: the old key leaves
 * the list, a new key is built, and the new key is appended. Status words and key marks are mostly
 * compared by upper-casing both sides. Nothing is remembered between calls except the counters in
 * a StatusCounts object.
 */
#include "steps/componentteststatus/TestStatusRules.h"

#include <algorithm>
#include <charconv>

#include "app/mdlTestStatusVocabulary.h"
#include "compat/Text.h"

namespace componentTestStatus {

namespace {

constexpr std::string_view kTab = "\t";

// rowText must be a whole number from end to end: "", "3x" or "-1" gives an empty cell, as does a
// row or column outside the table. The result is a view into table, so it must not outlive it.
std::string_view attributeCell(const std::vector<std::vector<std::string>>& table, std::string_view rowText,
                               int column) {
    long row = -1;
    auto [end, ec] = std::from_chars(rowText.data(), rowText.data() + rowText.size(), row);
    if (ec != std::errc{} || end != rowText.data() + rowText.size()) return {};
    if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return {};
    const auto& cells = table[static_cast<std::size_t>(row)];
    if (column < 0 || static_cast<std::size_t>(column) >= cells.size()) return {};
    return cells[static_cast<std::size_t>(column)];
}

// substr clamps to the text's length, so a text shorter than p compares unequal instead of
// throwing.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool endsWith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Non-overlapping, left to right.
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string out;
    std::size_t from = 0;
    // what must not be empty, because an empty one would match at the same position for ever.
    // keyListWithout passes at least two TABs.
    for (std::size_t at; (at = text.find(what, from)) != std::string_view::npos; from = at + what.size()) {
        out.append(text.substr(from, at - from));
        out.append(with);
    }
    out.append(text.substr(from));
    return out;
}

// Everything after the first occurrence of word (without case); text itself when absent.
std::string_view afterFirst(std::string_view text, std::string_view word, bool ignoreCase) {
    std::size_t at = ignoreCase ? findIgnoreCase(text, word) : text.find(word);
    return at == std::string_view::npos ? text : text.substr(at + word.size());
}

std::string_view afterLast(std::string_view text, std::string_view word) {
    std::size_t at = text.rfind(word);
    return at == std::string_view::npos ? text : text.substr(at + word.size());
}

}  // namespace

std::size_t findIgnoreCase(std::string_view text, std::string_view needle) {
    // The position is found in an upper-cased copy, but callers cut the original text with it.
    // This relies on upperCase keeping the length of the text.
    return compat::upperCase(text).find(compat::upperCase(needle));
}

bool rowPassesFilters(const RowFields& row, const FilterSettings& f,
                      const std::vector<std::vector<std::string>>& attributeTable) {
    // A filter that is switched on with an empty text lets every row through; the same holds for
    // the package below.
    if (f.prefixOn && !f.prefix.empty() && row.prefix != f.prefix) return false;
    if (f.surfaceOn && !compat::equalsIgnoreCase(row.surface, f.top ? "T" : "B")) return false;
    if (f.packageOn && !f.package.empty() && !compat::equalsIgnoreCase(row.package, f.package)) return false;
    if (f.attributeOn && f.keywordColumn > 0) {
        // A cell outside the table comes back empty and fails either way: an empty value asks for
        // a non-empty cell, and a given value differs from "".
        std::string_view cell = attributeCell(attributeTable, row.attributeIndex, f.keywordColumn);
        if (f.value.empty() ? cell.empty() : cell != f.value) return false;
    }
    return true;
}

bool findMatches(std::string_view referenceDesignator, std::string_view findText) {
    return startsWith(compat::upperCase(referenceDesignator), compat::upperCase(findText));
}

bool statusViewMatches(std::string_view status, std::string_view viewEntry) {
    return compat::upperCase(status) == compat::upperCase(viewEntry);
}

void StatusCounts::add(std::string_view status) {
    if (compat::equalsIgnoreCase(status, "TESTED")) ++tested;
    else if (compat::equalsIgnoreCase(status, "NO TEST")) ++noTest;
    else if (compat::equalsIgnoreCase(status, "SAMPLED")) ++sampled;
    else if (compat::equalsIgnoreCase(status, "NO LOAD")) ++noLoad;
}

std::vector<std::string> keywordValues(const std::vector<std::vector<std::string>>& table, std::string_view keyword) {
    std::vector<std::string> values;
    if (table.empty()) return {""};
    // Column 0 is never searched, so 0 can stand for "keyword not found"; the result is then just
    // the empty entry.
    std::size_t column = 0;
    for (std::size_t k = 1; k < table[0].size(); ++k) {
        if (compat::equalsIgnoreCase(table[0][k], keyword)) {
            column = k;
            break;
        }
    }
    if (column != 0) {
        // Row 0 holds the keywords, so values start at row 1. Rows may be shorter than row 0,
        // hence the size check.
        for (std::size_t r = 1; r < table.size(); ++r) {
            if (column < table[r].size() && !table[r][column].empty()) values.push_back(table[r][column]);
        }
    }
    // Ordered without case first, then with case as the tie-break. "abc" and "ABC" stay two
    // neighbouring entries, while exact duplicates end up side by side, which unique needs to
    // remove them.
    std::sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) {
        std::string ua = compat::upperCase(a), ub = compat::upperCase(b);
        return ua != ub ? ua < ub : a < b;
    });
    values.erase(std::unique(values.begin(), values.end()), values.end());
    // Inserted after the sort; empty cells were left out above, so this is the only empty entry.
    values.insert(values.begin(), "");
    return values;
}

std::string_view statusColourName(std::string_view status) {
    if (compat::equalsIgnoreCase(status, "Active")) return "Active";
    auto known = mdlTestStatus::readTestStatus(status);
    return mdlTestStatus::statusText(known.value_or(mdlTestStatus::TestStatus::Tested));
}

std::string shownStatus(std::string_view stored) {
    const auto known = mdlTestStatus::readTestStatus(stored);
    return std::string(known ? mdlTestStatus::statusText(*known) : stored);
}

// The clamp runs on the wide type, before the cast, so a huge value becomes 100 instead of
// wrapping.
int clampedPercentage(long long percentage) { return static_cast<int>(std::clamp(percentage, 0LL, 100LL)); }

int percentageOfCaption(std::string_view caption) {
    std::size_t start = caption.find_first_not_of(' ');
    if (start == std::string_view::npos) return 0;
    caption.remove_prefix(start);
    bool negative = !caption.empty() && caption.front() == '-';
    if (negative) caption.remove_prefix(1);
    long long value = 0;
    for (char ch : caption) {
        if (ch < '0' || ch > '9') break;
        // Capped at 1000 on each digit so that a long run of digits cannot overflow; the final
        // clamp makes anything above 100 equal anyway. "45 %" gives 45, "-5" gives 0 and "250"
        // gives 100.
        value = std::min(value * 10 + (ch - '0'), 1000LL);
    }
    return clampedPercentage(negative ? -value : value);
}

bool componentOnSide(std::string_view surface, std::string_view viewedSide) {
    if (viewedSide == "DualView") return true;
    // Only the first letter of surface counts, so "top" lies on side "T". viewedSide itself is
    // compared with case and must be passed in upper case.
    return !surface.empty() && compat::upperCase(surface.substr(0, 1)) == viewedSide;
}

bool componentSelectable(std::string_view surface, std::string_view family, std::string_view viewedSide) {
    if (componentOnSide(surface, viewedSide)) return true;
    const std::string up = compat::upperCase(family);
    return up == "PTH" || up == "PRESSFITCONNECTOR";
}

bool extentInsideWindow(const Extent& c, Extent w) {
    // The window is taken by value so its corners can be put in order here. The component's
    // corners are not sorted and must already run from smaller to larger.
    if (w.x1 > w.x4) std::swap(w.x1, w.x4);
    if (w.y1 > w.y4) std::swap(w.y1, w.y4);
    return c.x1 >= w.x1 && c.y1 >= w.y1 && c.x4 <= w.x4 && c.y4 <= w.y4;
}

bool selectionAfterWindow(bool ctrl, bool hidden, bool selectedNow, bool inWindow, bool selectable) {
    // A row that is already selected ends unselected here, with or without Ctrl; an unselected one
    // becomes selected only if it is selectable.
    if (inWindow && (ctrl || !hidden)) return !selectedNow && selectable;
    // Reached by rows outside the window and by hidden rows without Ctrl. Only a shown, selected
    // row keeps its selection, and only with Ctrl.
    return ctrl && !hidden && selectedNow;
}

std::string finishDestination(std::string_view rowStatus, bool hasAttribute, std::string_view stored) {
    std::string status = compat::upperCase(rowStatus);
    // hasAttribute keeps a missing attribute apart from one stored as "". Row "Tested" over stored
    // "TESTED" gives "", over stored "NO TEST" it gives "RESTORE", and row "No Test" without an
    // attribute gives "NO TEST".
    if (hasAttribute && compat::upperCase(stored) == status) return {};
    if (status == "NO TEST" || status == "NO LOAD") return status;
    return "RESTORE";
}

bool nodeIsHandled(std::string_view destination, std::string_view nodeKey, std::string_view rootText) {
    std::string root = compat::upperCase(rootText);
    // A key that already carries the destination's word is not picked by these two lines. The root
    // checks below still pick nodes lying under the other top-level node, and for "RESTORE" they
    // are the only ones that pick anything.
    if (destination == "NO TEST" && findIgnoreCase(nodeKey, "NO TEST") == std::string::npos) return true;
    if (destination == "NO LOAD" && findIgnoreCase(nodeKey, "NO LOAD") == std::string::npos) return true;
    if (root == "NO LOAD" && destination != "NO LOAD") return true;
    return root == "NO TEST" && destination != "NO TEST";
}

void appendTreeKey(std::string& keyList, std::string_view key) {
    if (keyList.empty()) keyList = kTab;
    keyList.append(key);
    keyList.append(kTab);
}

std::vector<std::string> treeKeys(std::string_view keyList) {
    std::vector<std::string> keys;
    std::size_t from = 0;
    while (from <= keyList.size()) {
        std::size_t at = keyList.find('\t', from);
        // The last part ends at the list's size, which sets from to size + 1 and ends the loop.
        // "\tA\t\tB\t" gives A and B.
        if (at == std::string_view::npos) at = keyList.size();
        if (at > from) keys.emplace_back(keyList.substr(from, at - from));
        from = at + 1;
    }
    return keys;
}

// "CLONEBGA|S1|U1" moved to "NO TEST" becomes "NO TESTBGA|S1|U1", and from there to "NO LOAD" it
// becomes "NO LOADBGA|S1|U1". A key with neither mark just gets the destination in front.
std::string movedNodeKey(std::string_view key, std::string_view destination) {
    std::string_view other = destination == "NO TEST" ? "NO LOAD" : "NO TEST";
    if (findIgnoreCase(key, other) != std::string::npos) {
        return std::string(destination) + std::string(afterFirst(key, other, true));
    }
    return std::string(destination) + std::string(afterFirst(key, "CLONE", true));
}

NodeOrigin nodeOrigin(std::string_view key) {
    std::size_t bar = key.find('|');
    std::string_view family = key.substr(0, bar);
    std::string_view subtype;
    if (bar != std::string_view::npos) {
        subtype = key.substr(bar + 1);
        subtype = subtype.substr(0, subtype.find('|'));
    }
    // The marks are stripped so that keys of one origin compare equal: "BGA|S1|U1",
    // "CLONEBGA|S1|U1" and "NO TESTBGA|S1|U1" all give family "BGA" and subtype "S1".
    family = afterFirst(family, "CLONE", true);
    family = afterLast(family, "NO TEST");
    family = afterLast(family, "NO LOAD");
    return {std::string(family), std::string(subtype)};
}

std::string keyListWithout(std::string keyList, std::string_view key) {
    // Outer TABs are added first so that the first and last keys also match as TAB, key, TAB.
    // Matching with both TABs keeps "A" from hitting "AB", and the single TAB put back keeps the
    // neighbours apart: "\tA\tB\t" without A ends as "B".
    if (!startsWith(keyList, kTab)) keyList.insert(0, kTab);
    if (!endsWith(keyList, kTab)) keyList.append(kTab);
    keyList = replaceAll(keyList, std::string(kTab) + std::string(key) + std::string(kTab), kTab);
    if (startsWith(keyList, kTab)) keyList.erase(0, 1);
    if (endsWith(keyList, kTab)) keyList.pop_back();
    return keyList;
}

std::string keyListWithMoved(std::string keyList, std::string_view movedKey) {
    // Two bare TABs are an empty list; reduced to one, the first key gives "\tkey\t" with no empty
    // part in front.
    if (keyList == "\t\t") keyList = kTab;
    if (!startsWith(keyList, kTab)) keyList.insert(0, kTab);
    if (!endsWith(keyList, kTab)) keyList.append(kTab);
    std::string entry = std::string(kTab) + std::string(movedKey) + std::string(kTab);
    // After a merge the surviving node's key is often in the list already, and it must not be
    // listed twice.
    if (keyList.find(entry) == std::string::npos) {
        keyList.append(movedKey);
        keyList.append(kTab);
    }
    return keyList;
}

}  // namespace componentTestStatus
