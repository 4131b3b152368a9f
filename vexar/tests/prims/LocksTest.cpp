/*
 * Checks the two lock functions, which slide a pair of regions along one axis and write a contrast
 * for each position into an integer array. The reference moves the regions itself, turns them into
 * the image and sums every pixel again at each position. Any shortcut in the sliding sums would
 * show up as a difference. The array begins with the first and last position, and the contrasts
 * follow at an index given by the position itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

// Gray sums and pixel counts of the two regions. The sums are doubles, so the reference adds
// hardly any rounding of its own.
struct Sums {
    double s1 = 0, s2 = 0;
    int32_t a1 = 0, a2 = 0;
};

// Both regions' sums with the caller's regions moved by `shift` along the
// caller's x (direction 0) or y (direction -90).
Sums sumsAt(const TestFrame& f, t_PrimCenterData r, int32_t direction, int32_t shift) {
    // The regions are a copy, so the caller's stay in place. The shift comes before the turn
    // because it is meant along the caller's axes, not the image's.
    for (t_CenterRegion* c : {&r.region1, &r.region2}) (direction == 0 ? c->cx : c->cy) += shift;
    const ImageRegion g1 = turned(r.region1, r.angle, f.width(), f.height());
    const ImageRegion g2 = turned(r.region2, r.angle, f.width(), f.height());
    Sums s;
    for (int32_t y = 0; y < f.height(); ++y)
        for (int32_t x = 0; x < f.width(); ++x) {
            // A pixel in both regions counts for both, so a probe inside its surround has to be
            // subtracted later.
            if (contains(g1, x, y)) s.s1 += f.at(x, y), ++s.a1;
            if (contains(g2, x, y)) s.s2 += f.at(x, y), ++s.a2;
        }
    return s;
}

// The contrast of position p is stored as the bits of a float in element 2 + p, so position 30 is
// in element 32. Copying the bytes reads it without converting the integer.
float element(const std::vector<int32_t>& profile, int32_t position) {
    float v;
    std::memcpy(&v, &profile[2 + position], 4);
    return v;
}

// At every position the contrast equals the one a loop recomputes from both
// regions there: the probe's mean against its surround's ring (or the
// separate region's mean), and the raw difference of sums for DorvLock.
TEST(Locks, EveryPositionAgreesWithRecomputedRegions) {
    TestFrame f(64, 64);
    f.noise(21, 0.0f, 255.0f);
    struct Config {
        const char* name;
        t_CenterRegion r1, r2;
        // Tells whether the first region lies inside the second, which decides what its mean is
        // compared with.
        bool within;
    } configs[] = {
        {"within", rect(30, 33, 6, 8), rect(30, 33, 14, 16), true},
        {"apart", circle(27, 30, 7, 7), rect(38, 30, 6, 10), false},
        {"ring of circles", circle(31, 32, 8, 8), circle(31, 32, 18, 18), true},
    };
    for (const Config& c : configs)
        for (int32_t angle : {0, 90, 180, 270})
            for (int32_t direction : {0, -90})
                for (int32_t polarity : {0, 1}) {
                    SCOPED_TRACE(std::string(c.name) + " angle " + std::to_string(angle) + " direction " +
                                 std::to_string(direction) + " polarity " + std::to_string(polarity));
                    const t_PrimCenterData r = centre(angle, c.r1, c.r2);
                    // The array needs 2 elements plus one for each position in the frame, here 66
                    // of the 80.
                    std::vector<int32_t> lock(80, 0), dorv(80, 0);
                    ASSERT_EQ(RegionLock_C(f.frame(), &r, direction, polarity, 5, lock.data()), 0);
                    ASSERT_EQ(DorvLock_C(f.frame(), &r, direction, polarity, 5, dorv.data()), 0);
                    // Positions are the coordinate of the first region's centre along the
                    // direction, so a range of 5 around 30 fills 25 to 35.
                    const int32_t at = direction == 0 ? c.r1.cx : c.r1.cy;
                    EXPECT_EQ(lock[0], at - 5);
                    EXPECT_EQ(lock[1], at + 5);
                    for (int32_t p = at - 5; p <= at + 5; ++p) {
                        const Sums s = sumsAt(f, r, direction, p - at);
                        const double m1 = s.s1 / s.a1;
                        // Inside a surround only the ring counts: 14 x 16 - 6 x 8 = 176 pixels in
                        // the first configuration. A separate region is used whole.
                        const double rest = c.within ? (s.s2 - s.s1) / (s.a2 - s.a1) : s.s2 / s.a2;
                        const double sign = polarity == 0 ? 1.0 : -1.0;
                        EXPECT_NEAR(element(lock, p), sign * (m1 - rest), 1e-3) << p;
                        // DorvLock does not take the probe out of its surround. The tolerance is
                        // wider because raw sums reach tens of thousands, where a float has
                        // coarser steps.
                        EXPECT_NEAR(element(dorv, p), sign * (s.s1 - s.s2), 0.05) << p;
                    }
                }
}

// Positions beyond 1024 of a wide frame have their contrasts too.
TEST(Locks, PositionsBeyond1024) {
    TestFrame f(1100, 30);
    f.noise(4, 0.0f, 255.0f);
    // The surround reaches about 1091 at the last position, so the whole range still fits in the
    // 1100 columns.
    const t_PrimCenterData r = centre(0, rect(1080, 15, 6, 6), rect(1080, 15, 12, 12));
    std::vector<int32_t> p(2 + 1100 + 10, 0);
    ASSERT_EQ(RegionLock_C(f.frame(), &r, 0, 0, 5, p.data()), 0);
    EXPECT_EQ(p[1], 1085);
    for (int32_t at = 1075; at <= 1085; ++at) {
        const Sums s = sumsAt(f, r, 0, at - 1080);
        EXPECT_NEAR(element(p, at), s.s1 / s.a1 - (s.s2 - s.s1) / (s.a2 - s.a1), 1e-3) << at;
    }
}

TEST(Locks, RangeZeroAndRefusals) {
    TestFrame f(64, 64);
    f.noise(2, 0.0f, 100.0f);
    std::vector<int32_t> p(80, 0);
    t_PrimCenterData r = centre(0, rect(30, 30, 6, 6), rect(30, 30, 12, 12));
    // A range of zero leaves a single position, the centre itself, so the first and last position
    // are equal.
    ASSERT_EQ(RegionLock_C(f.frame(), &r, 0, 0, 0, p.data()), 0);
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[1], 30);
    // This looks at the raw bits, which are not zero as long as a contrast other than zero was
    // stored.
    EXPECT_NE(p[2 + 30], 0);
    // Each case changes one thing about a valid request: a missing second region, a partial
    // overlap, a direction other than 0 or -90, an angle that is no quarter turn, a range that
    // takes the surround out of the frame (24 - 30 = -6), an unknown polarity, and a negative
    // range.
    struct Case {
        t_PrimCenterData r;
        int32_t direction, polarity, range, status;
    } cases[] = {
        {centre(0, rect(30, 30, 6, 6)), 0, 0, 3, 2},
        {centre(0, rect(30, 30, 10, 10), rect(34, 33, 10, 10)), 0, 0, 3, 10},  // partly overlapping
        {centre(0, rect(30, 30, 6, 6), rect(30, 30, 12, 12)), 90, 0, 3, 11},
        {centre(45, rect(30, 30, 6, 6), rect(30, 30, 12, 12)), 0, 0, 3, 12},
        {centre(0, rect(30, 30, 6, 6), rect(30, 30, 12, 12)), 0, 0, 30, 1},
        {centre(0, rect(30, 30, 6, 6), rect(30, 30, 12, 12)), 0, 2, 3, 9},
        {centre(0, rect(30, 30, 6, 6), rect(30, 30, 12, 12)), 0, 0, -1, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(RegionLock_C(f.frame(), &c.r, c.direction, c.polarity, c.range, p.data()), c.status);
    // DorvLock measures any configuration.
    EXPECT_EQ(DorvLock_C(f.frame(), &cases[1].r, 0, 0, 3, p.data()), 0);
    // These bounds describe the same squares as the centre form above, with the middle at 30, so a
    // range of 4 begins at 26.
    t_PrimBorderData b = border(0, t_BorderRegion{0, 27, 27, 33, 33}, t_BorderRegion{0, 24, 24, 36, 36});
    EXPECT_EQ(RegionLock_B(f.frame(), &b, -90, 1, 4, p.data()), 0);
    EXPECT_EQ(p[0], 26);
}

}  // namespace
