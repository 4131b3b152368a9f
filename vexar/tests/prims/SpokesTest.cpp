/*
 * Checks the spoke functions, which sample four lines through the centre of a square region:
 * across, rising diagonal, down and falling diagonal. Spoke_C averages a band of pixels across
 * each line into one profile per line, and GetSpokeEdges_C runs on a request and reports the edges
 * it finds as image points with strengths. Profiles are compared with a drawn disc, with sampling
 * by hand and with a turned image. The helpers that map a bin back to a pixel and fit a circle
 * through three points are tested with fixed numbers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "PrimReference.h"
#include "support/JointContextBuilder.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

TEST(Spokes, DiscEdgesOnTheHorizontalSpoke) {
    TestFrame f(64, 64, 20.0f);
    // The disc's diameter of 21 and the region's side of 41 are both odd, so both have a true
    // centre pixel and their ends can be stated exactly.
    f.disc(30, 31, 21, 200.0f);
    auto s = std::make_unique<t_SpokeData>();
    t_PrimCenterData r = centre(0, rect(30, 31, 41, 41));
    ASSERT_EQ(Spoke_C(f.frame(), &r, 3, s.get()), 0);
    const t_ProfileData& h = s->profiles[0];
    EXPECT_EQ(h.first, 0);
    EXPECT_EQ(h.last, 40);
    EXPECT_EQ(h.count, 41u);
    // Bin k is column 30 - 20 + k: the disc covers columns 20 .. 40.
    EXPECT_EQ(h.bins[9], 20.0f);
    EXPECT_EQ(h.bins[10], 200.0f);
    EXPECT_EQ(h.bins[30], 200.0f);
    EXPECT_EQ(h.bins[31], 20.0f);

    algtest::JointContextBuilder b;
    JointContext& c = b.build();
    t_SpokeRequest request{r, 3, 3, 2};
    t_SpokeEdges e{};
    GetSpokeEdges_C(&c, f.frame(), &request, &e);
    EXPECT_EQ(e.valid, 1);
    EXPECT_NEAR(e.x[0], 30 - 20 + 10, 1);  // rising edge near bin 10
    EXPECT_NEAR(e.x[1], 30 - 20 + 30, 1);  // falling edge near bin 30
    EXPECT_EQ(e.y[0], 31);
    EXPECT_EQ(e.y[1], 31);
    EXPECT_GT(e.strength[0], 50.0f);
    EXPECT_GT(e.strength[1], 50.0f);
    for (int32_t k = 0; k < 8; k += 2) EXPECT_GT(e.strength[k], 0.0f) << k;

    // One column short of square is enough to be refused, as the four profiles share one length.
    t_PrimCenterData notSquare = centre(0, rect(30, 31, 40, 41));
    EXPECT_EQ(Spoke_C(f.frame(), &notSquare, 3, s.get()), 10);
    t_PrimCenterData slanted = centre(45, rect(30, 31, 41, 41));
    EXPECT_EQ(Spoke_C(f.frame(), &slanted, 3, s.get()), 11);
    t_PrimCenterData edge = centre(0, rect(21, 31, 41, 41));
    EXPECT_EQ(Spoke_C(f.frame(), &edge, 3, s.get()), 1);  // the band's half leaves the frame
    EXPECT_EQ(Spoke_C(f.frame(), &r, 0, s.get()), 9);
    // The request form has no status to check here, so the refusal shows in valid, which was 1
    // from the call before and must be reset.
    t_SpokeRequest bad{notSquare, 3, 3, 2};
    GetSpokeEdges_C(&c, f.frame(), &bad, &e);
    EXPECT_EQ(e.valid, 0);
}

// The lines of a spoke sampled by hand: H along the centre rows, the rising
// diagonal from lower left, V down the centre columns, the falling diagonal.
TEST(Spokes, LinesAgainstHandSampling) {
    TestFrame f(40, 40);
    f.noise(31, 0.0f, 255.0f);
    const int32_t cx = 19, cy = 20, h = 15, a = 3;
    t_PrimCenterData r = centre(0, rect(cx, cy, h, h));
    auto s = std::make_unique<t_SpokeData>();
    ASSERT_EQ(Spoke_C(f.frame(), &r, a, s.get()), 0);
    for (int32_t k = 0; k < h; ++k) {
        // Summed in float and in the same order as Spoke_C, because the comparison below is exact;
        // another order could differ in the last bit.
        float sh = 0, su = 0, sv = 0, sd = 0;
        for (int32_t t = 0; t < a; ++t) {
            sh = sh + f.at(cx - h / 2 + k, cy - a / 2 + t);
            // Starts at the bottom row of the box and moves up: for k = 0 it is 20 + 15 - 7 - 1 =
            // 27, for k = 14 it is 13.
            const int32_t ux = cx - h / 2 + k, uy = cy + h - h / 2 - 1 - k;
            su = su + f.at(ux - a / 2 + t, uy - a / 2 + t);
            sv = sv + f.at(cx - a / 2 + t, cy - h / 2 + k);
            const int32_t dx = cx - h / 2 + k, dy = cy - h / 2 + k;
            // The band runs at right angles to the line: with a = 3 the offsets are (1, -1), (0,
            // 0) and (-1, 1).
            sd = sd + f.at(dx + a / 2 - t, dy - a / 2 + t);
        }
        EXPECT_EQ(s->profiles[0].bins[k], sh / a) << k;
        EXPECT_EQ(s->profiles[1].bins[k], su / a) << k;
        EXPECT_EQ(s->profiles[2].bins[k], sv / a) << k;
        EXPECT_EQ(s->profiles[3].bins[k], sd / a) << k;
    }
}

// Every profile runs the same way through the region's own frame: at 180
// the profiles equal those of 0 on the image turned about the region centre.
TEST(Spokes, HalfTurnEqualsTheTurnedImage) {
    // With 41 pixels a side, pixel 20 maps to 40 - 20 = 20 in a half turn, so the same centre
    // serves both regions.
    TestFrame f(41, 41);
    f.noise(13, 0.0f, 255.0f);
    TestFrame turned = f.turned(180);
    auto s0 = std::make_unique<t_SpokeData>(), s180 = std::make_unique<t_SpokeData>();
    t_PrimCenterData r0 = centre(0, rect(20, 20, 17, 17)), r180 = centre(180, rect(20, 20, 17, 17));
    ASSERT_EQ(Spoke_C(f.frame(), &r0, 5, s0.get()), 0);
    ASSERT_EQ(Spoke_C(turned.frame(), &r180, 5, s180.get()), 0);
    for (int32_t p = 0; p < 4; ++p)
        for (int32_t k = 0; k < 17; ++k)
            EXPECT_NEAR(s0->profiles[p].bins[k], s180->profiles[p].bins[k], 1e-3) << p << " " << k;  // summed across in the other order
}

TEST(Spokes, CoordinatesOfProfileBins) {
    const t_CenterRegion r = rect(30, 40, 11, 11);
    struct Case {
        int32_t line, bin, x, y;
    } cases[] = {{0, 3, 28, 40}, {1, 3, 28, 43}, {2, 3, 30, 38}, {3, 3, 28, 38}};
    for (const Case& c : cases) {
        int32_t x = -1, y = -1;
        GetCoordsOfProfileBin_C(c.line, c.bin, &r, &x, &y);
        EXPECT_EQ(x, c.x) << c.line;
        EXPECT_EQ(y, c.y) << c.line;
    }
    int32_t x = -1, y = -7;
    // An unknown line still sets x from the bin but leaves y as the caller had it.
    GetCoordsOfProfileBin_C(9, 3, &r, &x, &y);
    EXPECT_EQ(x, 28);
    EXPECT_EQ(y, -7);
}

TEST(Spokes, CircleCentres) {
    float cx, cy, d;
    ASSERT_EQ(CalculateCenterFloat(0, 0, 10, 0, 5, 5, &cx, &cy, &d), 1);
    EXPECT_FLOAT_EQ(cx, 5.0f);
    EXPECT_FLOAT_EQ(cy, 0.0f);
    EXPECT_FLOAT_EQ(d, 10.0f);
    // The points lie 5 from (3, 4) on three sides, and no two of them share a column.
    ASSERT_EQ(CalculateCenterFloat(3, 9, -2, 4, 8, 4, &cx, &cy, &d), 1);  // the general case
    EXPECT_NEAR(cx, 3.0f, 1e-4);
    EXPECT_NEAR(cy, 4.0f, 1e-4);
    EXPECT_EQ(CalculateCenterFloat(0, 0, 1, 1, 2, 2, &cx, &cy, &d), 0);  // collinear
    int32_t ix = 9, iy = 9, id = 9;
    // The exact centre is (2.5, -2.5); halves are rounded away from zero, which gives 3 and -3.
    ASSERT_EQ(CalculateCenter(-2.5f, -2.5f, 7.5f, -2.5f, 2.5f, 2.5f, &ix, &iy, &id), 1);
    EXPECT_EQ(ix, 3);
    EXPECT_EQ(iy, -3);
    EXPECT_EQ(id, 10);
    // Three equal points define no circle, and the outputs keep the values of the call before.
    EXPECT_EQ(CalculateCenter(0, 0, 0, 0, 0, 0, &ix, &iy, &id), 0);
    EXPECT_EQ(ix, 3);  // unchanged on failure
    ASSERT_EQ(CalculateCenterNew(8, 4, 3, 9, -2, 4, &cx, &cy, &d), 1);
    EXPECT_FLOAT_EQ(cx, 3.0f);
    EXPECT_FLOAT_EQ(cy, 4.0f);
    EXPECT_FLOAT_EQ(d, 10.0f);
    // Two equal points are refused as well, but this version writes zeros where CalculateCenter
    // leaves its outputs alone.
    EXPECT_EQ(CalculateCenterNew(1, 1, 1, 1, 4, 5, &cx, &cy, &d), 0);
    EXPECT_EQ(d, 0.0f);
    // Three collinear points have no circle: zeros and 0, not infinities.
    EXPECT_EQ(CalculateCenterNew(0, 0, 1, 1, 2, 2, &cx, &cy, &d), 0);
    EXPECT_EQ(cx, 0.0f);
    EXPECT_EQ(d, 0.0f);
}

}  // namespace
