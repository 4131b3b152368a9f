/*
 * Pins the helpers for delimited text and the mapping between board side letters and indexes. The
 * rows settle what happens to blanks, empty items and repeats, which differs from helper to
 * helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mdlFormatDataLists.h"

using namespace mdlFormatData;

TEST(FormatDataLists, AppendTrimsAndKeepsEmptyItems) {
    struct Case {
        std::string list, item, delimiter, expected;
    };
    // No delimiter is written while the list is empty, so an empty first item leaves no trace. A
    // blank inside the delimiter itself survives the trimming.
    const Case cases[] = {
        {"", "  A  ", ",", "A"},
        {"A", "B", ", ", "A, B"},
        {" A ", " B", ",", "A,B"},
        {"A", "", ",", "A,"},
        {"", "", ",", ""},
        {"A,", "", ",", "A,,"},
    };
    for (const Case& c : cases) {
        std::string list = c.list;
        appendDelimited(list, c.item, c.delimiter);
        EXPECT_EQ(list, c.expected) << "list '" << c.list << "' item '" << c.item << "'";
    }
}

TEST(FormatDataLists, SortIsNaturalAndJoinsWithComma) {
    // The leftover entry proves that the vector is cleared even for an empty list.
    std::vector<std::string> items{"stale"};
    EXPECT_EQ(sortDelimitedList("", items, ","), "");
    EXPECT_TRUE(items.empty());

    EXPECT_EQ(sortDelimitedList("R10;R2;C1", items, ";"), "C1,R2,R10");
    EXPECT_EQ(items, (std::vector<std::string>{"C1", "R2", "R10"}));

    // Items come back untrimmed, the list trimmed.
    EXPECT_EQ(sortDelimitedList("B | A", items, "|"), "A,B");
    EXPECT_EQ(items, (std::vector<std::string>{" A", "B "}));
}

TEST(FormatDataLists, Subtract) {
    struct Case {
        std::string a, b, delimiter, expected;
    };
    // An empty b takes a different course: a comes back sorted, without repeats or empty items.
    // Otherwise untrimmed text is compared, so " 1" survives the removal of "1" and is trimmed in
    // the result.
    const Case cases[] = {
        {"3,1,2", "1", ",", "3,2"},
        {"3,1,2", "", ",", "1,2,3"},
        {"B,A,,A", "", ",", "A,B"},
        {"3,1,3,2", "2", ",", "3,1,3"},  // order and repeats of a kept
        {"a,A", "A", ",", "a"},          // case counts
        {" 1,1", "1", ",", "1"},         // blanks count in the comparison
        {"", "1", ",", ""},
        {"1;2;3", "2;3", ";", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(subtractDelimitedList(c.a, c.b, c.delimiter), c.expected) << "a '" << c.a << "' b '" << c.b << "'";
}

TEST(FormatDataLists, SideLettersAndIndexes) {
    EXPECT_EQ(sideLetterToIndex("T"), 0);
    EXPECT_EQ(sideLetterToIndex("t"), 1);
    EXPECT_EQ(sideLetterToIndex("B"), 1);
    EXPECT_EQ(sideLetterToIndex(""), 1);
    // Indexes 2 and 3 repeat the letters, so going to a letter and back turns 2 into 0.
    const std::string letters[] = {"T", "B", "T", "B", "", ""};
    for (int16_t i = 0; i < 6; ++i) EXPECT_EQ(sideIndexToLetter(i), letters[i]) << i;
    EXPECT_EQ(sideIndexToLetter(-1), "");
}
