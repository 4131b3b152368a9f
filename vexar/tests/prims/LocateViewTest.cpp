#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

t_LocateViewData request(TestFrame& f, int32_t kind, int32_t padCount) {
    t_LocateViewData r{};
    r.jumpKind = kind;
    r.direction = -1;
    r.fovSize = f.width();  // a pitch in pixels
    r.padCount = padCount;
    r.frame = f.frame();
    return r;
}

void pad(t_LocateViewData& r, int32_t i, int32_t orientation, int32_t cx, int32_t cy, float pitch = 20.0f) {
    r.pads[i].orientation = orientation;
    r.pads[i].pitch = pitch;
    r.pads[i].pad = rect(cx, cy, 10, 10);
    r.pads[i].minimum = rect(cx, cy, 6, 6);
}

void brightPad(TestFrame& f, int32_t cx, int32_t cy, float v = 200.0f) {
    for (int32_t y = cy - 5; y < cy + 5; ++y)
        for (int32_t x = cx - 5; x < cx + 5; ++x) f.at(x, y) = v;
}

TEST(LocateView, MeasureOnlyAtTheCadPosition) {
    TestFrame f(100, 100, 50.0f);
    brightPad(f, 55, 50, 150.0f);
    t_LocateViewData r = request(f, 5, 1);
    pad(r, 0, 0, 50, 50);
    t_LocateViewResult out{};
    ASSERT_EQ(locateView(&r, &out), 0);
    EXPECT_EQ(out.dx, 0);
    EXPECT_EQ(out.dy, 0);
    // The pad region half on the pad: (50 x 50 + 50 x 150) / 100 = 100; the
    // ring between +4 and +12 holds 50 and part of the pad.
    EXPECT_EQ(out.padGray, 100);
    EXPECT_GT(out.ringGray, 50);
    EXPECT_LT(out.ringGray, 100);
}

TEST(LocateView, OneDisplacedPadIsFoundByHillClimbing) {
    TestFrame f(100, 100, 50.0f);
    brightPad(f, 53, 48);
    t_LocateViewData r = request(f, 0, 1);
    pad(r, 0, 0, 50, 50);
    t_LocateViewResult out{};
    ASSERT_EQ(locateView(&r, &out), 0);
    EXPECT_EQ(out.dx, 3);
    EXPECT_EQ(out.dy, -2);
    EXPECT_EQ(out.padGray, 200);
    EXPECT_EQ(out.ringGray, 50);
    // Dark pads (bit 9 of the message word) on a bright board are found the same way.
    TestFrame d(100, 100, 200.0f);
    brightPad(d, 46, 53, 40.0f);
    t_LocateViewData dark = request(d, 0, 1);
    pad(dark, 0, 0, 50, 50);
    const uint16_t flags = 1u << 9;
    std::memcpy(dark.message + 60, &flags, 2);
    ASSERT_EQ(locateView(&dark, &out), 0);
    EXPECT_EQ(out.dx, -4);
    EXPECT_EQ(out.dy, 3);
    EXPECT_EQ(out.padGray, 255 - 40);
}

// The coarse search reaches 2 steps for two facing pads, 4 for any other pair:
// pads 18 pixels off (steps of 10 / 3) are found only with the wider range.
TEST(LocateView, CoarseRangeByPadOrientations) {
    TestFrame f(200, 200, 50.0f);
    brightPad(f, 78, 100);
    brightPad(f, 138, 100);
    for (int32_t second : {180, 90}) {
        t_LocateViewData r = request(f, 1, 2);
        pad(r, 0, 0, 60, 100);
        pad(r, 1, second, 120, 100);
        r.corner = 0;
        t_LocateViewResult out{};
        ASSERT_EQ(locateView(&r, &out), 0);
        if (second == 90) {
            EXPECT_EQ(out.dx, 18);
            EXPECT_EQ(out.dy, 0);
        } else {
            EXPECT_NE(out.dx, 18);
        }
    }
}

// A 3 x 3 grid whose first two rows (six pads) the request places one pitch
// left: hill climbing locks onto the neighbouring pads, the corner jump search
// moves them back.
TEST(LocateView, CornerJumpFindsAGridOnePitchOff) {
    TestFrame f(200, 200, 50.0f);
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) brightPad(f, 80 + 20 * i, 80 + 20 * j);
    for (int32_t kind : {0, 3}) {
        t_LocateViewData r = request(f, kind, 6);
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 2; ++j) pad(r, 3 * j + i, 0, 60 + 20 * i, 80 + 20 * j);
        r.corner = 0;
        t_LocateViewResult out{};
        ASSERT_EQ(locateView(&r, &out), 0);
        EXPECT_EQ(out.dx, kind == 3 ? 20 : 0) << kind;
        EXPECT_EQ(out.dy, 0) << kind;
    }
}

TEST(LocateView, SkiTracksWithoutDirectionSkipTheJump) {
    TestFrame f(200, 200, 50.0f);
    brightPad(f, 100, 100);
    brightPad(f, 120, 100);
    t_LocateViewData sk = request(f, 2, 1), plain = request(f, 1, 1);
    pad(sk, 0, 0, 98, 101);
    pad(plain, 0, 0, 98, 101);
    t_LocateViewResult a{}, b{};
    ASSERT_EQ(locateView(&sk, &a), 0);
    EXPECT_EQ(a.dx, 2);
    EXPECT_EQ(a.dy, -1);
    sk.direction = 0;  // with a direction the copies one pitch on decide
    ASSERT_EQ(locateView(&sk, &b), 0);
    EXPECT_EQ(b.dy, -1);
}

TEST(LocateView, RefusedRequests) {
    TestFrame f(100, 100, 50.0f);
    t_LocateViewResult out{};
    t_LocateViewData r = request(f, 0, 1);
    pad(r, 0, 0, 50, 50);
    r.padCount = 7;
    EXPECT_EQ(locateView(&r, &out), 9);
    r.padCount = 0;
    EXPECT_EQ(locateView(&r, &out), 9);
    r.padCount = 1;
    r.fovSize = 0.0;
    EXPECT_EQ(locateView(&r, &out), 9);
    r.fovSize = NAN;
    EXPECT_EQ(locateView(&r, &out), 9);
    r.fovSize = 100.0;
    r.pads[0].pad = rect(50, 50, 0, 0);  // a pad without pixels
    r.pads[0].minimum = rect(50, 50, 0, 0);
    EXPECT_EQ(locateView(&r, &out), 3);
    r.jumpKind = 5;
    r.pads[0].pad = rect(500, 50, 10, 10);  // outside: the final measure fails with 1
    EXPECT_EQ(locateView(&r, &out), 1);
    EXPECT_EQ(out.padGray, 0);
}

}  // namespace
