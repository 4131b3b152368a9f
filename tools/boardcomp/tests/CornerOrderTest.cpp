// The view search's box order against a plain stable sort of the doubles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "CornerOrder.h"

namespace {

using Corners = std::vector<std::pair<double, double>>;

std::vector<uint32_t> radixOrder(const Corners& corners) {
    std::vector<boardcomp::CornerKey> keys;
    for (size_t i = 0; i < corners.size(); ++i)
        keys.push_back({boardcomp::orderKey(corners[i].first), boardcomp::orderKey(corners[i].second),
                        static_cast<uint32_t>(i)});
    boardcomp::sortByXThenY(keys);
    std::vector<uint32_t> order;
    for (const boardcomp::CornerKey& k : keys) order.push_back(k.index);
    return order;
}

std::vector<uint32_t> plainOrder(const Corners& corners) {
    std::vector<uint32_t> order(corners.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return corners[a] < corners[b]; });
    return order;
}

TEST(CornerOrder, OrdersByXThenYKeepingTheOrderOfEqualCorners) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const std::vector<Corners> cases = {
        {},
        {{5, 5}},
        {{3, 1}, {1, 2}, {2, 3}},                                   // by x
        {{1, 3}, {1, 1}, {1, 2}},                                   // equal x: by y
        {{2, 2}, {1, 1}, {2, 2}, {1, 1}},                           // equal corners keep their order
        {{-1, 0}, {1, 0}, {-2.5, 0}, {0.5, -7}, {-0.25, 3}},        // signs
        {{0.0, 1}, {-0.0, 0}, {0.0, -0.0}, {-0.0, 0.0}},            // -0 equals 0
        {{tiny, 0}, {-tiny, 0}, {0, tiny}, {0, -tiny}, {0, 0}},     // next to 0
        {{1e7, -1e7}, {-1e7, 1e7}, {9999999.5, 0}, {-9999999.5, 0}},
        {{1024.125, 3}, {1024.125000001, 2}, {1024.124999999, 1}},  // the low bytes decide
    };
    for (const Corners& c : cases) EXPECT_EQ(radixOrder(c), plainOrder(c)) << c.size() << " corners";
}

TEST(CornerOrder, AgreesWithThePlainSortOnAPanelOfTiles) {
    // A few thousand tiles on a grid pitch, on both sides of the origin, with repeated corners.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cell(-400, 400);
    Corners corners;
    for (int i = 0; i < 5000; ++i) corners.push_back({cell(random) * 39.37, cell(random) * 0.5 - 0.125});
    EXPECT_EQ(radixOrder(corners), plainOrder(corners));
}

}  // namespace
