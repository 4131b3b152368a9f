#include <gtest/gtest.h>

#include "compat/Text.h"

TEST(UpperCase, Windows1252Letters) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"abc-xyz", "ABC-XYZ"}, {"é", "É"}, {"àþ", "ÀÞ"}, {"÷", "÷"}, {"š œ ž", "Š Œ Ž"},
        {"ÿ", "Ÿ"},             {"ß", "ß"}, {"µ", "µ"},   {"日本", "日本"}, {"\xff\xfe", "\xff\xfe"},
    };
    for (auto& c : cases) EXPECT_EQ(compat::upperCase(c.in), c.out) << c.in;
    EXPECT_TRUE(compat::equalsIgnoreCase("ÿx", "ŸX"));
    EXPECT_TRUE(compat::equalsIgnoreCase("Group2", "GROUP2"));
    EXPECT_FALSE(compat::equalsIgnoreCase("Group2", "Group3"));
}

TEST(ValidUtf8, OnlyWellFormedShortestForms) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},
        {"U1", true},
        {"\u00DC\u20AC\U0001F600\U0010FFFF", true},
        {"\xDC" "1", false},          // a Windows-1252 letter
        {"\x80\x93\x94", false},      // continuation bytes alone
        {"\xC3", false},              // cut short
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(compat::isValidUtf8(c.text), c.valid) << c.text;
}
