/*
 * Checks that profiles reduce a region to one mean per row or column, stored in bins that are
 * numbered by image coordinate and limited to 1024. Small cases are worked out by hand; the wider
 * ones are compared with means built from the pixels that covered() reports. Region angle and scan
 * direction add up to the axis and sense of the bins, and the tests check first, last and count
 * along with the values. Refused calls are checked for their status and for an emptied record. The
 * last test compares the area and sum of prepared regions with the same covered pixels.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgInterfaceFrame.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

TEST(Profiles, ThreeByTwoRectangle) {
    TestFrame f(16, 16);
    const float rows[2][3] = {{10, 20, 30}, {30, 40, 50}};
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) f.at(5 + x, 7 + y) = rows[y][x];
    // The second corner is exclusive: columns 5 to 7 and rows 7 and 8, six pixels. Bin 5 is then
    // the mean of 10 and 30.
    t_PrimBorderData r = border(0, t_BorderRegion{0, 5, 7, 8, 9});
    t_ProfileData p{};
    ASSERT_EQ(Profile_B(f.frame(), &r, 0, &p), 0);
    EXPECT_EQ(p.first, 5);
    EXPECT_EQ(p.last, 7);
    EXPECT_EQ(p.count, 6u);
    EXPECT_EQ(p.bins[5], 20.0f);
    EXPECT_EQ(p.bins[6], 30.0f);
    EXPECT_EQ(p.bins[7], 40.0f);
    // 270 scans by row, so the bins are the row means: 20 for row 7 and 40 for row 8.
    ASSERT_EQ(Profile_B(f.frame(), &r, 270, &p), 0);
    EXPECT_EQ(p.first, 7);
    EXPECT_EQ(p.last, 8);
    EXPECT_EQ(p.bins[7], 20.0f);
    EXPECT_EQ(p.bins[8], 40.0f);
    ASSERT_EQ(Profile_B(f.frame(), &r, 90, &p), 0);
    // At 90 the rows are counted from the bottom, so row 7 of 16 goes to bin 8.
    EXPECT_EQ(p.bins[16 - 1 - 7], 20.0f);
    // p still holds the previous result, so the zeros below show that a refusal clears the record
    // and does not just return early.
    ASSERT_EQ(Profile_B(f.frame(), &r, 45, &p), 3);
    EXPECT_EQ(p.first, 0);
    EXPECT_EQ(p.count, 0u);
    EXPECT_EQ(p.bins[5], 0.0f);
}

TEST(Profiles, BinsAreImageCoordinatesBelow1024) {
    TestFrame wide(1024, 4, 7.0f);
    // Covers columns 0 to 2 of row 1. At 180 they go to bins 1023 down to 1021.
    t_PrimBorderData r = border(0, t_BorderRegion{0, 0, 1, 3, 2});
    t_ProfileData p{};
    ASSERT_EQ(Profile_B(wide.frame(), &r, 180, &p), 0);
    EXPECT_EQ(p.last, 1023);  // x = 0 goes into bin 1023
    EXPECT_EQ(p.first, 1021);
    EXPECT_EQ(p.bins[1023], 7.0f);
    // A frame wider than 1024: a region reaching beyond bin 1023 is refused
    // before anything is scanned.
    TestFrame wider(1100, 4, 7.0f);
    t_PrimBorderData beyond = border(0, t_BorderRegion{0, 1000, 1, 1030, 2});
    EXPECT_EQ(Profile_B(wider.frame(), &beyond, 0, &p), 9);
    EXPECT_EQ(p.count, 0u);
    t_PrimBorderData near = border(0, t_BorderRegion{0, 1090, 1, 1095, 2});
    EXPECT_EQ(Profile_B(wider.frame(), &near, 180, &p), 0);  // bins 4 .. 9
    // The last covered column is 1094, which goes to bin 1100 - 1 - 1094 = 5.
    EXPECT_EQ(p.first, 1100 - 1095);
    TestFrame negative(16, 16, -4.0f);
    EXPECT_EQ(Profile_B(negative.frame(), &r, 0, &p), 0);
    EXPECT_EQ(p.bins[1], 0.0f);  // negative means become 0
    EXPECT_EQ(p.last, 2);
}

// The bins of every shape and angle against per-bin means over the covered
// pixels: bin x for 0, width - 1 - x for 180, y for 270, height - 1 - y for 90.
TEST(Profiles, AgreeWithAReferenceOverEveryShape) {
    TestFrame f(48, 48);
    f.noise(17, 0.0f, 255.0f);
    for (const ShapeCase& c : shapeCases(22, 25))
        for (int32_t direction : {0, -90, 90, 180}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.regions.angle) + " " + std::to_string(direction));
            // Reduces the sum to 0 to 359. The remainder of a negative number is negative in C++,
            // so 0 - 90 gives -90, then 270 after adding a turn. Profile_C gets the raw direction
            // and has to do its own reduction.
            const int32_t d = ((c.regions.angle + direction) % 360 + 360) % 360;
            // Sum and pixel count per bin. The map keeps its keys sorted, so its two ends are the
            // expected first and last bins; this needs every shape to cover at least one pixel.
            std::map<int32_t, std::pair<double, int32_t>> bins;
            const auto pixels = covered(c.regions, 48, 48);
            for (auto [x, y] : pixels) {
                const int32_t b = d == 0 ? x : d == 180 ? 47 - x : d == 270 ? y : 47 - y;
                bins[b].first += f.at(x, y);
                ++bins[b].second;
            }
            t_ProfileData p{};
            ASSERT_EQ(Profile_C(f.frame(), &c.regions, direction, &p), 0);
            EXPECT_EQ(p.count, pixels.size());
            EXPECT_EQ(p.first, bins.begin()->first);
            EXPECT_EQ(p.last, bins.rbegin()->first);
            // All 1024 bins are checked, so a value written outside first to last fails too.
            for (int32_t i = 0; i < 1024; ++i) {
                const auto it = bins.find(i);
                if (it == bins.end())
                    EXPECT_EQ(p.bins[i], 0.0f) << i;
                else
                    EXPECT_NEAR(p.bins[i], it->second.first / it->second.second, 1e-3) << i;
            }
        }
}

// In a frame of unequal sides, at every quarter turn, the bins along a region's
// own axes are its own coordinates: those a turn by minus the angle gives it,
// as the subview geometry turns a joint's regions. A region whose own
// coordinates fall below 0 has no bins.
TEST(Profiles, OwnAxisBinsInAFrameOfUnequalSides) {
    for (auto [W, H] : {std::pair{64, 40}, std::pair{40, 64}}) {
        TestFrame f(W, H);
        f.noise(5, 10.0f, 200.0f);
        for (int32_t angle : {0, 90, 180, 270})
            for (int16_t shape : {int16_t{0}, int16_t{1}}) {
                SCOPED_TRACE(std::to_string(W) + " x " + std::to_string(H) + " at " + std::to_string(angle) +
                             (shape ? " circle" : " rectangle"));
                const t_BorderRegion image{shape, 12, 9, 19, 14};
                t_BorderRegion own;
                // Turning the image region back by its angle gives it in its own coordinates, and
                // the call below passes those together with the angle. Both together should
                // describe the same pixels as image.
                RotateRegion_B(f.frame(), &image, -angle, &own);
                t_CenterRegion c;
                ConvertRegion_BtoC(&own, &c);
                const t_PrimCenterData r = centre(angle, c);
                for (int32_t direction : {0, -90}) {
                    // The corner x2 or y2 is exclusive, hence the 1 taken off. At angle 0 the
                    // region gives 12 to 18 across and 9 to 13 down.
                    const int32_t low = direction == 0 ? own.x1 : own.y1, high = (direction == 0 ? own.x2 : own.y2) - 1;
                    t_ProfileData p{};
                    ASSERT_EQ(Profile_C(f.frame(), &r, direction, &p), 0) << direction;
                    EXPECT_EQ(p.first, low) << direction;
                    EXPECT_EQ(p.last, high) << direction;
                    if (shape == 0) continue;
                    // The fourth argument picks one end of the circle: with 0 the profile must
                    // start at the low end, with 1 it must stop at the high end. The other end is
                    // not checked.
                    ASSERT_EQ(CircleProfile_C(f.frame(), &r, direction, 0, &p), 0) << direction;
                    EXPECT_EQ(p.first, low) << direction;
                    ASSERT_EQ(CircleProfile_C(f.frame(), &r, direction, 1, &p), 0) << direction;
                    EXPECT_EQ(p.last, high) << direction;
                }
            }
        // Past the short side: at 270 in a wide frame, at 90 in a tall one.
        const int32_t angle = W > H ? 270 : 90, direction = W > H ? -90 : 0;
        // Columns 50 to 56 of the wide frame, or rows 50 to 56 of the tall one, lie past the short
        // side of 40.
        const t_BorderRegion image = W > H ? t_BorderRegion{1, 50, 9, 57, 14} : t_BorderRegion{1, 12, 50, 19, 57};
        t_BorderRegion own;
        RotateRegion_B(f.frame(), &image, -angle, &own);
        // Guards the setup: without a negative own coordinate the refusals expected below would
        // prove nothing.
        ASSERT_LT(direction == 0 ? own.x1 : own.y1, 0);
        t_CenterRegion c;
        ConvertRegion_BtoC(&own, &c);
        const t_PrimCenterData r = centre(angle, c);
        t_ProfileData p{};
        EXPECT_EQ(Profile_C(f.frame(), &r, direction, &p), 9);
        EXPECT_EQ(p.count, 0u);
        EXPECT_EQ(CircleProfile_C(f.frame(), &r, direction, 0, &p), 9);
    }
}

TEST(Profiles, RegionAreaAndSum) {
    TestFrame f(40, 40);
    f.noise(8, 0.0f, 100.0f);
    for (const t_CenterRegion& c : {rect(20, 20, 9, 6), circle(20, 20, 13, 13), circle(20, 20, 6, 15)}) {
        t_PrimCenterData a = centre(0, c);
        t_PrimRegionSet set;
        PrepareRegions_C(f.frame(), &a, &set);
        const auto pixels = covered(a, 40, 40);
        double sum = 0;
        for (auto [x, y] : pixels) sum += f.at(x, y);
        EXPECT_EQ(GetRegionArea(&set.region1), static_cast<int32_t>(pixels.size()));
        EXPECT_NEAR(GetRegionSum(f.frame(), &set.region1), sum, 1e-2);
    }
    // Shape 5 is neither rectangle nor circle, and such a region counts as empty although its
    // corners enclose pixels.
    t_PrimRegionPair other{t_BorderRegion{5, 1, 1, 4, 4}, t_CenterRegion{5, 2, 2, 3, 3}};
    EXPECT_EQ(GetRegionArea(&other), 0);
    EXPECT_EQ(GetRegionSum(f.frame(), &other), 0.0);
}

}  // namespace
