/*
 * Checks the smoothing, gradient and edge filters, which read one frame and write another inside a
 * region. Steps and checkerboards give results that can be worked out by hand, and noise is
 * compared with a correlation built here from the kernel formula. Output frames often start at -1,
 * a value these filters do not produce, so untouched pixels can be told from pixels set to zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

// Any 2 x 2 window of the board holds two pixels of 0 and two of 100, so each mean is exactly 50.
TEST(Filters, SmoothingACheckerboard) {
    TestFrame f(20, 20);
    f.checkerboard(0.0f, 100.0f);
    TestFrame out(20, 20, -1.0f);
    t_PrimCenterData r = centre(0, circle(10, 10, 9, 9));
    ASSERT_EQ(Smooth2x2_C(f.frame(), out.frame(), &r), 0);
    const auto pixels = covered(r, 20, 20);
    for (auto [x, y] : pixels) EXPECT_EQ(out.at(x, y), 50.0f);
    EXPECT_EQ(out.at(0, 0), -1.0f);
    // In place gives the same: each pixel reads only itself, right and below.
    TestFrame ramp(20, 20);
    ramp.noise(3, 0, 255);
    TestFrame copy = ramp, apart(20, 20);
    ASSERT_EQ(Smooth2x2_C(ramp.frame(), apart.frame(), &r), 0);
    ASSERT_EQ(Smooth2x2_C(copy.frame(), copy.frame(), &r), 0);
    for (auto [x, y] : pixels) EXPECT_EQ(copy.at(x, y), apart.at(x, y));
}

TEST(Filters, GradientsOfAStep) {
    const int32_t s = 10;
    TestFrame f(24, 20);
    f.step(s, 0.0f, 100.0f);
    t_PrimBorderData r = border(0, t_BorderRegion{0, 3, 3, 20, 16});
    TestFrame g(24, 20), sobel(24, 20), fast(24, 20);
    ASSERT_EQ(RGrad_B(f.frame(), g.frame(), 2, &r), 0);
    ASSERT_EQ(Sobel_B(f.frame(), sobel.frame(), &r, 3), 0);
    ASSERT_EQ(Fast_Sobel_B(f.frame(), fast.frame(), &r, 3), 0);
    for (int32_t y = 3; y < 16; ++y)
        for (int32_t x = 3; x < 20; ++x) {
            // Size 2 reads one pixel to the right and below, so only column 9 has both sides of
            // the step in its window.
            EXPECT_EQ(g.at(x, y), x == s - 1 ? 200.0f : 0.0f) << x << " " << y;
            // Columns 9 and 10 both have the step within reach. The weights 1, 2 and 1 give 400,
            // which is cut to 255, and without a vertical gradient both variants agree.
            const float edge = x == s - 1 || x == s ? 255.0f : 0.0f;
            EXPECT_EQ(sobel.at(x, y), edge) << x;
            EXPECT_EQ(fast.at(x, y), edge) << x;
        }
}

// The Sobel kernels built from their formula, correlated by hand.
float correlate(const TestFrame& f, int32_t x, int32_t y, int32_t k, bool exact) {
    // The middle index of the kernel, 1 for size 3 and 3 for size 7.
    const int32_t c = (k - 1) / 2;
    double gx = 0, gy = 0;
    for (int32_t i = 0; i < k; ++i)
        for (int32_t j = 0; j < k; ++j) {
            auto G = [c](int32_t a, int32_t b) {
                // Weights depend on the distance to the middle. For size 5 the first column is 2,
                // 3, 4, 3, 2, the second 1, 2, 3, 2, 1, the middle one zero, and the other two
                // mirror these with the sign reversed.
                if (b == c) return 0;
                const int32_t m = b < c ? b : 2 * c - b;
                const int32_t w = (c - std::abs(a - c)) + (c - m);
                return b < c ? w : -w;
            };
            gx += G(i, j) * f.at(x - c + j, y - c + i);
            gy += G(j, i) * f.at(x - c + j, y - c + i);
        }
    // The exact form takes the root of the squares, the fast one the sum of the absolute values.
    // Both are cut at 255.
    const double g = exact ? std::sqrt(gx * gx + gy * gy) : std::fabs(gx) + std::fabs(gy);
    return static_cast<float>(std::min(g, 255.0));
}

TEST(Filters, SobelSizesAgainstACorrelation) {
    TestFrame f(40, 40);
    f.noise(19, 0.0f, 16.0f);
    // Whole grays keep the sums free of rounding. Their small range also keeps size 3 below the
    // cut at 255, since neither form can exceed 64 + 64.
    for (float& v : const_cast<std::vector<float>&>(f.pixels())) v = std::floor(v);
    for (int32_t k : {3, 5, 7})
        for (bool exact : {true, false}) {
            TestFrame out(40, 40);
            // The circle stays about 10 pixels from the frame's border, more than the 3 that size
            // 7 needs, so no zeroed band mixes into the comparison.
            t_PrimCenterData r = centre(0, circle(20, 20, 21, 21));
            ASSERT_EQ((exact ? Sobel_C : Fast_Sobel_C)(f.frame(), out.frame(), &r, k), 0);
            for (auto [x, y] : covered(r, 40, 40)) EXPECT_NEAR(out.at(x, y), correlate(f, x, y, k, exact), 1e-3) << k;
        }
}

TEST(Filters, BorderBandsAreZeroed) {
    TestFrame f(30, 30, 50.0f);
    f.noise(2, 0, 255);
    TestFrame out(30, 30, -1.0f);
    // Size 7 needs 3 pixels on each side, so columns 0 to 2 have no full window. The region begins
    // at 1: columns 1 and 2 become zero, column 0 is outside and keeps -1, and column 3 is the
    // first one filtered.
    t_PrimBorderData r = border(0, t_BorderRegion{0, 1, 10, 12, 20});
    ASSERT_EQ(Sobel_B(f.frame(), out.frame(), &r, 7), 0);
    for (int32_t y = 10; y < 20; ++y) {
        EXPECT_EQ(out.at(0, y), -1.0f);
        EXPECT_EQ(out.at(1, y), 0.0f);
        EXPECT_EQ(out.at(2, y), 0.0f);
        EXPECT_NEAR(out.at(3, y), correlate(f, 3, y, 7, true), 1e-2);
    }
    // RGrad of size 4 reads 1 pixel up-left and 2 down-right: the right band is 2 wide.
    TestFrame g(30, 30, -1.0f);
    t_PrimBorderData right = border(0, t_BorderRegion{0, 20, 5, 29, 9});
    ASSERT_EQ(RGrad_B(f.frame(), g.frame(), 4, &right), 0);
    EXPECT_EQ(g.at(28, 6), 0.0f);  // the band from W - 2
    EXPECT_NE(g.at(27, 6), -1.0f);
    EXPECT_EQ(g.at(29, 6), -1.0f);  // outside the region
}

// Each output is the gray minus the gray 3 pixels away, or zero if that is negative. Looking left,
// columns 15 to 17 see 100 - 0, while column 18 compares with column 15 and gets 0.
TEST(Filters, EdgeKeepsThePositiveSide) {
    TestFrame f(30, 30);
    f.step(15, 0.0f, 100.0f);
    TestFrame out(30, 30, -1.0f);
    t_PrimBorderData r = border(0, t_BorderRegion{0, 5, 5, 25, 25});
    ASSERT_EQ(Edge_B(f.frame(), out.frame(), 3, 0, &r, 0), 0);  // along x, looking left
    EXPECT_EQ(out.at(15, 10), 100.0f);
    EXPECT_EQ(out.at(17, 10), 100.0f);
    EXPECT_EQ(out.at(18, 10), 0.0f);
    EXPECT_EQ(out.at(14, 10), 0.0f);
    ASSERT_EQ(Edge_B(f.frame(), out.frame(), 3, 0, &r, 1), 0);  // looking right: darker than its neighbour
    EXPECT_EQ(out.at(12, 10), 0.0f);
    t_PrimBorderData turned = border(90, t_BorderRegion{0, 5, 5, 25, 25});
    ASSERT_EQ(Edge_B(f.frame(), out.frame(), 3, 0, &turned, 0), 0);  // at 90 along y: flat
    EXPECT_EQ(out.at(15, 10), 0.0f);
    ASSERT_EQ(Edge_B(f.frame(), out.frame(), 3, 1, &turned, 0), 0);  // across y at 90: along x again
    EXPECT_EQ(out.at(15, 10), 100.0f);
}

TEST(Filters, Refusals) {
    TestFrame f(20, 20), small(10, 20);
    t_PrimBorderData r = border(0, t_BorderRegion{0, 2, 2, 8, 8});
    TestFrame out(20, 20);
    EXPECT_EQ(Edge_B(f.frame(), out.frame(), 1, 0, &r, 0), 9);
    EXPECT_EQ(RGrad_B(f.frame(), out.frame(), 1, &r), 9);
    EXPECT_EQ(Sobel_B(f.frame(), out.frame(), &r, 4), 9);
    // A Sobel window reads pixels to the left and above, which would already be overwritten in
    // place. Smooth2x2 does not have this restriction.
    EXPECT_EQ(Sobel_B(f.frame(), f.frame(), &r, 3), 9);  // not in place
    EXPECT_EQ(Sobel_B(f.frame(), small.frame(), &r, 3), 14);
    t_PrimBorderData two = border(0, t_BorderRegion{0, 2, 2, 8, 8}, t_BorderRegion{0, 3, 3, 5, 5});
    EXPECT_EQ(Smooth2x2_B(f.frame(), out.frame(), &two), 2);
    t_PrimBorderData gone = border(0, t_BorderRegion{0, 30, 2, 38, 8});
    EXPECT_EQ(Sobel_B(f.frame(), out.frame(), &gone, 3), 1);
}

}  // namespace
