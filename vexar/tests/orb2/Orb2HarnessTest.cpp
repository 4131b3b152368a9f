// ORB2 through the real engine on rendered boards.

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "Orb2Family.h"
#include "Orb2Harness.h"
#include "Orb2Reach.h"
#include "Orb2Records.h"
#include "runtimefiles/LearnedSubtypeHeader.h"
#include "vexarlib/results/ReTestHandler.h"
#include "vexarlib/records/t_AlgFamHeader.h"

namespace {

using orb2test::Orb2Harness;

// Nominal diameter (20 mils unless given) and thickness of every slice as drawn.
std::vector<std::string> nominals(int diameterMils = 20) {
    std::vector<std::string> lines;
    for (int s = 1; s <= 5; ++s) {
        lines.push_back("@ORB2_SPC 0 BALL_DIAM" + std::to_string(s) + " " + std::to_string(diameterMils) +
                        " \"\" \"\" \"tuned\"");
        lines.push_back("@ORB2_SPC 0 BALL_THICK" + std::to_string(s) + " 10 \"\" \"\" \"tuned\"");
        // The circle profiles of a uniform disc (chords aligned at the circle's
        // edge, the forward one smoothed once more) reach 0.65 of their maximum
        // about a pixel inside the ball on each side; 0.4 lies on its edge.
        lines.push_back("@ORB2_SPC 0 EDGE_THICKNESS" + std::to_string(s) + " 0.4 \"\" \"\" \"tuned\"");
    }
    return lines;
}

TEST(Orb2Harness, SpcMeasuresEveryCleanBall) {
    Orb2Harness t;
    t.thresholds = nominals();
    t.writeImages();
    t.load();
    ASSERT_EQ(t.run(), 0u);
    const auto r = t.results();
    const double mpp = Orb2Harness::milsPerPixel;
    for (int32_t sorted = 0; sorted < 64 + 36; ++sorted)
        for (int32_t slice = 1; slice <= 3; ++slice) {
            SCOPED_TRACE("joint " + std::to_string(sorted) + " slice " + std::to_string(slice));
            const double d = Orb2Harness::value(r, sorted, "SPC", slice, "Diameter mils");
            ASSERT_FALSE(std::isnan(d));
            EXPECT_NEAR(d, Orb2Harness::ballMils, mpp);
            EXPECT_NEAR(Orb2Harness::value(r, sorted, "SPC", slice, "Thickness mils"), Orb2Harness::thicknessMils,
                        0.1 * Orb2Harness::thicknessMils);
            EXPECT_LT(Orb2Harness::value(r, sorted, "SPC", slice, "Circularity"), 0.5);
        }
    EXPECT_NEAR(Orb2Harness::value(r, 0, "SPC", 2, "Z mils"), 12.5, 0.01);
    EXPECT_EQ(Orb2Harness::value(r, 0, "SPC", 1, "Slice Zone"), 1.0);
    EXPECT_EQ(Orb2Harness::value(r, 0, "SPC", 2, "Slice Zone"), 3.0);
    EXPECT_EQ(Orb2Harness::value(r, 0, "SPC", 3, "Slice Zone"), 5.0);
    for (int32_t sorted = 0; sorted < 100; ++sorted) {
        const auto found = Orb2Harness::defects(r, sorted);
        EXPECT_TRUE(found.empty()) << sorted << ": " << (found.empty() ? "" : found.front());
    }
}

std::string joined(const std::vector<std::string>& v);

// A ball whose circle profiles leave the frame is not measured: it is written
// neither good nor bad, counts as not processed, and stays out of the
// subview's average diameter; the others are measured as ever.
TEST(Orb2Harness, ABallWhoseProfileFailsIsNotInspected) {
    Orb2Harness t;
    t.thresholds = nominals();
    // The left column's balls lie beyond the frame's left edge, the others inside it.
    orb2test::Bga g{0, 3, 3, 0.0f, 256.0f, 0};
    g.pitchMils = 80.0f;
    g.centreX = g.pitchMils / Orb2Harness::milsPerPixel / 2.0f + 1.0f;
    t.components = {g};
    t.writeImages();
    t.load();
    CxLog::clear();
    ASSERT_EQ(t.run(), 0u);
    const auto r = t.results();
    const xraysynth::BgaComponent c = t.synth(t.components.front());
    std::vector<int32_t> measured;
    for (int32_t k = 0; k < 9; ++k) {
        float x = 0, y = 0;
        c.ballCentre(k, x, y);
        SCOPED_TRACE(k);
        if (x < 0.0f)
            EXPECT_EQ(r.count(k), 0u) << joined(Orb2Harness::defects(r, k));
        else
            measured.push_back(k);
    }
    ASSERT_EQ(measured.size(), 6u);
    EXPECT_EQ(t.reply.inspect.processedJoints, 6);
    EXPECT_TRUE(CxLog::contains("** Message from algorithm ORB2_SPC in View: 0, Joint: 0 \nError in ORB2 call of "
                                "Profile: \n"));
    for (int32_t slice = 1; slice <= 3; ++slice) {
        SCOPED_TRACE(slice);
        double sum = 0;
        for (int32_t k : measured) {
            const double d = Orb2Harness::value(r, k, "SPC", slice, "Diameter mils");
            EXPECT_NEAR(d, Orb2Harness::ballMils, Orb2Harness::milsPerPixel);
            EXPECT_TRUE(Orb2Harness::defects(r, k).empty()) << k;
            sum += d;
        }
        EXPECT_NEAR(Orb2Harness::value(r, measured.front(), "SPC", slice, "Avg Diam in SV"), sum / 6.0, 0.01);
    }
}

bool has(const std::vector<std::string>& v, const std::string& name) {
    return std::find(v.begin(), v.end(), name) != v.end();
}

// An outer column 10 pixels inside to 3 pixels beyond the left or the right
// frame edge (its middle ball voided by half its diameter on the mid-ball
// slice): SPC's background samples around those balls leave the frame. A
// ball is either measured as drawn (its diameter and thickness, the void its
// only defect) or not measured at all: never written from failed samples.
TEST(Orb2Harness, BallsAtTheFrameEdgeAreMeasuredAsDrawnOrNotAtAll) {
    const float mpp = Orb2Harness::milsPerPixel;
    const int32_t voided = 3;  // row 1 of the outer column
    for (bool left : {true, false})
        for (float d : {10.0f, 7.0f, 5.0f, 3.0f, 0.0f, -3.0f}) {
            SCOPED_TRACE(std::string(left ? "left" : "right") + " edge, " + std::to_string(d) + " px");
            Orb2Harness t;
            t.thresholds = nominals();
            t.thresholds.push_back("@ORB2_Voiding 0 FAST_OR_ACC 1 \"\" \"\" \"tuned\"");
            t.thresholds.push_back("@ORB2_Voiding 0 SENSITIVITY 0.5 \"\" \"\" \"tuned\"");
            orb2test::Bga g{0, 3, 3, 0.0f, 256.0f, 0};
            const float pitch = g.pitchMils / mpp;
            // The outer column is column 0 at the left edge, column 2 at the right one.
            g.centreX = left ? d + pitch : static_cast<float>(Orb2Harness::size) - d - pitch;
            t.components = {g};
            const int32_t outer = left ? 0 : 2;
            const int32_t voidBall = voided + outer;
            xraysynth::Defects v;
            v.voids.push_back({voidBall, Orb2Harness::ballPixels() / 2.0f, 8.0f, 0.0f, 0.0f});
            t.writeImages({}, {{1, {{0, v}}}});
            t.load();
            CxLog::clear();
            ASSERT_EQ(t.run(), 0u);
            const auto r = t.results();
            for (int32_t k = 0; k < 9; ++k) {
                SCOPED_TRACE("ball " + std::to_string(k));
                if (!r.count(k)) {
                    EXPECT_EQ(k % 3, outer) << "an inner ball not measured";
                    continue;
                }
                for (int32_t slice = 1; slice <= 3; ++slice) {
                    EXPECT_NEAR(Orb2Harness::value(r, k, "SPC", slice, "Diameter mils"), Orb2Harness::ballMils, mpp)
                        << slice;
                    if (k != voidBall || slice != 2) {
                        EXPECT_NEAR(Orb2Harness::value(r, k, "SPC", slice, "Thickness mils"),
                                    Orb2Harness::thicknessMils, 0.1 * Orb2Harness::thicknessMils)
                            << slice;
                    }
                }
                EXPECT_EQ(Orb2Harness::defects(r, k),
                          k == voidBall ? std::vector<std::string>{"Voiding"} : std::vector<std::string>{})
                    << joined(Orb2Harness::defects(r, k));
            }
            // What is not written is not counted as processed.
            EXPECT_EQ(t.reply.inspect.processedJoints, static_cast<int32_t>(r.size()));
        }
}

// What orb2::readReach says the algorithms read around a ball is what they
// read where the Locator may find it: a 3 x 3 grid drawn as far towards the
// right frame edge as the circular lock takes a ball (half its pad), its CAD
// outer column that many pixels from the edge (regions of an odd size reach a
// pixel further on that side), is measured whole with every region inside the
// frame; drawn at its CAD place a pixel nearer than what is read around that
// place alone (the reach without the Locator's range), a region crosses it.
TEST(Orb2Harness, TheReachTheCompilerPlansWithIsWhatTheAlgorithmsRead) {
    orb2::ReachThresholds thresholds;
    for (float& d : thresholds.ballDiam) d = Orb2Harness::ballMils;
    orb2::ReachJoint joint;
    joint.padW = joint.padH = joint.pinW = joint.pinH = static_cast<int32_t>(std::lround(Orb2Harness::ballPixels()));
    joint.ipd = static_cast<int32_t>((Orb2Harness::pitchMils - Orb2Harness::ballMils) / Orb2Harness::milsPerPixel);
    joint.pitchMils = Orb2Harness::pitchMils;
    joint.milsPerPixel = Orb2Harness::milsPerPixel;
    const int32_t reach = orb2::readReach(joint, thresholds, {true, true}, 3).along();
    const int32_t atPlace = orb2::readReach(joint, thresholds, {false, true}, 3).along();
    ASSERT_LT(atPlace, reach);
    for (const int32_t x : {reach, atPlace - 1}) {
        SCOPED_TRACE("outer column " + std::to_string(x) + " pixels from the last, the reach " + std::to_string(reach));
        Orb2Harness t;
        t.thresholds = nominals();
        orb2test::Bga g{0, 3, 3, 0.0f, 256.0f, 0};
        g.centreX = static_cast<float>(Orb2Harness::size - 1 - x) - Orb2Harness::pitchPixels();
        // Every ball off alike: the subview's average shift keeps the snap back from moving any back.
        const float off = x == reach ? static_cast<float>(joint.padW / 2) : 0.0f;
        t.components = {g};
        t.components[0].centreX += off;  // drawn there; CAD keeps the old place
        t.writeImages();
        t.components[0].centreX -= off;
        t.load();
        t.h->machine()->clear();
        ASSERT_EQ(t.run(), 0u);
        bool crossed = false;
        for (const MachineEvent& e : t.h->machine()->events())
            crossed = crossed || e.text.find("Region truncated to frame buffer") != std::string::npos ||
                      e.text.find("Region outside frame buffer") != std::string::npos;
        if (x == reach) {
            EXPECT_FALSE(crossed);
            EXPECT_EQ(t.reply.inspect.processedJoints, 9);
            EXPECT_EQ(t.results().size(), 9u);
        } else {
            EXPECT_TRUE(crossed || t.reply.inspect.processedJoints < 9);
        }
    }
}

std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& x : v) out += x + "; ";
    return out;
}

TEST(Orb2Harness, PlantedDefectsAreFound) {
    Orb2Harness t;
    t.thresholds = nominals();
    // The circular lock takes circle centres only within half a pad width (8
    // pixels) of CAD, so the 8-pixel shift is located 5 to 8 pixels off (6.3 to
    // 10.5 mils), against the default 20 mils: the test asks for 5 mils.
    t.thresholds.push_back("@ORB2_Misalignment 0 MAX_DIST_FROM_CAD 5 \"\" \"\" \"tuned\"");
    // Voids: the fast mode keeps at most 10 % of a 12-pixel circle (11 pixels),
    // never dense (13) in a ball of 16 pixels; the accurate mode's 5 x 5 blocks
    // take their cut-off at 10 % of their own pixels, inside an 8-pixel void.
    // The accurate mode at the median finds the void; the erosion of its
    // candidates removes the noise of a clean ball.
    t.thresholds.push_back("@ORB2_Voiding 0 FAST_OR_ACC 1 \"\" \"\" \"tuned\"");
    t.thresholds.push_back("@ORB2_Voiding 0 SENSITIVITY 0.5 \"\" \"\" \"tuned\"");
    const float pitch = Orb2Harness::pitchPixels();
    xraysynth::Defects u1;
    u1.bridges.push_back({27, 28, 4.0f, 8.0f});
    u1.missing = {45};
    u1.misplaced.push_back({50, pitch / 3.0f, 0.0f});
    xraysynth::Defects u1Voided = u1;
    u1Voided.voids.push_back({9, 8.0f, 8.0f, 0.0f, 0.0f});
    xraysynth::Defects u2;
    t.components[1].centreX += 8.0f;  // drawn there; CAD keeps the old place
    t.writeImages({{0, u1}}, {{1, {{0, u1Voided}}}});
    t.components[1].centreX -= 8.0f;
    t.load();
    ASSERT_EQ(t.run(), 0u);
    const auto r = t.results();
    EXPECT_TRUE(has(Orb2Harness::defects(r, 9), "Voiding")) << joined(Orb2Harness::defects(r, 9));
    EXPECT_TRUE(has(Orb2Harness::defects(r, 28), "Short")) << joined(Orb2Harness::defects(r, 28));
    // A missing ball: the circle profiles of noise find edges near the ends of
    // their search, so SPC stores a diameter, not the 0 of the missing-ball
    // rule; its thickness is near 0, which Insufficient rejects.
    const auto missing = Orb2Harness::defects(r, 45);
    EXPECT_TRUE(has(missing, "Insufficient Thickness")) << joined(missing);
    EXPECT_FALSE(has(missing, "Excess")) << joined(missing);
    EXPECT_LT(Orb2Harness::value(r, 45, "Insufficient Thickness", 1, "Percent of Nominal Thickness"), 25.0);
    EXPECT_TRUE(has(Orb2Harness::defects(r, 50), "Misaligned Outlier")) << joined(Orb2Harness::defects(r, 50));
    for (int32_t sorted = 64; sorted < 100; ++sorted)
        EXPECT_TRUE(has(Orb2Harness::defects(r, sorted), "Misaligned (CAD vs. Located)"))
            << sorted << ": " << joined(Orb2Harness::defects(r, sorted));
    for (int32_t sorted : {0, 7, 56, 63})
        EXPECT_TRUE(Orb2Harness::defects(r, sorted).empty()) << sorted << ": " << joined(Orb2Harness::defects(r, sorted));
}

// Balls moved 4 mils (inside the 5-mil limit) and 6 mils (beyond it) in
// eight directions each: whole-pixel centres are 1.27 mils a step here, and
// the snap back puts balls more than 3 pixels off along an axis back on CAD.
TEST(Orb2Harness, DistanceFromCadIsMeasuredToAFractionOfAPixel) {
    Orb2Harness t;
    t.thresholds = nominals();
    t.thresholds.push_back("@ORB2_Misalignment 0 MAX_DIST_FROM_CAD 5 \"\" \"\" \"tuned\"");
    t.diagSwitches["MEASBITS.MRF"].push_back({3, orb2::algMisalignment, 0x1});  // the distance of every ball
    const float mpp = Orb2Harness::milsPerPixel;
    const auto moved = [&](const std::vector<int32_t>& balls, float mils) {
        xraysynth::Defects d;
        for (std::size_t k = 0; k < balls.size(); ++k) {
            const double a = (20.0 + 45.0 * static_cast<double>(k)) * M_PI / 180.0;
            d.misplaced.push_back({balls[k], static_cast<float>(mils / mpp * std::cos(a)),
                                   static_cast<float>(mils / mpp * std::sin(a))});
        }
        return d;
    };
    const std::vector<int32_t> inside{9, 11, 13, 25, 29, 41, 43, 45}, beyond{18, 20, 22, 34, 36, 38, 50, 52};
    xraysynth::Defects u1 = moved(inside, 4.0f);
    for (const auto& m : moved(beyond, 6.0f).misplaced) u1.misplaced.push_back(m);
    t.writeImages({{0, u1}});
    t.load();
    ASSERT_EQ(t.run(), 0u);
    const auto r = t.results();
    for (int32_t ball : inside) {
        const auto found = Orb2Harness::defects(r, ball);
        EXPECT_FALSE(has(found, "Misaligned (CAD vs. Located)")) << ball << ": " << joined(found);
        EXPECT_NEAR(Orb2Harness::value(r, ball, "Misaligned (CAD vs. Located) D", -1, "Ball Offset from CAD"), 4.0, 0.6)
            << ball;
    }
    for (int32_t ball : beyond) {
        EXPECT_TRUE(has(Orb2Harness::defects(r, ball), "Misaligned (CAD vs. Located)"))
            << ball << ": " << Orb2Harness::value(r, ball, "Misaligned (CAD vs. Located) D", -1, "Ball Offset from CAD");
    }
}

// Balls drawn exactly on their pads, off the pixel grid, on components at 0,
// 30, 45 and 90 degrees (one view each): the distance from CAD is the
// measurement's own error, not the whole pixels of the pad regions or their
// turn into the rotated subview.
TEST(Orb2Harness, BallsOnTheirPadsAreOnCadAtEveryAngle) {
    Orb2Harness t;
    t.thresholds = nominals();
    t.diagSwitches["MEASBITS.MRF"].push_back({3, orb2::algMisalignment, 0x1});  // the distance of every ball
    t.components.clear();
    const int32_t angles[] = {0, 30, 45, 90};
    for (int16_t k = 0; k < 4; ++k)
        t.components.push_back({k, 6, 6, 255.9f + 0.23f * k, 256.4f - 0.31f * k, angles[k], k});
    t.writeImages();
    t.load();
    ASSERT_EQ(t.run(), 0u);
    const auto r = t.results();
    for (int16_t k = 0; k < 4; ++k) {
        double worst = 0.0;
        for (int32_t ball = 0; ball < 36; ++ball) {
            const double d =
                Orb2Harness::value(r, 36 * k + ball, "Misaligned (CAD vs. Located) D", -1, "Ball Offset from CAD");
            ASSERT_FALSE(std::isnan(d)) << angles[k] << " degrees, ball " << ball;
            worst = std::max(worst, d);
        }
        EXPECT_LT(worst, 0.3) << angles[k] << " degrees";
    }
}

// Balls moved 12 mils, beyond the snap back: the located pad stays on CAD,
// half over the board, and the voids are looked for on the ball SPC found.
TEST(Orb2Harness, VoidsAreLookedForOnTheBallNotOnItsPad) {
    Orb2Harness t;
    t.thresholds = nominals();
    t.thresholds.push_back("@ORB2_Voiding 0 FAST_OR_ACC 1 \"\" \"\" \"tuned\"");
    t.thresholds.push_back("@ORB2_Voiding 0 SENSITIVITY 0.5 \"\" \"\" \"tuned\"");
    const float step = 12.0f / Orb2Harness::milsPerPixel;
    xraysynth::Defects u1;
    const std::vector<int32_t> moved{9, 12, 27, 30, 42, 45, 51, 54};
    for (std::size_t k = 0; k < moved.size(); ++k)
        u1.misplaced.push_back({moved[k], k % 2 ? step : -step, k % 4 < 2 ? 0.0f : (k % 2 ? -step : step)});
    t.writeImages({{0, u1}});
    t.load();
    ASSERT_EQ(t.run(), 0u);
    const auto r = t.results();
    for (int32_t ball : moved) EXPECT_FALSE(has(Orb2Harness::defects(r, ball), "Voiding")) << ball;
}

// Voids on the mid-ball slice with the demo's void thresholds (3-mil
// minimum, 2-mil edge zone), each on a ball of its own: one a little over
// twice the minimum, one filling most of the ball, one crossing into the edge
// zone; no other ball has one.
TEST(Orb2Harness, VoidsFromTheMinimumDiameterToMostOfTheBall) {
    Orb2Harness t;
    t.thresholds = nominals();
    t.thresholds.push_back("@ORB2_Voiding 0 FAST_OR_ACC 1 \"\" \"\" \"tuned\"");
    t.thresholds.push_back("@ORB2_Voiding 0 SENSITIVITY 0.5 \"\" \"\" \"tuned\"");
    t.thresholds.push_back("@ORB2_Voiding 0 EDGE_ZONE_SIZE 2 \"\" \"\" \"tuned\"");
    const float mpp = Orb2Harness::milsPerPixel;
    struct Case {
        int32_t ball;
        float mils, dx, dy;  // diameter; offset from the ball centre, mils
    };
    const std::vector<Case> cases{{9, 6.0f, 0.0f, 0.0f}, {11, 5.0f, 0.0f, 0.0f}, {12, 13.0f, 0.0f, 0.0f}, {27, 8.0f, 6.0f, 0.0f},
                                  {42, 8.0f, 0.0f, -6.0f}, {45, 12.0f, 1.0f, 1.0f}, {50, 14.0f, 0.0f, 0.0f}};
    xraysynth::Defects voided;
    for (const Case& k : cases) voided.voids.push_back({k.ball, k.mils / mpp, 10.0f, k.dx / mpp, k.dy / mpp});
    t.writeImages({}, {{1, {{0, voided}}}});
    t.load();
    ASSERT_EQ(t.run(), 0u);
    const auto r = t.results();
    for (int32_t sorted = 0; sorted < 100; ++sorted) {
        const bool planted = std::any_of(cases.begin(), cases.end(), [&](const Case& k) { return k.ball == sorted; });
        EXPECT_EQ(has(Orb2Harness::defects(r, sorted), "Voiding"), planted) << sorted;
    }
}

// Bridges of 2.5 and 2.8 mils, below the 3-mil minimum width, and of 3.5 and
// 4 mils, full thickness: the profile's smoothing would make a 2-pixel bridge 3.
TEST(Orb2Harness, ShortWidthIsTheBridgesOwn) {
    Orb2Harness t;
    t.thresholds = nominals();
    const float mpp = Orb2Harness::milsPerPixel;
    xraysynth::Defects u1;
    u1.bridges.push_back({9, 10, 2.5f / mpp, 10.0f});
    u1.bridges.push_back({41, 42, 2.8f / mpp, 10.0f});
    u1.bridges.push_back({13, 14, 3.5f / mpp, 10.0f});
    u1.bridges.push_back({45, 46, 4.0f / mpp, 10.0f});
    t.writeImages({{0, u1}});
    t.load();
    ASSERT_EQ(t.run(), 0u);
    const auto r = t.results();
    const auto shorted = [&](int32_t a, int32_t b) {
        return has(Orb2Harness::defects(r, a), "Short") || has(Orb2Harness::defects(r, b), "Short");
    };
    EXPECT_FALSE(shorted(9, 10));
    EXPECT_FALSE(shorted(41, 42));
    EXPECT_TRUE(shorted(13, 14));
    EXPECT_TRUE(shorted(45, 46));
}

// 15-mil balls (12 pixels) under a 2-pixel blur with noise: the edge is
// shallow there and noise moves single contour points by a pixel, so the
// pad slice's flattening, taken on four of them, swung past its -0.2 limit.
// A pad-slice joint drawn 2.4 times as long as it is wide is still an open.
TEST(Orb2Harness, PadSliceFlatteningUnderBlur) {
    Orb2Harness t;
    t.blurSigma = 2.0f;
    t.noiseSigma = 4.5f;
    for (orb2test::Bga& g : t.components) g.ballMils = 15.0f;
    t.thresholds = nominals(15);
    const int32_t open = 27;
    float x = 0, y = 0;
    t.synth(t.components[0]).ballCentre(open, x, y);
    t.bands[0].push_back({x - 7.0f, y, x + 7.0f, y, 10.0f, Orb2Harness::thicknessMils});
    xraysynth::Defects padSlice;
    padSlice.missing = {open};
    t.writeImages({}, {{0, {{0, padSlice}}}});
    t.load();
    ASSERT_EQ(t.run(), 0u);
    const auto r = t.results();
    for (int32_t sorted = 0; sorted < 100; ++sorted) {
        SCOPED_TRACE(sorted);
        EXPECT_EQ(has(Orb2Harness::defects(r, sorted), "Open (Pad Slice Flattening)"), sorted == open);
        if (sorted == open) continue;
        // Clean balls stay well inside the limits of -0.2 and 0.5.
        const double flattening = Orb2Harness::value(r, sorted, "SPC", 1, "Flattening");
        EXPECT_GT(flattening, -0.15);
        EXPECT_LT(flattening, 0.25);
    }
    EXPECT_GT(Orb2Harness::value(r, open, "SPC", 1, "Flattening"), 0.5);
}

TEST(Orb2Harness, ABallTooLargeAgainstItsNeighboursIsAnOpenOutlier) {
    Orb2Harness t;
    t.thresholds = nominals();
    t.thresholds.push_back("@ORB2_Open 0 ENBL_OPN_OTLR_3 1 \"\" \"\" \"tuned\"");
    xraysynth::Defects upper;
    upper.resized.push_back({36, 26.0f / Orb2Harness::milsPerPixel});
    t.writeImages({}, {{2, {{0, upper}}}});
    t.load();
    ASSERT_EQ(t.run(), 0u);
    const auto r = t.results();
    for (int32_t sorted = 0; sorted < 100; ++sorted)
        EXPECT_EQ(has(Orb2Harness::defects(r, sorted), "Open Outlier"), sorted == 36)
            << sorted << ": " << joined(Orb2Harness::defects(r, sorted));
    EXPECT_GT(Orb2Harness::value(r, 36, "Open Outlier", 3, "Outlier Value"), 3.0);
    const auto retest = t.h->engine().getReTestHandler()->getRetestViews();
    EXPECT_NE(std::find(retest.begin(), retest.end(), 0), retest.end());
}

// Every characteristic block of every joint, as comparable text.
std::vector<std::string> flatten(const std::map<int32_t, std::vector<Orb2Harness::Block>>& r) {
    std::vector<std::string> out;
    for (const auto& [joint, blocks] : r)
        for (const auto& b : blocks) {
            std::string line = std::to_string(joint) + (b.defect ? " defect " : " spc ") + b.name;
            for (const auto& [name, v] : b.values) line += " " + name + "=" + std::to_string(v);
            out.push_back(line);
        }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Orb2HarnessThreads, BothProcessorsAtOnceGiveTheResultsOfOne) {
    std::vector<std::string> single, both;
    for (int32_t processors : {1, 2}) {
        Orb2Harness t;
        t.thresholds = nominals();
        t.components[1].view = 1;
        xraysynth::Defects u1;
        u1.bridges.push_back({27, 28, 4.0f, 8.0f});
        u1.misplaced.push_back({50, Orb2Harness::pitchPixels() / 3.0f, 0.0f});
        t.writeImages({{0, u1}});
        t.load();
        ASSERT_EQ(t.run(processors), 0u);
        (processors == 1 ? single : both) = flatten(t.results());
    }
    EXPECT_FALSE(single.empty());
    EXPECT_EQ(single, both);
}

}  // namespace

namespace {

// Every ORB2 threshold at its minimum or its maximum, as THRSHLDS.RTF lines,
// read from the plug-in's own tables (the copied ones made by message 0).
std::vector<std::string> extremes(bool maximum) {
    void* library = ::dlopen(orb2test::orb2Library().c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr);
    std::vector<std::string> lines;
    if (!library) return lines;
    auto header = reinterpret_cast<t_GetFamilyHeaderAddr>(::dlsym(library, "GetFamilyHeaderAddr"));
    for (uint32_t a = 1; header && a < header()->slotCount; ++a) {
        t_AlgDescriptor* d = header()->descriptors[a];
        if (!d || !d->threshTable) continue;
        if (d->threshTable->count == 0) d->entry(nullptr, nullptr, 0, 0);
        for (uint32_t i = 0; i < d->threshTable->count; ++i) {
            const t_ThreshRecord* r = d->threshTable->record(i);
            char value[64];
            std::snprintf(value, sizeof value, "%g", static_cast<double>(maximum ? r->maximum : r->minimum));
            lines.push_back(std::string("@ORB2_") + d->name + " 0 " + r->name + " " + value +
                            " \"\" \"\" \"tuned\"");
        }
    }
    ::dlclose(library);
    return lines;
}

TEST(Orb2Harness, EveryThresholdAtItsMinimumAndAtItsMaximum) {
    for (bool maximum : {false, true}) {
        SCOPED_TRACE(maximum ? "maximum" : "minimum");
        Orb2Harness t;
        t.thresholds = extremes(maximum);
        ASSERT_GT(t.thresholds.size(), 100u);
        t.writeImages({{0, xraysynth::Defects{}}});
        t.load();
        EXPECT_EQ(t.run(), 0u);
    }
}

// The most slices a view loads, a component cut by the frame's corner, and
// frames all saturated or all black: the board runs to its end.
TEST(Orb2Harness, OddBoardsRunToTheEnd) {
    for (float gray : {-1.0f, 255.0f, 0.0f}) {
        SCOPED_TRACE(gray);
        Orb2Harness t;
        t.sliceZ = {0, 127000, 254000, 381000, 508000};
        t.components.push_back({2, 3, 3, 8.0f, 8.0f, 0});
        if (gray < 0.0f) {
            t.writeImages();
        } else {
            std::filesystem::create_directories(t.h->images());
            for (int32_t s = 0; s < static_cast<int32_t>(t.sliceZ.size()); ++s) {
                std::string error;
                ASSERT_TRUE(xraysynth::writeFrame(t.h->images(), 0, s, Orb2Harness::size, Orb2Harness::size,
                                                  std::vector<float>(Orb2Harness::size * Orb2Harness::size, gray),
                                                  error))
                    << error;
            }
        }
        t.load();
        EXPECT_EQ(t.run(), 0u);
        EXPECT_FALSE(t.results().empty());
    }
}

// The file-mode bit of every algorithm: each "Diag" twin reaches the results
// file, whatever the decision.
TEST(Orb2Harness, DiagnosticFileModeWritesEveryTwin) {
    Orb2Harness t;
    t.thresholds = nominals();
    t.thresholds.push_back("@ORB2_Open 0 ENBL_OPN_OTLR_3 1 \"\" \"\" \"tuned\"");
    // The file-mode bit comes from the measurement switch file (DIAGBITS.MRF keeps the other bits).
    for (int32_t a = 1; a <= 9; ++a) t.diagSwitches["MEASBITS.MRF"].push_back({3, a, 0x1});
    t.writeImages();
    t.load();
    ASSERT_EQ(t.run(), 0u);
    std::set<std::string> names;
    for (const auto& [sorted, blocks] : t.results())
        for (const auto& b : blocks) names.insert(b.name);
    for (const char* twin : {"Open Signal Nominal Diag", "Open Signal Average Diag", "Open Signal Flattening Diag",
                             "Open (Pad Slice Flattening) Diag", "Open Outlier Diag", "Insufficient Diag",
                             "Excess Diag", "Misaligned Diag", "Misaligned Outlier Diag",
                             "Misaligned (CAD vs. Located) Diag", "Shape Diag", "Voiding Diag", "Short Diag"})
        // The results format's name field holds "ORB2 " and 30 characters of the name.
        EXPECT_EQ(names.count(std::string(twin).substr(0, 30)), 1u) << twin;
}

}  // namespace

namespace {

// The records of an LRN_SUBT.RTF file by family and index.
std::map<std::pair<int16_t, int16_t>, std::string> subtypeRecords(const std::string& file) {
    std::map<std::pair<int16_t, int16_t>, std::string> out;
    std::size_t at = 0;
    while (at + sizeof(LearnedSubtypeHeader) <= file.size()) {
        LearnedSubtypeHeader h{};
        std::memcpy(&h, file.data() + at, sizeof h);
        at += sizeof h;
        if (h.length <= 0 || at + static_cast<std::size_t>(h.length) > file.size()) break;
        out[{int16_t{h.family}, int16_t{h.index}}] = file.substr(at, static_cast<std::size_t>(h.length));
        at += static_cast<std::size_t>(h.length);
    }
    return out;
}

}  // namespace

TEST(Orb2Harness, LearningSubtypesFoldsDiameterAndThicknessOfEverySlice) {
    Orb2Harness t;
    t.thresholds = nominals();
    t.diagSwitches["LRNSTBIT.MRF"] = {{3, orb2::algSpc, CIASCAD::learnSubtypeMask}};
    t.writeImages();
    t.load();
    ASSERT_EQ(t.run(), 0u);
    const auto records = subtypeRecords(t.boardFile("LRN_SUBT.RTF"));
    ASSERT_EQ(records.size(), 1u);
    const std::string& bytes = records.begin()->second;
    EXPECT_EQ(records.begin()->first, std::make_pair(int16_t{3}, int16_t{0}));
    ASSERT_EQ(bytes.size(), sizeof(orb2::t_LearnedSubtypeRecord));
    orb2::t_LearnedSubtypeRecord r{};
    std::memcpy(&r, bytes.data(), sizeof r);
    EXPECT_EQ(r.header, 0x00010001u);
    EXPECT_EQ(r.statisticCount, 10u);
    const char* names[10] = {"BALL_DIAM1", "BALL_THICK1", "BALL_DIAM2", "BALL_THICK2", "BALL_DIAM3",
                             "BALL_THICK3", "BALL_DIAM4", "BALL_THICK4", "BALL_DIAM5", "BALL_THICK5"};
    const int32_t rows[10] = {0, 5, 1, 6, 2, 7, 3, 8, 4, 9};
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(names[k]);
        const orb2::t_LearnedStat& s = r.statistics[k];
        EXPECT_STREQ(s.name, names[k]);
        EXPECT_EQ(s.thresholdRow, rows[k]);
        EXPECT_EQ(s.subtype, 0);
        EXPECT_EQ(s.family, 3);
        EXPECT_EQ(s.algorithm, orb2::algSpc);
        // Three slices: one value per ball and slice, none for slices 4 and 5.
        EXPECT_EQ(s.count, k < 6 ? 100 : 0);
        if (k >= 6) continue;
        const bool diameter = k % 2 == 0;
        const double nominal = diameter ? Orb2Harness::ballMils : Orb2Harness::thicknessMils;
        EXPECT_NEAR(s.mean, nominal, diameter ? Orb2Harness::milsPerPixel : 0.1 * nominal);
        EXPECT_NEAR(s.sum / s.count, s.mean, 1e-3);
        EXPECT_GE(s.sumOfSquares, s.sum * s.sum / s.count * (1 - 1e-9));
    }
}

TEST(Orb2Harness, LearnedJointProfilesRejectABridgeTheCleanViewLacked) {
    std::string learned;
    {
        Orb2Harness t;
        t.thresholds = nominals();
        t.diagSwitches["LRNJBIT.MRF"] = {{3, orb2::algShort, CIASCAD::learnJointMask}};
        t.writeImages();
        t.load();
        ASSERT_EQ(t.run(), 0u);
        EXPECT_EQ(t.machineText().find("joint tested without learning"), std::string::npos);
        learned = t.boardFile("LRN_JNT.RTF");
    }
    uint32_t size = 0;
    ASSERT_GT(learned.size(), sizeof size);
    std::memcpy(&size, learned.data(), sizeof size);
    ASSERT_EQ(size, sizeof(orb2::t_LearnedJointRecord));
    ASSERT_EQ((learned.size() - sizeof size) % size, 0u);
    // The clean view's profiles were stored: every joint learned its right
    // side (tested by default) once in each slice's block.
    ASSERT_EQ((learned.size() - sizeof size) / size, 100u);
    for (std::size_t at = sizeof size; at < learned.size(); at += size) {
        orb2::t_LearnedJointRecord record{};
        std::memcpy(&record, learned.data() + at, sizeof record);
        for (const orb2::t_ShortLearnedBlock& block : record.slice) EXPECT_EQ(block.side.count[0], 1) << at / size;
    }

    Orb2Harness t;
    t.thresholds = nominals();
    t.thresholds.push_back("@ORB2_Short 0 USE_LEARNED_JOINT 1 \"\" \"\" \"tuned\"");
    t.learnedJoint = RuntimeBoard::LearnedJoint{size, std::vector<uint8_t>(learned.begin() + sizeof size, learned.end())};
    xraysynth::Defects u1;
    u1.bridges.push_back({27, 28, 4.0f, 8.0f});
    t.writeImages({{0, u1}});
    t.load();
    ASSERT_EQ(t.run(), 0u);
    const auto r = t.results();
    EXPECT_TRUE(has(Orb2Harness::defects(r, 28), "Short")) << joined(Orb2Harness::defects(r, 28));
    for (int32_t sorted : {0, 7, 56, 63, 64, 99})
        EXPECT_FALSE(has(Orb2Harness::defects(r, sorted), "Short")) << sorted << ": " << joined(Orb2Harness::defects(r, sorted));
}

// The smallest and the largest ball, each on a board of its own with its
// nominal diameter (within the threshold's 1 to 100 mils; the search diameter
// fraction makes up the rest) and the harness's edge fraction.
TEST(Orb2Harness, BallsOfOnePixelAndOfTwoHundredPixels) {
    const double mpp = Orb2Harness::milsPerPixel;
    struct Case {
        float ballPixels, pitchPixels;
        int32_t rows;
    };
    for (const Case& k : {Case{1.0f, 8.0f, 4}, Case{200.0f, 300.0f, 1}}) {
        SCOPED_TRACE(k.ballPixels);
        const auto empty = [](const std::string& text) { return text.find("Empty region") != std::string::npos; };
        Orb2Harness t;
        orb2test::Bga g{0, k.rows, k.rows, 256.0f, 256.0f, 0};
        g.ballMils = static_cast<float>(k.ballPixels * mpp);
        g.pitchMils = static_cast<float>(k.pitchPixels * mpp);
        t.components = {g};
        const float nominal = std::clamp(g.ballMils, 1.0f, 100.0f);
        for (int s = 1; s <= 5; ++s) {
            const std::string n = std::to_string(s);
            t.thresholds.push_back("@ORB2_SPC 0 BALL_DIAM" + n + " " + std::to_string(nominal) + " \"\" \"\" \"tuned\"");
            t.thresholds.push_back("@ORB2_SPC 0 DIAM_SEARCH_FRAC" + n + " " + std::to_string(g.ballMils / nominal) +
                                   " \"\" \"\" \"tuned\"");
            t.thresholds.push_back("@ORB2_SPC 0 EDGE_THICKNESS" + n + " 0.4 \"\" \"\" \"tuned\"");
        }
        t.writeImages();
        t.load();
        ASSERT_EQ(t.run(), 0u);
        const auto r = t.results();
        const int32_t balls = k.rows * k.rows;
        if (k.ballPixels < 2.0f) {
            // SPC's mean within the nominal circle finds the one-pixel-wide
            // region empty: no thickness, so no ball is measured and none is
            // written, good or bad.
            EXPECT_TRUE(CxLog::contains("Error in ORB2 SPC call of Average: \nERROR: Empty region contains no pixels."));
            EXPECT_TRUE(r.empty());
            continue;
        }
        EXPECT_FALSE(empty(t.machineText()));
        ASSERT_EQ(static_cast<int32_t>(r.size()), balls);
        for (int32_t sorted = 0; sorted < balls; ++sorted) {
            SCOPED_TRACE(sorted);
            std::vector<std::string> expected;
            for (int32_t slice = 1; slice <= 3; ++slice) {
                const double d = Orb2Harness::value(r, sorted, "SPC", slice, "Diameter mils");
                const double thickness = Orb2Harness::value(r, sorted, "SPC", slice, "Thickness mils");
                // Measured as any ball; its nominal stops at 100 mils, so
                // Excess rejects it at diameter / 100 mils.
                EXPECT_NEAR(d, g.ballMils, mpp);
                EXPECT_NEAR(thickness, Orb2Harness::thicknessMils, 0.1 * Orb2Harness::thicknessMils);
                expected.push_back("Excess");
                EXPECT_NEAR(Orb2Harness::value(r, sorted, "Excess", slice, "Percent of Nominal Diameter"),
                            100.0 * d / nominal, 0.01);
            }
            EXPECT_EQ(Orb2Harness::defects(r, sorted), expected);
        }
    }
}
