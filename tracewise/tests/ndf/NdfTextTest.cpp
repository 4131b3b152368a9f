/*
 * Checks the NdfText helpers that write numbers and text fields, mostly by comparing them with a
 * slower reference: compat::generalNumberText, std::to_string or std::nearbyint. Fixed values
 * probe the edges where a fast path could change branch, and seeded random values cover the ground
 * between, so a failure repeats on the next run with the same library. Failing input is checked
 * through twtest::catchError, which hands back the raised error for its number and description.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <random>
#include <string>

#include "TestSupport.h"
#include "compat/Numbers.h"
#include "ndfcheck/NdfText.h"

TEST(NdfText, NumbersAreTheGeneralNumberText) {
    // The three-decimal form is a short cut of the general form: both give the same text.
    std::mt19937_64 rng(7);
    // Divided by 1000 below, these give values up to 2e9 in size with at most three decimals.
    std::uniform_int_distribution<long long> thousandths(-2'000'000'000'000LL, 2'000'000'000'000LL);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) {
        // The last value is below 1e-6 in size (1e6 / 2^40 is about 9.1e-7), so three decimals
        // can't hold it unless it is zero.
        for (double v : {static_cast<double>(thousandths(rng)) / 1000.0, any(rng), NdfText::round3(any(rng)),
                         std::ldexp(any(rng), -40)}) {
            EXPECT_EQ(NdfText::numberText(v), compat::generalNumberText(v)) << v;
        }
    }
    for (double v : {0.0, -0.0, -0.0004, 12.5, 40.0, -0.125, 1000.5, 19.999, 1e15, 999999999999.999, 0.001})
        EXPECT_EQ(NdfText::numberText(v), compat::generalNumberText(v)) << v;
    // Whole numbers on either side of each width the short form writes.
    for (double v : {1.0, 9.0, 10.0, 99.0, 100.0, 999.0, 1000.0, 9999.0, 10000.0, 123456.0, 999999999999.0, 1e12, 1e12 + 1,
                     -1.0, -9.0, -10.0, -9999.0, -10000.0, -999999999999.0, -1e12, 4503599627370496.0})
        EXPECT_EQ(NdfText::numberText(v), compat::generalNumberText(v)) << v;
    EXPECT_EQ(NdfText::numberText(-0.0004), "-0.0004");
    // Rounding first leaves zero, and its text must carry no minus sign.
    EXPECT_EQ(NdfText::numberText(NdfText::round3(-0.0004)), "0");
    EXPECT_EQ(twtest::catchError([] { NdfText::numberText(NAN); }).number, 6);
}

TEST(NdfText, IntegersAreToStringText) {
    // Either side of each width the short form writes, and the ends of the range.
    for (int32_t v : {0, 1, 9, 10, 99, 100, 999, 1000, 9999, 10000, 123456, -1, -9, -10, -9999, -10000,
                      INT32_MAX, INT32_MIN}) {
        // The leading x shows that the number is appended and the text already there is kept.
        std::string s = "x";
        NdfText::appendInteger(s, v);
        EXPECT_EQ(s, "x" + std::to_string(v));
    }
}

TEST(NdfText, SameTextLooksAtEveryByte) {
    // Texts on either side of each load width, equal, of other lengths, and different at each position.
    for (size_t length = 0; length <= 20; ++length) {
        const std::string a(length, 'p');
        EXPECT_TRUE(NdfText::sameText(a, std::string(length, 'p'))) << length;
        // The shared part is equal here, so only the length can tell the two apart.
        EXPECT_FALSE(NdfText::sameText(a, std::string(length + 1, 'p'))) << length;
        for (size_t at = 0; at < length; ++at) {
            std::string b = a;
            b[at] = 'q';
            EXPECT_FALSE(NdfText::sameText(a, b)) << length << " " << at;
        }
    }
}

TEST(NdfText, NearestWholeIsNearbyint) {
    // Bit for bit, the sign of zero included.
    const auto same = [](double v) {
        const double a = NdfText::nearestWhole(v), b = std::nearbyint(v);
        // NaN never equals itself and 0.0 == -0.0 holds, so both need their own check.
        EXPECT_TRUE((std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b))) << v;
    };
    // Ties go to the even neighbour in the default rounding mode: 2.5 gives 2, 1.5 also gives 2.
    // Adding 0.5 to 0.49999999999999994 would round up to 1, though the answer is 0. From
    // 4503599627370496 (2^52) on, doubles have no fraction left.
    for (double v : {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.3, 4503599627370495.5,
                     4503599627370496.0, -4503599627370497.0, 1e300, -HUGE_VAL, HUGE_VAL, std::nan("")})
        same(v);
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> any(-1e9, 1e9);
    std::uniform_int_distribution<long long> halves(-2'000'000'000LL, 2'000'000'000LL);
    for (int i = 0; i < 20000; ++i) {
        same(any(rng));
        // Exact ties, since a double holds halves of this size without loss.
        same(static_cast<double>(halves(rng)) + 0.5);
        same(std::ldexp(any(rng), -30));
    }
}

TEST(NdfText, FieldsOfTheLineGrammar) {
    // Carriage return and line feed each become one space, so the value stays on one line.
    EXPECT_EQ(NdfText::quoted("Acme \"Boards\"\r\n.Name: x"), "\"Acme 'Boards'  .Name: x\"");
    EXPECT_EQ(NdfText::singleLine("a\rb\nc \"q\""), "a b c \"q\"");
    EXPECT_TRUE(NdfText::isUntestedFamily("no TEST"));
    EXPECT_TRUE(NdfText::isUntestedFamily("No Load"));
    EXPECT_FALSE(NdfText::isUntestedFamily("No Tests"));
    EXPECT_FALSE(NdfText::isUntestedFamily("NoTest"));
    EXPECT_EQ(NdfText::field16(-32768, "contrast"), -32768);
    // One above the largest 16-bit signed value; the error must name both field and value.
    const compat::Error e = twtest::catchError([] { NdfText::field16(32768, "contrast"); });
    EXPECT_EQ(e.number, 6);
    EXPECT_NE(e.description.find("contrast 32768"), std::string::npos);
}
