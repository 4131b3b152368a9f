// SPC's flattening axes: the contour points nearest in direction to the four
// axis directions, against the search written out with an arc tangent per point;
// and the largest-radius axis of a contour through the unit fixture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Orb2Family.h"
#include "Orb2UnitFixture.h"

namespace {

struct Axes {
    t_PixelPoint p[4]{};
};

Axes writtenOut(const t_ContourData& contour, float a, const int16_t centroid[2]) {
    const float targets[4] = {a, std::fmod(a + 180.0f, 360.0f), std::fmod(a + 90.0f, 360.0f),
                              std::fmod(a + 270.0f, 360.0f)};
    float best[4] = {360.0f, 360.0f, 360.0f, 360.0f};
    Axes axes;
    for (int32_t i = 0; i < contour.count - 1; ++i) {
        const t_PixelPoint& q = contour.points[i];
        float d = static_cast<float>(std::atan2(static_cast<double>(q.y - centroid[1]),
                                                static_cast<double>(q.x - centroid[0])) *
                                     180.0 / 3.14159265358979323846);
        if (d < 0.0f) d += 360.0f;
        for (int k = 0; k < 4; ++k) {
            const float diff = std::fabs(d - targets[k]);
            const float distance = std::min(diff, std::fabs(360.0f - diff));
            if (distance <= best[k]) {
                best[k] = distance;
                axes.p[k] = q;
            }
        }
    }
    return axes;
}

// A closed contour: the points, then the first again.
std::unique_ptr<t_ContourData> contourOf(const std::vector<t_PixelPoint>& points) {
    auto contour = std::make_unique<t_ContourData>();
    contour->count = static_cast<int32_t>(points.size()) + 1;
    std::copy(points.begin(), points.end(), contour->points);
    contour->points[points.size()] = points.front();
    return contour;
}

std::vector<t_PixelPoint> ellipse(int16_t cx, int16_t cy, double rx, double ry, int32_t steps) {
    std::vector<t_PixelPoint> points;
    for (int32_t i = 0; i < steps; ++i) {
        const double t = 2.0 * 3.14159265358979323846 * i / steps;
        points.push_back({static_cast<int16_t>(std::lround(cx + rx * std::cos(t))),
                          static_cast<int16_t>(std::lround(cy + ry * std::sin(t)))});
    }
    return points;
}

TEST(SpcAxisPoints, TheSamePointsAsAnArcTangentPerPoint) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> jitter(-3, 3);
    std::vector<t_PixelPoint> ragged = ellipse(200, 200, 30, 22, 180);
    for (t_PixelPoint& p : ragged) p = {static_cast<int16_t>(p.x + jitter(random)), static_cast<int16_t>(p.y + jitter(random))};
    struct Shape {
        const char* name;
        std::vector<t_PixelPoint> points;
        int16_t centroid[2];
    };
    const Shape shapes[] = {
        {"small circle", ellipse(100, 100, 3, 3, 24), {100, 100}},
        {"large circle", ellipse(100, 100, 60, 60, 720), {100, 100}},
        {"ellipse", ellipse(300, 120, 40, 12, 200), {300, 120}},
        {"ragged ellipse off its centre", ragged, {203, 198}},
        // Directions just either side of 0, far out, and the centroid itself.
        {"about direction 0",
         {{30000, 100}, {30000, 99}, {30000, 101}, {100, 100}, {-30000, 100}, {-30000, 99}, {100, 30000}},
         {100, 100}},
        // Far out about direction 18.43 (3 across, 1 down): directions closer
        // together than any rough estimate tells apart, and equal as floats.
        {"nearly one direction",
         {{30000, 10000}, {30003, 10001}, {29997, 9999}, {30000, 10001}, {30003, 10002}, {15000, 5000},
          {15001, 5000}, {30000, 9999}, {29999, 10000}, {-30000, -10000}, {-29997, -9999}, {-10000, 30000},
          {-10001, 30003}, {10000, -30000}, {10001, -30003}, {-15000, -5000}},
         {0, 0}},
        // Repeated points: the later wins every tie.
        {"ties", {{110, 100}, {100, 110}, {110, 100}, {90, 100}, {100, 90}, {100, 110}, {90, 100}, {100, 90}},
         {100, 100}},
    };
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Shape& s : shapes) {
        const auto contour = contourOf(s.points);
        const int16_t* c = s.centroid;
        for (float a : {0.0f, 0.004f, 18.434948f, 18.43495f, 18.4349f, 37.25f, 90.0f, 135.0f, 179.99f, -30.0f, 725.0f, nan}) {
            Axes got;
            orb2::SpcAxisPoints(contour.get(), a, c, &got.p[0], &got.p[1], &got.p[2], &got.p[3]);
            const Axes expected = writtenOut(*contour, a, c);
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(got.p[k].x, expected.p[k].x) << s.name << " angle " << a << " axis " << k;
                EXPECT_EQ(got.p[k].y, expected.p[k].y) << s.name << " angle " << a << " axis " << k;
            }
        }
    }
}

class Flattening : public orb2test::Orb2Unit {};

// A bright elliptical ball turned by a known angle: the largest-radius method
// takes its axis through the contour's farthest point, at the ball's own angle
// (0 .. 180), whatever the point the contour starts from.
TEST_F(Flattening, TheLargestRadiusAxisFollowsTheFarthestPoint) {
    if (orb2::thresholds(orb2::algSpc)->count == 0) orb2::SpcEntry(nullptr, nullptr, 0, 0);
    setThreshold(orb2::algSpc, orb2::spc::thicknessMethod, 0.0f);
    setThreshold(orb2::algSpc, orb2::spc::flatteningMethod, 0.0f);
    setThreshold(orb2::algSpc, orb2::spc::diameterMethod, 0.0f);
    b_.image(128, 96).build();
    for (const double turn : {30.0, 45.0, 70.0, 110.0, 150.0}) {
        SCOPED_TRACE(turn);
        JointContext& joint = at(1, 0, orb2::algSpc);
        t_FBRec& image = b_.frame();
        const int32_t w = image.width, h = image.height;
        const double cx = w / 2, cy = h / 2, r = turn * 3.14159265358979323846 / 180.0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const double u = (x - cx) * std::cos(r) + (y - cy) * std::sin(r);
                const double v = -(x - cx) * std::sin(r) + (y - cy) * std::cos(r);
                b_.pixels()[static_cast<std::size_t>(y) * w + x] = (u * u) / 324.0 + (v * v) / 36.0 <= 1.0 ? 200.0f : 60.0f;
            }
        joint.location->padLoc = t_CenterRegion{0, static_cast<int16_t>(cx), static_cast<int16_t>(cy), 40, 40};
        std::vector<float> background(static_cast<std::size_t>(w) * h, 60.0f);
        t_FBRec scratch = image;
        scratch.pixels = background.data();
        orb2::SpcContour(&joint, &image, &scratch, 0, 60.0f);
        const int32_t j = ViewRelJNum(&joint);
        EXPECT_NEAR(orb2::GetSpcFlatteningAngle(&joint, 0, j, 0), turn, 8.0);
        // Across the short axis the ball is less than half as wide as along it.
        EXPECT_GT(orb2::GetSpcFlattening(&joint, 0, j, 0), 0.5f);
    }
}

}  // namespace
