/*
 * Checks two table helpers through the buffers they fill: octant points for radii 0 to 10 and the
 * zeroing of bins and scratch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vexarlib/alginterface/AlgInterface.h"

TEST(ProfileTables, CircleOctantPointsOfTheSmallRadii) {
    const std::vector<std::vector<uint16_t>> expected = {
        {0}, {1, 0}, {2, 2, 1}, {3, 3, 2, 1}, {}, {5, 5, 5, 4, 3, 2}, {}, {}, {8, 8, 8, 8, 7, 7, 6, 5, 3}, {},
        {10, 10, 10, 10, 9, 9, 8, 8, 7, 5, 3}};
    for (int r = 0; r <= 10; ++r) {
        // The fill 0xFFFF exceeds every radius here, so an entry left unwritten fails the bound
        // check below.
        std::vector<uint16_t> t(static_cast<std::size_t>(r) + 1, 0xFFFF);
        CircleOctantPoints(t.data(), r);
        EXPECT_EQ(t[0], r);
        // An empty row means no full table to compare; the first entry and the bound are still
        // checked.
        if (!expected[static_cast<std::size_t>(r)].empty()) {
            EXPECT_EQ(t, expected[static_cast<std::size_t>(r)]) << r;
        }
        for (uint16_t v : t) EXPECT_LE(v, r) << r;
    }
    uint16_t untouched = 7;
    CircleOctantPoints(&untouched, -1);
    EXPECT_EQ(untouched, 7);
}

TEST(ProfileTables, ClearProfileBinsZeroesBinsAndScratch) {
    std::vector<float> bins(1024, 3.5f);
    std::vector<unsigned char> scratch(4096, 0xAB);
    ClearProfileBins(bins.data(), scratch.data());
    for (float b : bins) ASSERT_EQ(b, 0.0f);
    for (unsigned char c : scratch) ASSERT_EQ(c, 0);
}
