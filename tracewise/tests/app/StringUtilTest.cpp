/*
 * Checks prefix and suffix tests and the reading of pin numbers, which are whole numbers from 1 to
 * 32767. What counts as a pin number depends on the decimal and group symbols in force, so the
 * same texts are judged under English and under comma symbols. The conversion applies the same
 * limits, but a failed check is only recorded and a number still comes back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertRecorder.h"
#include "TestLocales.h"
#include "app/StringUtil.h"
#include "compat/LocaleSymbols.h"

// An empty part matches every text, even the empty one, while a part longer than the text never
// matches. The "été" row needs case folding beyond ASCII.
TEST(StringUtil, BeginningsAndEnds) {
    struct Case {
        std::string s, part;
        bool starts, startsIgnoreCase, ends;
    } cases[] = {
        {"@R1 1", "@", true, true, false},
        {"@", "@R1", false, false, false},
        {"\"A1\"", "\"", true, true, true},
        {"PIN12", "pin", false, true, false},
        {"pin12", "PIN12", false, true, false},
        {"été", "ÉT", false, true, false},
        {"abc", "", true, true, true},
        {"", "", true, true, true},
        {"", "a", false, false, false},
        {"abc", "bc", false, false, true},
        {"abc", "abcd", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::startsWith(c.s, c.part), c.starts) << c.s << " / " << c.part;
        EXPECT_EQ(StringUtil::startsWithIgnoreCase(c.s, c.part), c.startsIgnoreCase) << c.s << " / " << c.part;
        EXPECT_EQ(StringUtil::endsWith(c.s, c.part), c.ends) << c.s << " / " << c.part;
    }
}

// A text passes when its value is whole and within range, however it is written: "1e2" is 100.
// "12.5" is a fraction under English symbols but reads 125 under comma symbols, and "1,000" reads
// 1000 under the first and 1 under the second.
TEST(StringUtil, PinNumbers) {
    struct Case {
        std::string s;
        bool english, comma;  // isPositiveNonZeroInteger under each locale
    } cases[] = {
        {"12", true, true},    {"012", true, true},   {"0", false, false},     {"32767", true, true},
        {"32768", false, false}, {"40000", false, false}, {"A1", false, false}, {"-3", false, false},
        {"", false, false},    {" 7 ", true, true},   {"1e2", true, true},     {"2.5", false, true},
        {"2,5", true, false},  {"1.0", true, true},   {"12.5", false, true},   {"1,000", true, true},
    };
    // The group symbol is allowed between digits: "2,5" reads 25 under ".", "2.5" reads 25 under ",".
    compat::ScopedLocaleSymbols english(compat::LocaleSymbols::englishUS());
    // The comma symbols last only to the end of each round, so the next case starts under the
    // English ones again.
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::isPositiveNonZeroInteger(c.s), c.english) << "'" << c.s << "' under .";
        compat::ScopedLocaleSymbols comma(commaLocale());
        EXPECT_EQ(StringUtil::isPositiveNonZeroInteger(c.s), c.comma) << "'" << c.s << "' under ,";
    }
}

TEST(StringUtil, ConvertsPinNumbersAndAssertsTheRest) {
    AssertRecorder recorder;
    EXPECT_EQ(StringUtil::convertToPositiveNonZeroInteger("12"), 12);
    EXPECT_EQ(StringUtil::convertToPositiveNonZeroInteger("032767"), 32767);
    EXPECT_TRUE(recorder.places.empty());
    // The check fails, and a program that goes on gets the nearest whole number.
    EXPECT_EQ(StringUtil::convertToPositiveNonZeroInteger("2.5"), 2);
    // Zero fails the check yet converts to itself, so the result alone does not tell a caller that
    // the input was refused. Each of the two refused texts leaves one entry in the recorder.
    EXPECT_EQ(StringUtil::convertToPositiveNonZeroInteger("0"), 0);
    EXPECT_EQ(recorder.places, (std::vector<std::string>{"StringUtil.convertToPositiveNonZeroInteger()",
                                                         "StringUtil.convertToPositiveNonZeroInteger()"}));
}
