/*
 * Checks that a tokenizer cuts text at each delimiter, keeps the empty tokens between neighbouring
 * delimiters, can be started again and reports a read past its end. The tests call initialize
 * first and then read, mostly through a helper that drains whatever is left. The past-the-end test
 * sets up an AssertRecorder beforehand, so the failed check shows up as a recorded place and the
 * test goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertRecorder.h"
#include "app/StringTokenizer.h"

namespace {

// Uses the tokenizer up: it reads from the current position, so tokens already taken are not in
// the result.
std::vector<std::string> allTokens(StringTokenizer& t) {
    std::vector<std::string> out;
    while (t.hasMoreTokens()) out.push_back(t.getNextToken());
    return out;
}

}  // namespace

TEST(StringTokenizer, SplitsAtEveryDelimiter) {
    struct Case {
        std::string text, delimiter;
        std::vector<std::string> tokens;
    } cases[] = {
        {"R1 1 \"A1\"", " ", {"R1", "1", "\"A1\""}},
        {"R1  1", " ", {"R1", "", "1"}},
        {"", " ", {}},
        {" a ", " ", {"", "a", ""}},
        {"\"A 1\" x", " ", {"\"A", "1\"", "x"}},  // quotes are plain text
        {"a||b|", "||", {"a", "b|"}},
        {"a b", "", {"a b"}},
        {"abc", ",", {"abc"}},
    };
    for (const Case& c : cases) {
        StringTokenizer t;
        t.initialize(c.text, c.delimiter);
        EXPECT_EQ(allTokens(t), c.tokens) << "'" << c.text << "' at '" << c.delimiter << "'";
    }
}

TEST(StringTokenizer, InitializeRestarts) {
    StringTokenizer t;
    t.initialize("a b c", " ");
    EXPECT_EQ(t.getNextToken(), "a");
    // "b" and "c" are still unread here, and the second initialize has to drop them.
    t.initialize("x", " ");
    EXPECT_EQ(allTokens(t), std::vector<std::string>{"x"});
    t.initialize("", " ");
    EXPECT_FALSE(t.hasMoreTokens());
}

TEST(StringTokenizer, TokenPastTheLastIsAnAssertionFailure) {
    AssertRecorder recorder;
    StringTokenizer t;
    t.initialize("only", " ");
    EXPECT_EQ(t.getNextToken(), "only");
    EXPECT_TRUE(recorder.places.empty());
    EXPECT_EQ(t.getNextToken(), "");
    EXPECT_EQ(recorder.places, std::vector<std::string>{"StringTokenizer.getNextToken()"});
}

TEST(StringTokenizer, HundredThousandTokens) {
    std::string line;
    // Only the first token lacks the leading space, so the token at index i is "T" followed by i.
    // The indexes 32767 and 32768 checked below lie on both sides of the largest signed 16-bit
    // number.
    for (int i = 0; i < 100000; ++i) line += (i ? " T" : "T") + std::to_string(i);
    StringTokenizer t;
    t.initialize(line, " ");
    std::vector<std::string> tokens = allTokens(t);
    ASSERT_EQ(tokens.size(), 100000u);
    EXPECT_EQ(tokens[32767], "T32767");
    EXPECT_EQ(tokens[32768], "T32768");
    EXPECT_EQ(tokens.back(), "T99999");
}
