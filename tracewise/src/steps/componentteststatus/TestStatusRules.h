#pragma once
// The rules of the Component Test Status form that need no control: which rows a
// filter, a find text or a status view shows, the status counts, what the Finish
// writes for a row and which of its tree nodes it handles, and the row's list of
// tree keys (TAB, then each key followed by TAB).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace componentTestStatus {

// The hidden columns a filter reads of one grid row.
// Views of the grid's cells, read while the row stands.
struct RowFields {
    std::string_view prefix;          // column 4
    std::string_view surface;         // column 6, "T" or "B"
    std::string_view package;         // column 2
    std::string_view attributeIndex;  // column 7, the row of the attribute table
};

struct FilterSettings {
    bool prefixOn = false;
    std::string prefix;
    bool surfaceOn = false;
    bool top = true;
    bool packageOn = false;
    std::string package;
    bool attributeOn = false;
    int keywordColumn = 0;  // 0: the empty keyword entry
    std::string value;      // "": any non-empty value
};

// Prefix with case, surface and package without, attribute value with case; an
// attribute cell outside the table counts as empty.
bool rowPassesFilters(const RowFields& row, const FilterSettings& filters,
                      const std::vector<std::vector<std::string>>& attributeTable);
// The leading characters of refdes equal the find text in upper case; "" shows all.
bool findMatches(std::string_view referenceDesignator, std::string_view findText);
// The status equals the view's entry in upper case.
bool statusViewMatches(std::string_view status, std::string_view viewEntry);

struct StatusCounts {
    int tested = 0;
    int noTest = 0;
    int noLoad = 0;
    int sampled = 0;
    // Counts a status under the first of the four upper-case forms it equals; any other text nowhere.
    void add(std::string_view status);
};

// The distinct non-empty values of one keyword column (the first whose keyword
// equals keyword without case, from column 1 on), sorted, after an empty entry.
std::vector<std::string> keywordValues(const std::vector<std::vector<std::string>>& attributeTable,
                                       std::string_view keyword);

// What the Finish writes for a row: "" (nothing), "NO TEST", "NO LOAD" or
// "RESTORE". hasAttribute/stored: the component's k7r_test_status now.
std::string finishDestination(std::string_view rowStatus, bool hasAttribute, std::string_view stored);
// Whether the Finish handles a node of the row for the destination.
bool nodeIsHandled(std::string_view destination, std::string_view nodeKey, std::string_view rootText);

// Appends key and TAB to the row's key list, opening an empty list with a TAB.
void appendTreeKey(std::string& keyList, std::string_view key);
// The keys of a list, empty parts skipped.
std::vector<std::string> treeKeys(std::string_view keyList);

// Key of a node moved under destination ("NO TEST" or "NO LOAD"): the clone mark
// dropped and the destination put in front, or the other destination's word
// replaced by it.
std::string movedNodeKey(std::string_view key, std::string_view destination);
struct NodeOrigin {
    std::string family;
    std::string subtype;
    bool operator==(const NodeOrigin&) const = default;
};
// The family and subtype a component node came from, read off its key.
NodeOrigin nodeOrigin(std::string_view key);

// The key list before moving a node: the node's key taken out, the outer TABs dropped.
std::string keyListWithout(std::string keyList, std::string_view key);
// The key list after a move: the moved key appended unless present, TABs around.
std::string keyListWithMoved(std::string keyList, std::string_view movedKey);

// The colour a status is drawn in: one of the four statuses (or "Active") by its
// own name, any other text in the "Tested" colour.
std::string_view statusColourName(std::string_view status);
// A stored status as the grid shows it: one of the four statuses in the form its
// list offers ("NO TEST" as "No Test"), any other text as stored.
std::string shownStatus(std::string_view stored);

// A sampling percentage as shown and stored: clamped to 0..100.
int clampedPercentage(long long percentage);
// The percentage a label's caption shows: its leading whole number, clamped; 0 for none.
int percentageOfCaption(std::string_view caption);

// Window marking: a component can be marked from the view when it lies on the
// viewed side ("T", "B" or "DualView"), or is a PTH or press-fit part.
bool componentOnSide(std::string_view surface, std::string_view viewedSide);
bool componentSelectable(std::string_view surface, std::string_view family, std::string_view viewedSide);
// Corner 1 the smaller, corner 4 the larger x and y.
struct Extent {
    double x1 = 0, y1 = 0, x4 = 0, y4 = 0;
};
// Edges count as inside; the window's corners in any order.
bool extentInsideWindow(const Extent& component, Extent window);
// A row's new selection after a window: inWindow/selectable from the window
// search. With Ctrl a row in the window toggles, hidden or not; without it only
// shown rows in the window can end selected.
bool selectionAfterWindow(bool ctrl, bool hidden, bool selectedNow, bool inWindow, bool selectable);

// Position of needle in text without case, npos when absent.
std::size_t findIgnoreCase(std::string_view text, std::string_view needle);

}  // namespace componentTestStatus
