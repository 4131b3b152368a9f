/*
 * Traces bright blobs on dark images with Contour_C and passes the point lists on to
 * ContourResults, ExContourResults and SmoothContour. The helper trace() pairs a search region
 * with a start pixel and returns the status together with the record, whose points the tests read
 * only after asserting status 0. A traced outline closes by repeating its first point, so the
 * expected counts are one more than the number of boundary steps; a lone pixel gives a count of 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "PrimReference.h"
#include "support/JointContextBuilder.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

// The record is held by pointer, so a Traced can be moved but not copied, and its points stay in
// place when trace() returns it.
struct Traced {
    int32_t status;
    std::unique_ptr<t_ContourData> c = std::make_unique<t_ContourData>();
};

Traced trace(TestFrame& f, int32_t angle, t_CenterRegion search, int32_t sx, int32_t sy, float threshold = 100.0f) {
    // The centre of the one-pixel second region is the start point. The default threshold of 100
    // lies between the background of 0 and the 200 the tests draw.
    t_PrimCenterData r = centre(angle, search, rect(sx, sy, 1, 1));
    Traced t;
    t.status = Contour_C(f.frame(), &r, threshold, t.c.get());
    return t;
}

TEST(Contours, SinglePixelAndSquare) {
    TestFrame f(20, 20);
    f.at(8, 9) = 200;
    Traced one = trace(f, 0, rect(10, 10, 14, 14), 8, 9);
    ASSERT_EQ(one.status, 0);
    EXPECT_EQ(one.c->count, 1);

    TestFrame g(20, 20);
    for (int32_t y = 8; y <= 10; ++y)
        for (int32_t x = 9; x <= 11; ++x) g.at(x, y) = 200;
    Traced sq = trace(g, 0, rect(10, 10, 14, 14), 10, 9);
    ASSERT_EQ(sq.status, 0);
    // Eight boundary pixels and the repeated start; the middle pixel is not on the boundary.
    ASSERT_EQ(sq.c->count, 9);
    EXPECT_EQ(sq.c->points[0].x, 9);  // the leftmost blob pixel of the start row
    EXPECT_EQ(sq.c->points[0].y, 9);
    EXPECT_EQ(sq.c->points[8].x, 9);  // closed
    EXPECT_EQ(sq.c->points[8].y, 9);
    algtest::JointContextBuilder b;
    JointContext& c = b.message(16).build();
    SetJointNum(&c, 0);
    float radius = -1, area = -1, deviation = -1, distance = -1;
    t_CenterRegion circle{};
    ContourResults(&c, sq.c.get(), &radius, &area, &deviation, &distance, &circle);
    // The area is taken through pixel centres, so 3 by 3 pixels enclose 2 by 2 = 4, not 9.
    EXPECT_EQ(area, 4.0f);
    EXPECT_FLOAT_EQ(radius, std::sqrt(4.0f / 3.14159265f));
    EXPECT_EQ(circle.shape, 1);
    EXPECT_EQ(circle.w, 2);  // round(2 r) = round(2.26)
    ContourResults(&c, one.c.get(), &radius, &area, &deviation, &distance, &circle);
    EXPECT_EQ(area, 0.0f);
    EXPECT_EQ(circle.w, 0);  // fewer than three points: the pad location, no size
    EXPECT_EQ(circle.cx, PadLoc_C(&c).cx);
}

TEST(Contours, StartsLeftOfTheBlobAndRingsFromTheirHole) {
    TestFrame f(40, 40);
    f.disc(20, 20, 9, 200);
    Traced left = trace(f, 0, rect(20, 20, 30, 30), 8, 20);  // dark, the disc to its right
    ASSERT_EQ(left.status, 0);
    // The disc's size is a diameter: 9 pixels centred on 20 begin at 20 - 4 = 16.
    EXPECT_EQ(left.c->points[0].x, 16);
    EXPECT_EQ(left.c->points[0].y, 20);

    TestFrame ring(40, 40);
    ring.ring(20, 20, 8, 20, 200);
    Traced hole = trace(ring, 0, rect(20, 20, 36, 36), 20, 20);
    ASSERT_EQ(hole.status, 0);
    // The hole is 8 wide, so a trace of its edge would stay far to the right of the outer edge at
    // 20 - 10 = 10.
    int32_t minX = 99;
    for (int32_t i = 0; i < hole.c->count; ++i) minX = std::min<int32_t>(minX, hole.c->points[i].x);
    EXPECT_EQ(minX, 10);  // the outer boundary, not the hole's
    EXPECT_EQ(hole.c->points[0].x, 10);
}

// The traced boundary of a digital disc encloses about its pixel count: the
// shoelace area differs from it by less than the contour's length.
TEST(Contours, ShoelaceAreaOfADisc) {
    TestFrame f(60, 60);
    f.disc(30, 29, 25, 200);
    int32_t pixels = 0;
    for (float v : f.pixels()) pixels += v > 0;
    Traced t = trace(f, 0, rect(30, 30, 50, 50), 30, 29);
    ASSERT_EQ(t.status, 0);
    algtest::JointContextBuilder b;
    JointContext& c = b.message(16).build();
    SetJointNum(&c, 0);
    float radius, area, deviation, distance;
    t_CenterRegion circle;
    ContourResults(&c, t.c.get(), &radius, &area, &deviation, &distance, &circle);
    // For a simple outline through B pixel centres, the enclosed area is the pixel count less B /
    // 2 + 1. That is within t.c->count, which is B + 1.
    EXPECT_LT(std::fabs(area - pixels), t.c->count);
    EXPECT_NEAR(radius, 12.5, 1.0);
    EXPECT_LT(deviation, 1.0f);
    EXPECT_NEAR(circle.cx, 30, 1);
    EXPECT_NEAR(circle.cy, 29, 1);
    int16_t centroid[2];
    int32_t farthest = 0;
    float far = 0;
    ExContourResults(&c, t.c.get(), &radius, &area, &deviation, &distance, &circle, centroid, &farthest, &far);
    EXPECT_NEAR(centroid[0], 30, 1);
    EXPECT_GT(far, 11.0f);
}

TEST(Contours, PointsTurnBackWithTheAngle) {
    TestFrame caller(40, 40);
    for (int32_t y = 12; y <= 14; ++y)
        for (int32_t x = 6; x <= 10; ++x) caller.at(x, y) = 200;
    for (int32_t angle : {0, 90, 180, 270}) {
        TestFrame image = caller.turned(angle);
        // The search region and start point are in the caller's coordinates at every angle,
        // although the image is turned.
        Traced t = trace(image, angle, rect(18, 18, 30, 30), 8, 13);
        ASSERT_EQ(t.status, 0) << angle;
        // A block of 5 by 3 has 12 boundary pixels, plus the repeated start.
        EXPECT_EQ(t.c->count, 13) << angle;
        for (int32_t i = 0; i < t.c->count; ++i) {
            // The block lies off centre, so points left in turned coordinates would land on dark
            // pixels of the caller's image.
            EXPECT_TRUE(caller.at(t.c->points[i].x, t.c->points[i].y) == 200.0f) << angle << " " << i;
        }
    }
}

TEST(Contours, Statuses) {
    TestFrame f(40, 40);
    f.disc(20, 20, 9, 200);
    auto c = std::make_unique<t_ContourData>();
    t_PrimCenterData one = centre(0, rect(20, 20, 30, 30));
    // Status 2: there is no second region to give a start point.
    EXPECT_EQ(Contour_C(f.frame(), &one, 100, c.get()), 2);
    t_PrimCenterData round = centre(0, circle(20, 20, 30, 30), rect(20, 20, 1, 1));
    EXPECT_EQ(Contour_C(f.frame(), &round, 100, c.get()), 4);
    t_PrimCenterData narrow = centre(0, rect(20, 20, 30, 1), rect(20, 20, 1, 1));
    EXPECT_EQ(Contour_C(f.frame(), &narrow, 100, c.get()), 3);
    // The search region reaches only about 5 pixels either side of x = 20, so a start at x = 35
    // lies outside it.
    t_PrimCenterData outside = centre(0, rect(20, 20, 10, 10), rect(35, 20, 1, 1));
    EXPECT_EQ(Contour_C(f.frame(), &outside, 100, c.get()), 6);
    TestFrame dark(40, 40);
    EXPECT_EQ(trace(dark, 0, rect(20, 20, 30, 30), 20, 20).status, 7);
    // A comb: its boundary runs up and down every tooth, longer than the record.
    TestFrame comb(200, 200);
    // There are 81 teeth, each reaching 160 pixels below the bar; following them down and back up
    // takes about 26,000 steps.
    for (int32_t x = 20; x <= 180; ++x) {
        comb.at(x, 20) = 200;
        if (x % 2 == 0)
            for (int32_t y = 20; y <= 180; ++y) comb.at(x, y) = 200;
    }
    EXPECT_EQ(trace(comb, 0, rect(100, 100, 190, 190), 20, 100).status, 8);
}

TEST(Contours, Smoothing) {
    auto c = std::make_unique<t_ContourData>();
    const t_PixelPoint pts[] = {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    c->count = 6;
    std::copy(std::begin(pts), std::end(pts), c->points);
    // The three refused calls must leave the record alone, because the call with width 1 works on
    // the same six points.
    EXPECT_EQ(SmoothContour(0, c.get()), 9);
    EXPECT_EQ(SmoothContour(0x10000, c.get()), 9);  // only the low 16 bits count
    EXPECT_EQ(SmoothContour(5, c.get()), 9);        // wider than count - 2
    ASSERT_EQ(SmoothContour(1, c.get()), 0);
    ASSERT_EQ(c->count, 5);  // the duplicate dropped, the start repeated
    EXPECT_EQ(c->points[1].x, 2);
    EXPECT_EQ(c->points[4].x, 0);
    EXPECT_EQ(c->points[4].y, 0);
    // The ring has four distinct points, so point 0 averages points 3, 0 and 1 and skips the
    // repeated start at 4. The added 1 makes the integer division round to nearest: x is (0 + 0 +
    // 2 + 1) / 3 = 1.
    ASSERT_EQ(SmoothContour(3, c.get()), 0);  // ((sum + 1) / 3) round the ring
    EXPECT_EQ(c->points[0].x, (0 + 0 + 2 + 1) / 3);
    EXPECT_EQ(c->points[0].y, (2 + 0 + 0 + 1) / 3);
    // Width 1 was accepted above, so this refusal comes from the count alone.
    c->count = 5000;
    EXPECT_EQ(SmoothContour(1, c.get()), 9);
}

}  // namespace
