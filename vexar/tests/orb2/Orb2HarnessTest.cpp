// ORB2 through the real engine on rendered boards.

#include <algorithm>

#include "Orb2Harness.h"
#include "vexarlib/ReTestHandler.h"

namespace {

using orb2test::Orb2Harness;

// Nominal diameter and thickness of every slice as drawn.
std::vector<std::string> nominals() {
    std::vector<std::string> lines;
    for (int s = 1; s <= 5; ++s) {
        lines.push_back("@ORB2_SPC 0 BALL_DIAM" + std::to_string(s) + " 20 \"\" \"\" \"tuned\"");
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

bool has(const std::vector<std::string>& v, const std::string& name) {
    return std::find(v.begin(), v.end(), name) != v.end();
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
