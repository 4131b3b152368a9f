#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

// Every chord of the circle lined up at its start (mode 0) or end (mode 1).
TEST(CircleProfiles, ChordsLineUpAtOneEnd) {
    TestFrame f(32, 32);
    f.noise(6, 0.0f, 200.0f);
    const t_PrimCenterData r = centre(0, circle(15, 16, 9, 9));
    const ImageRegion g = turned(r.region1, 0, 32, 32);
    for (int32_t mode : {0, 1}) {
        std::map<int32_t, std::pair<double, int32_t>> bins;
        for (int32_t y = g.y1; y < g.y2; ++y) {
            std::vector<int32_t> chord;
            for (int32_t x = g.x1; x < g.x2; ++x)
                if (contains(g, x, y)) chord.push_back(x);
            const int32_t L = static_cast<int32_t>(chord.size());
            for (int32_t j = 0; j < L; ++j) {
                const int32_t b = mode == 0 ? g.x1 + j : g.x2 - L + j;
                bins[b].first += f.at(chord[j], y);
                ++bins[b].second;
            }
        }
        t_ProfileData p{};
        ASSERT_EQ(CircleProfile_C(f.frame(), &r, 0, mode, &p), 0);
        EXPECT_EQ(p.first, mode == 0 ? g.x1 : g.x2 - 9);
        EXPECT_EQ(p.last, mode == 0 ? g.x1 + 8 : g.x2 - 1);
        for (auto& [b, s] : bins) EXPECT_NEAR(p.bins[b], s.first / s.second, 1e-3) << b;
        // The first bin gets a pixel of every chord (9 rows), the last only the 9-pixel chords.
        EXPECT_EQ(bins[mode == 0 ? g.x1 : g.x2 - 1].second, mode == 0 ? 9 : 9);
        EXPECT_LT(bins[mode == 0 ? g.x1 + 8 : g.x2 - 9].second, 9);
    }
    t_ProfileData p{};
    EXPECT_EQ(CircleProfile_C(f.frame(), &r, 270, 0, &p), 0);  // by columns
    EXPECT_EQ(p.first, g.y1);
    EXPECT_EQ(CircleProfile_C(f.frame(), &r, 0, 2, &p), 3);  // no such mode: nothing accumulated
    EXPECT_EQ(p.count, 0u);
    const t_PrimCenterData square = centre(0, rect(15, 16, 9, 9));
    EXPECT_EQ(CircleProfile_C(f.frame(), &square, 0, 0, &p), 5);
}

TEST(CircleProfiles, RingBinsByAngle) {
    TestFrame f(64, 64);
    f.noise(12, 10.0f, 200.0f);
    const t_PrimCenterData r = centre(0, circle(31, 32, 20, 20), circle(31, 32, 40, 40));
    t_ProfileData p{};
    ASSERT_EQ(RingProfile_C(f.frame(), &r, &p), 0);
    const int32_t n = static_cast<int32_t>((400 - 100) * 3.14159265358979 * 0.2);
    EXPECT_EQ(n, 188);
    const float scale = static_cast<float>(n * 0.15915494309137826);
    EXPECT_EQ(p.first, 0);
    EXPECT_EQ(p.last, static_cast<int32_t>(std::min(scale * 2 * 3.14159265358979323846, 359.0)));
    std::map<int32_t, std::pair<double, int32_t>> bins;
    const auto pixels = covered(r, 64, 64);
    for (auto [x, y] : pixels) {
        const double t = std::atan2(y - 32.0, x - 31.0);
        const int32_t b = static_cast<int32_t>((t < 0 ? t + 2 * 3.14159265358979323846 : t) * scale);
        bins[b].first += f.at(x, y);
        ++bins[b].second;
    }
    EXPECT_EQ(p.count, pixels.size());
    for (auto& [b, s] : bins)
        if (b <= p.last) {
            EXPECT_NEAR(p.bins[b], s.first / s.second, 1e-2) << b;
        }
    const t_PrimCenterData one = centre(0, circle(31, 32, 20, 20));
    EXPECT_EQ(RingProfile_C(f.frame(), &one, &p), 3);  // no second height: no bins
    const t_PrimCenterData boxes = centre(0, rect(31, 32, 20, 20), circle(31, 32, 40, 40));
    EXPECT_EQ(RingProfile_C(f.frame(), &boxes, &p), 5);
}

// Only pixels left of the centre: the bins below the first filled one take its value.
TEST(CircleProfiles, RingWithPixelsOnlyNearPi) {
    TestFrame f(64, 64, 50.0f);
    const t_PrimCenterData r = centre(0, circle(45, 32, 0, 1), circle(15, 32, 15, 15));
    t_ProfileData p{};
    ASSERT_EQ(RingProfile_C(f.frame(), &r, &p), 0);
    EXPECT_EQ(p.first, 0);
    EXPECT_EQ(p.bins[0], 50.0f);
    EXPECT_EQ(p.bins[p.last], 50.0f);  // empty bins take the value before them
}

TEST(CircleProfiles, EdgeProfileOfARamp) {
    TestFrame f(40, 40);
    f.ramp(0.0f, 0.0f, 10.0f);
    t_PrimBorderData r = border(0, t_BorderRegion{0, 5, 5, 20, 15});
    t_EdgeProfData e{};
    ASSERT_EQ(EdgeProf_B(f.frame(), &r, 0, &e), 0);
    EXPECT_EQ(e.first, 5);
    EXPECT_EQ(e.last, 19);
    EXPECT_EQ(e.count, 150);
    for (int32_t x = 5; x < 20; ++x) {
        EXPECT_EQ(e.maxValue[x], 30.0f);
        EXPECT_EQ(e.maxPoint[x].x, x);  // the first pixel in scan order wins the tie
        EXPECT_EQ(e.maxPoint[x].y, 5);
        EXPECT_EQ(e.minValue[x], 0.0f);
        EXPECT_EQ(e.minPoint[x].x, 0);
        EXPECT_EQ(e.minPoint[x].y, 0);
    }
    ASSERT_EQ(EdgeProf_B(f.frame(), &r, 90, &e), 0);  // across the rows: no gradient
    EXPECT_EQ(e.first, 5);
    EXPECT_EQ(e.last, 14);
    EXPECT_EQ(e.maxValue[7], 0.0f);
    // The gradient reads three rows below: a region ending 2 rows above the bottom is refused.
    t_PrimBorderData low = border(0, t_BorderRegion{0, 5, 30, 20, 38});
    EXPECT_EQ(EdgeProf_B(f.frame(), &low, 0, &e), 1);
    EXPECT_EQ(EdgeProf_B(f.frame(), &r, 30, &e), 3);
}

}  // namespace
