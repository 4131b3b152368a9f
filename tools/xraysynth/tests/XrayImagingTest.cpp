/*
 * Checks the imaging steps against values that can be worked out by hand: the curve from thickness
 * to gray, the blur, the noise and the uneven background. The curve, the blur and the background
 * are called directly on small inputs, while the noise is measured on whole frames from
 * renderImaging. Its limits are statistical, but fixed seeds make the runs repeat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "XrayImaging.h"

using namespace xraysynth;

namespace {

double mean(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()); }

double variance(const std::vector<float>& v) {
    const double m = mean(v);
    double s = 0;
    for (float x : v) s += (x - m) * (x - m);
    return s / static_cast<double>(v.size());
}

}  // namespace

TEST(XrayImaging, DrawingCalibrationRisesAndSaturatesBelowItsWhite) {
    DrawingCalibration c;
    EXPECT_FLOAT_EQ(c.gray(60.0f, 0.0f), c.offset + c.gain * 60.0f);
    // A thickness below zero must give the gray of the bare board, not a darker one.
    EXPECT_FLOAT_EQ(c.gray(60.0f, -3.0f), c.gray(60.0f, 0.0f));
    float last = c.gray(60.0f, 0.0f);
    for (float t = 1.0f; t <= 25.0f; t += 1.0f) {
        const float g = c.gray(60.0f, t);
        EXPECT_GT(g, last) << t;
        EXPECT_LT(g, c.offset + c.gain * c.white) << t;
        last = g;
    }
    // Not the legacy table's straight line: the second 10 mils add less than the first.
    EXPECT_LT(c.gray(60.0f, 20.0f) - c.gray(60.0f, 10.0f), 0.8f * (c.gray(60.0f, 10.0f) - c.gray(60.0f, 0.0f)));
}

TEST(XrayImaging, BlurKeepsTheSumAndSpreadsAPointBySigma) {
    const int32_t n = 41;
    std::vector<float> flat(n * n, 7.0f);
    gaussianBlur(flat, n, n, 1.5f);
    for (float v : flat) ASSERT_NEAR(v, 7.0f, 1e-4f);
    std::vector<float> point(n * n, 0.0f);
    // Pixel 20 is the middle of 41, so the tails of the blur fade well before the border and cut
    // neither the sum nor the second moment about x = 20.
    point[20 * n + 20] = 1000.0f;
    gaussianBlur(point, n, n, 1.5f);
    double sum = 0, moment = 0;
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            sum += point[y * n + x];
            moment += point[y * n + x] * (x - 20) * (x - 20);
        }
    EXPECT_NEAR(sum, 1000.0, 0.05);
    EXPECT_NEAR(moment / sum, 1.5 * 1.5, 0.05);
    std::vector<float> untouched = point;
    gaussianBlur(untouched, n, n, 0.0f);
    EXPECT_EQ(untouched, point);
}

TEST(XrayImaging, NoiseGrowsWithTheGrayAndFollowsTheSeed) {
    Imaging im;
    im.calibration = {1.0f, 0.0f, 250.0f, 0.05f};
    im.noiseFloor = 1.0f;
    im.noisePerGray = 0.1f;
    const int32_t n = 128;
    for (float background : {30.0f, 150.0f}) {
        im.background = background;
        const std::vector<float> frame = renderImaging(std::vector<float>(n * n, 0.0f), n, n, im, 3);
        EXPECT_NEAR(mean(frame), background, 0.1);
        // The variance is linear in the gray: 1 + 0.1 x 30 = 4, then 1 + 0.1 x 150 = 16. Over
        // 16384 pixels the estimate strays by about 1 percent, well inside the 6 allowed.
        EXPECT_NEAR(variance(frame), 1.0 + 0.1 * background, 0.06 * (1.0 + 0.1 * background)) << background;
    }
    const std::vector<float> map(n * n, 4.0f);
    EXPECT_EQ(renderImaging(map, n, n, im, 9), renderImaging(map, n, n, im, 9));
    EXPECT_NE(renderImaging(map, n, n, im, 9), renderImaging(map, n, n, im, 10));
    EXPECT_TRUE(renderImaging(map, n, n - 1, im, 9).empty());
}

TEST(XrayImaging, BackgroundGradientAndTextureAreAddedToTheBoardGray) {
    Imaging im;
    im.background = 60.0f;
    im.gradientX = 20.0f;
    // The gradient is the whole rise across the width, centred: column 0 gets -10, column 5
    // nothing, column 10 +10.
    std::vector<float> f = backgroundField(11, 3, im);
    EXPECT_FLOAT_EQ(f[0], 50.0f);
    EXPECT_FLOAT_EQ(f[10], 70.0f);
    EXPECT_FLOAT_EQ(f[5], 60.0f);
    im.gradientX = 0.0f;
    im.texture.push_back({2.0f, 3.14159265f / 2.0f, 0.0f, 3.14159265f / 2.0f, 0.0f});
    f = backgroundField(3, 3, im);
    EXPECT_NEAR(f[1 * 3 + 1], 62.0f, 1e-4f);  // sin(pi/2) x sin(pi/2)
    EXPECT_NEAR(f[0], 60.0f, 1e-4f);
}
