/*
 * Checks the panelization helpers that turn an insertion point into an anchor and back, snap
 * angles to quarter turns, print angles and judge panel names. The geometry runs both ways through
 * one table, so an error in either direction shows up against fixed numbers and not merely as a
 * failed round trip. The helpers are called directly, with no form or project behind them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "steps/panelization/mdlPanelAnchors.h"
#include "steps/panelization/mdlPanelNames.h"

namespace {

using namespace mdlPanelAnchors;

TEST(PanelAnchors, EachDirectionIsTheOthersInverseAndTheTableHolds) {
    struct Case {
        int quarter;
        bool flipped;
        // The anchor is the lower left corner of the box after turning and flipping. At 90
        // unflipped the board reaches its height to the left, so X is 60 - 50 = 10; at 90 flipped
        // it also reaches its width downwards, so Y is 20 - 100 = -80.
        double ax, ay;  // anchor of the insertion point (60, 20) for W 100, H 50
    };
    const Case cases[] = {
        {0, false, 60, 20},  {90, false, 10, 20},  {180, false, -40, -30}, {270, false, 60, -80},
        {0, true, -40, 20},  {90, true, 10, -80},  {180, true, 60, -30},   {270, true, 60, 20},
    };
    for (const Case& c : cases) {
        double ax = 0, ay = 0, x = 0, y = 0;
        anchorFromInsertion(c.quarter, c.flipped, 60, 20, 100, 50, ax, ay);
        EXPECT_EQ(ax, c.ax) << c.quarter << " " << c.flipped;
        EXPECT_EQ(ay, c.ay) << c.quarter << " " << c.flipped;
        insertionFromAnchor(c.quarter, c.flipped, ax, ay, 100, 50, x, y);
        EXPECT_EQ(x, 60) << c.quarter << " " << c.flipped;
        EXPECT_EQ(y, 20) << c.quarter << " " << c.flipped;
    }
}

TEST(PanelAnchors, AnglesAndMirrorStates) {
    EXPECT_EQ(quarterTurn(450), 90);
    EXPECT_EQ(quarterTurn(45), 0);
    EXPECT_EQ(quarterTurn(-90), 270);  // into [0, 360), not the absolute value
    EXPECT_EQ(quarterTurn(89.6), 90);
    EXPECT_EQ(quarterTurn(360e6 + 180), 180);
    EXPECT_EQ(quarterTurn(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_FALSE(isFlipped(0));
    EXPECT_FALSE(isFlipped(2));
    EXPECT_TRUE(isFlipped(1));
    EXPECT_TRUE(isFlipped(3));
}

// Whole degrees take their digits, every other angle the general number text.
TEST(PanelAnchors, AngleTextIsTheGeneralNumberText) {
    for (const double a : {0.0, -0.0, 1.0, 90.0, 359.0, 359.5, 360.0, 450.0, -90.0, 0.25, 1e20, 12345678.0})
        EXPECT_EQ(angleText(a), compat::generalNumberText(a)) << a;
    // Negative zero must print without its sign, and NaN throws here although quarterTurn maps it
    // to 0.
    EXPECT_EQ(angleText(-0.0), "0");
    EXPECT_EQ(angleText(270), "270");
    EXPECT_THROW(angleText(std::numeric_limits<double>::quiet_NaN()), compat::Error);
}

TEST(PanelNames, TheRuleOfCreateRenameAndAccept) {
    std::string message;
    EXPECT_TRUE(mdlPanelNames::checkPanelName("Panel_1", message));
    EXPECT_TRUE(mdlPanelNames::checkPanelName(std::string(26, 'P'), message));
    for (const std::string& bad : {std::string(27, 'P'), std::string("a b"), std::string("a\tb"), std::string("a\"b"),
                                  std::string("a.b"), std::string("a/b")})
        EXPECT_FALSE(mdlPanelNames::checkPanelName(bad, message)) << bad;
    EXPECT_TRUE(mdlPanelNames::checkPanelName("Pan\xc3\xa9l", message));  // counted in characters
    EXPECT_FALSE(mdlPanelNames::checkPanelName(std::string(10000, 'x'), message));
    EXPECT_NE(message.find("10000"), std::string::npos) << message;
    // The message is reused, and "10000" does not contain "30", so this passes only if the refusal
    // rewrites the text.
    EXPECT_FALSE(mdlPanelNames::checkPanelName(std::string(30, 'x'), message));
    EXPECT_NE(message.find("30"), std::string::npos) << message;
}

}  // namespace
