/*
 * Checks the arithmetic that moves regions and pixels between a joint's orientation and the image,
 * and the clipping and overlap rules built on it. Turns are tested by going there and back, which
 * needs no expected coordinates, while clipping and overlap use tables of worked cases. Clipping
 * turns a region into the image, cuts it there and turns it back, so its results depend on the
 * turns being exact. The last test covers the half-width tables for circles.
 */
#include <gtest/gtest.h>

#include <limits>

#include <cstring>
#include <vector>

#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

// The geometry functions are given a frame with only its size set; the other fields stay zero.
t_FBRec frameOf(int32_t width, int32_t height) {
    t_FBRec f{};
    f.width = width;
    f.height = height;
    return f;
}

// Compares every byte, so the shape has to survive as well as the coordinates.
bool same(const t_BorderRegion& a, const t_BorderRegion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool same(const t_CenterRegion& a, const t_CenterRegion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

::testing::AssertionResult regionIs(const t_BorderRegion& r, int x1, int y1, int x2, int y2) {
    // Leaves the shape out, so a test that cares about it has to check it separately. A failure
    // prints the four values found.
    if (r.x1 == x1 && r.y1 == y1 && r.x2 == x2 && r.y2 == y2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.x1 << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << ")";
}

// Holds both signs of 90 and 270, because in a frame that is not square a negative turn is not the
// same as its positive counterpart.
const int32_t cardinalAngles[] = {90, -90, 270, -270, 180};

TEST(RegionTurns, EveryCardinalTurnIsUndoneByItsNegative) {
    for (const t_FBRec& frame : {frameOf(640, 480), frameOf(512, 512)}) {
        const int16_t W = static_cast<int16_t>(frame.width);
        // Includes values outside the frame, and the loops also produce empty and reversed
        // regions. That makes 8 * 8 * 8 * 8 regions with 5 angles each, 20480 round trips per
        // frame.
        const int16_t values[] = {-7, 0, 1, 37, 255, static_cast<int16_t>(W - 1), W, 700};
        for (int16_t x1 : values)
            for (int16_t y1 : values)
                for (int16_t x2 : values)
                    for (int16_t y2 : values)
                        for (int32_t angle : cardinalAngles) {
                            const t_BorderRegion r{1, x1, y1, x2, y2};
                            t_BorderRegion turned, back;
                            RotateRegion_B(&frame, &r, angle, &turned);
                            RotateRegion_B(&frame, &turned, -angle, &back);
                            // ASSERT ends the test at the first mismatch instead of repeating it
                            // for thousands of combinations.
                            ASSERT_TRUE(same(back, r)) << frame.width << " " << angle;
                            t_CenterRegion c, tc, bc;
                            ConvertRegion_BtoC(&r, &c);
                            RotateRegion_C(&frame, &c, angle, &tc);
                            RotateRegion_C(&frame, &tc, -angle, &bc);
                            // Compared with c and not with r, so rounding in the change to the
                            // centre form does not matter here.
                            ASSERT_TRUE(same(bc, c)) << frame.width << " " << angle;
                        }
    }
}

TEST(RegionTurns, PixelsLandOnPixelsAndTurnBack) {
    const t_FBRec frame = frameOf(640, 480);
    const t_PixelPoint p{5, 7};
    t_PixelPoint q;
    RotatePixelPoint(&frame, &p, 90, &q);
    EXPECT_EQ(q.x, 7);
    EXPECT_EQ(q.y, 640 - 5 - 1);
    RotatePixelPoint(&frame, &p, 180, &q);
    EXPECT_EQ(q.x, 640 - 5 - 1);
    EXPECT_EQ(q.y, 480 - 7 - 1);

    // Twelve pixels that include the four corners of the frame, where an error of one would leave
    // the image.
    std::vector<t_PixelPoint> points;
    for (int16_t x : {0, 1, 300, 639})
        for (int16_t y : {0, 2, 479}) points.push_back({x, y});
    for (int32_t angle : cardinalAngles) {
        std::vector<t_PixelPoint> turned(points.size()), back(points.size());
        EXPECT_EQ(RotatePixelPointGroup(&frame, points.data(), static_cast<int32_t>(points.size()), angle,
                                        turned.data()),
                  0);
        // The frame passed for the way back is still the unturned one. Pixel (5, 7) turned by 90
        // is (7, 634), and -90 must subtract from the width, 640 - 634 - 1 = 5; subtracting from
        // the height, as a turn by 270 does, would give -155.
        RotatePixelPointGroup(&frame, turned.data(), static_cast<int32_t>(turned.size()), -angle, back.data());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(back[i].x, points[i].x) << angle;
            EXPECT_EQ(back[i].y, points[i].y) << angle;
            int16_t x, y;
            RotatePixelCoords(&frame, points[i].x, points[i].y, angle, &x, &y);
            EXPECT_EQ(x, turned[i].x);
            EXPECT_EQ(y, turned[i].y);
        }
        // Input and output may be the same group.
        std::vector<t_PixelPoint> inPlace = points;
        // Holds only if both coordinates of a point are read before either is written.
        RotatePixelPointGroup(&frame, inPlace.data(), static_cast<int32_t>(inPlace.size()), angle, inPlace.data());
        EXPECT_EQ(std::memcmp(inPlace.data(), turned.data(), turned.size() * sizeof(t_PixelPoint)), 0);
    }

    // Empties the log first, so the message found below comes from the turn by 45.
    CxLog::clear();
    RotatePixelPoint(&frame, &p, 45, &q);
    EXPECT_TRUE(CxLog::contains("Non-cardinal rotations must use RotateRegion_C, not RotateRegion_B\n"));
    // The point is copied unturned. q still held (634, 472) from the turn by 180, so these values
    // show that it was written.
    EXPECT_EQ(q.x, 5);
    EXPECT_EQ(q.y, 7);
}

// State 2 means no common area, and a shared edge alone still counts as none. 1 means A covers B,
// and 4 that A passes through two opposite sides. 3 is a partial overlap at a corner or one side.
// 0 is for A inside or equal to B, and also for the last case, which starts above B and ends on
// its bottom edge.
TEST(RegionOverlap, AllFiveStatesAndTouchingEdges) {
    const t_BorderRegion b{0, 10, 10, 20, 20};
    struct {
        t_BorderRegion a;
        int32_t state;
    } cases[] = {
        {{0, 0, 0, 5, 5}, 2},      {{0, 20, 10, 30, 20}, 2},  // touching on B's right edge
        {{0, 0, 10, 10, 20}, 2},   {{0, 10, 0, 20, 10}, 2},   // touching on the left and top edges
        {{0, 10, 20, 20, 30}, 2},  {{0, 5, 5, 15, 15}, 3},    {{0, 12, 12, 25, 25}, 3},
        {{0, 12, 5, 18, 15}, 3},   {{0, 5, 12, 25, 18}, 4},   {{0, 12, 5, 18, 25}, 4},
        {{0, 5, 5, 25, 25}, 1},    {{0, 10, 5, 25, 20}, 1},   {{0, 12, 12, 18, 18}, 0},
        {{0, 10, 10, 20, 20}, 0},  {{0, 12, 5, 18, 20}, 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(GetOverlapState(&k.a, &b), k.state)
            << k.a.x1 << " " << k.a.y1 << " " << k.a.x2 << " " << k.a.y2;
}

TEST(RegionClipping, TruncateInBoundsForm) {
    const t_FBRec frame = frameOf(640, 480);
    // Status 0 means the region fits, 1 that it was cut, and 2 that it lies wholly outside; only 1
    // changes it. With margin 5, the left edge 2 widens to -3 and is stored as 5, while the other
    // sides keep their widened values. In the case turned by 180, y2 = 500 becomes 480 - 500 =
    // -20, is cut to 0 and comes back as 480.
    struct {
        t_BorderRegion in;
        int32_t angle, margin, status;
        t_BorderRegion out;
    } cases[] = {
        {{0, 10, 10, 20, 20}, 0, 0, 0, {0, 10, 10, 20, 20}},
        {{0, -20, 10, -5, 30}, 0, 0, 2, {0, -20, 10, -5, 30}},        // wholly left: unchanged
        {{0, 600, 10, 700, 30}, 0, 0, 1, {0, 600, 10, 639, 30}},      // cut to W - 1
        {{0, 600, 10, 640, 30}, 0, 0, 1, {0, 600, 10, 639, 30}},      // x2 = W is outside
        {{0, -5, -5, 10, 10}, 0, 0, 1, {0, 0, 0, 10, 10}},
        {{0, 10, 10, 20, 20}, 0, 5, 0, {0, 10, 10, 20, 20}},          // widened still inside
        {{0, 2, 10, 20, 20}, 0, 5, 1, {0, 5, 5, 25, 25}},             // stored widened
        {{0, 10, 470, 20, 500}, 180, 0, 1, {0, 10, 470, 20, 480}},    // clipped in the image, turned back
        {{0, 700, 10, 800, 20}, 90, 0, 2, {0, 700, 10, 800, 20}},
    };
    for (const auto& k : cases) {
        // Works on a copy, because the region is clipped in place.
        t_BorderRegion r = k.in;
        EXPECT_EQ(TruncateRoiIntoFrame_B(&frame, k.angle, &r, k.margin), k.status) << k.in.x1 << " " << k.angle;
        EXPECT_TRUE(regionIs(r, k.out.x1, k.out.y1, k.out.x2, k.out.y2)) << k.in.x1 << " " << k.angle;
    }

    // 90 in a square frame: the part past the image's last row comes back in
    // the joint's orientation as x1 = 1.
    const t_FBRec square = frameOf(512, 512);
    // Turned by 90, x1 = -10 becomes row 512 + 10 = 522, is cut to 511 and returns as 512 - 511 =
    // 1.
    t_BorderRegion r{1, -10, 100, 20, 120};
    EXPECT_EQ(TruncateRoiIntoFrame_B(&square, 90, &r, 0), 1);
    EXPECT_TRUE(regionIs(r, 1, 100, 20, 120));
    EXPECT_EQ(r.shape, 1);
}

TEST(RegionClipping, TruncateAndShrinkInCentreForm) {
    const t_FBRec frame = frameOf(640, 480), square = frameOf(512, 512);
    using Clip = int32_t (*)(const t_FBRec*, int32_t, t_CenterRegion*, int32_t);
    // One table serves both functions, since they share a signature. Truncating moves the centre:
    // columns 625 .. 645 cut at 639 leave width 14 around 632. Shrinking keeps the centre and
    // takes twice the largest overhang from both width and height, so 4 over turns 20 x 10 into 12
    // x 2.
    struct {
        Clip clip;
        const t_FBRec* frame;
        int32_t angle;
        t_CenterRegion in;
        int32_t margin, status;
        t_CenterRegion out;
    } cases[] = {
        {TruncateRoiIntoFrame, &frame, 0, {0, 635, 100, 20, 10}, 0, 1, {0, 632, 100, 14, 10}},
        {TruncateRoiIntoFrame, &frame, 0, {1, 100, 100, 20, 10}, 0, 0, {1, 100, 100, 20, 10}},
        {TruncateRoiIntoFrame, &frame, 0, {1, -100, 100, 20, 10}, 0, 2, {1, -100, 100, 20, 10}},
        // 100 x 100 centred 10 pixels from the left edge: 40 over, so 80 smaller.
        {ShrinkRoiIntoFrame, &frame, 0, {1, 10, 240, 100, 100}, 0, 1, {1, 10, 240, 20, 20}},
        {ShrinkRoiIntoFrame, &frame, 0, {0, 320, 240, 100, 100}, 0, 0, {0, 320, 240, 100, 100}},
        {ShrinkRoiIntoFrame, &frame, 0, {0, -100, 240, 20, 20}, 0, 2, {0, -100, 240, 20, 20}},
        // Widened by the margin 2 the bottom is 8 over (y2 487 against 480 - 1):
        // every side moves in by 8.
        {ShrinkRoiIntoFrame, &frame, 0, {0, 320, 460, 40, 50}, 2, 1, {0, 320, 460, 24, 34}},
        // Turned by 90 the region's own x runs along the image's rows: 4 over.
        {ShrinkRoiIntoFrame, &square, 90, {0, 506, 100, 20, 10}, 0, 1, {0, 506, 100, 12, 2}},
    };
    for (const auto& k : cases) {
        t_CenterRegion r = k.in;
        EXPECT_EQ(k.clip(k.frame, k.angle, &r, k.margin), k.status) << k.in.cx << " " << k.in.cy;
        EXPECT_TRUE(same(r, k.out)) << k.in.cx << " " << k.in.cy << ": " << r.cx << " " << r.cy << " " << r.w << " "
                                    << r.h;
    }
}

TEST(RegionClipping, TheMostNegativeAngleIsAnAngleLikeAnyOther) {
    // INT_MIN is -8 modulo 360: clipped and turned back without overflowing.
    const t_FBRec frame = frameOf(64, 48);
    // This value has no positive counterpart in 32 bits, so the way back cannot simply negate the
    // angle. It is no multiple of 90 either.
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    t_BorderRegion b{0, -5, -5, 30, 30};
    EXPECT_NE(TruncateRoiIntoFrame_B(&frame, lowest, &b, 2), 0);
    t_CenterRegion c{0, 10, 10, 40, 40};
    EXPECT_NE(TruncateRoiIntoFrame(&frame, lowest, &c, 2), 0);
    t_CenterRegion turned{};
    // The results of this turn and of the shrink below are not compared; the calls only have to
    // get through.
    RotateRegion_C(&frame, &c, lowest, &turned);
    t_CenterRegion s{0, 10, 10, 40, 40};
    ShrinkRoiIntoFrame(&frame, lowest, &s, 2);
}

TEST(CircleTables, HalfWidthsByRadius) {
    // Radii from 0 to 512 have a table; outside that range the answer is null, which callers must
    // check before reading.
    EXPECT_EQ(CircleTable(-1), nullptr);
    EXPECT_EQ(CircleTable(513), nullptr);
    const uint16_t* zero = CircleTable(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero[0], 0);
    const uint16_t* five = CircleTable(5);
    ASSERT_NE(five, nullptr);
    // Entry k is the half width of row k. Row 5 has 2 and not 0, because row 2 reaches column 5
    // and the octants mirror each other.
    EXPECT_EQ(std::vector<uint16_t>(five, five + 6), (std::vector<uint16_t>{5, 5, 5, 4, 3, 2}));
    // Asking again returns the same pointer, so the table is kept and shared between callers.
    EXPECT_EQ(CircleTable(5), five);
    for (int32_t r : {1, 2, 100, 511, 512}) {
        const uint16_t* t = CircleTable(r);
        ASSERT_NE(t, nullptr);
        // A table for radius r has r + 1 entries, rows 0 to r, and the buffer must hold them all.
        std::vector<uint16_t> own(static_cast<std::size_t>(r) + 1);
        CircleOctantPoints(own.data(), r);
        EXPECT_EQ(std::vector<uint16_t>(t, t + r + 1), own) << r;
        EXPECT_EQ(t[0], r);
    }
}

}  // namespace
