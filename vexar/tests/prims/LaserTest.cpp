/*
 * Checks the search for a dark band between two brighter sides, whose edges are the places where
 * the column profile crosses a fraction of its contrast. The drawn profiles have known edges, and
 * the other cases probe the limits on contrast, width, shape, angle and position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

TEST(Laser, SymmetricDipAtHalfItsContrast) {
    // The gray rises by 4 per column on both sides of x = 40. The region spans columns 10 to 70,
    // equally far each way, so the two crossings must lie symmetrically in both modes.
    TestFrame f(80, 20);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 80; ++x) f.at(x, y) = 20.0f + 4.0f * std::abs(x - 40);
    for (int32_t mode : {0, 1}) {
        t_PrimBorderData r = border(0, t_BorderRegion{0, 10, 4, 71, 16});
        t_LaserLocData l{};
        ASSERT_EQ(LaserLoc_B(f.frame(), &r, 0.5f, mode, 5, &l), 0) << mode;
        EXPECT_NEAR(l.centreX, 40.0f, 1e-3);
        EXPECT_NEAR(40.0f - l.left, l.right - 40.0f, 1e-3);
        EXPECT_EQ(l.centreY, 10.0f);
        EXPECT_EQ(l.top, 4.0f);
        EXPECT_EQ(l.bottom, 16.0f);
        // The raw profile runs from 20 to 140. Smoothing takes a little off that contrast of 120.
        EXPECT_GT(l.maximum - l.minimum, 100.0f);
    }
}

TEST(Laser, TooLittleContrastAndTheBandWidth) {
    TestFrame flat(80, 20, 10.0f);
    // The step is only 4.9 gray levels high, which is refused.
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 40; x < 80; ++x) flat.at(x, y) = 14.9f;
    t_PrimBorderData r = border(0, t_BorderRegion{0, 2, 2, 78, 18});
    t_LaserLocData l{};
    EXPECT_EQ(LaserLoc_B(flat.frame(), &r, 0.5f, 0, 3, &l), 9);

    // A dark band of w columns: at fraction 0 the crossings are where the
    // smoothed profile first reaches the bottom, w - 3 apart.
    for (int32_t w : {303, 304}) {
        TestFrame f(340, 10, 90.0f);
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 20; x < 20 + w; ++x) f.at(x, y) = 0.0f;
        t_PrimBorderData band = border(0, t_BorderRegion{0, 2, 2, 338, 8});
        // 303 columns give crossings 300 apart, which is still accepted, and 304 give 301, which
        // is refused. The region keeps bright columns on both sides in either case.
        EXPECT_EQ(LaserLoc_B(f.frame(), &band, 0.0f, 0, 3, &l), w == 303 ? 0 : 9) << w;
        if (w == 303) {
            EXPECT_EQ(l.right - l.left, 300.0f);
        }
    }
}

TEST(Laser, Refusals) {
    TestFrame f(40, 40, 10.0f);
    t_PrimBorderData turned = border(90, t_BorderRegion{0, 2, 2, 30, 30});
    t_LaserLocData l{};
    EXPECT_EQ(LaserLoc_B(f.frame(), &turned, 0.5f, 0, 3, &l), 11);
    t_PrimCenterData round = centre(0, circle(20, 20, 10, 10));
    EXPECT_EQ(LaserLoc_C(f.frame(), &round, 0.5f, 0, 3, &l), 4);
    t_PrimCenterData two = centre(0, rect(20, 20, 10, 10), rect(20, 20, 20, 20));
    EXPECT_EQ(LaserLoc_C(f.frame(), &two, 0.5f, 0, 3, &l), 2);
    t_PrimCenterData box = centre(0, rect(20, 20, 10, 10));
    // Modes are 0 and 1, so 2 is refused.
    EXPECT_EQ(LaserLoc_C(f.frame(), &box, 0.5f, 2, 3, &l), 9);
    TestFrame wide(1100, 10, 10.0f);
    // The region lies wholly inside the 1100 pixel frame, so the refusal comes from its position
    // along the profile and not from leaving the image.
    t_PrimBorderData beyond = border(0, t_BorderRegion{0, 1000, 2, 1090, 8});
    EXPECT_EQ(LaserLoc_B(wide.frame(), &beyond, 0.5f, 0, 3, &l), 10);  // the profile is refused
}

}  // namespace
