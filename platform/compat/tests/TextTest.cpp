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

// The one set of control bytes, and every one of them, and every C1 control,
// quoted in a form a message shows whole: a NUL cuts nothing, a tab or a line
// break moves nothing.
TEST(ControlBytes, AreOneSetAndShowVisibly) {
    for (int b = 0; b < 256; ++b) EXPECT_EQ(compat::isControlByte(static_cast<unsigned char>(b)), b < 0x20 || b == 0x7F) << b;
    const struct {
        std::string text;
        const char* shown;
    } cases[] = {
        {std::string("U\0" "1", 3), "U<U+0000>1"},
        {"U\x01" "1", "U<U+0001>1"},
        {"U\t1", "U<U+0009>1"},
        {"A\r\nB", "A<U+000D><U+000A>B"},
        {"\x1F\x7F", "<U+001F><U+007F>"},
        {"B\u0081\u009F\u00A0", "B<U+0081><U+009F>\u00A0"},  // C1 controls; the no-break space is text
        {"M\u00FCller \u20AC \u03A9", "M\u00FCller \u20AC \u03A9"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(compat::visibleText(c.text), c.shown) << c.shown;
    EXPECT_EQ(compat::characterCode(0x41), "U+0041");
    EXPECT_EQ(compat::characterCode(0x1F600), "U+1F600");
}
