/*
 * Checks copying, rotating and scaling regions between frames, and writing length-prefixed
 * strings. Destinations are filled with a marker value beforehand, so the tests see both what is
 * written and what must stay as it was. Requests that cannot be met have to leave the destination
 * alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

TEST(Frames, CopyAndItsRefusals) {
    TestFrame f(20, 20);
    f.noise(5, 0, 255);
    TestFrame out(20, 20, -1.0f);
    t_PrimCenterData r = centre(0, circle(10, 10, 9, 9));
    ASSERT_EQ(CopyFB_C(f.frame(), &r, out.frame()), 0);
    const auto pixels = covered(r, 20, 20);
    // Equal pixels are counted over the whole frame. The noise is never -1, so the total matches
    // the region's size only if all of the region was copied and nothing around it.
    int32_t copied = 0;
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x) copied += out.at(x, y) == f.at(x, y);
    EXPECT_EQ(copied, static_cast<int32_t>(pixels.size()));
    // A destination smaller than the region is left as it was.
    TestFrame small(8, 8, -2.0f);
    EXPECT_EQ(CopyFB_C(f.frame(), &r, small.frame()), 1);
    for (float v : small.pixels()) EXPECT_EQ(v, -2.0f);
    t_PrimCenterData two = centre(0, rect(5, 5, 2, 2), rect(5, 5, 4, 4));
    EXPECT_EQ(CopyFB_C(f.frame(), &two, out.frame()), 2);
}

TEST(Frames, RotationAboutTheFrameCentre) {
    TestFrame f(5, 5);
    f.ramp(0.0f, 1.0f, 10.0f);
    TestFrame same(5, 5, -1.0f);
    t_PrimBorderData whole = border(0, t_BorderRegion{0, 0, 0, 4, 4});
    RotateFrameBuffer_B(f.frame(), &whole, 0.0f, same.frame());
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(same.at(x, y), f.at(x, y));
    EXPECT_EQ(same.at(4, 4), -1.0f);  // the upper bounds are exclusive
    TestFrame turned(5, 5, -1.0f);
    // At 90 degrees the pixel (x, y) comes from (y, 4 - x) in this 5 x 5 frame: (3, 2) reads (2,
    // 1), and (0, 0) reads (0, 4).
    RotateFrameBuffer_B(f.frame(), &whole, 90.0f, turned.frame());
    EXPECT_EQ(turned.at(2, 2), f.at(2, 2));
    EXPECT_EQ(turned.at(3, 2), f.at(2, 1));
    EXPECT_EQ(turned.at(0, 0), f.at(0, 4));
    // A destination of another size is left untouched.
    TestFrame other(6, 5, -3.0f);
    RotateFrameBuffer_B(f.frame(), &whole, 90.0f, other.frame());
    for (float v : other.pixels()) EXPECT_EQ(v, -3.0f);
    // 45 degrees: the corners come from outside the image and stay.
    TestFrame big(21, 21, 8.0f), slanted(21, 21, -1.0f);
    t_PrimBorderData all = border(0, t_BorderRegion{0, 0, 0, 20, 20});
    RotateFrameBuffer_B(big.frame(), &all, 45.0f, slanted.frame());
    EXPECT_EQ(slanted.at(10, 10), 8.0f);
    EXPECT_EQ(slanted.at(0, 0), -1.0f);
}

TEST(Frames, ScalingARegion) {
    TestFrame src(10, 10), dst(10, 10);
    src.at(2, 3) = 0, src.at(3, 3) = 10, src.at(2, 4) = 20, src.at(3, 4) = 30;
    // The source covers x 2 to 3 and y 3 to 4, the destination 4 to 6 both ways. Steps are 2 / 3
    // of a source pixel counted from the first pixel, so (5, 5) interpolates 10 x 2/3 + 20 x 2/3 =
    // 20.
    t_PrimCenterData from = centre(0, rect(3, 4, 2, 2)), to = centre(0, rect(5, 5, 3, 3));
    ASSERT_EQ(scaleRegion_C(src.frame(), &from, dst.frame(), &to), 0);
    EXPECT_NEAR(dst.at(5, 5), 20.0f, 1e-4);  // two thirds of a pixel from (2, 3) each way
    EXPECT_EQ(dst.at(4, 4), 0.0f);
    t_PrimCenterData two = centre(0, rect(3, 4, 2, 2), rect(3, 4, 4, 4));
    EXPECT_EQ(scaleRegion_C(src.frame(), &two, dst.frame(), &to), 2);
    t_PrimCenterData gone = centre(0, rect(30, 4, 2, 2));
    EXPECT_EQ(scaleRegion_C(src.frame(), &gone, dst.frame(), &to), 1);
}

TEST(Frames, CountedStrings) {
    char field[40];
    // The filler shows which bytes a call writes. For n = 30 these are the length, the text and
    // zeros up to index 31.
    std::memset(field, 'x', sizeof field);
    EXPECT_EQ(MakeCountedString(field, "REVU_DA", 30), field);
    EXPECT_EQ(field[0], 7);
    EXPECT_EQ(std::string(field + 1, 7), "REVU_DA");
    for (int32_t i = 8; i <= 31; ++i) EXPECT_EQ(field[i], 0) << i;
    EXPECT_EQ(field[32], 'x');  // n + 2 bytes
    // 268 keeps 12 in its low 8 bits, so the text of 25 characters is cut to 12 and a zero follows
    // it.
    MakeCountedString(field, "A_NAME_LONGER_THAN_TWELVE", 12 + 256);  // only the low 8 bits
    EXPECT_EQ(field[0], 12);
    EXPECT_EQ(std::string(field + 1, 12), "A_NAME_LONGE");
    EXPECT_EQ(field[13], 0);
}

}  // namespace
