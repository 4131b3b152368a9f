/*
 * Checks the smoothing and difference routines, the profile searches, the parabola fit and the
 * strided vector routines on small hand-worked arrays and on random data. Random smoothing is
 * judged by two references built on extension(): movingAverage sums each window afresh in double
 * and is compared with a tolerance, while runningAverage keeps one running sum and must match bit
 * for bit. First and last indices are inclusive. CxLog is shared state, so the tests that count
 * warnings clear it before the calls they count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "support/JointContextBuilder.h"
#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgArrays.h"
#include "vexarlib/alginterface/JointContext.h"

namespace {

std::vector<float> smoothed(std::vector<float> v, int32_t width) {
    MakeSmooth(v.data(), 0, static_cast<int32_t>(v.size()) - 1, width);
    return v;
}

TEST(ArrayUtilities, SmoothingExamples) {
    EXPECT_EQ(smoothed({0, 0, 9, 0, 0}, 3), (std::vector<float>{0, 3, 3, 3, 0}));
    // An even width has no middle element, so the window leans back: width 2 averages v[k - 1] and
    // v[k], and the 9 at index 2 shows in results 2 and 3.
    EXPECT_EQ(smoothed({0, 0, 9, 0, 0}, 2), (std::vector<float>{0, 0, 4.5f, 4.5f, 0}));
    EXPECT_EQ(smoothed({4, 7, 1}, 1), (std::vector<float>{4, 7, 1}));
    std::vector<float> ring{1, 2, 3, 4};
    MakeSmooth_Ring(ring.data(), 0, 3, 3);
    const float third = 1.0f / 3.0f;
    EXPECT_FLOAT_EQ(ring[0], (4 + 1 + 2) * third);
    EXPECT_FLOAT_EQ(ring[1], (1 + 2 + 3) * third);
    // The wrap is not symmetric: before index 0 comes v[3], but after index 3 comes v[1], so this
    // window holds 3, 4 and 2.
    EXPECT_FLOAT_EQ(ring[3], (3 + 4 + 2) * third);
}

// The sequence with h edge copies before and h + 1 after (or the ring's neighbours).
std::vector<float> extension(const std::vector<float>& v, int32_t w, bool ring) {
    // For {1, 2, 3, 4} and w = 3, h is 1: the plain extension is 1 | 1 2 3 4 | 4 4 and the ring is
    // 4 | 1 2 3 4 | 2 3. The ring reads up to v[h + 1], so v needs at least h + 2 elements.
    const int32_t n = static_cast<int32_t>(v.size()), h = w / 2;
    std::vector<float> ext;
    for (int32_t k = 0; k < h; ++k) ext.push_back(ring ? v[n - h + k] : v[0]);
    ext.insert(ext.end(), v.begin(), v.end());
    for (int32_t k = 0; k <= h; ++k) ext.push_back(ring ? v[1 + k] : v[n - 1]);
    return ext;
}

// A moving average written out: window k .. k + w - 1 of the extension.
std::vector<double> movingAverage(const std::vector<float>& v, int32_t w, bool ring) {
    const int32_t n = static_cast<int32_t>(v.size());
    const std::vector<float> ext = extension(v, w, ring);
    std::vector<double> out(n);
    for (int32_t k = 0; k < n; ++k) {
        double s = 0;
        // The h elements in front shift ext, so a window starting at ext[k] starts at v[k - h]; an
        // odd w centres it on v[k].
        for (int32_t j = 0; j < w; ++j) s += ext[k + j];
        out[k] = s / w;
    }
    return out;
}

// The same average as one running sum in extended precision, added to and
// taken from in turn, times the single-precision reciprocal.
std::vector<float> runningAverage(const std::vector<float>& v, int32_t w, bool ring) {
    const std::vector<float> ext = extension(v, w, ring);
    // Rounded to single precision before use, so the product can differ in its last bit from sum /
    // w.
    const float reciprocal = 1.0f / static_cast<float>(w);
    long double sum = 0.0L;
    for (int32_t k = 0; k < w; ++k) sum += ext[k];
    std::vector<float> out(v.size());
    out[0] = static_cast<float>(sum * reciprocal);
    for (std::size_t k = 1; k < v.size(); ++k) {
        // Adding the entering element before removing the leaving one fixes the order of rounding,
        // on which the bitwise comparison depends. An infinity that enters and later leaves turns
        // the sum into a not-a-number, which stays to the end of the array.
        sum += ext[k + w - 1];
        sum -= ext[k - 1];
        out[k] = static_cast<float>(sum * reciprocal);
    }
    return out;
}

TEST(ArrayUtilities, SmoothingEqualsAMovingAverageOnRandomData) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> gray(0.0f, 255.0f);
    for (bool ring : {false, true})
        for (int32_t w = 1; w <= 9; ++w) {
            std::vector<float> v(40);
            for (float& x : v) x = gray(random);
            // Smooth a slice in the middle of a larger array: nothing outside it moves.
            std::vector<float> padded(v.size() + 6, -1.0f);
            // The slice fills indices 3 to 42, so 2 and 43 are the neighbours checked below.
            std::copy(v.begin(), v.end(), padded.begin() + 3);
            (ring ? MakeSmooth_Ring : MakeSmooth)(padded.data(), 3, 3 + 39, w);
            const auto expected = w < 2 ? std::vector<double>(v.begin(), v.end()) : movingAverage(v, w, ring);
            for (int32_t k = 0; k < 40; ++k) EXPECT_NEAR(padded[3 + k], expected[k], 2e-4) << w << " " << k << " " << ring;
            EXPECT_EQ(padded[2], -1.0f);
            EXPECT_EQ(padded[43], -1.0f);
        }
}

TEST(ArrayUtilities, SmoothingRoundsAsOneExtendedRunningSum) {
    // Bit for bit, for values of every size: where sums round, where they
    // cannot, and zeros, infinities and not-a-numbers.
    constexpr float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<float> values;  // drawn from at random; negated at random when signed
        bool signed_;
    };
    // The third row pairs 2^-15 with the float just below it, and 1024 with 1023.999, to fall on
    // both sides of each bound. The last two rows carry their signs in the list and are not
    // negated at random.
    const Case cases[] = {
        {"grays", {0.0f, 17.25f, 60.3f, 128.7f, 254.99f}, false},
        {"deltas", {0.001f, 0.37f, 3.9f, 41.2f}, true},
        {"at the edges of the exact range", {0x1p-15f, 0x1.fffffep-16f, 1023.999f, 1024.0f, 0.0f}, true},
        {"tiny and large mixed", {1e-20f, 3e-9f, 100.0f, 77.7f}, true},
        {"large", {600.5f, 4999.9f, 1e7f, 3e30f}, true},
        {"denormals", {1e-40f, 1e-44f, 0.0f, 1.0f}, true},
        {"zeros", {0.0f, -0.0f}, false},
        {"infinities and not-a-numbers", {inf, -inf, nan, 1.0f, 200.0f}, false},
    };
    std::mt19937 random(11);
    for (const Case& c : cases)
        for (bool ring : {false, true})
            for (int32_t w : {2, 3, 4, 5, 7, 32, 33}) {
                std::vector<float> v(40);
                for (float& x : v) {
                    x = c.values[random() % c.values.size()];
                    if (c.signed_ && random() % 2) x = -x;
                }
                std::vector<float> got = v;
                (ring ? MakeSmooth_Ring : MakeSmooth)(got.data(), 0, 39, w);
                const std::vector<float> expected = runningAverage(v, w, ring);
                for (int32_t k = 0; k < 40; ++k) {
                    uint32_t a = 0, b = 0;
                    // Comparing bits tells -0 from +0, which == would treat as equal.
                    std::memcpy(&a, &got[k], sizeof a);
                    std::memcpy(&b, &expected[k], sizeof b);
                    // Not-a-numbers compare by kind, not by payload.
                    if (std::isnan(got[k]) && std::isnan(expected[k])) continue;
                    EXPECT_EQ(a, b) << c.name << " width " << w << (ring ? " ring" : "") << " bin " << k << ": "
                                    << got[k] << " against " << expected[k];
                }
            }
}

TEST(ArrayUtilities, DifferencesExamples) {
    std::vector<float> v{0, 1, 4, 9};
    // Width 2 looks one element each way with the ends repeated: 1 - 0, 4 - 0, 9 - 1, 9 - 4.
    MakeDerivs(v.data(), 0, 3, 2);
    EXPECT_EQ(v, (std::vector<float>{1, 4, 8, 5}));
    v = {0, 1, 4, 9};
    // Width 1 takes the next element minus this one; past the end the last value repeats, which
    // gives the final 0.
    MakeDerivs(v.data(), 0, 3, 1);
    EXPECT_EQ(v, (std::vector<float>{1, 3, 5, 0}));
    v = {0, 1, 4, 9};
    MakeDerivs(v.data(), 0, 3, 0);
    EXPECT_EQ(v, (std::vector<float>{0, 1, 4, 9}));
}

// A wide step over a long profile needs more than 1024 working elements; a
// width that fits no buffer leaves the array as it was, with one warning.
TEST(ArrayUtilities, WideStepsFitOrLeaveTheArrayUnchanged) {
    std::vector<float> v(1000);
    for (int32_t i = 0; i < 1000; ++i) v[i] = static_cast<float>(i % 97) * 1.5f;
    std::vector<float> d = v;
    MakeDerivs(d.data(), 0, 999, 50);
    auto P = [&](int32_t i) { return v[std::clamp(i, 0, 999)]; };
    for (int32_t k = 0; k < 1000; ++k) EXPECT_EQ(d[k], P(k + 25) - P(k - 25)) << k;

    std::vector<float> full(1024, 2.0f);
    full[500] = 100.0f;
    // The window at 500 covers indices 0 to 1000 exactly: 1000 twos and the single 100, about
    // 2.098.
    MakeSmooth(full.data(), 0, 1023, 1001);
    EXPECT_NEAR(full[500], (1000 * 2.0 + 100.0) / 1001, 1e-3);

    CxLog::clear();
    // One copy goes through all three calls, so a write by any of them would show in the
    // comparison.
    std::vector<float> kept = full;
    MakeDerivs(kept.data(), 0, 1023, 1100);
    MakeSmooth(kept.data(), 0, 1023, 1100);
    MakeSmooth_Ring(kept.data(), 0, 1023, 1100);
    EXPECT_EQ(kept, full);
    EXPECT_EQ(CxLog::count("does not fit the working buffer"), 3u);
}

// Each difference is divided by the mils it spans: fewer pixels at the ends.
TEST(ArrayUtilities, DifferencesPerMil) {
    algtest::JointContextBuilder b;
    JointContext& c = b.milsPerPixel(0.5f).build();
    const float in[] = {0, 1, 4, 9, 16};
    float out[5] = {};
    // The ends span one pixel (0.5 mil) and the middle entries two (1 mil): (1 - 0) / 0.5 = 2, but
    // (4 - 0) / 1 = 4.
    MakeDerivsInMils(in, 0, 4, 2, &c, out);
    EXPECT_EQ((std::vector<float>(out, out + 5)), (std::vector<float>{2, 4, 8, 12, 14}));
    // Step 1 gives forward differences over 0.5 mil. The last entry has no next element and comes
    // out as 14, like the one before it, where MakeDerivs gives 0.
    MakeDerivsInMils(in, 0, 4, 1, &c, out);
    EXPECT_EQ((std::vector<float>(out, out + 5)), (std::vector<float>{2, 6, 10, 14, 14}));
    MakeDerivsInMils(in, 0, 4, 9, &c, out);  // the step is cut to 4: h = 2
    // work: 0 0 | 0 1 4 9 16 | 16 16 16; differences work[k + 4] - work[k]
    EXPECT_EQ((std::vector<float>(out, out + 5)),
              (std::vector<float>{4 / 1.0f, 9 / 1.5f, 16 / 2.0f, 15 / 1.5f, 12 / 1.0f}));
    float one[1] = {};
    MakeDerivsInMils(in + 2, 0, 0, 3, &c, one);
    EXPECT_EQ(one[0], 0.0f);
}

TEST(ArrayUtilities, ExtremeSearches) {
    const float v[] = {1, 5, 5, 2, 1};
    // On a tie the lowest index wins. Results count from the start of the array, not from the
    // first bin searched.
    EXPECT_EQ(FindMaxDataBin(v, 0, 4), 1);
    EXPECT_EQ(FindMinDataBin(v, 0, 4), 0);
    EXPECT_EQ(FindMinDataBin(v, 1, 4), 4);
    int32_t lo = -1, hi = -1;
    FindMinMaxDataBin(v, 0, 4, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1);
    const float w[] = {9, 1, 3, 1, 9};
    // Index 2 is the only interior peak; the larger 9s at the ends are not taken.
    EXPECT_EQ(FindFirstLocalExtrema(w, 0, 4, 0), 2);
    EXPECT_EQ(FindFirstLocalExtrema(w, 0, 4, 1), 2);
    const float m[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(FindFirstLocalExtrema(m, 0, 4, 0), -1);
    const float signs[] = {0, -4, 3, 5, 0};  // magnitudes: -4 is a peak
    // The magnitudes 0, 4, 3, 5, 0 peak at 1 and 3; a last argument of 0 gives the former, 1 the
    // latter.
    EXPECT_EQ(FindFirstLocalExtrema(signs, 0, 4, 0), 1);
    EXPECT_EQ(FindFirstLocalExtrema(signs, 0, 4, 1), 3);
}

TEST(ArrayUtilities, SubPixelSearch) {
    const float v[] = {0, 4, 8};
    // Direction 0 walks up from start and 1 walks down; sense 0 stops at a value at or above the
    // level, 1 at or below it. Status 15 means the level was not met.
    struct Case {
        int32_t start, low, high, direction, sense;
        float level, position;
        int32_t status;
    };
    // In the first row 8 at bin 2 is the first value to reach 5, so the position is 1 + (5 - 4) /
    // (8 - 4) = 1.25. In the third, walking down, 0 at bin 0 is the first value at or below 3, and
    // 3 lies three quarters of the way from 0 to 4.
    const Case cases[] = {
        {0, 0, 2, 0, 0, 5.0f, 1.25f, 0},   // interpolated between 4 and 8
        {0, 0, 2, 0, 0, 9.0f, 2.0f, 15},   // never reached: high
        {2, 0, 2, 1, 1, 3.0f, 0.75f, 0},   // backward, at or below
        {2, 0, 2, 1, 1, -1.0f, 0.0f, 15},  // never reached backward: low
        {-5, 0, 2, 0, 0, 0.0f, 0.0f, 0},   // start clamped, found at once
        {1, 0, 2, 7, 0, 5.0f, 0.0f, 0},    // no direction: low
        {0, 0, 2, 0, 4, 5.0f, 2.0f, 15},   // no sense ever matches
    };
    for (const Case& c : cases) {
        // No case expects -99, so a search that leaves the position unwritten fails, even with
        // status 15.
        float position = -99.0f;
        EXPECT_EQ(SubPixelProfileSearch(v, c.start, c.low, c.high, c.direction, c.sense, c.level, &position), c.status);
        EXPECT_FLOAT_EQ(position, c.position) << c.level;
    }
    const float flat[] = {1, 1, 5};
    float position = 0;
    EXPECT_EQ(SubPixelProfileSearch(flat, 0, 0, 2, 0, 0, 5.0f, &position), 0);
    EXPECT_EQ(position, 2.0f);  // found at 2 from 1 with a different neighbour
}

TEST(ArrayUtilities, Parabola) {
    float a = 9, b = 9, c = 9;
    // The arguments are x, y pairs: (0, 1), (1, 2) and (2, 5) lie on x * x + 1. Here 1 means
    // success; 0 is expected when two x values coincide or one is not a number.
    EXPECT_EQ(CalculateQuadratic(0, 1, 1, 2, 2, 5, &a, &b, &c), 1);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(CalculateQuadratic(0, 1, 0, 2, 2, 5, &a, &b, &c), 0);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(CalculateQuadratic(0, 1, NAN, 2, 2, 5, &a, &b, &c), 0);
}

TEST(VectorRoutines, Arithmetic) {
    const float a[] = {1, 2, 3, 4}, b[] = {3, 4, 5, 6};
    float c[4] = {};
    // b is read backwards from its last element: 1 + 6, 2 + 5, 3 + 4, 4 + 3.
    vadd(a, 1, b + 3, -1, c, 1, 4);  // negative stride
    EXPECT_EQ((std::vector<float>(c, c + 4)), (std::vector<float>{7, 7, 7, 7}));
    float d[4] = {};
    // The product minus the third operand: 1 * 3 - 1 = 2, up to 4 * 6 - 4 = 20.
    vmsb(a, 1, b, 1, a, 1, d, 1, 4);
    EXPECT_EQ((std::vector<float>(d, d + 4)), (std::vector<float>{2, 6, 12, 20}));
    vdist(b, 1, b + 1, 0, c, 1, 1);  // 3, 4
    EXPECT_EQ(c[0], 5.0f);
    const float two = 2.0f;
    vsdiv(a, 2, &two, c, 1, 2);
    EXPECT_EQ(c[0], 0.5f);
    EXPECT_EQ(c[1], 1.5f);
    float s = 99;
    // A sum of no elements still writes its result over the 99.
    sve(a, 1, &s, 0);
    EXPECT_EQ(s, 0.0f);
    // 16777216 is 2^24, where adding 1 in single precision rounds back to the same value; a wider
    // accumulator would give 16777218.
    const float big[] = {16777216.0f, 1.0f, 1.0f};
    sve(big, 1, &s, 3);
    EXPECT_EQ(s, 16777216.0f);  // rounded after each addition
    vfill(&two, c, 2, 2);
    EXPECT_EQ(c[2], 2.0f);
    const int32_t words[] = {5, -6};
    int32_t copy[2] = {};
    vmov(words, 1, copy, 1, 2);
    EXPECT_EQ(copy[1], -6);
    const uint16_t u[] = {65535};
    vfltu16(u, 1, c, 1, 1);
    EXPECT_EQ(c[0], 65535.0f);
}

TEST(VectorRoutines, FixTo16Bits) {
    const float v[] = {2.5f, -2.5f, 70000.4f, 1e30f, NAN, -3.7f};
    int16_t out[6] = {};
    // Mode 0 adds 0.5 and then cuts toward zero, so -3.7 becomes -3.2 and then -3. 70000 does not
    // fit 16 bits and keeps its low half, 70000 - 65536 = 4464.
    vfix16(v, 1, out, 1, 6, 0);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[1], -2);
    EXPECT_EQ(out[2], 4464);
    EXPECT_EQ(out[4], 0);
    EXPECT_EQ(out[5], -3);
    // Mode 1 cuts toward zero without adding anything first.
    vfix16(v, 1, out, 1, 6, 1);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], -2);
    EXPECT_EQ(out[5], -3);
}

TEST(VectorRoutines, UnportedRoutinesOnlyWarn) {
    CxLog::clear();
    vsub();
    cfft2d(1, 2, 3);
    uprft2();
    EXPECT_EQ(CxLog::count("is not yet implemented"), 3u);
    EXPECT_TRUE(CxLog::contains("vector routine cfft2d"));
}

}  // namespace
