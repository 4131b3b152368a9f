#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "PrimReference.h"
#include "support/JointContextBuilder.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

// A legacy table whose factor is 1 at every gray and whose thickness in mils
// equals the gray ratio: the thickness of a delta gray d is d.
std::vector<float> identityTable() {
    std::vector<float> t(769, 0.0f);
    for (int32_t g = 1; g <= 257; ++g) t[g] = 1.0f;
    for (int32_t r = 0; r < 256; ++r) t[257 + r] = static_cast<float>(r);
    return t;
}

TEST(ThicknessImages, DeltaGrayAndThickness) {
    algtest::JointContextBuilder b;
    JointContext& c = b.legacyTable(identityTable()).build();
    TestFrame background(30, 30, 100.0f), joint(30, 30, 110.0f), out(30, 30, -1.0f);
    joint.at(10, 10) = 90.0f;   // darker than its background
    joint.at(11, 10) = 125.0f;  // 25 mils
    t_PrimCenterData r = centre(0, rect(10, 10, 8, 8));
    ASSERT_EQ(DeltaGray_C(&c, &r, background.frame(), joint.frame(), out.frame()), 0);
    EXPECT_EQ(out.at(10, 10), 0.0f);
    EXPECT_EQ(out.at(12, 10), 10.0f);
    EXPECT_EQ(out.at(0, 0), -1.0f);  // outside the region
    ASSERT_EQ(SolderThickness_C(&c, &r, background.frame(), joint.frame(), out.frame(), 1.0f, 0.0f, 20.0f), 0);
    EXPECT_EQ(out.at(10, 10), 0.0f);
    EXPECT_EQ(out.at(11, 10), 20.0f);  // 25 mils kept within 0 .. 20
    EXPECT_FLOAT_EQ(out.at(12, 10), 10.0f);
    ASSERT_EQ(SolderThickness_C(&c, &r, background.frame(), joint.frame(), out.frame(), 2.0f, 5.0f, 100.0f), 0);
    EXPECT_EQ(out.at(10, 10), 5.0f);  // the scaled thickness of 0, raised to lower
    ASSERT_EQ(ConstBkgndSolderThickness_C(&c, &r, 105.0f, joint.frame(), out.frame(), 1.0f, 0.0f, 50.0f), 0);
    EXPECT_FLOAT_EQ(out.at(12, 10), 5.0f);
    // The output over one of its inputs: each pixel read before it is written.
    TestFrame over = background;
    ASSERT_EQ(DeltaGray_C(&c, &r, over.frame(), joint.frame(), over.frame()), 0);
    EXPECT_EQ(over.at(12, 10), 10.0f);
    EXPECT_EQ(over.at(0, 0), 100.0f);
}

// Delta gray keeps only a positive difference: not a number, a negative
// difference and a negative zero all give +0.
TEST(ThicknessImages, DeltaGrayOfOddPixels) {
    algtest::JointContextBuilder b;
    JointContext& c = b.legacyTable(identityTable()).build();
    struct Case {
        float joint, background, expected;
    };
    const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 100.0f, 0.0f},
                          {100.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {90.0f, 100.0f, 0.0f},
                          {-0.0f, 0.0f, 0.0f},
                          {100.5f, 100.0f, 0.5f},
                          {std::numeric_limits<float>::infinity(), 100.0f, std::numeric_limits<float>::infinity()}};
    const int32_t n = static_cast<int32_t>(std::size(cases));
    TestFrame background(n + 2, 3, 0.0f), joint(n + 2, 3, 0.0f), out(n + 2, 3, -1.0f);
    for (int32_t i = 0; i < n; ++i) {
        joint.at(i, 1) = cases[i].joint;
        background.at(i, 1) = cases[i].background;
    }
    t_PrimBorderData r = border(0, t_BorderRegion{0, 0, 1, static_cast<int16_t>(n), 2});
    ASSERT_EQ(DeltaGray_B(&c, &r, background.frame(), joint.frame(), out.frame()), 0);
    for (int32_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out.at(i, 1), cases[i].expected);
        EXPECT_FALSE(std::signbit(out.at(i, 1)));
    }
}

TEST(ThicknessImages, FramesOfDifferentSizesAreRefusedFirst) {
    algtest::JointContextBuilder b;
    JointContext& c = b.legacyTable(identityTable()).build();
    TestFrame a(512, 512, 1.0f), shorter(512, 480, 2.0f), out(512, 512, -1.0f);
    t_PrimBorderData r = border(0, t_BorderRegion{0, 600, 10, 700, 20});  // outside as well
    EXPECT_EQ(DeltaGray_B(&c, &r, a.frame(), shorter.frame(), out.frame()), 14);
    EXPECT_EQ(r.region1.x1, 600);  // not prepared
    EXPECT_EQ(SolderThickness_B(&c, &r, shorter.frame(), a.frame(), out.frame(), 1, 0, 1), 14);
    EXPECT_EQ(ConstBkgndSolderThickness_B(&c, &r, 1.0f, shorter.frame(), out.frame(), 1, 0, 1), 14);
    for (float v : out.pixels()) ASSERT_EQ(v, -1.0f);
    EXPECT_EQ(DeltaGray_B(&c, &r, a.frame(), a.frame(), out.frame()), 1);
    t_PrimBorderData two = border(0, t_BorderRegion{0, 10, 10, 20, 20}, t_BorderRegion{0, 12, 12, 14, 14});
    EXPECT_EQ(DeltaGray_B(&c, &two, a.frame(), a.frame(), out.frame()), 0);
    EXPECT_EQ(out.at(13, 13), -1.0f);  // the ring only
    EXPECT_EQ(out.at(10, 10), 0.0f);
}

}  // namespace
