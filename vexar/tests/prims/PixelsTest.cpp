#include <gtest/gtest.h>

#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using twtest::TestFrame;

TEST(Pixels, ReadAndWriteInTheCallersOrientation) {
    TestFrame f(30, 20);
    f.ramp(0.0f, 1.0f, 100.0f);
    float v = -1.0f;
    EXPECT_EQ(GetPixel(f.frame(), 30, 0, 0, &v), 1);
    EXPECT_EQ(v, -1.0f);  // not written
    EXPECT_EQ(GetPixel(f.frame(), 29, 19, 0, &v), 0);
    EXPECT_EQ(v, 29.0f + 1900.0f);
    EXPECT_EQ(GetPixel(f.frame(), -1, 3, 0, &v), 1);
    EXPECT_EQ(GetPixel(f.frame(), 70000, 3, 0, &v), 1);  // beyond 16-bit coordinates
    // At 90 degrees (x, y) is the image pixel (y, W - x - 1).
    TestFrame square(20, 20);
    square.ramp(0.0f, 1.0f, 100.0f);
    EXPECT_EQ(GetPixel(square.frame(), 4, 7, 90, &v), 0);
    EXPECT_EQ(v, 7.0f + 100.0f * (20 - 4 - 1));
    EXPECT_EQ(PutPixel(square.frame(), 4, 7, 90, -3.0f), 0);
    EXPECT_EQ(square.at(7, 15), -3.0f);
    EXPECT_EQ(GetPixel(f.frame(), 4, 7, 90, &v), 1);  // (7, 25) lies below a 30 x 20 frame
    EXPECT_EQ(PutPixel(f.frame(), 30, 0, 0, 1.0f), 1);

    EXPECT_EQ(GetPixel3x3(f.frame(), 0, 5, 0, &v), 1);
    EXPECT_EQ(GetPixel3x3(f.frame(), 28, 18, 0, &v), 0);
    EXPECT_FLOAT_EQ(v, 28.0f + 1800.0f);  // the mean of a plane is its centre
    EXPECT_EQ(GetPixel3x3(f.frame(), 29, 18, 0, &v), 1);
    EXPECT_EQ(GetPixel(nullptr, 1, 1, 0, &v), 1);
}

}  // namespace
