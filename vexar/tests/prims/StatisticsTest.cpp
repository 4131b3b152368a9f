/*
 * Checks the pixel statistics routines on frames built in memory, by hand-worked numbers or
 * against plain reference loops. A test fills a frame, describes a region, calls the routine and
 * compares the returned status and the values written through the result pointer. The _B calls
 * take a region by its corners, right and bottom edges excluded, and the _C calls take it by
 * centre and size. The reference loops get their pixels from covered(), so both sides must agree
 * on which pixels a shape holds. centralMoment_C and NoiseStats build on what their arguments
 * already hold, so starting values and call order matter there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

TEST(Statistics, AverageOfOneTwoFour) {
    TestFrame f(8, 8);
    f.at(2, 3) = 1, f.at(3, 3) = 2, f.at(4, 3) = 4;
    // Columns 2 to 4 of row 3: 5 - 2 = 3 by 4 - 3 = 1 pixels, exactly the three set above, so the
    // mean is 7 / 3. Counting the right edge in would give a count of 4.
    t_PrimBorderData r = border(0, t_BorderRegion{0, 2, 3, 5, 4});
    t_MeanData m{};
    EXPECT_EQ(Average_B(f.frame(), &r, &m), 0);
    EXPECT_FLOAT_EQ(m.mean, 2.3333333f);
    EXPECT_EQ(m.sum, 7);
    EXPECT_EQ(m.count, 3);
}

TEST(Statistics, AverageEdgeStatuses) {
    TestFrame f(8, 8, -5.0f);
    t_PrimCenterData r = centre(0, rect(4, 4, 2, 2));
    t_MeanData m{};
    // Four pixels of -5 would sum to -20, yet the status is 0 and both mean and sum read 0, so a
    // caller can't tell a negative region from a black one by these fields.
    EXPECT_EQ(Average_C(f.frame(), &r, &m), 0);
    EXPECT_EQ(m.mean, 0.0f);  // negative means and sums become 0
    EXPECT_EQ(m.sum, 0);
    // One NaN among the four pixels is enough for status 1. The count still reports all 4 pixels,
    // so it can't be used to detect the failure.
    f.at(4, 4) = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Average_C(f.frame(), &r, &m), 1);
    EXPECT_EQ(m.mean, 0.0f);
    EXPECT_EQ(m.count, 4);
    // The region count is 3 here, and that gets its own status, 2, although region1 itself is
    // unchanged and valid.
    r.count = 3;
    EXPECT_EQ(Average_C(f.frame(), &r, &m), 2);
    // A width of 0 gives 3, which differs from the 1 for a region that has a size but lies off the
    // frame, as the next case does.
    r = centre(0, rect(4, 4, 0, 3));
    EXPECT_EQ(Average_C(f.frame(), &r, &m), 3);
    r = centre(0, rect(-40, 4, 4, 3));
    EXPECT_EQ(Average_C(f.frame(), &r, &m), 1);
    EXPECT_EQ(Average_C(nullptr, &r, &m), 9);
}

// Mean, variance, pixel area and fill against a loop over the pixels the
// region definitions cover, for rectangles, circles, a tall stadium and rings
// at the four angles.
TEST(Statistics, AgreeWithAReferenceOverEveryShape) {
    TestFrame f(48, 48);
    f.noise(11, 0.0f, 255.0f);
    for (const ShapeCase& c : shapeCases(21, 24)) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.regions.angle));
        // The pixel list is the reference for all four routines below, so a wrong shape rule shows
        // up as a count mismatch before the values are compared.
        const auto pixels = covered(c.regions, 48, 48);
        double sum = 0, squares = 0;
        int32_t above = 0;
        for (auto [x, y] : pixels) {
            const double v = f.at(x, y);
            sum += v;
            squares += v * v;
            // Strictly greater: a pixel of exactly 100 is not counted, matching the threshold
            // passed to PixelArea_C below.
            above += f.at(x, y) > 100.0f;
        }
        const double n = static_cast<double>(pixels.size());
        t_MeanData m{};
        ASSERT_EQ(Average_C(f.frame(), &c.regions, &m), 0);
        EXPECT_EQ(m.count, static_cast<int32_t>(pixels.size()));
        EXPECT_NEAR(m.mean, sum / n, 1e-3);
        EXPECT_NEAR(m.sum, sum, 1.0);
        t_VarianceData v{};
        ASSERT_EQ(Variance_C(f.frame(), &c.regions, &v), 0);
        EXPECT_EQ(v.count, m.count);
        EXPECT_DOUBLE_EQ(v.sum, sum);
        // The sample variance, with n - 1 as divisor, written without the mean. For pixels 1, 2
        // and 4 it is (3 * 21 - 7 * 7) / (3 * 2) = 14 / 6 = 2.333. The tolerance is relative,
        // since the variance of this noise is large.
        EXPECT_NEAR(v.variance, (n * squares - sum * sum) / (n * (n - 1)), 1e-6 * v.variance);
        t_AreaData a{};
        ASSERT_EQ(PixelArea_C(f.frame(), &c.regions, 100, &a), 0);
        EXPECT_EQ(a.above, above);
        EXPECT_EQ(a.scanned, m.count);

        // A copy is filled so that the noise in f stays intact for the next shape.
        TestFrame filled = f;
        // The noise is drawn from 0 to 255, so -7 can't occur in the frame before the fill.
        ASSERT_EQ(FillRegion_C(filled.frame(), &c.regions, -7.0f), 0);
        int32_t changed = 0;
        // The whole frame is scanned, not just the covered pixels, so a write outside the region
        // raises the total above the count as well.
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 48; ++x) changed += filled.at(x, y) == -7.0f;
        EXPECT_EQ(changed, m.count);
    }
}

// With n = 1 the divisor n * (n - 1) is 0, so this case needs an answer of its own: a variance of
// exactly 0 rather than NaN.
TEST(Statistics, VarianceOfOnePixelIsZero) {
    TestFrame f(8, 8, 42.0f);
    t_PrimBorderData r = border(0, t_BorderRegion{0, 3, 3, 4, 4});
    t_VarianceData v{};
    EXPECT_EQ(Variance_B(f.frame(), &r, &v), 0);
    EXPECT_EQ(v.count, 1);
    EXPECT_EQ(v.mean, 42.0f);
    EXPECT_EQ(v.variance, 0.0);
}

TEST(Statistics, HistogramBinsClampBeforeConverting) {
    TestFrame f(8, 8);
    const float values[] = {200.5f, 300.0f, -3.0f, std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (int32_t i = 0; i < 6; ++i) f.at(1 + i, 2) = values[i];
    t_PrimBorderData r = border(0, t_BorderRegion{0, 1, 2, 7, 3});
    t_Histogram4096Data h{};
    EXPECT_EQ(Histogram4096_B(f.frame(), &r, &h), 0);
    // The 4096 bins are sixteenths of a gray: 200.5 * 16 = 3208. The small histogram below drops
    // the fraction and counts the same pixel in bin 200.
    EXPECT_EQ(h.bins[3208], 1.0f);
    EXPECT_EQ(h.bins[4095], 2.0f);  // 300 and infinity
    EXPECT_EQ(h.bins[0], 3.0f);     // the negatives and NaN
    EXPECT_EQ(h.first, 0);
    EXPECT_EQ(h.last, 4095);
    EXPECT_EQ(h.count, 6);
    t_HistogramData small{};
    EXPECT_EQ(Histogram_B(f.frame(), &r, &small), 0);
    EXPECT_EQ(small.bins[200], 1.0f);
    EXPECT_EQ(small.bins[255], 2.0f);
}

TEST(Statistics, HistogramOfARingAgainstAReference) {
    TestFrame f(48, 48);
    f.noise(5, -10.0f, 270.0f);
    const t_PrimCenterData r = centre(90, circle(22, 20, 9, 9), circle(22, 20, 21, 21));
    std::vector<float> expected(256, 0.0f);
    const auto pixels = covered(r, 48, 48);
    for (auto [x, y] : pixels) {
        const float v = f.at(x, y);
        // The range tests come before the cast, because converting a float that doesn't fit the
        // integer type is undefined. This noise holds no NaN, so testing v < 0 first is enough
        // here.
        expected[v < 0 ? 0 : v >= 256 ? 255 : static_cast<int32_t>(v)] += 1.0f;
    }
    t_HistogramData h{};
    ASSERT_EQ(Histogram_C(f.frame(), &r, &h), 0);
    // Comparing all 256 bins also catches counts in bins that should be empty. Exact equality is
    // fine, as whole numbers this small are exact in a float.
    EXPECT_EQ(std::vector<float>(h.bins, h.bins + 256), expected);
    EXPECT_EQ(h.count, static_cast<int32_t>(pixels.size()));
}

// Random regions (one or two, rectangles and stadiums, every cardinal angle)
// over values that reach past both ends of the bins and include the special
// values, against a count of the covered pixels with the clamp-then-truncate
// rule, for both histogram sizes. Every third frame holds a few grays only,
// so that neighbouring pixels keep falling in the same bin.
TEST(Statistics, HistogramsOfRandomRegionsAgainstAReference) {
    constexpr int32_t W = 96, H = 96;
    // The fixed seed repeats the same trials from run to run. All draws share this one generator,
    // so adding or moving a pick() changes every region after it.
    std::mt19937 random(17);
    const float specials[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), -0.0f, 255.999f, 256.0f, 4095.9375f / 16,
                              255.0f, 0.99999994f, 1e-45f, -1e-45f, 1e30f, -1e30f};
    constexpr int32_t specialCount = static_cast<int32_t>(std::size(specials));
    auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
    for (int32_t trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        TestFrame f(W, H);
        // Grays from 58 to 62 fall into about four of the 256 bins, or 64 of the 4096.
        const bool few = trial % 3 == 0;
        f.noise(static_cast<uint32_t>(trial), few ? 58.0f : -20.0f, few ? 62.0f : 280.0f);
        // The 13 special values are dealt out in turn, so 40 pixels use each one at least three
        // times. A later one may land on an earlier one, and they may fall outside the region.
        for (int32_t k = 0; k < 40; ++k) f.at(pick(0, W - 1), pick(0, H - 1)) = specials[k % specialCount];
        const int32_t w = pick(1, 80), h = pick(1, 80), shape = pick(0, 1);
        // The limits keep the unrotated region inside the frame and the range non-empty: for w =
        // 80 the centre lies between 41 and 54.
        const int32_t cx = pick(w / 2 + 1, W - w / 2 - 2), cy = pick(h / 2 + 1, H - h / 2 - 2);
        const t_CenterRegion outer{static_cast<int16_t>(shape), static_cast<int16_t>(cx), static_cast<int16_t>(cy),
                                   static_cast<int16_t>(w), static_cast<int16_t>(h)};
        t_PrimCenterData r = centre(pick(0, 3) * 90, outer);
        // Odd trials add a second region with the same shape and centre that is no larger than the
        // first, which turns the region into a ring.
        if (trial % 2 == 1) {
            r.count = 2;
            r.region2 = outer;
            r.region2.w = static_cast<int16_t>(pick(1, w));
            r.region2.h = static_cast<int16_t>(pick(1, h));
        }
        const auto pixels = covered(r, W, H);
        // With no pixels, first and last would keep their starting values, which aren't real bins,
        // so there is nothing to compare.
        if (pixels.empty()) continue;
        for (const int32_t bins : {256, 4096}) {
            // Both sizes span grays 0 to 256, so the larger one multiplies by 4096 / 256 = 16
            // before truncating.
            const float scale = bins == 256 ? 1.0f : 16.0f;
            std::vector<float> expected(static_cast<std::size_t>(bins), 0.0f);
            int32_t first = bins, last = -1;
            for (auto [x, y] : pixels) {
                const float v = f.at(x, y) * scale;
                // NaN fails v >= 0 and so lands in bin 0 together with the negatives. The upper
                // test keeps infinity and 1e30 away from the cast.
                const int32_t b = v >= 0.0f ? (v < static_cast<float>(bins) ? static_cast<int32_t>(v) : bins - 1) : 0;
                expected[static_cast<std::size_t>(b)] += 1.0f;
                first = std::min(first, b);
                last = std::max(last, b);
            }
            std::vector<float> got;
            int32_t head[3] = {};
            if (bins == 256) {
                t_HistogramData hd{};
                ASSERT_EQ(Histogram_C(f.frame(), &r, &hd), 0);
                got.assign(hd.bins, hd.bins + 256);
                head[0] = hd.first, head[1] = hd.last, head[2] = hd.count;
            } else {
                auto hd = std::make_unique<t_Histogram4096Data>();
                ASSERT_EQ(Histogram4096_C(f.frame(), &r, hd.get()), 0);
                got.assign(hd->bins, hd->bins + 4096);
                head[0] = hd->first, head[1] = hd->last, head[2] = hd->count;
            }
            EXPECT_EQ(got, expected) << bins;
            EXPECT_EQ(head[0], first) << bins;
            EXPECT_EQ(head[1], last) << bins;
            EXPECT_EQ(head[2], static_cast<int32_t>(pixels.size())) << bins;
        }
    }
}

// More pixels of one gray than a float counts one by one: the bin holds 2^24.
TEST(Statistics, HistogramBinsHoldAt2To24) {
    TestFrame f(4100, 4100, 7.5f);
    t_PrimBorderData r = border(0, t_BorderRegion{0, 1, 1, 4099, 4099});
    t_HistogramData h{};
    ASSERT_EQ(Histogram_B(f.frame(), &r, &h), 0);
    // The region has 4098 * 4098 = 16793604 pixels, 16388 more than 2^24. The count is exact,
    // while adding 1 to a float of 16777216 rounds back to the same value, so the bin stops there.
    EXPECT_GT(h.count, 1 << 24);
    EXPECT_EQ(h.bins[7], 16777216.0f);
    EXPECT_EQ(h.first, 7);
    EXPECT_EQ(h.last, 7);
}

TEST(Statistics, PercentileBins) {
    t_HistogramData h{};
    h.first = h.last = 100;
    h.count = 10;
    h.bins[100] = 10;
    struct Case {
        float fraction, bin;
        int32_t status;
    };
    // The expected positions fit bin - 1 plus the part of the bin's count that is used up: 0.5 *
    // 10 = 5 of 10 gives 99 + 0.5. At fraction 1 no bin holds more than the target, so the result
    // is last + 1 with status 9.
    for (const Case& c : {Case{0.5f, 99.5f, 0}, Case{0.0f, 99.0f, 0}, Case{1.0f, 101.0f, 9}, Case{1.5f, 100.0f, 9},
                          Case{-0.1f, 100.0f, 9}}) {
        // Starting at -1 shows that the position is written even when the status is 9.
        float bin = -1;
        EXPECT_EQ(FindHistogramBin(&h, c.fraction, &bin), c.status) << c.fraction;
        EXPECT_FLOAT_EQ(bin, c.bin) << c.fraction;
    }
    // Two bins: the second is reached after the first's count.
    t_Histogram4096Data g{};
    g.first = 10, g.last = 12, g.count = 8;
    g.bins[10] = 4, g.bins[12] = 4;
    float bin = 0;
    // 0.75 * 8 = 6 pixels; bin 10 supplies 4, and the other 2 are half of bin 12, so the position
    // is 11 + 0.5.
    EXPECT_EQ(FindHistogram4096Bin(&g, 0.75f, &bin), 0);
    EXPECT_FLOAT_EQ(bin, 11.5f);
    g.last = 9000;  // a damaged record reads only its own bins
    EXPECT_EQ(FindHistogram4096Bin(&g, 1.0f, &bin), 9);
    EXPECT_FLOAT_EQ(bin, 9001.0f);
}

TEST(Statistics, CentralMomentAddsToTheAccumulator) {
    TestFrame f(32, 32);
    f.noise(3, 0.0f, 255.0f);
    const t_PrimCenterData r = centre(0, circle(15, 16, 9, 9));
    // Both pairs start equal to their reference. Starting the first at 1.5 instead of 0 shows that
    // the routine adds to the value rather than replacing it.
    double expected = 1.5, moment = 1.5, xMoment = 0.0, xExpected = 0.0;
    for (auto [x, y] : covered(r, 32, 32)) {
        expected += f.at(x, y) * 0.00392156862745098;
        // Coordinates are taken from the centre and divided by half the size, 4.5, so x = 18
        // counts as 3 / 4.5 = 0.667. The last factor is 1 / 255, which scales grays to 0 to 1.
        xExpected += std::pow((x - 15) / 4.5, 1.0) * std::pow((y - 16) / 4.5, 2.0) * f.at(x, y) * 0.00392156862745098;
    }
    EXPECT_EQ(centralMoment_C(f.frame(), &r, 0, 0, &moment), 0);
    EXPECT_NEAR(moment, expected, 1e-9);
    EXPECT_EQ(centralMoment_C(f.frame(), &r, 1, 2, &xMoment), 0);
    EXPECT_NEAR(xMoment, xExpected, 1e-9);
    // A ring is refused with 2, although the other _C statistics here accept two regions.
    const t_PrimCenterData two = centre(0, circle(15, 16, 9, 9), circle(15, 16, 3, 3));
    EXPECT_EQ(centralMoment_C(f.frame(), &two, 0, 0, &moment), 2);
}

TEST(Statistics, NoiseOverThreeImages) {
    const int32_t W = 16, H = 12;
    std::vector<float> sums(W * H, 0.0f), squares(W * H, 0.0f);
    std::vector<TestFrame> images;
    for (uint32_t seed : {1u, 2u, 3u}) images.push_back(TestFrame(W, H).noise(seed, 50.0f, 60.0f));
    float result = -1;
    // The fourth argument is the number of images so far. The two buffers carry the per-pixel sums
    // from call to call, so the images must go in one after another with the same buffers. One
    // image has no spread, hence 0.
    EXPECT_EQ(NoiseStats(images[0].frame(), sums.data(), squares.data(), 1, &result), 0);
    EXPECT_EQ(result, 0.0f);
    EXPECT_EQ(NoiseStats(images[1].frame(), sums.data(), squares.data(), 2, &result), 0);
    EXPECT_GT(result, 0.0f);
    EXPECT_EQ(NoiseStats(images[2].frame(), sums.data(), squares.data(), 3, &result), 0);
    double total = 0;
    for (int32_t i = 0; i < W * H; ++i) {
        double s = 0, q = 0;
        for (const TestFrame& t : images) {
            s += t.pixels()[i];
            q += double{t.pixels()[i]} * t.pixels()[i];
        }
        // The sample variance of one pixel over three images, with 3 * 2 = 6 as divisor. Values
        // 50, 54 and 58 give s = 162 and q = 8780, so (26340 - 26244) / 6 = 16. The max drops
        // small negative values from rounding.
        total += std::max(0.0, (3 * q - s * s) / 6);
    }
    // The variances are averaged over the pixels before the root is taken; averaging the per-pixel
    // deviations would give a different number.
    EXPECT_NEAR(result, std::sqrt(total / (W * H)), 1e-3);
}

}  // namespace
