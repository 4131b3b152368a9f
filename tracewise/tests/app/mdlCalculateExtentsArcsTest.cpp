/*
 * Checks the arc and rotation arithmetic behind extents on circles whose answers can be worked out
 * by hand. The box tests describe an arc by its end points and a bulge, the tangent of a quarter
 * of the swept angle, positive when counter-clockwise; the centre tests pass the signed angle
 * itself, in radians. Expected values sit in tables, and a failing row prints its label or its
 * inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/mdlCalculateExtentsArcs.h"

using namespace mdlCalculateExtents;

namespace {

struct Box {
    // The order follows getArcExtents, x limits before y limits, so the expected braces below read
    // {minX, maxX, minY, maxY}.
    double minX, maxX, minY, maxY;
};

Box arcBox(double x1, double y1, double x2, double y2, double bulge) {
    Box b{};
    getArcExtents(x1, y1, x2, y2, bulge, b.minX, b.maxX, b.minY, b.maxY);
    return b;
}

}  // namespace

TEST(CalculateExtents, DegreesAndRadiansUseTheFifteenDigitPi) {
    EXPECT_EQ(degToRad(180), 3.14159265358979);
    EXPECT_DOUBLE_EQ(radToDeg(3.14159265358979), 180);
}

TEST(CalculateExtents, RotationUsesTheExactPi) {
    // A fifteen-digit pi would miss by about 1.6e-15 here, so the 1e-15 tolerance rejects it as
    // well as coarser values.
    double x = 1, y = 0;
    rotatePointDegrees(x, y, 90, 0, 0);
    EXPECT_NEAR(x, 0, 1e-15);  // 22/7 gave -0.000632
    EXPECT_NEAR(y, 1, 1e-15);

    // Ten inches turned by half a turn land on the point, not 6 mils beside it.
    x = 10000;
    y = 0;
    rotatePointDegrees(x, y, 180, 500, 250);
    EXPECT_NEAR(x, 500 - 10000, 1e-9);
    EXPECT_NEAR(y, 250, 1e-9);

    x = 3;
    y = 4;
    rotatePointDegrees(x, y, 0, 1, 1);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 5);
}

TEST(CalculateExtents, RotateScalePointMirrorsOnlyForTrue) {
    struct Case {
        int16_t mirror;
        double angle, expectedX, expectedY;
    };
    // The mirror flips x before the turn: (1, 1) becomes (-1, 1), a quarter turn makes it (-1,
    // -1), and doubling and adding (10, 20) gives (8, 18). Turning first would give (12, 22).
    const Case cases[] = {
        {-1, 0, 10 - 2, 20 + 2},
        {1, 0, 10 + 2, 20 + 2},
        {0, 0, 10 + 2, 20 + 2},
        {0, std::numbers::pi / 2, 10 - 2, 20 + 2},
        {-1, std::numbers::pi / 2, 10 - 2, 20 - 2},
    };
    for (const Case& c : cases) {
        double x = 1, y = 1;
        rotateScalePoint(x, y, 10, 20, 2, c.angle, c.mirror);
        EXPECT_NEAR(x, c.expectedX, 1e-12) << c.mirror << " " << c.angle;
        EXPECT_NEAR(y, c.expectedY, 1e-12) << c.mirror << " " << c.angle;
    }
}

TEST(CalculateExtents, ArcBoxes) {
    const double q = std::tan(std::numbers::pi / 8);  // a quarter circle
    const double r2 = std::sqrt(2.0);
    struct Case {
        const char* what;
        double x1, y1, x2, y2, bulge;
        Box expected;
    };
    // The upward quarter circle has a chord of 2, so its radius is sqrt(2) about (-1, 0) and it
    // reaches x = -1 + sqrt(2).
    const Case cases[] = {
        {"half circle counter-clockwise", -1, 0, 1, 0, 1, {-1, 1, -1, 0}},
        {"half circle clockwise", -1, 0, 1, 0, -1, {-1, 1, 0, 1}},
        {"half circle leftwards", 1, 0, -1, 0, 1, {-1, 1, 0, 1}},
        {"quarter circle up", 0, -1, 0, 1, q, {0, -1 + r2, -1, 1}},
        {"quarter circle up, clockwise", 0, -1, 0, 1, -q, {1 - r2, 0, -1, 1}},
        {"three quarters", 1, 0, 0, 1, -1 / q, {-1, 1, -1, 1}},
        {"vertical half circle", 0, -1, 0, 1, 1, {0, 1, -1, 1}},
        {"slanted quarter", 1, 0, 0, 1, q, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        const Box b = arcBox(c.x1, c.y1, c.x2, c.y2, c.bulge);
        EXPECT_NEAR(b.minX, c.expected.minX, 1e-12) << c.what;
        EXPECT_NEAR(b.maxX, c.expected.maxX, 1e-12) << c.what;
        EXPECT_NEAR(b.minY, c.expected.minY, 1e-12) << c.what;
        EXPECT_NEAR(b.maxY, c.expected.maxY, 1e-12) << c.what;
    }
}

TEST(CalculateExtents, ArcCentres) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2, angle, cx, cy;
    };
    const double pi = std::numbers::pi;
    // In the row near a half turn the exact centre is about (0.98, 1.02); expecting (1, 1) shows
    // that the chord's midpoint is taken there. Beyond a half turn the centre changes sides, on
    // the horizontal chord from (0, 1) to (0, -1).
    const Case cases[] = {
        {"quarter up", 0, -1, 0, 1, pi / 2, -1, 0},
        {"quarter up, clockwise", 0, -1, 0, 1, -pi / 2, 1, 0},
        {"quarter right", -1, 0, 1, 0, pi / 2, 0, 1},
        {"slanted, line through P vertical", 0, 0, 1, 1, pi / 2, 0, 1},
        {"slanted", 0, 0, 2, 1, pi / 2, 0.5, 1.5},
        {"chord shorter than 0.001", 5, 5, 5.0005, 5.0009, 1, 5, 5},
        {"slanted, within 0.05 of a half turn", 0, 0, 2, 2, pi - 0.04, 1, 1},
        {"horizontal half circle", -1, 0, 1, 0, pi, 0, 0},
        {"three quarters on a horizontal chord", -1, 0, 1, 0, 3 * pi / 2, 0, -1},
        {"three quarters on a vertical chord", 0, -1, 0, 1, 3 * pi / 2, 1, 0},
    };
    for (const Case& c : cases) {
        double cx = 0, cy = 0;
        getArcCentre(c.x1, c.y1, c.x2, c.y2, c.angle, cx, cy);
        EXPECT_NEAR(cx, c.cx, 1e-9) << c.what;
        EXPECT_NEAR(cy, c.cy, 1e-9) << c.what;
    }
    // The radius to the start point runs (1, -1) from the centre (-1, 0), so the perpendicular has
    // slope -1 / -1 and the angle is pi / 4.
    double cx = 0, cy = 0, r = 0, tangent = 0;
    getArcCentreAndRadius(0, -1, 0, 1, pi / 2, cx, cy, r, tangent);
    EXPECT_NEAR(r, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(tangent, std::atan(-1.0 / -1.0), 1e-12);
    EXPECT_EQ(getTangentAngle(3, 0), 0);
}
