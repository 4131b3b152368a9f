// The overlay drawing as the "VIEWER" recorder receives it: the image-coordinate
// layer, the turned layer, partial rings, plots and text placement.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../EngineHarness.h"
#include "support/JointContextBuilder.h"
#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using algtest::JointContextBuilder;

// Pairs a ready engine, whose viewer records each drawing call as one line of text, with a 640 x
// 480 frame. Tests compare those lines exactly, so argument order, rounding and the number of
// calls all count.
class Overlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(h.engine().Init(), 0u);
        ASSERT_EQ(h.engine().Ready(), 0u);
        b.image(640, 480).build();
        // Only the size is filled in and the rest stays zero. The layer that takes a frame and an
        // angle needs the width and height to turn coordinates.
        frame.width = 640;
        frame.height = 480;
        // Start-up may leave calls and events in the recorders, and the tests compare whole lists.
        h.viewer()->clear();
        h.machine()->clear();
    }
    // Puts back the flag that the abort test sets, also when an assertion there has failed.
    void TearDown() override { h.engine().setAbortInProgress(false); }
    std::vector<std::string> calls() { return h.viewer()->calls(); }

    enginetest::EngineHarness h;
    JointContextBuilder b;
    t_FBRec frame{};
};

// The inputs use different numbers within each item, so a swapped or dropped field changes the
// recorded line.
const t_PixelPoint p12{1, 2}, p34{3, 4};
const t_ColorPoint points[] = {{1, 2, 3}, {4, 5, 6}};
const t_ColorLine lines[] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
const t_BorderRegion bounds{1, 10, 20, 30, 40};
const t_CenterRegion centre{0, 50, 60, 8, 6};

// Each case must return 0 and leave exactly one recorded line. A single line goes out as a line
// group of one, regions put their shape first, and the text "100% %s" must arrive as it is, not be
// taken as a format.
TEST_F(Overlay, EachImageCoordinateFunctionMakesItsViewerCall) {
    struct {
        std::function<int32_t()> call;
        std::string recorded;
    } cases[] = {
        {[] { return FGDrawPoint(&p12, 4); }, "DrawPoint 4 1 2"},
        {[] { return FGDrawLine(&p12, &p34, 7); }, "DrawLineGroup 1 1,2,3,4,7"},
        {[] { return FGDrawPointGroup(2, points); }, "DrawPoints 2 1,2,3 4,5,6"},
        {[] { return FGDrawLineGroup(2, lines); }, "DrawLineGroup 2 1,2,3,4,5 6,7,8,9,10"},
        {[] { return FGDrawRegion_B(&bounds, 4, 1); }, "DrawRegion_B 1 10 20 30 40 4 1"},
        {[] { return FGDrawRegion_C(&centre, 10, 0); }, "DrawRegion_C 0 50 60 8 6 10 0"},
        {[] { return FGDrawTextAt(&p34, "100% %s", 2); }, "DrawTextAt 3 4 2 100% %s"},
        {[] { return ClearGraphics(); }, "ClearWindowGraphics"},
        {[this] { return FGDisplayFB(&b.frame()); }, "DisplayFrameBuffer -1"},
    };
    for (const auto& k : cases) {
        // Without this, the lines of earlier cases would still be in the list compared below.
        h.viewer()->clear();
        EXPECT_EQ(k.call(), 0) << k.recorded;
        EXPECT_EQ(calls(), std::vector<std::string>{k.recorded});
    }
    h.viewer()->clear();
    // The single expected line at the end also proves that neither this call nor the one with a
    // null frame reached the viewer. The null frame is told apart by its result, -1.
    EXPECT_EQ(CopyRectToFrameGrabber(), 0);
    EXPECT_EQ(FGDisplayFB(nullptr), -1);
    // A text of 300 characters arrives cut to its first 257.
    FGDrawTextAt(&p12, std::string(300, 't').c_str(), 1);
    EXPECT_EQ(calls(), std::vector<std::string>{"DrawTextAt 1 2 1 " + std::string(257, 't')});
}

TEST_F(Overlay, NothingIsDrawnDuringAnAbort) {
    // An abort is not an error for the caller: functions of both layers still return 0, but
    // nothing may reach the viewer.
    h.engine().setAbortInProgress(true);
    const float values[] = {1.0f, 2.0f};
    EXPECT_EQ(FGDrawPoint(&p12, 4), 0);
    EXPECT_EQ(FGDrawLine(&p12, &p34, 4), 0);
    EXPECT_EQ(FGDrawPointGroup(2, points), 0);
    EXPECT_EQ(FGDrawRegion_B(&bounds, 4, 1), 0);
    EXPECT_EQ(FGDrawTextAt(&p12, "x", 1), 0);
    EXPECT_EQ(FGDisplayFB(&b.frame()), 0);
    EXPECT_EQ(ClearGraphics(), 0);
    EXPECT_EQ(DrawPoint(&frame, &p12, 4, 90), 0);
    EXPECT_EQ(DrawLineGroup(&frame, 2, lines, 90), 0);
    EXPECT_EQ(DrawRegion_C(&frame, &centre, 4, 1, 90), 0);
    DrawPartialRing(&frame, 4, 0, 100, 100, 5, 10, 0, 90);
    // The 1 before the caption asks for a pause. The machine record must stay empty too, so an
    // aborted plot does not wait for the operator.
    DrawArrayPlot(values, 0, 1, 0.0f, 1.0f, 5, 1, "cap", 3);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(h.machine()->events().empty());
}

// Pixels and region edges turn by different rules. By 90, pixel (1, 2) goes to (2, 640 - 1 - 1) =
// (2, 638), but the bounds 10 .. 30 become 640 - 30 = 610 and 640 - 10 = 630, without the extra 1
// and with the ends swapped to stay in order. The centre form by 270 gives 480 - 60 = 420 for its
// column and swaps width and height.
TEST_F(Overlay, TheCallersLayerTurnsIntoTheImage) {
    // 90: (x, y) -> (y, W - x - 1); 270: (x, y) -> (H - y - 1, x).
    DrawPoint(&frame, &p12, 4, 90);
    DrawLine(&frame, &p12, &p34, 5, 270);
    DrawPointGroup(&frame, 2, points, 90);
    DrawLineGroup(&frame, 2, lines, 270);
    DrawRegion_B(&frame, &bounds, 6, 1, 90);
    DrawRegion_C(&frame, &centre, 7, 0, 270);
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "DrawPoint 4 2 638",
                           "DrawLineGroup 1 477,1,475,3,5",
                           "DrawPoints 2 2,638,3 5,635,6",
                           "DrawLineGroup 2 477,1,475,3,5 472,6,470,8,10",
                           "DrawRegion_B 1 20 610 40 630 6 1",
                           "DrawRegion_C 0 420 50 6 8 7 0",
                       }));
    EXPECT_EQ(points[1].x, 4);  // the caller's group stays as it was
    h.viewer()->clear();
    // Angle 0 passes the region on unchanged.
    DrawRegion_C(&frame, &centre, 7, 0, 0);
    EXPECT_EQ(calls(), std::vector<std::string>{"DrawRegion_C 0 50 60 8 6 7 0"});
}

struct RingPoint {
    int32_t x, y;
};

// The DrawPoint calls of a ring centred at (cx, cy), by nearer radius.
std::vector<RingPoint> ringPoints(const std::vector<std::string>& calls, int32_t cx, int32_t cy, int32_t inner,
                                  int32_t outer, bool wantOuter) {
    std::vector<RingPoint> out;
    for (const std::string& c : calls) {
        int colour, x, y;
        // Skips the radial lines: "DrawLineGroup" does not match the literal part, so fewer than
        // three numbers are read.
        if (std::sscanf(c.c_str(), "DrawPoint %d %d %d", &colour, &x, &y) != 3) continue;
        const double d = std::hypot(x - cx, y - cy);
        // A point equally far from both radii counts as inner. The points keep the order in which
        // they were drawn.
        if ((std::abs(d - outer) < std::abs(d - inner)) == wantOuter) out.push_back({x, y});
    }
    return out;
}

// Picks the calls that begin with the line group's name, which for a ring are its two radial
// edges.
std::vector<std::string> lineCalls(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.rfind("DrawLineGroup", 0) == 0) out.push_back(c);
    return out;
}

// Needed by the vector and gtest comparisons below; it is found because it sits in the same
// namespace as RingPoint.
bool operator==(const RingPoint& a, const RingPoint& b) { return a.x == b.x && a.y == b.y; }

TEST_F(Overlay, PartialRingPastAFullTurnIsTwoArcsPerRadius) {
    // 420 is 60 degrees past a full turn, so this ring must draw the points of 300 .. 359 followed
    // by those of 0 .. 60.
    DrawPartialRing(&frame, 4, 0, 200, 200, 20, 40, 300, 420);
    const std::vector<std::string> whole = calls();
    h.viewer()->clear();
    DrawPartialRing(&frame, 4, 0, 200, 200, 20, 40, 300, 359);
    const std::vector<std::string> first = calls();
    h.viewer()->clear();
    DrawPartialRing(&frame, 4, 0, 200, 200, 20, 40, 0, 60);
    const std::vector<std::string> second = calls();

    // Radial lines from radius 20 to 40 at 300 and 420 degrees.
    const std::vector<std::string> radial = lineCalls(whole);
    ASSERT_EQ(radial.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        int x1, y1, x2, y2, colour;
        ASSERT_EQ(std::sscanf(radial[i].c_str(), "DrawLineGroup 1 %d,%d,%d,%d,%d", &x1, &y1, &x2, &y2, &colour), 5);
        // Angles run from the x axis towards growing rows. At 300 degrees the inner end is near
        // (210, 182.7) and the outer end near (220, 165.4); the tolerance of 1 leaves room for
        // rounding.
        const double a = (i == 0 ? 300 : 420) * M_PI / 180.0;
        EXPECT_NEAR(x1, 200 + 20 * std::cos(a), 1.0);
        EXPECT_NEAR(y1, 200 + 20 * std::sin(a), 1.0);
        EXPECT_NEAR(x2, 200 + 40 * std::cos(a), 1.0);
        EXPECT_NEAR(y2, 200 + 40 * std::sin(a), 1.0);
        EXPECT_EQ(colour, 4);
    }
    // Comparing one radius at a time makes the result independent of how the two radii follow each
    // other, while the order within each radius still counts.
    for (bool outer : {false, true}) {
        std::vector<RingPoint> expected = ringPoints(first, 200, 200, 20, 40, outer);
        const std::vector<RingPoint> tail = ringPoints(second, 200, 200, 20, 40, outer);
        // Empty lists would compare equal and the angle loop would then check nothing.
        ASSERT_FALSE(expected.empty());
        ASSERT_FALSE(tail.empty());
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(ringPoints(whole, 200, 200, 20, 40, outer), expected) << outer;
        for (const RingPoint& p : expected) {
            // atan2 answers in -180 .. 180, so the part from 298 to 360 degrees shows up as -62 ..
            // 0.
            const double a = std::atan2(p.y - 200, p.x - 200) * 180.0 / M_PI;
            EXPECT_TRUE(a >= -62.0 && a <= 62.0) << p.x << " " << p.y;  // 298 .. 360 and 0 .. 62
        }
    }
}

TEST_F(Overlay, PartialRingArcsStayOnTheirQuarterAndEnd) {
    // A quarter from 0 to 90: neighbouring points, all in the first quadrant.
    DrawPartialRing(&frame, 4, 0, 200, 200, 10, 30, 0, 90);
    const std::vector<RingPoint> quarter = ringPoints(calls(), 200, 200, 10, 30, true);
    // A quarter of radius 30 drawn in steps to neighbouring pixels takes about 30 * 1.414 = 42
    // points, so 40 rules out gaps.
    ASSERT_GT(quarter.size(), 40u);
    EXPECT_EQ(quarter.front(), (RingPoint{230, 200}));
    for (std::size_t i = 0; i < quarter.size(); ++i) {
        // Column 199 is allowed because the walk may step one pixel past 90 degrees before it
        // ends.
        EXPECT_GE(quarter[i].x, 199);
        EXPECT_GE(quarter[i].y, 200);
        if (i > 0) {
            EXPECT_LE(std::abs(quarter[i].x - quarter[i - 1].x), 1);
            EXPECT_LE(std::abs(quarter[i].y - quarter[i - 1].y), 1);
        }
    }
    // Walks whose limit the rotation never crosses end after about a quarter
    // turn each (radius 1 past 180 degrees, radius 106 to 360 degrees).
    for (int32_t r : {1, 106}) {
        h.viewer()->clear();
        // Both radii are r, so the circle is walked twice, hence the factor 2 in the limits. For
        // 106 a walk may have between 636 and 762 points, where one full turn has about 4 * 1.414
        // * 106 = 600: more than a turn, but an end to it.
        DrawPartialRing(&frame, 4, 0, 200, 200, r, r, 0, 360);
        const std::size_t drawn = calls().size();
        EXPECT_LT(drawn, static_cast<std::size_t>(2 * (7 * r + 20))) << r;
        EXPECT_GT(drawn, static_cast<std::size_t>(2 * 6 * r)) << r;
    }
    // Radius 0 or below: the radial lines only.
    h.viewer()->clear();
    DrawPartialRing(&frame, 4, 0, 200, 200, 0, -5, 10, 80);
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_EQ(lineCalls(calls()).size(), 2u);
}

TEST_F(Overlay, PlotOfValuesWithANegativeOne) {
    // The given range 0 .. 4 is too small for these values, so it widens to -1 .. 5. Each bar runs
    // from the zero row 363 to its value: 2 ends at 363 - 2 * 16.67 = 329.67, cut to 329; 5 ends
    // at 279 and -1 at 379.
    const float values[] = {2.0f, -1.0f, 5.0f};
    // Frame 640 x 480: left = 639 / 2 + 60 = 379, base = 479 - 100 = 379.
    // low -1, high 5: scale 100 / 6, zero = -16 (row 363).
    DrawArrayPlot(values, 0, 2, 0.0f, 4.0f, 5, 0, "cap", 3);
    const std::vector<std::string> texts = {"DrawTextAt 387 273 3   5.00", "DrawTextAt 387 357 3 0.0",
                                            "DrawTextAt 387 379 3  -1.00", "DrawTextAt 379 394 3 cap"};
    std::vector<std::string> expected = {"DrawRegion_B 0 378 277 383 382 13 1", "DrawRegion_B 0 378 277 383 382 3 0"};
    expected.insert(expected.end(), texts.begin(), texts.end());
    expected.push_back("DrawLineGroup 3 379,363,379,329,5 380,363,380,379,5 381,363,381,279,5");
    expected.push_back("DrawLineGroup 1 378,363,383,363,3");
    // This box is one pixel larger on each side than the first ones and uses colour 0; the texts
    // then follow again in colour 0.
    expected.push_back("DrawRegion_B 0 377 276 384 383 0 1");
    // The loop variable is a copy, so the replacement does not touch texts. The first " 3 " in
    // each string is the colour, because the coordinates have three digits.
    for (std::string t : texts) expected.push_back(t.replace(t.find(" 3 "), 3, " 0 "));
    EXPECT_EQ(calls(), expected);
    EXPECT_TRUE(h.machine()->events().empty());

    // Without a caption no texts; a pause waits for the operator; layout 0
    // places the box at column 20 and base 128; values all above zero draw
    // no zero line.
    h.viewer()->clear();
    const float positive[] = {1.0f, 3.0f};
    const int32_t colours[] = {7, 8};
    // Queues one empty answer for the pause; the single machine event checked below is that wait.
    h.machine()->script({""});
    // The range 0 .. 0 widens to 0 .. 3. With 100 rows for 3, value 1 ends at 128 - 33.3, cut to
    // 94, and value 3 at 28, each in its own colour.
    DrawMultiColorArrayPlot(positive, 0, 1, 0.0f, 0.0f, colours, 1, nullptr, 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"DrawRegion_B 0 19 26 23 131 13 1", "DrawRegion_B 0 19 26 23 131 3 0",
                                                 "DrawLineGroup 2 20,128,20,94,7 21,128,21,28,8",
                                                 "DrawRegion_B 0 18 25 24 132 0 1"}));
    EXPECT_EQ(h.machine()->events().size(), 1u);

    // A last index below the first draws nothing.
    h.viewer()->clear();
    DrawArrayPlot(values, 2, 1, 0.0f, 1.0f, 5, 0, "cap", 3);
    DrawArrayPlot(values, 0, -1, 0.0f, 1.0f, 5, 0, "cap", 3);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Overlay, TextGoesWhereTheTurnedCentreIs) {
    // height / 2 - 15 = 225.
    const t_CenterRegion high{0, 100, 225, 10, 10}, low{0, 100, 226, 10, 10}, corner{0, 600, 400, 10, 10};
    EXPECT_EQ(AutoDecideScreenLoc_C(&frame, &high, 0), 1);
    EXPECT_EQ(AutoDecideScreenLoc_C(&frame, &low, 0), 0);
    EXPECT_EQ(AutoDecideScreenLoc_C(&frame, &corner, 0), 0);
    EXPECT_EQ(AutoDecideScreenLoc_C(&frame, &corner, 90), 1);  // turned centre row 40
    t_BorderRegion b;
    // The bounds form must give the same answers as the centre form it was made from.
    ConvertRegion_CtoB(&corner, &b);
    EXPECT_EQ(AutoDecideScreenLoc_B(&frame, &b, 0), 0);
    EXPECT_EQ(AutoDecideScreenLoc_B(&frame, &b, 90), 1);
}

}  // namespace
