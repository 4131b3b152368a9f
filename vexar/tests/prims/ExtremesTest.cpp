/*
 * Checks the searches for the largest and smallest 3 x 3 mean, for the gray range and for the
 * pixels past a level, on frames the tests draw themselves. Expected values come from drawings
 * with a known answer or from plain loops over the pixels that the helpers turned, contains and
 * covered assign to a region. The loops must follow the searches in summing order, tie rule and
 * treatment of pixels that are not numbers, because values and positions are mostly compared
 * exactly. Both searches that end without a usable result and lists that run full are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

// The rim of the region is not examined, so 9 x 7 pixels leave 7 x 5 = 35 means. They are all
// equal here, so the position depends on the tie rule alone, which picks the pixel nearest the
// centre.
TEST(Extremes, UniformRegionReportsTheExaminedPixelNearestTheCentre) {
    TestFrame f(40, 40, 50.0f);
    for (int32_t angle : {0, 90, 180, 270}) {
        t_PrimCenterData r = centre(angle, rect(20, 20, 9, 7));
        t_ExtremeData e{};
        ASSERT_EQ(Min3x3_C(f.frame(), &r, &e), 0);
        EXPECT_EQ(e.count, 7 * 5) << angle;
        // Nine pixels of 50 sum to 450, and the sum is multiplied by a rounded ninth instead of
        // being divided by 9.
        EXPECT_FLOAT_EQ(e.value, 450.0f * 0.11111111f);
        // In the caller's orientation the image centre of the turned region
        // comes back as its own centre.
        EXPECT_EQ(e.position.x, 20) << angle;
        EXPECT_EQ(e.position.y, 20) << angle;
    }
    t_PrimCenterData three = centre(0, rect(20, 20, 5, 3));
    t_ExtremeData e{};
    ASSERT_EQ(Max3x3_C(f.frame(), &three, &e), 0);
    EXPECT_EQ(e.count, 3);  // the middle row's three inner pixels
    // With two rows, no row lies between a first and a last one, so nothing can be examined and
    // the status is 3. Two regions at once are refused with 2.
    t_PrimCenterData two = centre(0, rect(20, 20, 5, 2));
    EXPECT_EQ(Max3x3_C(f.frame(), &two, &e), 3);
    t_PrimCenterData pair = centre(0, rect(20, 20, 5, 5), rect(20, 20, 9, 9));
    EXPECT_EQ(Max3x3_C(f.frame(), &pair, &e), 2);
}

// A bright spot drawn in the caller's orientation is found there, whatever
// the angle that turns the caller's frame into the image.
TEST(Extremes, PositionsComeBackInTheCallersOrientation) {
    TestFrame caller(48, 48);
    // The noise stays between 0 and 20, so the window centred on (14, 30) is the only one made of
    // nine 200s, and the single pixel of -50 is the only minimum.
    caller.noise(9, 0.0f, 20.0f);
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) caller.at(14 + dx, 30 + dy) = 200.0f;
    caller.at(27, 12) = -50.0f;
    for (int32_t angle : {0, 90, 180, 270}) {
        SCOPED_TRACE(angle);
        // The image is turned by the same angle that the region carries, while the region keeps
        // the caller's coordinates. The expected positions are therefore the same in every pass.
        TestFrame image = caller.turned(angle);
        t_PrimCenterData r = centre(angle, circle(22, 22, 31, 31));
        t_ExtremeData e{};
        ASSERT_EQ(Max3x3_C(image.frame(), &r, &e), 0);
        EXPECT_EQ(e.position.x, 14);
        EXPECT_EQ(e.position.y, 30);
        t_GrayRangeData g{};
        ASSERT_EQ(MinMaxGray_C(image.frame(), &r, &g), 0);
        EXPECT_EQ(g.minPosition.x, 27);
        EXPECT_EQ(g.minPosition.y, 12);
        EXPECT_EQ(g.minimum, -50.0f);
        EXPECT_EQ(g.maximum, 200.0f);
        // The gray range takes in every covered pixel, including the rim that the 3 x 3 means
        // leave out.
        EXPECT_EQ(g.count, static_cast<int32_t>(covered(r, 48, 48).size()));
        t_PixelListData list{};
        // With 1 as direction the pixels above 100 are listed, which are the nine of the bright
        // block.
        ASSERT_EQ(MinMaxPixel_C(image.frame(), &r, 100.0f, 1, &list), 0);
        ASSERT_EQ(list.listed, 9);
        // The centre of the block is looked for anywhere in the list, so the check does not depend
        // on the order in which a turned frame is scanned.
        bool found = false;
        for (int32_t i = 0; i < list.listed; ++i) found |= list.points[i].x == 14 && list.points[i].y == 30;
        EXPECT_TRUE(found);
        EXPECT_EQ(list.scanned, g.count);
    }
}

// The 3 x 3 means against a loop over the examined pixels: rows inside the
// first and last, each row's run without its two ends.
TEST(Extremes, MaximumAgreesWithAReferenceOverAStadium) {
    TestFrame f(40, 40);
    f.noise(4, 0.0f, 255.0f);
    const t_PrimCenterData r = centre(0, circle(19, 21, 9, 17));
    const ImageRegion g = turned(r.region1, 0, 40, 40);
    // This lies below any mean of grays from 0 to 255, so the first examined pixel replaces it.
    float best = -1.0f;
    int32_t bx = 0, by = 0, examined = 0;
    for (int32_t y = g.y1 + 1; y < g.y2 - 1; ++y) {
        // These become the first and last covered x of the row. A row without covered pixels keeps
        // -1 in both, and the loop below then runs from 0 to -2, which is not at all.
        int32_t first = -1, last = -1;
        for (int32_t x = g.x1; x < g.x2; ++x)
            if (contains(g, x, y)) last = x, first = first < 0 ? x : first;
        for (int32_t x = first + 1; x <= last - 1; ++x, ++examined) {
            // Float addition depends on the order of the terms. The sum goes row by row from the
            // upper left, since the result is compared for equality and not within a tolerance.
            float sum = 0.0f;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) sum = sum + f.at(x + dx, y + dy);
            if (sum * 0.11111111f > best) best = sum * 0.11111111f, bx = x, by = y;
        }
    }
    t_ExtremeData e{};
    ASSERT_EQ(Max3x3_C(f.frame(), &r, &e), 0);
    EXPECT_EQ(e.count, examined);
    EXPECT_EQ(e.value, best);
    EXPECT_EQ(e.position.x, bx);
    EXPECT_EQ(e.position.y, by);
}

// Random rectangles and stadiums up to 150 pixels wide, over noise and over a
// few gray levels (so that equal means are common), some with pixels that are
// not numbers, for the largest and the
// smallest 3 x 3 mean, against a loop over the examined pixels that sums each
// mean in the same order and breaks a tie for the pixel nearer the centre.
TEST(Extremes, ExtremesOfRandomRegionsAgainstAReference) {
    constexpr int32_t W = 160, H = 120;
    // The fixed seed makes a failing trial repeatable with the same standard library. Adding or
    // removing a draw changes every region after it.
    std::mt19937 random(23);
    auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
    for (int32_t trial = 0; trial < 80; ++trial) {
        SCOPED_TRACE(trial);
        TestFrame f(W, H);
        f.noise(static_cast<uint32_t>(trial), 0.0f, 255.0f);
        // Odd trials reduce the noise to the levels 0 to 3, for example 200 / 64 = 3.125 becomes
        // 3, so that ties occur and the distance rule is exercised.
        if (trial % 2 == 1)
            for (int32_t y = 0; y < H; ++y)
                for (int32_t x = 0; x < W; ++x) f.at(x, y) = std::floor(f.at(x, y) / 64.0f);
        // Means over a pixel that is not a number are never taken.
        if (trial % 4 == 3)
            for (int32_t k = 0; k < 40; ++k) f.at(pick(0, W - 1), pick(0, H - 1)) = NAN;
        const int32_t w = pick(3, 150), h = pick(3, 110);
        // These limits keep the region inside the frame with a pixel to spare. A width of 150
        // allows centres from 76 to 83, so the region begins at x = 1 or later.
        const int32_t cx = pick(w / 2 + 1, W - w / 2 - 2), cy = pick(h / 2 + 1, H - h / 2 - 2);
        const t_PrimCenterData r = centre(0, t_CenterRegion{static_cast<int16_t>(pick(0, 1)), static_cast<int16_t>(cx),
                                                            static_cast<int16_t>(cy), static_cast<int16_t>(w),
                                                            static_cast<int16_t>(h)});
        const ImageRegion g = turned(r.region1, 0, W, H);
        for (const bool minimum : {false, true}) {
            float best = minimum ? 100000000.0f : -1.0f;
            // The start is larger than any squared distance in the frame, which stays below 160 x
            // 160 + 120 x 120 = 40000.
            int64_t distance = 99999999;
            int32_t bx = 0, by = 0, examined = 0;
            for (int32_t y = g.y1 + 1; y < g.y2 - 1; ++y) {
                int32_t first = -1, last = -1;
                for (int32_t x = g.x1; x < g.x2; ++x)
                    if (contains(g, x, y)) last = x, first = first < 0 ? x : first;
                // The count goes up for every examined pixel, even when its mean is not a number
                // and cannot win.
                for (int32_t x = first + 1; first >= 0 && x <= last - 1; ++x, ++examined) {
                    float sum = 0.0f;
                    for (int32_t dy = -1; dy <= 1; ++dy)
                        for (int32_t dx = -1; dx <= 1; ++dx) sum = sum + f.at(x + dx, y + dy);
                    const float mean = sum * 0.11111111f;
                    const int64_t d = int64_t{x - g.cx} * (x - g.cx) + int64_t{y - g.cy} * (y - g.cy);
                    // A comparison with a mean that is not a number is false, as is the equality
                    // below, so such a mean never replaces the best one.
                    const bool better = minimum ? mean < best : mean > best;
                    // On a tie only a strictly smaller distance wins, so of two equal means
                    // equally far from the centre the first in scan order stays.
                    if (better || (mean == best && d < distance)) best = mean, distance = d, bx = x, by = y;
                }
            }
            t_ExtremeData e{};
            const int32_t status = minimum ? Min3x3_C(f.frame(), &r, &e) : Max3x3_C(f.frame(), &r, &e);
            // When no row has a run of three pixels there is nothing to compare, and only the
            // status is checked.
            if (examined == 0) {
                EXPECT_EQ(status, 3) << minimum;
                continue;
            }
            ASSERT_EQ(status, 0) << minimum;
            EXPECT_EQ(e.count, examined) << minimum;
            EXPECT_EQ(e.value, best) << minimum;
            EXPECT_EQ(e.position.x, bx) << minimum;
            EXPECT_EQ(e.position.y, by) << minimum;
        }
    }
}

// A gray of 300 never replaces the start value of the minimum, so its position keeps the start
// value as well, while the maximum and the count are still filled in. The upper bounds are
// exclusive: 2 to 8 gives 6 x 6 = 36 pixels.
TEST(Extremes, GrayRangeOutsideItsStartValuesGivesSeven) {
    TestFrame f(20, 20, 300.0f);
    t_PrimBorderData r = border(0, t_BorderRegion{0, 2, 2, 8, 8});
    t_GrayRangeData g{};
    EXPECT_EQ(MinMaxGray_B(f.frame(), &r, &g), 7);
    EXPECT_EQ(g.minPosition.x, 20);  // never replaced: (width, height)
    EXPECT_EQ(g.minPosition.y, 20);
    EXPECT_EQ(g.maximum, 300.0f);
    EXPECT_EQ(g.count, 36);
}

// Random regions, levels and directions over noise with repeated grays and
// pixels that are not numbers: the pixels listed, in scan order, are those a
// plain loop over the covered pixels picks.
TEST(Extremes, PixelListsOfRandomRegionsAgainstAPlainLoop) {
    constexpr int32_t W = 90, H = 90;
    std::mt19937 random(31);
    auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
    for (int32_t trial = 0; trial < 80; ++trial) {
        SCOPED_TRACE(trial);
        TestFrame f(W, H);
        f.noise(static_cast<uint32_t>(trial), 50.0f, 70.0f);
        // A third of these writes are not numbers and the others are exactly 60, the gray that
        // every fifth trial also uses as its level.
        for (int32_t k = 0; k < 30; ++k) f.at(pick(0, W - 1), pick(0, H - 1)) = k % 3 == 0 ? NAN : 60.0f;
        const int32_t w = pick(1, 80), h = pick(1, 80);
        const t_CenterRegion outer{static_cast<int16_t>(pick(0, 1)), static_cast<int16_t>(pick(w / 2 + 1, W - w / 2 - 2)),
                                   static_cast<int16_t>(pick(h / 2 + 1, H - h / 2 - 2)), static_cast<int16_t>(w),
                                   static_cast<int16_t>(h)};
        t_PrimCenterData r = centre(0, outer);
        // Odd trials cut a second region with the same shape and centre out of the first. It may
        // be as large as the first and leave no pixel, which is the case of status 3 below.
        if (trial % 2 == 1) {
            r.count = 2;
            r.region2 = outer;
            r.region2.w = static_cast<int16_t>(pick(1, w));
            r.region2.h = static_cast<int16_t>(pick(1, h));
        }
        // The range reaches past the noise at both ends, so a trial may list nearly everything or
        // nothing. Pixels equal to the level belong to neither direction.
        const float level = trial % 5 == 0 ? 60.0f : std::uniform_real_distribution<float>(48.0f, 72.0f)(random);
        const int32_t above = trial % 3 == 0 ? 1 : 0;
        std::vector<std::pair<int32_t, int32_t>> expected;
        const auto pixels = covered(r, W, H);
        for (auto [x, y] : pixels)
            if (above ? f.at(x, y) > level : f.at(x, y) < level) expected.emplace_back(x, y);
        // A region has at most 80 x 80 = 6400 pixels, fewer than the 8192 entries of the list, so
        // the capacity never shortens a result here.
        auto list = std::make_unique<t_PixelListData>();
        ASSERT_EQ(MinMaxPixel_C(f.frame(), &r, level, above, list.get()), pixels.empty() ? 3 : 0);
        EXPECT_EQ(list->scanned, static_cast<int32_t>(pixels.size()));
        ASSERT_EQ(list->listed, static_cast<int32_t>(expected.size()));
        for (int32_t i = 0; i < list->listed; ++i) {
            EXPECT_EQ(list->points[i].x, expected[static_cast<std::size_t>(i)].first) << i;
            EXPECT_EQ(list->points[i].y, expected[static_cast<std::size_t>(i)].second) << i;
        }
    }
}

// All 10000 pixels of the region are below the level. The list takes the first 8192 and the scan
// goes on counting, still with status 0.
TEST(Extremes, PixelListsStopAtTheirCapacity) {
    TestFrame f(120, 120, 5.0f);
    t_PrimBorderData r = border(0, t_BorderRegion{0, 10, 10, 110, 110});
    auto list = std::make_unique<t_PixelListData>();
    EXPECT_EQ(MinMaxPixel_B(f.frame(), &r, 10.0f, 0, list.get()), 0);
    EXPECT_EQ(list->listed, 8192);
    EXPECT_EQ(list->scanned, 10000);
    // Rows are 100 pixels long, so entry 8191 is in row 81 at column 91, which is the pixel (101,
    // 91).
    EXPECT_EQ(list->points[8191].x, 10 + 8191 % 100);
    EXPECT_EQ(list->points[8191].y, 10 + 8191 / 100);
    auto big = std::make_unique<t_BigPixelListData>();
    // The inner square is taken out of the outer one: 100 x 100 - 80 x 80 = 3600 pixels, all of
    // them listed.
    t_PrimBorderData ring = border(0, t_BorderRegion{0, 10, 10, 110, 110}, t_BorderRegion{0, 20, 20, 100, 100});
    EXPECT_EQ(BigMinMaxPixel_B(f.frame(), &ring, 10.0f, 0, big.get()), 0);
    EXPECT_EQ(big->listed, 10000 - 6400);
    EXPECT_EQ(big->scanned, 3600);
    // The list still holds the 8192 entries of the first call, so this also shows that the count
    // starts again. Finding no pixel is not an error.
    EXPECT_EQ(MinMaxPixel_B(f.frame(), &r, 1.0f, 0, list.get()), 0);
    EXPECT_EQ(list->listed, 0);
}

}  // namespace
