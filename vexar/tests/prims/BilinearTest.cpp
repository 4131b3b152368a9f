#include <gtest/gtest.h>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

TEST(Bilinear, EqualCornersFillTheRegionClamped) {
    TestFrame f(40, 40, -1.0f);
    t_PrimCenterData r = centre(0, circle(20, 20, 15, 15));
    ASSERT_EQ(BilinearInterpCorners_C(f.frame(), &r, 100, 100, 100, 100, 0, 255), 0);
    const auto pixels = covered(r, 40, 40);
    int32_t filled = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) filled += f.at(x, y) == 100.0f;
    EXPECT_EQ(filled, static_cast<int32_t>(pixels.size()));
    ASSERT_EQ(BilinearInterpCorners_C(f.frame(), &r, 100, 100, 100, 100, 0, 60), 0);
    EXPECT_EQ(f.at(20, 20), 60.0f);
    ASSERT_EQ(BilinearInterpCorners_C(f.frame(), &r, 100, 100, 100, 100, 120, 255), 0);
    EXPECT_EQ(f.at(20, 20), 120.0f);
}

TEST(Bilinear, CornerValuesSpanTheRectangle) {
    TestFrame f(40, 40);
    // u0 upper right, u1 lower right, u2 lower left, u3 upper left.
    t_PrimBorderData r = border(0, t_BorderRegion{0, 10, 10, 20, 20});
    ASSERT_EQ(BilinearInterpCorners_B(f.frame(), &r, 10, 20, 30, 40, -1000, 1000), 0);
    EXPECT_NEAR(f.at(10, 19), 30 * 0.9 + 40 * 0.1, 1e-4);
    // Row 10 (fy = 1) runs from u3 at x1 toward u0 at x2 (f = (x - x1) / w).
    for (int32_t x = 10; x < 20; ++x) EXPECT_NEAR(f.at(x, 10), 40 + (10 - 40) * (x - 10) / 10.0, 1e-4) << x;
    EXPECT_EQ(f.at(9, 10), 0.0f);
    EXPECT_EQ(f.at(20, 10), 0.0f);
    // At 90 degrees the four values move one corner on: (b, c, d, a).
    TestFrame g(40, 40);
    t_PrimBorderData turned90 = border(90, t_BorderRegion{0, 10, 10, 20, 20});
    ASSERT_EQ(BilinearInterpCorners_B(g.frame(), &turned90, 40, 10, 20, 30, -1000, 1000), 0);
    EXPECT_NEAR(g.at(10, 29), 30 * 0.9 + 40 * 0.1, 1e-4);  // the turned region is (10, 20, 20, 30)
}

TEST(Bilinear, MidpointValues) {
    TestFrame f(60, 60);
    t_PrimCenterData r = centre(0, rect(30, 30, 20, 20));
    ASSERT_EQ(BilinearInterpMidpoints_C(f.frame(), &r, 0, 0, 40, 0, -100, 100), 0);
    EXPECT_NEAR(f.at(30, 30), 10.0, 1e-5);  // the centre: the mean of the four
    // The lower side's midpoint (row y2) gets u2; its last row inside (1 - 1/h)^2 of it.
    EXPECT_NEAR(f.at(30, 39), 40.0 * (1 - 1 / 20.0) * (1 - 1 / 20.0), 1e-4);
    EXPECT_NEAR(f.at(30, 20), 0.0, 1e-4);  // the upper side's u0
    ASSERT_EQ(BilinearInterpMidpoints_C(f.frame(), &r, 0, 0, 40, 0, 0, 5), 0);
    EXPECT_EQ(f.at(30, 39), 5.0f);
}

TEST(Bilinear, OnePixelRunsAndRings) {
    TestFrame f(40, 40);
    t_PrimBorderData one = border(0, t_BorderRegion{0, 10, 10, 11, 14});
    ASSERT_EQ(BilinearInterpCorners_B(f.frame(), &one, 10, 10, 30, 30, -100, 100), 0);
    // f0 = 0: each run is its left value, from u3 at the top row toward u2.
    EXPECT_NEAR(f.at(10, 10), 30.0, 1e-5);
    EXPECT_NEAR(f.at(10, 13), 30.0, 1e-5);
    TestFrame g(40, 40, -5.0f);
    t_PrimCenterData ring = centre(0, rect(20, 20, 6, 6), rect(20, 20, 12, 12));
    ASSERT_EQ(BilinearInterpCorners_C(g.frame(), &ring, 7, 7, 7, 7, 0, 100), 0);
    EXPECT_EQ(g.at(20, 20), -5.0f);  // the hole keeps its pixels
    EXPECT_FLOAT_EQ(g.at(15, 15), 7.0f);
    t_PrimCenterData empty = centre(0, rect(20, 20, 0, 6));
    EXPECT_EQ(BilinearInterpCorners_C(g.frame(), &empty, 7, 7, 7, 7, 0, 100), 3);
}

}  // namespace
