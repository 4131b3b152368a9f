// The Voiding test's size rules and cluster stage, worked by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "Voiding.h"

namespace {

using namespace orb2;

// The merge rounds as the rule states them: every round scans every pixel
// against every other, L - 1 rounds at most.
std::vector<int32_t> labelsByTheRule(const std::vector<t_PixelPoint>& dense, int32_t& made) {
    const auto n = static_cast<int32_t>(dense.size());
    const auto near = [&](int32_t i, int32_t j) {
        return std::abs(dense[i].x - dense[j].x) <= 3 && std::abs(dense[i].y - dense[j].y) <= 3;
    };
    std::vector<int32_t> label(dense.size(), 0);
    made = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t first = -1;
        for (int32_t j = 0; j < i && first < 0; ++j)
            if (near(i, j)) first = j;
        label[i] = first >= 0 ? label[first] : ++made;
    }
    bool changed = true;  // a round without a change leaves the later ones unchanged
    for (int32_t round = 0; round < made - 1 && changed; ++round) {
        changed = false;
        for (int32_t i = 0; i < n; ++i) {
            if (label[i] <= 1) continue;
            for (int32_t j = 0; j < n; ++j) {
                if (label[j] == label[i] || !near(i, j)) continue;
                if (label[i] > label[j])
                    label[i] = label[j];
                else
                    label[j] = label[i];
                changed = true;
                break;
            }
        }
    }
    return label;
}

TEST(Orb2VoidingRules, FastCircles) {
    // D 8 with a 3-pixel minimum void: both circles fall back to their floors.
    const VoidFastSizes small = voidFastSizes(8, 3.0f, 4.0f);
    EXPECT_EQ(small.s1, 10);
    EXPECT_EQ(small.s2, 8);
    EXPECT_EQ(small.c3, 10);
    const VoidFastSizes z = voidFastSizes(40, 3.0f, 4.0f);
    EXPECT_EQ(z.s1, 40);
    EXPECT_EQ(z.s2, 34);
    EXPECT_EQ(z.r1, 16.0f);
    EXPECT_EQ(z.c3, 36);
    EXPECT_EQ(z.r2, 17.0f);
}

TEST(Orb2VoidingRules, AccurateGridOfThirtyPixels) {
    const VoidGrid g = voidAccurateGrid(30, 100, 200);
    EXPECT_EQ(g.nx, 9);
    EXPECT_EQ(g.ny, 9);
    EXPECT_EQ(g.nx * g.ny, 81);
    EXPECT_EQ(g.mapSide, 35);
    EXPECT_EQ(g.mapX, g.x1 - 2);
    EXPECT_EQ(g.mapY, g.y1 - 2);
    EXPECT_EQ(g.x1, 85);
}

TEST(Orb2VoidingRules, DenseLimits) {
    EXPECT_EQ(voidFastHalfSide(24), 3);
    EXPECT_EQ(voidFastHalfSide(25), 4);
    EXPECT_EQ(voidDenseLimit(3, 0.25f), 12);
    EXPECT_EQ(voidDenseLimit(3, 0.333f), 15);
    EXPECT_EQ(voidDenseLimit(4, 0.25f), 20);
    EXPECT_EQ(voidDenseLimit(4, 0.333f), 26);
    // The accurate window follows the minimum void: about its radius, at least 2.
    EXPECT_EQ(voidAccurateHalfSide(1.9f), 2);
    EXPECT_EQ(voidAccurateHalfSide(6.4f), 3);
    EXPECT_EQ(voidAccurateHalfSide(10.0f), 5);
    // A pixel with k candidates (itself included) in its 7 x 7 window.
    const auto window = [](int k) {
        std::vector<t_PixelPoint> p{{50, 50}};
        for (int16_t y = 47; y <= 53 && static_cast<int>(p.size()) < k; ++y)
            for (int16_t x = 47; x <= 53 && static_cast<int>(p.size()) < k; ++x)
                if (x != 50 || y != 50) p.push_back({x, y});
        return p;
    };
    const auto centreDense = [](const std::vector<t_PixelPoint>& p, const VoidWindow& w, float f) {
        for (const auto& q : voidDensePixels(p, w, f))
            if (q.x == 50 && q.y == 50) return true;
        return false;
    };
    EXPECT_FALSE(centreDense(window(12), VoidWindow{3}, 0.25f));
    EXPECT_TRUE(centreDense(window(13), VoidWindow{3}, 0.25f));
    EXPECT_FALSE(centreDense(window(15), VoidWindow{3}, 0.333f));
    EXPECT_TRUE(centreDense(window(16), VoidWindow{3}, 0.333f));
    // On the edge of the tested circle only the window's positions inside it
    // count: 18 of its 49 lie within 3 pixels of (47, 50), so more than a third
    // of the 17 besides the centre is 6.
    EXPECT_FALSE(centreDense(window(5), VoidWindow{3, 47, 50, 3.0f}, 0.333f));
    EXPECT_TRUE(centreDense(window(6), VoidWindow{3, 47, 50, 3.0f}, 0.333f));
}

TEST(Orb2VoidingRules, LabelsWithinThreePixels) {
    int32_t made = 0;
    // 3 pixels apart joins; 4 apart starts a new label.
    EXPECT_EQ(voidLabelClusters({{10, 10}, {13, 10}, {17, 10}, {10, 14}}, made), (std::vector<int32_t>{1, 1, 2, 3}));
    EXPECT_EQ(made, 3);
    // A later pixel bridging two labels merges them into the smaller.
    const auto merged = voidLabelClusters({{10, 10}, {16, 10}, {13, 10}}, made);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(merged, (std::vector<int32_t>{1, 1, 1}));
}

TEST(Orb2VoidingRules, MergingVisitsOnlyPixelsNextToAChangeAndKeepsTheRoundsOfTheRule) {
    // A U whose right arm is met last: with two labels the one round leaves that arm apart.
    std::vector<t_PixelPoint> u;
    for (int16_t y = 0; y <= 10; ++y) {
        u.push_back({0, y});
        if (y < 10) u.push_back({10, y});
    }
    for (int16_t x = 1; x <= 10; ++x) u.push_back({x, 10});
    std::sort(u.begin(), u.end(), [](const t_PixelPoint& a, const t_PixelPoint& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    int32_t made = 0, expectedMade = 0;
    const std::vector<int32_t> label = voidLabelClusters(u, made);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(label, labelsByTheRule(u, expectedMade));
    EXPECT_EQ(label.front(), 1);
    EXPECT_EQ(label[1], 2);  // (10, 0)
    // Random pixel sets, sparse to crowded, in list order or shuffled.
    std::mt19937 rng(62);
    for (int trial = 0; trial < 200; ++trial) {
        const int count = 1 + static_cast<int>(rng() % 200);
        const int side = 8 + static_cast<int>(rng() % 80);
        std::vector<t_PixelPoint> dense;
        for (int k = 0; k < count; ++k)
            dense.push_back({static_cast<int16_t>(rng() % side), static_cast<int16_t>(rng() % side)});
        if (trial % 2 == 0)
            std::sort(dense.begin(), dense.end(), [](const t_PixelPoint& a, const t_PixelPoint& b) {
                return a.y != b.y ? a.y < b.y : a.x < b.x;
            });
        SCOPED_TRACE(trial);
        EXPECT_EQ(voidLabelClusters(dense, made), labelsByTheRule(dense, expectedMade));
        EXPECT_EQ(made, expectedMade);
    }
}

TEST(Orb2VoidingRules, ClusterExtentAreaAndPercent) {
    std::vector<t_PixelPoint> dense;
    for (int16_t y = 20; y <= 21; ++y)
        for (int16_t x = 10; x <= 14; ++x) dense.push_back({x, y});
    dense.push_back({40, 40});  // one pixel: extent 0
    int32_t made = 0;
    const auto label = voidLabelClusters(dense, made);
    double area = 0.0;
    const auto voids = voidClusters(dense, label, 3.0f, area);
    ASSERT_EQ(voids.size(), 1u);
    EXPECT_EQ(voids[0].extent, 4);
    EXPECT_EQ(voids[0].x, 12);
    EXPECT_EQ(voids[0].y, 20);
    EXPECT_EQ(area, 16.0);
    EXPECT_EQ(area * 100.0 / (20.0 * 20.0), 4.0);
    EXPECT_TRUE(voidClusters(dense, label, 4.0f, area).empty());  // extent must exceed the minimum
    EXPECT_EQ(area, 16.0);
}

TEST(Orb2VoidingRules, LabelsAboveTenAreNotEvaluated) {
    std::vector<t_PixelPoint> dense;
    for (int16_t k = 0; k < 11; ++k) {
        dense.push_back({static_cast<int16_t>(10 * k), 0});
        dense.push_back({static_cast<int16_t>(10 * k + 2), 0});
    }
    int32_t made = 0;
    const auto label = voidLabelClusters(dense, made);
    EXPECT_EQ(made, 11);
    double area = 0.0;
    EXPECT_EQ(voidClusters(dense, label, 1.0f, area).size(), 10u);
    EXPECT_EQ(area, 40.0);
}

}  // namespace
