// The component-box index of Avoid Components against the plain walk over
// every box: random boxes turned by any angle, both sides, and candidates at
// random, on the placed boxes' corners and on their borders (bounds count).

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "app/mdlCalculateExtentsArcs.h"
#include "steps/surfacemap/SurfaceMapBoxIndex.h"

namespace {

using Lookup = SurfaceMapBoxIndex::Lookup;

std::vector<SurfaceMapComponentBox> randomBoxes(std::mt19937& rng, int n) {
    std::uniform_real_distribution<double> pos(0, 20000), half(10, 400);
    const double angles[] = {0, 90, 180, 270, -90, 37.5, 123.25, 45};
    std::vector<SurfaceMapComponentBox> out;
    for (int i = 0; i < n; ++i) {
        const double w = half(rng), h = half(rng);
        out.push_back({pos(rng), pos(rng), angles[rng() % 8], -w, w * 0.8, -h * 1.1, h});
    }
    return out;
}

// A box's frame point placed on the board (the inverse of the test's turn back).
void placed(const SurfaceMapComponentBox& b, bool mirror, double u, double v, double& x, double& y) {
    const double a = mdlCalculateExtents::degToRad(b.rotation);
    double mx = std::cos(a) * u - std::sin(a) * v;
    const double my = std::sin(a) * u + std::cos(a) * v;
    if (mirror) mx = -mx;
    x = b.x + mx;
    y = b.y + my;
}

TEST(SurfaceMapBoxIndex, AnswersAsThePlainWalkOverEveryBox) {
    std::mt19937 rng(43);
    for (const int n : {0, 1, 7, 800}) {
        const std::vector<SurfaceMapComponentBox> boxes = randomBoxes(rng, n);
        for (const bool mirror : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (mirror ? " mirrored" : ""));
            const SurfaceMapBoxIndex indexed(boxes, mirror), plain(boxes, mirror, Lookup::Plain);
            std::vector<std::pair<double, double>> candidates;
            std::uniform_real_distribution<double> any(-500, 20500);
            for (int k = 0; k < 5000; ++k) candidates.emplace_back(any(rng), any(rng));
            for (const SurfaceMapComponentBox& b : boxes)
                for (const double u : {b.xMin, b.xMax, (b.xMin + b.xMax) / 2})
                    for (const double v : {b.yMin, b.yMax, 0.0}) {
                        double x, y;
                        placed(b, mirror, u, v, x, y);
                        candidates.emplace_back(x, y);
                        candidates.emplace_back(std::nextafter(x, 0.0), std::nextafter(y, 1e9));
                    }
            int covered = 0, differ = 0;
            for (const auto& [x, y] : candidates) {
                const bool want = plain.covers(x, y);
                covered += want;
                if (indexed.covers(x, y) != want && ++differ <= 5) ADD_FAILURE() << x << " " << y << " " << want;
            }
            EXPECT_EQ(differ, 0);
            if (n == 800) { EXPECT_GT(covered, 1000); }
        }
    }
}

TEST(SurfaceMapBoxIndex, BoundsAreIncludedAndTheBottomSideMirrors) {
    // A box from -100 to 50 along its own X, -10 to 10 along Y, at (1000, 1000), unturned.
    const std::vector<SurfaceMapComponentBox> boxes = {{1000, 1000, 0, -100, 50, -10, 10}};
    const SurfaceMapBoxIndex top(boxes, false), bottom(boxes, true);
    EXPECT_TRUE(top.covers(900, 1010));
    EXPECT_TRUE(top.covers(1050, 990));
    EXPECT_FALSE(top.covers(1050.001, 1000));
    EXPECT_FALSE(top.covers(1000, 1010.001));
    // Mirrored, the long side points the other way.
    EXPECT_TRUE(bottom.covers(1100, 1000));
    EXPECT_FALSE(bottom.covers(900, 1000));
    EXPECT_TRUE(bottom.covers(950, 1000));
}

}  // namespace
