/*
 * Pins the short names to known texts, since a changed digit would break the match with names
 * hashed elsewhere, and then checks the limits of length, character set and caller's buffer.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "hashnamer/hashnamer.h"

TEST(HashName, WorkedExamples) {
    // "abc" leaves 77181, 670 and 151, which read 1NJX, IM and 47 in base 36. "Panel1" has only
    // three digits in its first part, and the empty name gives three zeros.
    struct {
        const char* name;
        const char* hash;
    } cases[] = {{"abc", "1NJXIM47"}, {"ABC", "1NJXIM47"}, {"Panel1", "29OO6J9"}, {"", "000"}};
    for (auto& c : cases) EXPECT_EQ(hashnamer::hashName(c.name), c.hash) << c.name;
    EXPECT_EQ(hashnamer::hashModulo("abc", 99991), 77181u);
    EXPECT_EQ(hashnamer::hashModulo("Panel1", 997), 870u);
    EXPECT_EQ(hashnamer::intToBase(0, 36), "0");
}

TEST(HashName, AnyNameGivesThreeToEightDigitsOrLetters) {
    // Covers a long name, punctuation, an embedded zero kept by the explicit length, and a lead
    // byte with nothing after it.
    const std::string names[] = {std::string(10000, 'x'), "Pänel-é Ω", "a b;c$(d)\"'", std::string("\0\xff\x80", 3),
                                 "\xC3"};
    for (const auto& n : names) {
        const std::string h = hashnamer::hashName(n);
        EXPECT_GE(h.size(), 3u);
        EXPECT_LE(h.size(), 8u);
        for (char c : h) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << h;
    }
    // "é" counts as its Windows-1252 byte, a character outside the code page as "?".
    EXPECT_EQ(hashnamer::hashName("é"), hashnamer::hashNameBytes("\xE9"));
    EXPECT_EQ(hashnamer::hashName("Ω"), hashnamer::hashNameBytes("?"));
}

TEST(MakeHashName, WritesAtMostTheBufferBlanks) {
    char buf8[9] = "        ";
    EXPECT_EQ(MakeHashName("abc", buf8), 8);
    EXPECT_EQ(std::string(buf8, 8), "1NJXIM47");
    // With room for four the name is cut, not refused, and the terminator survives.
    char buf4[5] = "    ";
    EXPECT_EQ(MakeHashName("abc", buf4), 4);
    EXPECT_EQ(std::string(buf4), "1NJX");
    char buf8b[9] = "        ";
    EXPECT_EQ(MakeHashName("Panel1", buf8b), 7);
    // Seven characters are written, so the eighth blank stays.
    EXPECT_EQ(std::string(buf8b), "29OO6J9 ");
    EXPECT_EQ(MakeHashName(nullptr, buf8b), 0);
}
