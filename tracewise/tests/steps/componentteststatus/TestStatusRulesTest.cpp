/*
 * Pins down the status rules that work on plain values, without a board or trees. Filter tests
 * combine a row's fields with filter settings and an attribute table, while the finishing tests go
 * from a status to a destination and from there to the nodes it concerns. The key tests cover the
 * text format that ties rows to tree nodes: tab-separated lists of keys whose parts are split by
 * bars, with optional prefixes. Colours, sampling percentages and window selection follow as
 * separate groups. Most rules are written as case tables, so a new case is usually one more line.
 */
#include <gtest/gtest.h>

#include "steps/componentteststatus/TestStatusRules.h"

namespace cts = componentTestStatus;

namespace {

// The first row holds the headings and column 0 the reference names. A row's attribute index is
// thus a direct row number: "1" is R1 and "3" is C1.
const std::vector<std::vector<std::string>> kTable = {
    {"x=refdes y=keyword", "VALUE", "TOL"},
    {"R1", "10k", "5%"},
    {"R2", "10K", ""},
    {"C1", "", "10%"},
};

struct FilterCase {
    const char* name;
    // Filled in the order prefix, surface, package, attribute index; the index is text and may
    // fail to parse.
    cts::RowFields row;
    cts::FilterSettings filters;
    bool shown;
};

// Found by GoogleTest through the namespace of FilterCase, so a failing case is shown by name
// instead of as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class FilterTable : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTable, RowShownByActiveFilters) {
    EXPECT_EQ(cts::rowPassesFilters(GetParam().row, GetParam().filters, kTable), GetParam().shown);
}

// Like the helpers below, switches on one filter and leaves the others at their defaults, which
// hide nothing, as the NoneTicked case shows.
cts::FilterSettings prefix(std::string p) {
    cts::FilterSettings f;
    f.prefixOn = true;
    f.prefix = std::move(p);
    return f;
}
// False does not switch the filter off; it asks for the bottom side.
cts::FilterSettings surface(bool top) {
    cts::FilterSettings f;
    f.surfaceOn = true;
    f.top = top;
    return f;
}
cts::FilterSettings package(std::string p) {
    cts::FilterSettings f;
    f.packageOn = true;
    f.package = std::move(p);
    return f;
}
// An empty value accepts any non-empty cell in the column. Column 0 stands for no keyword chosen
// and makes the filter inactive.
cts::FilterSettings attribute(int column, std::string value) {
    cts::FilterSettings f;
    f.attributeOn = true;
    f.keywordColumn = column;
    f.value = std::move(value);
    return f;
}

// Prefix and attribute values respect case, while surface and package do not. For
// "AttributeValueKeepsCase", row "2" and column 1 give "10K", which is not "10k", so the row is
// hidden. A row, column or index that leads to no cell hides the row instead of failing, but an
// empty prefix entry lets every row through.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterTable,
    ::testing::Values(
        FilterCase{"NoneTicked", {"R", "T", "0603", "1"}, {}, true},
        FilterCase{"PrefixEmptyEntry", {"R", "T", "0603", "1"}, prefix(""), true},
        FilterCase{"PrefixExact", {"R", "T", "0603", "1"}, prefix("R"), true},
        FilterCase{"PrefixKeepsCase", {"r", "T", "0603", "1"}, prefix("R"), false},
        FilterCase{"TopLowerCase", {"R", "t", "0603", "1"}, surface(true), true},
        FilterCase{"TopHidesBottom", {"R", "B", "0603", "1"}, surface(true), false},
        FilterCase{"BottomShowsBottom", {"R", "b", "0603", "1"}, surface(false), true},
        FilterCase{"EmptySurfaceUnderTop", {"R", "", "0603", "1"}, surface(true), false},
        FilterCase{"EmptySurfaceUnderBottom", {"R", "", "0603", "1"}, surface(false), false},
        FilterCase{"PackageWithoutCase", {"R", "T", "soic8", "1"}, package("SOIC8"), true},
        FilterCase{"PackageOther", {"R", "T", "SOIC14", "1"}, package("SOIC8"), false},
        FilterCase{"AttributeAnyValue", {"R", "T", "0603", "1"}, attribute(1, ""), true},
        FilterCase{"AttributeEmptyCellHidden", {"C", "T", "0603", "3"}, attribute(1, ""), false},
        FilterCase{"AttributeExactValue", {"R", "T", "0603", "1"}, attribute(1, "10k"), true},
        FilterCase{"AttributeValueKeepsCase", {"R", "T", "0603", "2"}, attribute(1, "10k"), false},
        FilterCase{"AttributeEmptyKeywordInactive", {"C", "T", "0603", "3"}, attribute(0, ""), true},
        FilterCase{"AttributeRowOutsideTable", {"R", "T", "0603", "42"}, attribute(1, ""), false},
        FilterCase{"AttributeColumnOutsideTable", {"R", "T", "0603", "1"}, attribute(9, ""), false},
        FilterCase{"AttributeIndexNotANumber", {"R", "T", "0603", "x"}, attribute(1, ""), false},
        FilterCase{"AllMustHold", {"R", "T", "SOIC8", "1"},
                   [] {
                       // The prefix matches, but the row is on side T and the filter wants the
                       // bottom, so one failing filter is enough to hide it.
                       auto f = prefix("R");
                       f.surfaceOn = true;
                       f.top = false;
                       return f;
                   }(),
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// The search text is compared literally with the start of the name, so "*" and "[" have no pattern
// meaning. Case is ignored, also for letters outside ASCII such as "Ä", so a plain ASCII
// conversion would not do.
TEST(TestStatusFind, MatchesLeadingCharactersAsText) {
    EXPECT_TRUE(cts::findMatches("R12", "r1"));
    EXPECT_TRUE(cts::findMatches("R12", ""));
    EXPECT_FALSE(cts::findMatches("CR1", "R"));
    EXPECT_FALSE(cts::findMatches("R1", "R12"));
    EXPECT_FALSE(cts::findMatches("R1", "R*"));
    EXPECT_TRUE(cts::findMatches("U[1]", "u[1"));
    EXPECT_TRUE(cts::findMatches("ÄB1", "äb"));
}

TEST(TestStatusView, StatusComparedWithoutCase) {
    EXPECT_TRUE(cts::statusViewMatches("NO TEST", "No Test"));
    EXPECT_FALSE(cts::statusViewMatches("No Load", "No Test"));
}

TEST(TestStatusCounts, CountsUpperCaseFormsOnly) {
    cts::StatusCounts c;
    // Six of the eight are counted. "Maybe" and the empty status fall into no counter, so the four
    // counts need not add up to the number of rows.
    for (const char* s : {"Tested", "TESTED", "NO TEST", "No Test", "no load", "Sampled", "Maybe", ""}) c.add(s);
    EXPECT_EQ(c.tested, 2);
    EXPECT_EQ(c.noTest, 2);
    EXPECT_EQ(c.noLoad, 1);
    EXPECT_EQ(c.sampled, 1);
}

TEST(TestStatusKeywordValues, DistinctSortedAfterEmptyEntry) {
    // Headings match without case but values do not, so "10K" and "10k" stay separate. Sorting is
    // by text, which puts "10%" before "5%". Empty cells add nothing beyond the leading empty
    // entry, which is there even for an unknown keyword.
    EXPECT_EQ(cts::keywordValues(kTable, "value"), (std::vector<std::string>{"", "10K", "10k"}));
    EXPECT_EQ(cts::keywordValues(kTable, "TOL"), (std::vector<std::string>{"", "10%", "5%"}));
    EXPECT_EQ(cts::keywordValues(kTable, "NONE"), (std::vector<std::string>{""}));
}

struct DestinationCase {
    const char* status;
    bool hasAttribute;
    const char* stored;
    const char* destination;
};

TEST(TestStatusFinish, DestinationOfARow) {
    // An unchanged status, ignoring case, gives no destination. Otherwise "No Test" and "No Load"
    // name their own node, and every other status listed here, even "Maybe", gives RESTORE.
    // Without an attribute there is nothing to match, so "Tested" also counts as a change.
    const DestinationCase cases[] = {
        {"Tested", true, "TESTED", ""},      {"No Test", true, "no test", ""},
        {"No Test", true, "Tested", "NO TEST"}, {"No Load", true, "No Test", "NO LOAD"},
        {"Tested", true, "No Test", "RESTORE"}, {"Sampled", true, "Tested", "RESTORE"},
        {"No Test", false, "", "NO TEST"},   {"Tested", false, "", "RESTORE"},
        {"Maybe", true, "Tested", "RESTORE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cts::finishDestination(c.status, c.hasAttribute, c.stored), c.destination)
            << c.status << " over " << c.stored;
    }
}

// Here root is the text of the node's top-level ancestor, which may differ in case from the
// destination.
struct NodeRuleCase {
    const char* destination;
    const char* key;
    const char* root;
    bool handled;
};

TEST(TestStatusFinish, NodesTheDestinationHandles) {
    // A move skips nodes that are already under its destination but takes those under the other
    // not-inspected node. RESTORE does the opposite of a plain move: it takes only nodes under No
    // Test or No Load and leaves those in a real family alone.
    const NodeRuleCase cases[] = {
        {"NO TEST", "GULLWING|SOIC8|U5", "GULLWING", true},
        {"NO TEST", "NO TESTGULLWING|SOIC8|U5", "No Test", false},
        {"NO TEST", "NO LOADGULLWING|SOIC8|U5", "No Load", true},
        {"NO LOAD", "no testGULLWING|SOIC8|U5", "No Test", true},
        {"NO LOAD", "NO LOADGULLWING|SOIC8|U5", "No Load", false},
        {"RESTORE", "GULLWING|SOIC8|U5", "GULLWING", false},
        {"RESTORE", "NO TESTGULLWING|SOIC8|U5", "NO TEST", true},
        {"RESTORE", "NO LOADGULLWING|SOIC8|U5", "no load", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cts::nodeIsHandled(c.destination, c.key, c.root), c.handled) << c.destination << " " << c.key;
    }
}

// Each key is enclosed by tabs, so a search for tab, key, tab cannot hit part of a longer key. The
// opening tab is written only for the first key; later ones share the previous closing tab.
TEST(TestStatusKeys, ListOpensWithOneTab) {
    std::string list;
    cts::appendTreeKey(list, "A|B|U1");
    cts::appendTreeKey(list, "C|D|U1");
    EXPECT_EQ(list, "\tA|B|U1\tC|D|U1\t");
    EXPECT_EQ(cts::treeKeys(list), (std::vector<std::string>{"A|B|U1", "C|D|U1"}));
    EXPECT_TRUE(cts::treeKeys("").empty());
    EXPECT_TRUE(cts::treeKeys("\t\t").empty());
}

// An old prefix is removed before the new one is added, so prefixes never pile up. The clone mark
// goes together with the number in front of it: "2CLONEGULLWING" becomes "NO TESTGULLWING".
TEST(TestStatusKeys, MovedKeyReplacesPrefixAndDropsCloneMark) {
    EXPECT_EQ(cts::movedNodeKey("GULLWING|SOIC8|U5", "NO TEST"), "NO TESTGULLWING|SOIC8|U5");
    EXPECT_EQ(cts::movedNodeKey("NO LOADGULLWING|SOIC8|U5", "NO TEST"), "NO TESTGULLWING|SOIC8|U5");
    EXPECT_EQ(cts::movedNodeKey("no testGULLWING|SOIC8|U5", "NO LOAD"), "NO LOADGULLWING|SOIC8|U5");
    EXPECT_EQ(cts::movedNodeKey("2CLONEGULLWING|SOIC8|U5", "NO TEST"), "NO TESTGULLWING|SOIC8|U5");
}

TEST(TestStatusKeys, OriginReadOffTheKey) {
    const cts::NodeOrigin gullwing{"GULLWING", "SOIC8"};
    EXPECT_EQ(cts::nodeOrigin("GULLWING|SOIC8|U5"), gullwing);
    EXPECT_EQ(cts::nodeOrigin("NO TESTGULLWING|SOIC8|U5"), gullwing);
    EXPECT_EQ(cts::nodeOrigin("NO LOADGULLWING|SOIC8|U5"), gullwing);
    EXPECT_EQ(cts::nodeOrigin("3cloneGULLWING|SOIC8|U5"), gullwing);
    // Unlike the move above, reading the origin strips the status prefixes only in upper case,
    // whereas the clone mark is recognised in either case.
    EXPECT_EQ(cts::nodeOrigin("no testGULLWING|SOIC8|U5"), (cts::NodeOrigin{"no testGULLWING", "SOIC8"}));
    // With no bar in the key, all of it is the family and the subtype is empty.
    EXPECT_EQ(cts::nodeOrigin("FAMONLY"), (cts::NodeOrigin{"FAMONLY", ""}));
}

// A move removes the old key and then adds the new one. The list between the two steps has lost
// its outer tabs ("\tA\tB\t" without "A" is "B"), and the second step puts them back. A key that
// is already listed is not added again, which matters when nodes merge.
TEST(TestStatusKeys, KeyListAroundAMove) {
    EXPECT_EQ(cts::keyListWithout("\tA\t", "A"), "");
    EXPECT_EQ(cts::keyListWithMoved("", "NA"), "\tNA\t");
    EXPECT_EQ(cts::keyListWithout("\tA\tB\t", "A"), "B");
    EXPECT_EQ(cts::keyListWithMoved("B", "NA"), "\tB\tNA\t");
    EXPECT_EQ(cts::keyListWithMoved("\tB\tNA\t", "NA"), "\tB\tNA\t");
    EXPECT_EQ(cts::keyListWithout("A\tB", "B"), "A");
    EXPECT_EQ(cts::keyListWithMoved("\t\t", "NA"), "\tNA\t");
}

}  // namespace

namespace {

TEST(TestStatusColours, UnknownStatusDrawsInTheTestedColour) {
    // Status names match without case; anything unknown or empty falls back to "Tested", so every
    // row gets a colour.
    const std::pair<const char*, const char*> cases[] = {
        {"Tested", "Tested"}, {"NO TEST", "No Test"}, {"no load", "No Load"}, {"SAMPLED", "Sampled"},
        {"active", "Active"}, {"Maybe", "Tested"},   {"", "Tested"},
    };
    for (const auto& [status, colour] : cases) EXPECT_EQ(cts::statusColourName(status), colour) << status;
}

TEST(TestStatusSampling, PercentageClampedFromCaptionAndProject) {
    // Numbers outside 0 to 100 are pulled to the nearer end.
    EXPECT_EQ(cts::clampedPercentage(-5), 0);
    EXPECT_EQ(cts::clampedPercentage(250), 100);
    EXPECT_EQ(cts::clampedPercentage(40), 40);
    EXPECT_EQ(cts::percentageOfCaption("35"), 35);
    // Leading blanks and trailing text are tolerated; a caption with no number gives 0.
    EXPECT_EQ(cts::percentageOfCaption(" 7%"), 7);
    EXPECT_EQ(cts::percentageOfCaption(""), 0);
    EXPECT_EQ(cts::percentageOfCaption("abc"), 0);
    EXPECT_EQ(cts::percentageOfCaption("-3"), 0);
    // Too large for an integer type, yet it must end at 100 and not wrap round or throw.
    EXPECT_EQ(cts::percentageOfCaption("99999999999999999999"), 100);
}

}  // namespace

namespace {

// The arguments are the component's surface, its kind and the viewed side. "pth" and
// "PressFitConnector" can be selected from either side, and "DualView" accepts both. A component
// with no surface is not selectable from B.
TEST(TestStatusWindow, SideAndSelectableParts) {
    EXPECT_TRUE(cts::componentSelectable("T", "Res", "T"));
    EXPECT_TRUE(cts::componentSelectable("top", "Res", "T"));
    EXPECT_FALSE(cts::componentSelectable("B", "Res", "T"));
    EXPECT_TRUE(cts::componentSelectable("B", "pth", "T"));
    EXPECT_TRUE(cts::componentSelectable("B", "PressFitConnector", "T"));
    EXPECT_TRUE(cts::componentSelectable("B", "Res", "DualView"));
    EXPECT_FALSE(cts::componentSelectable("", "Res", "B"));
    EXPECT_FALSE(cts::componentOnSide("B", "T"));
}

// The whole extent must lie inside, so one that reaches from 8 to 10.5 fails against an edge at
// 10. The reversed window has to be put in order before comparing, or nothing would fit in it. A
// window shrunk to a point holds only an extent at that same point.
TEST(TestStatusWindow, EdgesCountAsInsideAndCornersInAnyOrder) {
    const cts::Extent window{0, 0, 10, 10}, reversed{10, 10, 0, 0}, empty{5, 5, 5, 5};
    EXPECT_TRUE(cts::extentInsideWindow({0, 0, 10, 10}, window));
    EXPECT_TRUE(cts::extentInsideWindow({2, 2, 4, 4}, reversed));
    EXPECT_FALSE(cts::extentInsideWindow({-1, 2, 4, 4}, window));
    EXPECT_FALSE(cts::extentInsideWindow({8, 8, 10.5, 9}, window));
    EXPECT_FALSE(cts::extentInsideWindow({2, 2, 4, 4}, empty));
    EXPECT_TRUE(cts::extentInsideWindow({5, 5, 5, 5}, empty));
}

struct WindowCase {
    bool ctrl, hidden, selectedNow, inWindow, selectable, after;
};

TEST(TestStatusWindow, NewSelectionOfARow) {
    // Being in the window counts only for selectable rows; others are treated as if outside it. So
    // without Ctrl they end unselected, and with Ctrl an unselected one stays that way. A hidden
    // selected row outside the window loses its selection even with Ctrl.
    const WindowCase cases[] = {
        // Without Ctrl: only shown rows in the window end selected, toggled.
        {false, false, false, true, true, true},
        {false, false, true, true, true, false},
        {false, false, false, true, false, false},
        {false, true, false, true, true, false},
        {false, false, true, false, false, false},
        // With Ctrl: rows in the window toggle, hidden ones too; others keep theirs while shown.
        {true, false, false, true, true, true},
        {true, true, false, true, true, true},
        {true, false, true, true, true, false},
        {true, false, false, true, false, false},
        {true, false, true, false, false, true},
        {true, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        // The cases have no names, so the five inputs are added to the message to identify a
        // failing one.
        EXPECT_EQ(cts::selectionAfterWindow(c.ctrl, c.hidden, c.selectedNow, c.inWindow, c.selectable), c.after)
            << c.ctrl << c.hidden << c.selectedNow << c.inWindow << c.selectable;
    }
}

}  // namespace
