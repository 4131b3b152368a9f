/*
 * Feeds small literal inputs to the utility library and compares exact results. The hook and the
 * unit-testing switch are process-wide, so the tests that change them put them back before they
 * end. File matching works in a temporary directory, stream checks on string streams. The death
 * test exits in a child process, which leaves the test run itself alive.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "utilkit/FileList.h"
#include "utilkit/FileOpenException.h"
#include "utilkit/FileReadException.h"
#include "utilkit/MathUtil.h"
#include "utilkit/ParseUtil.h"
#include "utilkit/ResultBuffer.h"
#include "utilkit/StreamStatus.h"
#include "utilkit/StringUtil.h"
#include "utilkit/UnitTest.h"
#include "utilkit/UtilkitHook.h"

namespace {

TEST(StringUtil, StringToIntReadsAsAtoi) {
    struct {
        const char* text;
        int value;
    } cases[] = {{"42", 42}, {"  -17abc", -17}, {"+8", 8}, {"abc", 0}, {"", 0}, {"12 34", 12}, {"99999999999", 2147483647}};
    // The rows cover a sign, trailing text, no digits at all and a number beyond int, which must
    // stop at 2147483647.
    for (const auto& c : cases) EXPECT_EQ(StringUtil::stringToInt(c.text), c.value) << c.text;
    EXPECT_EQ(StringUtil::intToString(-305), "-305");
}

TEST(StringUtil, CaseAndPascalStrings) {
    EXPECT_TRUE(StringUtil::equalsIgnoreCase("Use_Learned_Joint", "USE_LEARNED_JOINT"));
    EXPECT_FALSE(StringUtil::equalsIgnoreCase("abc", "abcd"));
    EXPECT_EQ(StringUtil::getUpperCase("Orb2"), "ORB2");
    EXPECT_EQ(StringUtil::getLowerCase("Orb2"), "orb2");
    std::string p = StringUtil::cppStringToPascalString("abcdef", 4);
    // The literal is in two pieces because a hex escape swallows all hex digits after it, and a,
    // b, c and d are such digits.
    EXPECT_EQ(p, std::string("\x04" "abcd"));
    EXPECT_EQ(StringUtil::pascalToCString(reinterpret_cast<const unsigned char*>(p.data())), "abcd");
}

TEST(MathUtil, MedianAndFiveNumberSummary) {
    EXPECT_EQ(MathUtil::median({}), 0.0);
    EXPECT_EQ(MathUtil::median({7.0}), 7.0);
    // An even count averages the two middle values in sorted order: (2 + 3) / 2 = 2.5.
    EXPECT_EQ(MathUtil::median({4.0, 1.0, 3.0, 2.0}), 2.5);
    EXPECT_EQ(MathUtil::median({20, 20, 12}), 20.0);
    using S = std::array<double, 5>;
    EXPECT_EQ(MathUtil::calculateFiveNumberSummary({}), (S{0, 0, 0, 0, 0}));
    EXPECT_EQ(MathUtil::calculateFiveNumberSummary({5.0}), (S{5, 5, 5, 5, 5}));
    // Positions (n - 1) p of 1..5 unsorted: 1, 2, 3, 4 exactly.
    EXPECT_EQ(MathUtil::calculateFiveNumberSummary({5, 1, 4, 2, 3}), (S{1, 2, 3, 4, 5}));
    // Four values: quartiles at 0.75 and 2.25.
    EXPECT_EQ(MathUtil::calculateFiveNumberSummary({0, 4, 8, 12}), (S{0, 3, 6, 9, 12}));
    // Eight zeros and -8: the upper quartile 0, the spread between quartiles 0.
    EXPECT_EQ(MathUtil::calculateFiveNumberSummary({0, 0, 0, 0, 0, 0, 0, 0, -8}), (S{-8, 0, 0, 0, 0}));
}

TEST(MathUtil, SafeRoundHalvesAwayFromZero) {
    struct {
        double in;
        long out;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-0.5, -1}, {0.49, 0}, {1e300, std::numeric_limits<long>::max()}};
    // 1e300 does not fit a long and is expected to stop at the largest long.
    for (const auto& c : cases) EXPECT_EQ(MathUtil::safeRound(c.in), c.out) << c.in;
    EXPECT_NEAR(MathUtil::degreesToRadians(180.0), 3.14159265358979, 1e-12);
    EXPECT_NEAR(MathUtil::radiansToDegrees(MathUtil::degreesToRadians(33.0)), 33.0, 1e-12);
}

// An empty pair of quotes is a token of its own, while a quote without its closing mark gives
// none, however often it is asked for.
TEST(ParseUtil, QuotedTokensThenNothing) {
    ParseUtil p("@ORB2_Open \"BALL_DIAM1\" \"\" \"3.5\" \"unfinished");
    EXPECT_EQ(p.getNextQuoteDelimitedToken(), "BALL_DIAM1");
    EXPECT_EQ(p.getNextQuoteDelimitedToken(), "");
    EXPECT_EQ(p.getNextQuoteDelimitedToken(), "3.5");
    EXPECT_FALSE(p.getNextQuoteDelimitedToken().has_value());
    EXPECT_FALSE(p.getNextQuoteDelimitedToken().has_value());
}

TEST(FileList, MatchesWithoutCase) {
    twtest::TempDir dir;
    for (const char* n : {"A.RES", "b.res", "c.RE$", "d.txt"}) twtest::writeFileBytes(dir / n, "x");
    EXPECT_EQ(FileList("*.res", dir.str()).getNumberOfFilesInList(), 2);
    // Here c.RE$ joins the two .res files, since each question mark takes one character of
    // whatever kind.
    EXPECT_EQ(FileList("?.RE?", dir.str()).getNumberOfFilesInList(), 3);
    EXPECT_EQ(FileList("*.none", dir.str()).getNumberOfFilesInList(), 0);
    // A directory that does not exist gives an empty list, not an exception.
    EXPECT_EQ(FileList("*", (dir / "missing").string()).getNumberOfFilesInList(), 0);
    EXPECT_TRUE(FileList::matches("a*b*c", "AxxBxC"));
    // The pattern must cover the whole text, and here the text goes on after its b.
    EXPECT_FALSE(FileList::matches("a*b", "ab c"));
}

TEST(ResultBuffer, ReadsExactlyItsSize) {
    ResultBuffer b;
    b.setSize(3);
    std::istringstream in("abcd");
    in >> b;
    // Three of four bytes are read without running into the end, so the stream stays good.
    EXPECT_TRUE(in.good());
    EXPECT_EQ(b.getData(2), 'c');
    EXPECT_EQ(b.getData(3), 0);
    std::ostringstream out;
    out << b;
    EXPECT_EQ(out.str(), "abc");
    b.setSize(5);
    std::istringstream shortIn("ab");
    // Only two of the five bytes exist, so the stream leaves the good state and the checks below
    // throw.
    shortIn >> b;
    EXPECT_THROW(StreamStatus::checkStreamStatus(shortIn), FileReadException);
    try {
        StreamStatus::checkStreamStatus(shortIn, "Error reading x.rtf");
    } catch (const FileException& e) {
        EXPECT_EQ(e.getErrorMessage(), "Error reading x.rtf");
        EXPECT_EQ(e.getError(), FileReadException::code);
    }
    EXPECT_EQ(FileOpenException("m").getError(), 2);
    b.freeMemory();
    EXPECT_EQ(b.getDataSize(), 0u);
}

// Records the box and the exit code instead of acting on them, so a test can go on after
// utilkitExit().
class CatchingHook : public UtilkitHook {
public:
    std::string box;
    int exitCode = -1;
    void messageBox(const std::string& message, const std::string& title) override { box = title + ": " + message; }
    void exitProcess(int code) override { exitCode = code; }
};

TEST(UtilkitHook, MessageBoxAndExitGoThroughOneHook) {
    CatchingHook hook;
    UtilkitHook::setHook(&hook);
    displayMessageBoxWithOKButton("text", "Fatal Error - contact K7R support");
    utilkitExit(1);
    // The hook is a local object, so it has to be taken out before it goes out of scope.
    UtilkitHook::setHook(nullptr);
    EXPECT_EQ(hook.box, "Fatal Error - contact K7R support: text");
    EXPECT_EQ(hook.exitCode, 1);
    EXPECT_FALSE(unitTesting());
    UnitTest::setUnitTesting(true);
    EXPECT_TRUE(UnitTest::unitTesting());
    // Later tests in the same process would otherwise run with the switch on.
    UnitTest::setUnitTesting(false);
}

TEST(UtilkitHookDeath, DefaultHookPrintsAndExitsWithTheCode) {
    // The pattern is matched against the child's stderr, where the title is printed before the
    // message.
    EXPECT_EXIT(
        {
            displayMessageBoxWithOKButton("boom", "Title");
            utilkitExit(1);
        },
        ::testing::ExitedWithCode(1), "Title\nboom");
}

}  // namespace
