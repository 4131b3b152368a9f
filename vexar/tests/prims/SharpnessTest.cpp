#include <gtest/gtest.h>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

TEST(Sharpness, RefusalsAndMethodZero) {
    TestFrame f(40, 40);
    f.step(20, 10.0f, 200.0f);
    float s = -1.0f;
    t_PrimCenterData round = centre(0, circle(20, 20, 20, 20));
    EXPECT_EQ(GetSharp_C(f.frame(), &round, 0.0f, 1, 2, &s), 4);
    t_PrimCenterData box = centre(0, rect(20, 20, 20, 20));
    EXPECT_EQ(GetSharp_C(f.frame(), &box, 0.0f, 7, 2, &s), 9);
    EXPECT_EQ(GetSharp_C(f.frame(), &box, 0.0f, 0, 2, &s), 9);
    EXPECT_EQ(s, -1.0f);
    t_PrimCenterData two = centre(0, rect(20, 20, 20, 20), rect(20, 20, 4, 4));
    EXPECT_EQ(GetSharp_C(f.frame(), &two, 0.0f, 1, 2, &s), 2);
    // A profile refused (bins beyond 1023) gives 10 for methods 0 to 4.
    TestFrame wide(1100, 20, 10.0f), tall(20, 1100, 10.0f);
    for (int32_t method = 0; method <= 4; ++method) {
        const bool rows = method == 2 || method == 4;
        t_PrimBorderData beyond = border(0, rows ? t_BorderRegion{0, 2, 1000, 18, 1090} : t_BorderRegion{0, 1000, 2, 1090, 18});
        EXPECT_EQ(GetSharp_B((rows ? tall : wide).frame(), &beyond, 0.0f, method, 2, &s), 10) << method;
    }
}

// Methods 1 and 2 rate the largest derivative after a 3-bin smoothing, which a
// lone step keeps through one 2 x 2 blur; a 1-pixel bar (a step up and down)
// shows it. Methods 3 and 4 see the blur of the step itself.
TEST(Sharpness, ProfileMethodsRateASharpEdgeAboveABlurredOne) {
    for (int32_t method = 1; method <= 4; ++method) {
        const bool rows = method == 2 || method == 4;
        TestFrame sharp(40, 40, 10.0f);
        if (method <= 2) {
            for (int32_t i = 0; i < 40; ++i) (rows ? sharp.at(i, 20) : sharp.at(20, i)) = 200.0f;
        } else {
            sharp.step(20, 10.0f, 200.0f, rows);
        }
        TestFrame blurred = sharp;
        t_PrimBorderData whole = border(0, t_BorderRegion{0, 0, 0, 39, 39});
        ASSERT_EQ(Smooth2x2_B(blurred.frame(), blurred.frame(), &whole), 0);
        t_PrimCenterData box = centre(0, rect(20, 20, 24, 24));
        float a = 0, b = 0;
        ASSERT_EQ(GetSharp_C(sharp.frame(), &box, 1.0f, method, 1, &a), 0) << method;
        ASSERT_EQ(GetSharp_C(blurred.frame(), &box, 1.0f, method, 1, &b), 0) << method;
        EXPECT_GT(a, b) << method;
        EXPECT_GT(b, 0.0f) << method;
    }
}

}  // namespace
