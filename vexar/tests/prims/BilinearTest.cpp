#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgInterfaceFrame.h"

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

// The corner interpolation of each run, written out plainly: every value
// clamped by its two comparisons in turn.
struct CornerReference {
    float u[4], low, high;
    t_BorderRegion b;
    float w, h;
    static float clamp(float v, float low, float high) { return v < low ? low : v > high ? high : v; }
    static int32_t run(const t_ScanSegment& s, const CornerReference* g) {
        const float fy = (g->b.y2 - s.y) / g->h;
        const float left = (1 - fy) * g->u[2] + fy * g->u[3];
        const float right = fy * g->u[0] + (1 - fy) * g->u[1];
        const float f0 = (s.x - g->b.x1) / g->w, fn = (s.x + s.length - 1 - g->b.x1) / g->w;
        const float g0 = (1 - f0) * left + f0 * right, gn = (1 - fn) * left + fn * right;
        const float step = s.length == 1 ? 0.0f : (gn - g0) / static_cast<float>(s.length - 1);
        for (int32_t i = 0; i < s.length; ++i)
            s.pixels[i] = clamp(s.length == 1 ? g0 : g0 + static_cast<float>(i) * step, g->low, g->high);
        return s.length;
    }
};

// Random regions, angles, corner values and limits (low above high, limits
// and corners that are not numbers among them) against the plain loop, bit for bit.
TEST(Bilinear, CornersOfRandomRegionsAgainstAPlainLoop) {
    constexpr int32_t W = 80, H = 80;
    std::mt19937 random(23);
    auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
    auto value = [&] {
        const int32_t k = pick(0, 19);
        if (k == 0) return std::numeric_limits<float>::quiet_NaN();
        if (k == 1) return -0.0f;
        return std::uniform_real_distribution<float>(-50.0f, 300.0f)(random);
    };
    for (int32_t trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        const int32_t w = pick(1, 60), h = pick(1, 60);
        const t_CenterRegion outer{static_cast<int16_t>(pick(0, 1)), static_cast<int16_t>(pick(w / 2 + 1, W - w / 2 - 2)),
                                   static_cast<int16_t>(pick(h / 2 + 1, H - h / 2 - 2)), static_cast<int16_t>(w),
                                   static_cast<int16_t>(h)};
        t_PrimCenterData r = centre(pick(0, 3) * 90, outer);
        if (trial % 3 == 2) {
            r.count = 2;
            r.region2 = outer;
            r.region1.w = static_cast<int16_t>(pick(1, w));
            r.region1.h = static_cast<int16_t>(pick(1, h));
        }
        const float a = value(), b = value(), c = value(), d = value();
        float low = value(), high = value();
        if (trial % 4 != 0 && low > high) std::swap(low, high);
        TestFrame got(W, H, -7.0f), expected(W, H, -7.0f);
        const int32_t status = BilinearInterpCorners_C(got.frame(), &r, a, b, c, d, low, high);
        t_PrimRegionSet set;
        PrepareRegions_C(expected.frame(), &r, &set);
        CornerReference g{{a, b, c, d}, low, high, set.region1.border, static_cast<float>(set.region1.center.w),
                          static_cast<float>(set.region1.center.h)};
        if (set.angle == 90) g.u[0] = b, g.u[1] = c, g.u[2] = d, g.u[3] = a;
        if (set.angle == 180) g.u[0] = c, g.u[1] = d, g.u[2] = a, g.u[3] = b;
        if (set.angle == 270) g.u[0] = d, g.u[1] = a, g.u[2] = b, g.u[3] = c;
        const int32_t n = ScanRows(expected.frame(), &set, CornerReference::run, &g);
        EXPECT_EQ(status, n == 0 ? 3 : 0);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                const float p = got.at(x, y), q = expected.at(x, y);
                ASSERT_EQ(std::memcmp(&p, &q, sizeof p), 0) << x << "," << y << ": " << p << " " << q;
            }
    }
}

}  // namespace
