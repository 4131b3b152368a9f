/*
 * Checks the conversions between doubles and text, and the rounding to integers and to decimal
 * places. Parsing follows a strict grammar whose decimal and group symbols come from a
 * LocaleSymbols passed in, or from the current ones, which a scope object can replace. Output is a
 * 15-digit form. Tables fix the expected results, including which failures are type mismatch (13)
 * and which are overflow (6), while seeded random runs compare both directions with the standard
 * library's conversions. The random seeds are fixed, so a failing value comes back on each run.
 */
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compat/Error.h"
#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"

using compat::Error;
using compat::LocaleSymbols;

namespace {

// Swaps the roles of the English point and comma, so one text reads differently under each set:
// "1.000" is 1000 here and 1 in English.
LocaleSymbols commaSymbols() {
    LocaleSymbols s;
    s.decimal = ",";
    s.group = ".";
    s.shortDatePattern = "dd.MM.yyyy";
    s.longTimePattern = "HH:mm:ss";
    return s;
}

const LocaleSymbols kEnglish = LocaleSymbols::englishUS();
const LocaleSymbols kComma = commaSymbols();

constexpr int kOk = 0;

// The text is a std::string rather than a char pointer so that a row can hold an embedded NUL, as
// the two-character "1\0" does.
struct ParseCase {
    const LocaleSymbols* symbols;
    std::string text;
    int error;  // 0, 13 or 6
    double value;
};

TEST(Numbers, ParseRegionalNumberFollowsTheStrictGrammar) {
    // 400 nines are about 1e400, past the largest double of about 1.8e308, without any exponent in
    // the text.
    const std::string digits400 = std::string(400, '9');
    // A group symbol is accepted between digits of the whole part, with no demand for three digits
    // after it: under the comma symbols "0.5" reads as 05, hence 5. At either end, doubled or
    // after the decimal symbol it is a mismatch. A value too small for a double becomes 0, while
    // one too large is an error.
    const ParseCase cases[] = {
        {&kEnglish, "0.5", kOk, 0.5},
        {&kEnglish, "007", kOk, 7},
        {&kEnglish, "1,000", kOk, 1000},
        {&kEnglish, "1,234,567.25", kOk, 1234567.25},
        {&kEnglish, "  -12.5e3\t", kOk, -12500},
        {&kEnglish, "+3", kOk, 3},
        {&kEnglish, "1E+15", kOk, 1e15},
        {&kEnglish, "1e-5", kOk, 1e-5},
        {&kEnglish, "2.5E-3", kOk, 0.0025},
        {&kEnglish, ".5", kOk, 0.5},
        {&kEnglish, "5.", kOk, 5},
        {&kEnglish, "1e-999", kOk, 0},
        {&kEnglish, "0.000", kOk, 0},
        {&kEnglish, "0000000000000000000001.5", kOk, 1.5},  // leading zeros are no significant digits
        {&kEnglish, "123456789012345.6", kOk, 123456789012345.6},  // 16 digits: the full conversion
        {&kEnglish, "0.0000000000000000000000125", kOk, 1.25e-23},  // beyond 22 decimals
        {&kComma, "1.000", kOk, 1000},
        {&kComma, "1000,", kOk, 1000},
        {&kComma, "0,5", kOk, 0.5},
        {&kComma, "2,50", kOk, 2.5},
        {&kComma, "1.234,5", kOk, 1234.5},
        {&kComma, "0.5", kOk, 5},  // the dot is a group symbol here
        {&kComma, "-1,5E+20", kOk, -1.5e20},
        // Not numbers: type mismatch.
        {&kEnglish, "", 13, 0},
        {&kEnglish, "   ", 13, 0},
        {&kEnglish, "-", 13, 0},
        {&kEnglish, "+", 13, 0},
        {&kEnglish, ".", 13, 0},
        {&kEnglish, "1.2.3", 13, 0},
        {&kEnglish, "1.2,3", 13, 0},
        {&kEnglish, ",1", 13, 0},
        {&kEnglish, "1,", 13, 0},
        {&kEnglish, "1,,000", 13, 0},
        {&kEnglish, "abc", 13, 0},
        {&kEnglish, "Max", 13, 0},
        {&kEnglish, "$5", 13, 0},
        {&kEnglish, "0x10", 13, 0},
        {&kEnglish, "(5)", 13, 0},
        {&kEnglish, "1e", 13, 0},
        {&kEnglish, "1e+", 13, 0},
        {&kEnglish, "e5", 13, 0},
        {&kEnglish, "1 2", 13, 0},
        {&kEnglish, "--1", 13, 0},
        {&kEnglish, "nan", 13, 0},
        {&kEnglish, "inf", 13, 0},
        {&kEnglish, std::string("1\0", 2), 13, 0},
        {&kComma, "0,5,0", 13, 0},
        {&kComma, "1,234.5", 13, 0},
        {&kComma, "1.5.", 13, 0},
        // Out of the double range: overflow, never infinity.
        {&kEnglish, digits400, 6, 0},
        {&kEnglish, "1e999", 6, 0},
        {&kEnglish, "-1E+999", 6, 0},
        {&kEnglish, "1e99999999999999999999", 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\" decimal " + c.symbols->decimal);
        double v = -1;
        // The try form answers false for a mismatch and an overflow alike; the throwing form below
        // tells them apart.
        EXPECT_EQ(compat::tryParseRegionalNumber(c.text, v, c.symbols), c.error == kOk);
        try {
            v = compat::parseRegionalNumber(c.text, c.symbols);
            EXPECT_EQ(c.error, kOk);
            // This comparison tolerates a few units in the last place. Bit-exact parsing is
            // checked further down, against strtod.
            EXPECT_DOUBLE_EQ(v, c.value);
        } catch (const Error& e) {
            // A row that should have parsed lands here too when it throws, and fails because no
            // error number equals kOk.
            EXPECT_EQ(e.number, c.error) << e.description;
            // The message has to quote the input. Just the first 20 characters are searched for,
            // which leaves room for shortening the 400-digit text.
            EXPECT_NE(e.description.find(c.text.substr(0, 20)), std::string::npos) << e.description;
        }
    }
}

TEST(Numbers, ScopedSymbolsReachTheDefaultParse) {
    {
        // Calls that pass no symbols use these until the block ends.
        compat::ScopedLocaleSymbols comma(kComma);
        EXPECT_EQ(compat::localeSymbols().decimal, ",");
        EXPECT_DOUBLE_EQ(compat::parseRegionalNumber("1.234,5"), 1234.5);
        EXPECT_EQ(compat::regionalNumberText(0.5), "0,5");
        // The English parse is not regional.
        EXPECT_DOUBLE_EQ(compat::parseEnglishNumber("1234.5"), 1234.5);
        EXPECT_THROW(compat::parseEnglishNumber("1,5"), Error);
    }
    // English parsing takes no group symbols at all, though the regional parse with English
    // symbols reads "1,000" as 1000.
    EXPECT_THROW(compat::parseEnglishNumber("1,000"), Error);
}

TEST(Numbers, ToIntegerRoundsHalvesToEven) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The range is checked after rounding. 32767.5 goes to the even 32768 and overflows, while
    // -32768.5 goes to the even -32768 and still fits; -32768.6 rounds to -32769 and does not.
    struct Case {
        double v;
        bool ok;
        int expected;
    } int16Cases[] = {
        {2.5, true, 2},      {3.5, true, 4},        {-2.5, true, -2},      {-3.5, true, -4},
        {0.5, true, 0},      {1.5, true, 2},        {2.4999, true, 2},     {-0.4, true, 0},
        {32767.4, true, 32767}, {32767.5, false, 0}, {-32768.5, true, -32768}, {-32768.6, false, 0},
        {nan, false, 0},     {inf, false, 0},       {-inf, false, 0},
    };
    for (const auto& c : int16Cases) {
        SCOPED_TRACE(c.v);
        if (c.ok) {
            EXPECT_EQ(compat::toInt16(c.v), c.expected);
        } else {
            try {
                compat::toInt16(c.v);
                // Reached when the call returns normally, which would otherwise pass unnoticed.
                ADD_FAILURE() << "no error";
            } catch (const Error& e) {
                EXPECT_EQ(e.number, compat::err::Overflow);
            }
        }
    }
    EXPECT_EQ(compat::toInt32(2147483646.5), 2147483646);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    EXPECT_EQ(compat::toInt32(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(compat::toInt32(40000.5), 40000);
    EXPECT_THROW(compat::toInt32(2147483647.5), Error);
    EXPECT_THROW(compat::toInt32(nan), Error);
}

TEST(Numbers, RoundDecimalsRoundsHalvesToEvenAtThePlace) {
    const double inf = std::numeric_limits<double>::infinity();
    // 0.125 is exact in binary and so a true half at two places: it goes to the even 0.12, not
    // 0.13. A request for 16 places and an infinite value both give the input back.
    struct Case {
        double v;
        int decimals;
        double expected;
    } cases[] = {
        {16.04, 0, 16}, {16.6, 0, 17}, {16.5, 0, 16}, {17.5, 0, 18}, {-2.5, 0, -2},
        {1.23456, 4, 1.2346}, {0.125, 2, 0.12}, {12.3, 1, 12.3}, {5, 16, 5}, {inf, 2, inf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_DOUBLE_EQ(compat::roundDecimals(c.v, c.decimals), c.expected);
    }
}

TEST(Numbers, GeneralNumberTextIsTheFifteenDigitForm) {
    // Plain digits give way to an exponent at 1e15 and below 0.0001, and the exponent has at least
    // two digits, as in 1E-05. Cutting to 15 digits turns 0.1 + 0.2 into 0.3, and negative zero
    // loses its sign. Regional text changes the decimal symbol and adds no group symbols.
    struct Case {
        double v;
        const char* english;
        const char* comma;
    } cases[] = {
        {0.1, "0.1", "0,1"},
        {2.50, "2.5", "2,5"},
        {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
        {1e15, "1E+15", "1E+15"},
        {1e-5, "1E-05", "1E-05"},
        {0.0001, "0.0001", "0,0001"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {-0.0, "0", "0"},
        {0.0, "0", "0"},
        {100, "100", "100"},
        {0.1 + 0.2, "0.3", "0,3"},
        {-1.5e-300, "-1.5E-300", "-1,5E-300"},
        {1.5e20, "1.5E+20", "1,5E+20"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308", "1,79769313486232E+308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compat::generalNumberText(c.v), c.english);
        EXPECT_EQ(compat::regionalNumberText(c.v, &kComma), c.comma);
        EXPECT_EQ(compat::regionalNumberText(c.v, &kEnglish), c.english);
        // The append form must keep what the string already holds.
        std::string appended = "x=";
        compat::appendGeneralNumberText(appended, c.v);
        EXPECT_EQ(appended, std::string("x=") + c.english);
    }
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        try {
            compat::generalNumberText(bad);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.number, compat::err::Overflow);
        }
    }
}

// The text of short decimals, integers and full-precision values alike is
// exactly what the 15-digit conversion gives.
TEST(Numbers, GeneralNumberTextMatchesTheFullConversion) {
    // Builds the expected text with the library's 15-digit general format, then makes the exponent
    // letter upper case. Zero is handled first because -0.0 would come out as "-0".
    auto reference = [](double v) {
        if (v == 0) return std::string("0");
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
        std::string s(buf, r.ptr);
        for (char& c : s)
            if (c == 'e') c = 'E';
        return s;
    };
    std::vector<double> values;
    // Powers of ten up to 1e22 are exact doubles, so dividing or multiplying by them rounds once.
    // 1e15 - 0.5 has 16 digits and must round up to 1E+15.
    for (int k = 0; k <= 22; ++k) {
        const double p = std::pow(10.0, k);
        for (double m : {1.0, 5.0, 9.0, 12.5, 123456789012345.0, 999999999999999.0, 1e15 - 0.5})
            for (double v : {m / p, m * p}) {
                values.push_back(v);
                // The doubles next to v on either side lie just off the short decimal, where a
                // shortcut could pick the wrong last digit.
                values.push_back(std::nextafter(v, 0.0));
                values.push_back(std::nextafter(v, 1e300));
            }
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const int decimals = static_cast<int>(random() % 19);
        // The remainder is taken before the shift, so this is a number below 1e15 cut by 0 to 49
        // bits, which mixes short and long integers.
        const double whole = static_cast<double>(random() % 1000000000000000ULL >> (random() % 50));
        values.push_back(whole / std::pow(10.0, decimals));
        // Going through float leaves a value that is rarely a short decimal once widened again.
        values.push_back(static_cast<double>(static_cast<float>(whole / std::pow(10.0, decimals % 8))));
        // Dropping 11 bits leaves 53, which a double holds exactly, and ldexp then scales by a
        // power of two without further rounding here.
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 80)));
    }
    for (double v : values)
        for (double signedValue : {v, -v}) {
            ASSERT_EQ(compat::generalNumberText(signedValue), reference(signedValue)) << signedValue;
        }
}

TEST(Numbers, ANegativeZeroKeepsItsSign) {
    for (const char* text : {"-0", "-0.000", "-.0", "-0.0E+5"}) {
        double v = 1;
        ASSERT_TRUE(compat::tryParseRegionalNumber(text, v, &kEnglish)) << text;
        // -0.0 == 0 is true, so the sign needs its own test. Starting v at 1 makes sure that the
        // parse wrote it.
        EXPECT_TRUE(v == 0 && std::signbit(v)) << text;
    }
}

TEST(Numbers, TextAndParseRoundTrip) {
    // These values have at most 15 significant digits, so the 15-digit text loses nothing.
    for (double v : {0.1, -2.5, 1e-5, 1e15, 12345.6789, 6.02214076e23}) {
        EXPECT_DOUBLE_EQ(compat::parseRegionalNumber(compat::regionalNumberText(v, &kComma), &kComma), v);
        EXPECT_DOUBLE_EQ(compat::parseEnglishNumber(compat::generalNumberText(v)), v);
    }
}

// Short numbers take a quicker conversion: it must give the same double, to the
// last bit, as the library's correctly rounded one, across digit counts, decimal
// places and exponents at and beyond the quick path's limits.
TEST(Numbers, ParsingRoundsLikeTheLibraryConversion) {
    std::mt19937_64 random(12345);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 18);
        std::string mantissa;
        for (int d = 0; d < digits; ++d) mantissa.push_back(static_cast<char>('0' + random() % 10));
        // The point may fall before the first digit or after the last one, so texts such as
        // "0.123" and "123." both occur.
        const int point = static_cast<int>(random() % (digits + 1));
        std::string text = mantissa.substr(0, point) + "." + mantissa.substr(point);
        if (point == 0) text = "0" + text;
        // About a quarter of the texts get an exponent from -30 to 30.
        if (random() % 4 == 0) text += "E" + std::to_string(static_cast<int>(random() % 61) - 30);
        if (random() % 2) text = "-" + text;
        const double expected = std::strtod(text.c_str(), nullptr);
        double parsed = 0;
        ASSERT_TRUE(compat::tryParseRegionalNumber(text, parsed, &kEnglish)) << text;
        // Comparing bytes allows no tolerance and also tells -0.0 from 0.0, which == would not.
        EXPECT_EQ(std::memcmp(&parsed, &expected, sizeof parsed), 0) << text << " " << parsed << " " << expected;
    }
}

TEST(LocaleSymbols, DetectedSymbolsAreUsable) {
    // These symbols depend on the machine, so the test checks general properties instead of fixed
    // values. Equal decimal and group symbols would make a text like "1.000" ambiguous. In the
    // patterns lower-case mm is minutes and upper-case M is the month.
    const LocaleSymbols& s = compat::localeSymbols();
    EXPECT_FALSE(s.decimal.empty());
    EXPECT_NE(s.decimal, s.group);
    EXPECT_NE(s.shortDatePattern.find('d'), std::string::npos);
    EXPECT_NE(s.longTimePattern.find("mm"), std::string::npos);
    const LocaleSymbols us = LocaleSymbols::englishUS();
    EXPECT_EQ(us.decimal, ".");
    EXPECT_EQ(us.group, ",");
    EXPECT_EQ(us.shortDatePattern, "M/d/yyyy");
    EXPECT_EQ(us.longTimePattern, "h:mm:ss tt");
}

}  // namespace
