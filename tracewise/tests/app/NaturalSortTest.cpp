/*
 * Checks the natural order of names twice over: pair by pair through the comparator, then on whole
 * lists through the free sort function and the engine class. Letter case and leading zeros do not
 * count in a comparison, so texts that are written differently can be equal. The list tests
 * compare exact texts, which also fixes how such equal elements are placed: in the reverse of
 * their input order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/clsAlphaNumericComparator.h"
#include "app/clsAlphaNumericSortEngine.h"
#include "app/mdlMainSort.h"

using List = std::vector<std::string>;

TEST(clsAlphaNumericComparator, NaturalOrder) {
    // Ten thousand digits do not fit into a built-in integer, so the cases that use this run pass
    // only if digit runs are compared without overflowing.
    const std::string longRun(10000, '9');
    struct Case {
        std::string a, b;
        int expected;
    } cases[] = {
        {"R2", "R10", -1},
        {"R10", "R10A", -1},
        {"C1", "C1_2", -1},
        {"C1_2", "C2", -1},
        {"AB", "ABC", -1},
        {"a10", "A10", 0},
        {"R07", "R7", 0},
        {"A", "A0", 0},
        {"A", "A00", 0},
        {"ABC", "AB_C", -1},  // "_" follows the letters
        {"R10", "RA", -1},    // prefixes decide before the numbers
        {"", "", 0},
        {"", "0", 0},
        {"", "A", -1},
        {"7", "10", -1},
        {"é1", "É1", 0},
        {"R39999", "R40000", -1},
        {"R1", "R40000", -1},
        {"R32767", "R32768", -1},
        {"X" + longRun, "X1" + std::string(10000, '0'), -1},
        {"X" + std::string(5000, '0') + "5", "X5", 0},
        {"X" + longRun + "A", "X" + longRun + "B", -1},
        {"N18446744073709551616", "N18446744073709551615", 1},
    };
    const clsAlphaNumericComparator comparator;
    for (const Case& c : cases) {
        EXPECT_EQ(comparator.compare(c.a, c.b), c.expected) << c.a.substr(0, 30) << " : " << c.b.substr(0, 30);
        // The swapped call must give the opposite sign, which a sort relies on; where 0 is
        // expected, both directions must give 0.
        EXPECT_EQ(comparator.compare(c.b, c.a), -c.expected) << c.b.substr(0, 30) << " : " << c.a.substr(0, 30);
    }
}

// Equal elements show the reversal directly: "a1", "A1", "a01" all compare as equal, so the
// expected list is simply the input read backwards.
TEST(mdlMainSort, SortsInNaturalOrderWithEqualElementsReversed) {
    struct Case {
        List in, out;
    } cases[] = {
        {{"R10", "R2", "R1"}, {"R1", "R2", "R10"}},
        {{"U10", "u9", "U1"}, {"U1", "u9", "U10"}},
        {{"C10A", "C10", "C9"}, {"C9", "C10", "C10A"}},
        {{"only"}, {"only"}},
        {{}, {}},
        {{"x", "X"}, {"X", "x"}},
        {{"a1", "A1", "a01"}, {"a01", "A1", "a1"}},
        {{"a1", "B", "A1"}, {"A1", "a1", "B"}},
        {{"AB_C", "ABC"}, {"ABC", "AB_C"}},
        {{"R40000", "R39999", "R1"}, {"R1", "R39999", "R40000"}},
        {{"R" + std::string(10000, '1'), "R2", "R" + std::string(9999, '9')},
         {"R2", "R" + std::string(9999, '9'), "R" + std::string(10000, '1')}},
    };
    for (Case& c : cases) {
        List list = c.in;
        mdlMain::sortNatural(list);
        EXPECT_EQ(list, c.out);
    }
}

TEST(mdlMainSort, HundredThousandElements) {
    // Each number appears as "R<k>" and "r<k>"; shuffled, so the equal pairs
    // must come back in the reverse of their order in the list.
    List list;
    for (int k = 0; k < 50000; ++k) {
        list.push_back("R" + std::to_string(k));
        list.push_back("r" + std::to_string(k));
    }
    // A fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(42);
    std::shuffle(list.begin(), list.end(), random);

    struct Entry {
        int number;
        size_t position;
        std::string text;
    };
    std::vector<Entry> expected;
    // The positions have to be taken before the engine sorts the list in place.
    for (size_t i = 0; i < list.size(); ++i) expected.push_back({std::stoi(list[i].substr(1)), i, list[i]});
    // Positions are unique, so no two entries tie and std::sort, which is not stable, has just one
    // possible result. With "r7" at position 10 and "R7" at 500, "R7" is expected first.
    std::sort(expected.begin(), expected.end(), [](const Entry& x, const Entry& y) {
        return x.number != y.number ? x.number < y.number : x.position > y.position;
    });

    clsAlphaNumericSortEngine engine;
    engine.sort(list);
    // A different size would make the loop below index past the end of one of the vectors, so the
    // test stops here.
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i) ASSERT_EQ(list[i], expected[i].text) << "at " << i;
}
