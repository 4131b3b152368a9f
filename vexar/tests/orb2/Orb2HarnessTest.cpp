// ORB2 through the real engine on rendered boards.

#include "Orb2Harness.h"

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

}  // namespace
