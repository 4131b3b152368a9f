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
