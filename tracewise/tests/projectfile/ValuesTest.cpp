// The value kinds of the XML files and the escaping of texts.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/TestLocales.h"
#include "compat/LocaleSymbols.h"
#include "compat/testing/TestSupport.h"
#include "projectfile/mdlSaveLoad.h"
#include "projectfile/mdlXMLValues.h"

namespace {

using namespace mdlXMLValues;

// Each row goes through both entry points, and the expected text pins the whole result. Escaping
// is not idempotent: an input that already holds "&amp;" comes out as "&amp;amp;", so a text must
// be escaped exactly once on its way to the file.
TEST(ProjectFileValues, EscapingOfTexts) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain text 12.5", "plain text 12.5"},
        {"a<b & 'c'", "a&lt;b &amp; &apos;c&apos;"},
        {"\"q\" > &amp;", "&quot;q&quot; &gt; &amp;amp;"},
        {"tab\there\nline\rcr", "tab&#9;here&#10;line&#13;cr"},
        {"bell\a nul\x01 esc\x1b", "bell_ nul_ esc_"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},   // in the code page: kept
        {"\xC5\x81 \xE2\x86\x92 \xF0\x9F\x98\x80", "&#321; &#8594; &#128512;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mdlSaveLoad::EscapeInvalidXMLCharacter(c.in), c.out) << c.in;
        // The leading "x" shows that appendText adds to the string and leaves what is already
        // there.
        std::string appended = "x";
        appendText(appended, c.in);
        EXPECT_EQ(appended, std::string("x") + c.out) << c.in;
    }
}

TEST(ProjectFileValues, NumbersAreWrittenWithAPointInEveryLocale) {
    // One table serves both locales, so a decimal comma leaking into appendDecimal fails in the
    // second round.
    for (const auto& locale : {compat::LocaleSymbols::englishUS(), commaLocale()}) {
        compat::ScopedLocaleSymbols scoped(locale);
        const struct {
            double value;
            const char* text;
        } cases[] = {{2.0, "2"}, {-1.5, "-1.5"}, {1e-05, "1E-05"}, {0.062, "0.062"}, {-0.0, "0"},
                     {123456789012345.0, "123456789012345"}, {1e15, "1E+15"},
                     // Beyond 15 digits only where 15 would read back as another double.
                     {0.1 + 0.2, "0.30000000000000004"},
                     {std::nextafter(73.7489, 0.0), "73.74889999999999"},
                     {std::nextafter(2403.5, 0.0), "2403.4999999999995"},
                     {-std::numeric_limits<double>::max(), "-1.7976931348623157E+308"}};
        for (const auto& c : cases) {
            std::string s;
            appendDecimal(s, c.value);
            EXPECT_EQ(s, c.text);
            // Reading back must give the same double, which is why some rows need 16 or 17 digits.
            // The -0.0 row is written as "0" and still passes, because 0.0 == -0.0.
            EXPECT_EQ(readDecimal(s), c.value) << c.text;
        }
        std::string single;
        appendSingle(single, 1.0f / 3.0f);
        EXPECT_EQ(single, "0.3333333");
        std::string regional;
        appendRegionalDecimal(regional, 0.5);
        // Only the regional form follows the locale in force: 0.5 becomes "0,5" under the comma
        // locale.
        EXPECT_EQ(regional, locale.decimal == "," ? "0,5" : "0.5");
    }
}

TEST(ProjectFileValues, ValuesThatAreNotFiniteAreNotWritten) {
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        std::string s;
        EXPECT_EQ(twtest::catchError([&] { appendDecimal(s, v); }).number, 6);
        // The cast keeps NaN and infinity as they are, so appendSingle meets a value that is not
        // finite too.
        EXPECT_EQ(twtest::catchError([&] { appendSingle(s, static_cast<float>(v)); }).number, 6);
        EXPECT_EQ(twtest::catchError([&] { appendRegionalDecimal(s, v); }).number, 6);
    }
}

TEST(ProjectFileValues, IntegersByTheirField) {
    const struct {
        const char* text;
        // INT32_MIN works as the marker only while no row expects that value as a real result; a
        // row for -2147483648 would be taken as refused.
        int32_t as16;  // INT32_MIN: refused
        int32_t as32;
    } cases[] = {
        {"0", 0, 0},
        {"-1", -1, -1},
        {"+7", 7, 7},
        {"32767", 32767, 32767},
        {"-32769", INT32_MIN, -32769},
        {"2147483647", INT32_MIN, 2147483647},
        {"2147483648", INT32_MIN, INT32_MIN},
        {"99999999999999999999", INT32_MIN, INT32_MIN},
        {"1.0", INT32_MIN, INT32_MIN},
        {"", INT32_MIN, INT32_MIN},
        {"-", INT32_MIN, INT32_MIN},
        {"1e3", INT32_MIN, INT32_MIN},
    };
    for (const auto& c : cases) {
        // A refusal is any nonzero error number here; the two checks after the loop tell the
        // numbers apart.
        if (c.as16 == INT32_MIN)
            EXPECT_NE(twtest::catchError([&] { readInteger16(c.text); }).number, 0) << c.text;
        else
            EXPECT_EQ(readInteger16(c.text), c.as16) << c.text;
        if (c.as32 == INT32_MIN)
            EXPECT_NE(twtest::catchError([&] { readInteger32(c.text); }).number, 0) << c.text;
        else
            EXPECT_EQ(readInteger32(c.text), c.as32) << c.text;
    }
    // Digits that overflow the field give 6, while text that is no integer gives 13.
    EXPECT_EQ(twtest::catchError([&] { readInteger16("40000"); }).number, 6);
    EXPECT_EQ(twtest::catchError([&] { readInteger16("x"); }).number, 13);
}

TEST(ProjectFileValues, DecimalsAndRegionalDecimals) {
    // The comma locale stays in force for the whole test, so "0.025" must parse and "1,5" must be
    // refused by readDecimal whatever the regional symbol is.
    compat::ScopedLocaleSymbols comma(commaLocale());
    EXPECT_EQ(readDecimal("0.025"), 0.025);
    EXPECT_EQ(readDecimal("1E-05"), 1e-05);
    // Whole numbers, on both sides of the ten digits read directly, as the general parse reads them.
    for (const char* whole : {"0", "-40", "+7", "0007", "9999999999", "-9999999999", "12345678901", " 5"})
        EXPECT_EQ(readDecimal(whole), std::stod(whole)) << whole;
    // An equality check could not see a lost sign, since -0.0 equals 0.0.
    EXPECT_TRUE(std::signbit(readDecimal("-0")));
    for (const char* bad : {"", "nan", "inf", "0x10", "1,5", "1.2.3", "--", "-", "5-", "1 2"})
        EXPECT_EQ(twtest::catchError([&] { readDecimal(bad); }).number, 13) << bad;
    EXPECT_EQ(twtest::catchError([&] { readDecimal("1e400"); }).number, 6);
    EXPECT_EQ(readRegionalDecimal("0,5"), 0.5);
    // The regional reader takes a point as well as the comma of the locale.
    EXPECT_EQ(readRegionalDecimal("-1.25"), -1.25);
    // 1e39 fits a double but lies above the largest float, about 3.4e38, so the range check has to
    // be that of the single.
    EXPECT_EQ(twtest::catchError([&] { readSingle("1e39"); }).number, 6);
    EXPECT_TRUE(isNumeric("12"));
    EXPECT_FALSE(isNumeric("12a"));
}

}  // namespace
