/*
 * Pins the helpers that turn numbers into text, whole numbers and other units, where the last
 * digit and the regional decimal symbol matter. Scoped locale objects fix that symbol for the
 * tests that compare text. Values out of range are reported as compat::Error, which errorNumber
 * turns into a plain number to compare.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "TestLocales.h"
#include "app/mdlFormatDataConversions.h"
#include "app/mdlFormatDataNumbers.h"
#include "compat/Error.h"
#include "compat/LocaleSymbols.h"

using namespace mdlFormatData;

namespace {

// Gives 0 when f throws nothing. The plain function pointer accepts lambdas without captures, and
// an exception of another type passes through and fails the test.
int32_t errorNumber(void (*f)()) {
    try {
        f();
    } catch (const compat::Error& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

TEST(FormatDataNumbers, FixedDecimalsUnderBothSymbols) {
    struct Case {
        double x;
        int32_t n;
        std::string english, comma;
    };
    // -1.25 is stored exactly, so one decimal is a true tie and goes to the even digit, -1.2.
    const Case cases[] = {
        {2.46, 0, "2", "2"},
        {2.46, 1, "2.5", "2,5"},
        {25.4, 3, "25.400", "25,400"},
        {0.25, 3, "0.250", "0,250"},
        {1234567.891, 2, "1234567.89", "1234567,89"},  // no group symbols
        {-0.001, 2, "0.00", "0,00"},                   // no sign on a zero
        {-1.25, 1, "-1.2", "-1,2"},
        {2.5, -1, "2.5", "2,5"},                       // negative count: general text
        {1e20, 0, "100000000000000000000", "100000000000000000000"},
    };
    for (const Case& c : cases) {
        {
            compat::ScopedLocaleSymbols english(compat::LocaleSymbols::englishUS());
            EXPECT_EQ(formatFixed(c.x, c.n), c.english) << c.x << " with " << c.n;
        }
        // The English scope ended with the block above, so its symbols are already undone when the
        // comma ones are installed.
        compat::ScopedLocaleSymbols comma(commaLocale());
        EXPECT_EQ(formatFixed(c.x, c.n), c.comma) << c.x << " with " << c.n;
    }
    EXPECT_EQ(errorNumber([] { formatFixed(std::numeric_limits<double>::infinity(), 2); }), compat::err::Overflow);
}

// The exact decimal expansion rounded half to even, as the library writes it:
// the short coordinates take a quicker road that must land on the same text,
// ties and values just either side of a half included.
TEST(FormatDataNumbers, FixedDecimalsMatchTheExactExpansion) {
    compat::ScopedLocaleSymbols english(compat::LocaleSymbols::englishUS());
    const auto exact = [](double x, int n) {
        // Room for the 309 whole digits of the largest double plus sign, point and six decimals.
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, n);
        std::string text(buf, r.ptr);
        // to_chars keeps the minus on a negative value that rounds to zero, while formatFixed
        // drops it, so "-0.00" becomes "0.00" before the comparison.
        if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
        return text;
    };
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> wide(-2e6, 2e6);
    for (int i = 0; i < 40000; ++i) {
        const int n = static_cast<int>(random() % 7);
        double x = wide(random);
        if (i % 3 == 0) x = std::round(x * 1000) / 1000;                          // typed coordinates
        // These adjustments stack: at i = 105 the value is rounded to three decimals, turned into
        // a near tie and then moved one step away from zero.
        if (i % 5 == 0) x = (std::floor(x * std::pow(10, n)) + 0.5) / std::pow(10, n);  // near ties
        if (i % 7 == 0) x = std::nextafter(x, x > 0 ? 1e9 : -1e9);
        ASSERT_EQ(formatFixed(x, n), exact(x, n)) << std::hexfloat << x << " with " << n;
    }
    for (double x : {0.125, 0.375, 2.5, -2.5, 1.005, 0.045, 999999999.5, 1e9, -0.0})
        for (int n = 0; n <= 3; ++n) EXPECT_EQ(formatFixed(x, n), exact(x, n)) << x << " with " << n;
}

TEST(FormatDataNumbers, CountDecimalPlaces) {
    compat::ScopedLocaleSymbols english(compat::LocaleSymbols::englishUS());
    // What is counted is the characters after the decimal symbol in the general text, so "1.25"
    // gives 2.
    EXPECT_EQ(countDecimalPlaces(1.25), 2);
    EXPECT_EQ(countDecimalPlaces(7), 0);
    EXPECT_EQ(countDecimalPlaces(1e-05), 0);    // "1E-05"
    EXPECT_EQ(countDecimalPlaces(1.5e-05), 5);  // "1.5E-05": the exponent counts
    compat::ScopedLocaleSymbols comma(commaLocale());
    EXPECT_EQ(countDecimalPlaces(1.255), 3);
}

TEST(FormatDataNumbers, FloorIsPlainFloor) {
    struct Case {
        double x;
        int32_t expected;
    };
    // Plain floor keeps what the NDF import relies on: n + 0.5 gives n.
    const Case cases[] = {{2.5, 2}, {2.7, 2}, {3, 3}, {4, 4},        {-2.5, -3},
                          {-0.5, -1}, {0, 0}, {3.5, 3}, {2147483647.9, 2147483647}};
    // The floored value is what must fit: 2147483647.9 lands on the largest 32-bit value, while
    // 2147483648.0 is one past it.
    for (const Case& c : cases) EXPECT_EQ(floorToLong(c.x), c.expected) << c.x;
    EXPECT_EQ(errorNumber([] { floorToLong(2147483648.0); }), compat::err::Overflow);
    EXPECT_EQ(errorNumber([] { floorToLong(std::nan("")); }), compat::err::Overflow);
}

TEST(FormatDataNumbers, TruncateUsesTheFifteenDigitText) {
    struct Case {
        double x;
        int32_t expected;
    };
    // 2.9999999999999996 reads as 3 at fifteen digits, so the answer is 3 where a plain cast would
    // give 2.
    const Case cases[] = {
        {7, 7}, {7.9, 7}, {-7.9, -7}, {-2.7, -2}, {2.9999999999999996, 3},
        {1.5e-05, 0},     // "1.5E-05" is well below 1
        {0.5, 0}, {-0.5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(truncateToLong(c.x), c.expected) << c.x;
    EXPECT_EQ(errorNumber([] { truncateToLong(1.5e20); }), compat::err::Overflow);
}

TEST(FormatDataNumbers, MinAndMaxGiveTheSecondWhenEqual) {
    EXPECT_EQ(minValue(1, 2), 1);
    EXPECT_EQ(minValue(2, 1), 1);
    EXPECT_EQ(maxValue(1, 2), 2);
    EXPECT_EQ(maxValue(2, 1), 2);
    // 0.0 and -0.0 compare equal, so the sign bit reveals which argument came back.
    EXPECT_TRUE(std::signbit(minValue(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(maxValue(0.0, -0.0)));
}

TEST(FormatDataConversions, BetweenUnitCodes) {
    struct Case {
        double x;
        int32_t from, to;
        double expected;
    };
    // The comparison is exact, so expected values repeat the steps through inches; 1 / 25.4 * 1000
    // and 1000 / 25.4 may differ in the last bit. The codes 5 and -1 name no unit and give 0.
    const Case cases[] = {
        {2, 0, 0, 2},       {2, 0, 1, 2000},          {2, 0, 2, 50.8},
        {2500, 1, 0, 2.5},  {1000, 1, 2, 25.4},       {25.4, 2, 0, 1},
        {1, 2, 1, 1 / 25.4 * 1000},
        {1016, 3, 1, 1016 / 1016.0 * 1000},  {2540000, 4, 0, 1}, {2, 1, 4, 2 / 1000.0 * 2540000},
        {5, 5, 1, 0},       {5, 1, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convertUnits(c.x, c.from, c.to), c.expected) << c.x << " " << c.from << "->" << c.to;

    compat::ScopedLocaleSymbols english(compat::LocaleSymbols::englishUS());
    // The target unit comes before the source here, the reverse of convertUnits: 1000 mils (1)
    // become 25.400 millimetres (2).
    EXPECT_EQ(formatUnitConversion(1000, 3, 2, 1), "25.400");
    EXPECT_EQ(formatUnitConversion(1000, 3, 4, 1), "");  // display units only
    EXPECT_EQ(formatUnitConversion(1000, 3, 1, 3), "");
    EXPECT_EQ(formatUnitConversion(1000, 3, 2, -1), "");
    EXPECT_EQ(unitDisplayName(2), "Millimeters");
    EXPECT_EQ(unitDisplayName(3), "");
}

TEST(FormatDataConversions, WholeMilsIn32Bits) {
    EXPECT_EQ(unitsToMilsInteger(1, 2), 39);           // 39.37...
    EXPECT_EQ(unitsToMilsInteger(0.0025, 0), 2);       // 2.5: halves to even
    EXPECT_EQ(unitsToMilsInteger(40, 0), 40000);       // a board over 32.767 inches
    EXPECT_EQ(unitsToMilsInteger(-40000.4, 1), -40000);
    EXPECT_EQ(unitsToMilsInteger(12, 5), 0);
}
