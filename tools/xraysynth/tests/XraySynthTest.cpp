#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>

#include "TestSupport.h"
#include "XraySynth.h"
#include "machipc/PgmFile.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace xraysynth;

double sum(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

TEST(XraySynth, ShapesCoverTheirAreaWithWeightedEdges) {
    const double pi = 3.14159265358979323846;
    for (float d : {1.0f, 5.0f, 20.0f, 31.5f}) {
        Slice s;
        s.discs.push_back({32.3f, 31.7f, d, 1.0f});
        const double area = pi * d * d / 4.0;
        EXPECT_NEAR(sum(thicknessMap(s, 64, 64)), area, 0.02 * area + 0.1) << d;
    }
    Slice r;
    r.rects.push_back({10.25f, 10.0f, 6.5f, 3.0f, 2.0f});
    const auto rect = thicknessMap(r, 32, 32);
    EXPECT_NEAR(sum(rect), 6.5 * 3.0 * 2.0, 1e-4);
    EXPECT_FLOAT_EQ(rect[10 * 32 + 10], 2.0f);
    Slice b;
    b.bands.push_back({10.0f, 10.0f, 30.0f, 10.0f, 4.0f, 1.0f});
    const double bandArea = 20.0 * 4.0 + pi * 4.0;  // a stadium
    EXPECT_NEAR(sum(thicknessMap(b, 48, 24)), bandArea, 0.03 * bandArea);
}

TEST(XraySynth, ShapesAtTheFrameEdgeAreClipped) {
    Slice s;
    s.discs.push_back({0.0f, 0.0f, 20.0f, 1.0f});
    s.discs.push_back({500.0f, -300.0f, 20.0f, 1.0f});
    s.bands.push_back({-50.0f, 3.0f, 50.0f, 3.0f, 3.0f, 1.0f});
    const auto m = thicknessMap(s, 16, 8);
    EXPECT_EQ(m.size(), 128u);
    EXPECT_FLOAT_EQ(m[0], 1.0f);  // inside the first disc, outside the band
    EXPECT_NEAR(m[3 * 16 + 13], 1.0f, 1e-6);  // on the band only
    EXPECT_TRUE(thicknessMap(s, 0, 0).empty());
}

TEST(XraySynth, GrayFollowsTheLegacyTableAndNoiseIsSeeded) {
    const auto table = linearLegacyTable(6.0f);
    ASSERT_EQ(table.size(), 769u);
    Slice s;
    s.discs.push_back({20.0f, 20.0f, 11.0f, 10.0f});
    s.discs.push_back({20.0f, 20.0f, 3.0f, -5.0f});  // a void of 5 mils less
    Frame f;
    f.width = 40;
    f.height = 40;
    f.background = 60.0f;
    const auto clean = render(s, f, table);
    EXPECT_FLOAT_EQ(clean[0], 60.0f);
    EXPECT_NEAR(clean[20 * 40 + 20], 60.0f + 6.0f * 5.0f, 1e-3);  // void centre: 5 mils left
    EXPECT_NEAR(clean[20 * 40 + 23], 60.0f + 6.0f * 10.0f, 1e-3);
    f.noiseSigma = 2.0f;
    f.seed = 7;
    const auto a = render(s, f, table), b = render(s, f, table);
    EXPECT_EQ(a, b);
    f.seed = 8;
    EXPECT_NE(render(s, f, table), a);
    double mean = 0.0, var = 0.0;
    for (int i = 0; i < 40 * 5; ++i) mean += a[i];
    mean /= 200.0;
    for (int i = 0; i < 40 * 5; ++i) var += (a[i] - mean) * (a[i] - mean);
    EXPECT_NEAR(mean, 60.0, 0.6);
    EXPECT_NEAR(std::sqrt(var / 200.0), 2.0, 0.5);
}

// Pixel by pixel in order: the table's delta gray, then one step of the
// xorshift stream into the seeded normal table, then the clamp.
std::vector<float> serialRender(const Slice& s, const Frame& f, const std::vector<float>& table) {
    std::vector<float> pixels = thicknessMap(s, f.width, f.height);
    std::vector<float> normal(4096);
    std::mt19937 gen(f.seed);
    std::normal_distribution<float> draw(0.0f, 1.0f);
    for (float& v : normal) v = draw(gen);
    uint32_t state = f.seed ? f.seed : 0x9E3779B9u;
    for (float& p : pixels) {
        float gray = f.background;
        if (p > 0.0f && table.size() >= 769) gray += legacyDeltaGrayMils(table.data(), f.background, p);
        if (f.noiseSigma > 0.0f) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            gray += f.noiseSigma * normal[state >> 20];
        }
        p = std::clamp(gray, 0.0f, 255.0f);
    }
    return pixels;
}

TEST(XraySynth, RenderMatchesTheSerialStreamExactly) {
    // A table whose factor changes with the background and whose gray ratio is not linear.
    std::vector<float> curved = linearLegacyTable(4.0f);
    for (int g = 1; g <= 257; ++g) curved[static_cast<std::size_t>(g)] = 1.0f + static_cast<float>(g) / 300.0f;
    for (int k = 0; k <= 255; ++k) curved[static_cast<std::size_t>(513 + k)] = 0.02f * static_cast<float>(k * k) / 10.0f;
    Slice s;
    s.discs.push_back({12.3f, 9.6f, 15.0f, 8.0f});
    s.discs.push_back({13.0f, 10.0f, 4.0f, -12.0f});  // a void deeper than the ball
    s.discs.push_back({-3.0f, 30.0f, 20.0f, 30.0f});  // cut by the edge, beyond the table's end
    s.bands.push_back({2.0f, 25.0f, 40.0f, 3.0f, 3.0f, 2.5f});
    s.rects.push_back({30.5f, 20.0f, 9.0f, 5.5f, 1.5f});
    struct Case {
        int32_t width, height;
        float background, sigma;
        uint32_t seed;
        bool table;
    };
    const Case cases[] = {
        {41, 37, 60.5f, 2.0f, 7, true},    // rows not a multiple of the lanes
        {64, 64, 60.0f, 30.0f, 0, true},   // seed 0; noise clamped at both ends
        {256, 192, 90.0f, 2.0f, 0xFFFFFFFFu, true},  // every value of the normal table drawn
        {1, 19, 250.0f, 3.0f, 11, true},   // one column, near the top
        {23, 3, 300.0f, 1.0f, 5, true},    // background above the table
        {17, 9, -4.0f, 1.0f, 5, true},     // and below it
        {40, 40, 60.0f, 0.0f, 9, true},    // no noise
        {33, 16, 80.0f, 1.5f, 3, false},   // no table: background and noise only
        {0, 5, 60.0f, 1.0f, 3, true},      // an empty frame
    };
    for (const Case& c : cases) {
        Frame f;
        f.width = c.width;
        f.height = c.height;
        f.background = c.background;
        f.noiseSigma = c.sigma;
        f.seed = c.seed;
        const std::vector<float> table = c.table ? curved : std::vector<float>{};
        const auto expected = serialRender(s, f, table), got = render(s, f, table);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], expected[i]) << c.width << "x" << c.height << " seed " << c.seed << " pixel " << i;
    }
}

TEST(XraySynth, RepeatedDiscsDrawAsEachAlone) {
    // Each disc with copies moved by whole pixels; the reference draws every
    // copy on its own after forty discs of other sizes and no solder.
    const Disc cases[] = {
        {20.5f, 20.5f, 16.0f, 10.0f},
        {26.5f, 22.5f, 15.0f, 2.0f},   // the same fractions, another size
        {20.5f, 20.25f, 16.0f, 10.0f}, // the same size, another fraction
        {13.3f, 12.7f, 11.0f, 4.0f},
        {-0.1f, 7.2f, 9.0f, 3.0f},    // a centre fraction that rounds
        {5.0f, 39.9f, 20.0f, -2.0f},  // a void, cut by the edge
        {24.1f, 24.1f, 150.0f, 1.0f}, // wider than the frame
        {900.25f, 3.5f, 8.0f, 1.0f},  // outside it
    };
    const int32_t moves[][2] = {{0, 0}, {3, 0}, {7, 5}, {-11, 9}};
    constexpr int32_t w = 48, h = 40;
    Slice all;
    std::vector<float> expected(static_cast<std::size_t>(w * h), 0.0f);
    for (const Disc& c : cases)
        for (const auto& m : moves) {
            Disc d = c;
            d.x += static_cast<float>(m[0]);
            d.y += static_cast<float>(m[1]);
            all.discs.push_back(d);
            Slice alone;
            for (int k = 0; k < 40; ++k) alone.discs.push_back({10.0f, 10.0f, 0.01f * static_cast<float>(k + 1), 0.0f});
            d.thicknessMils = std::abs(d.thicknessMils);
            alone.discs.push_back(d);
            const auto one = thicknessMap(alone, w, h);
            for (std::size_t i = 0; i < one.size(); ++i) expected[i] += c.thicknessMils < 0.0f ? -one[i] : one[i];
        }
    for (float& v : expected) v = std::max(v, 0.0f);
    const auto got = thicknessMap(all, w, h);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "pixel " << i;
}

TEST(XraySynth, ComponentsAndPlantedDefects) {
    BgaComponent c;
    c.centreX = 50.0f;
    c.centreY = 40.0f;
    c.rows = 2;
    c.columns = 3;
    c.pitch = 10.0f;
    float x, y;
    c.ballCentre(0, x, y);
    EXPECT_FLOAT_EQ(x, 40.0f);
    EXPECT_FLOAT_EQ(y, 35.0f);
    c.angle = 90;
    c.ballCentre(0, x, y);
    EXPECT_NEAR(x, 55.0f, 1e-4);
    EXPECT_NEAR(y, 30.0f, 1e-4);
    c.angle = 0;
    c.shiftX = 2.0f;

    Defects d;
    d.missing = {1, 99};
    d.misplaced.push_back({2, 0.0f, 3.0f});
    d.voids.push_back({0, 2.0f, 4.0f, 0.0f, 0.0f});
    d.voids.push_back({1, 2.0f, 4.0f, 0.0f, 0.0f});  // on a missing ball: nothing
    d.bridges.push_back({3, 4, 2.0f, 5.0f});
    d.resized.push_back({5, 9.0f});
    Slice s;
    addComponent(s, c, d);
    ASSERT_EQ(s.discs.size(), 6u);  // five balls and one void
    EXPECT_FLOAT_EQ(s.discs[0].x, 42.0f);
    EXPECT_FLOAT_EQ(s.discs[1].y, 38.0f);  // ball 2 moved down
    EXPECT_FLOAT_EQ(s.discs[4].diameter, 9.0f);
    EXPECT_FLOAT_EQ(s.discs[5].thicknessMils, -4.0f);
    ASSERT_EQ(s.bands.size(), 1u);
    EXPECT_FLOAT_EQ(s.bands[0].x2 - s.bands[0].x1, 10.0f);
}

TEST(XraySynth, FilesTheEngineReads) {
    twtest::TempDir dir;
    std::string error;
    const auto table = linearLegacyTable();
    ASSERT_TRUE(writeLegacyTable(dir.path() / "TT650_0.DAT", table, error)) << error;
    const std::string bytes = twtest::readFileBytes(dir.path() / "TT650_0.DAT");
    ASSERT_EQ(bytes.size(), 3076u);
    float v;
    std::memcpy(&v, bytes.data() + 4 * 300, 4);
    EXPECT_FLOAT_EQ(v, table[300]);
    EXPECT_FALSE(writeLegacyTable(dir.path() / "short.DAT", std::vector<float>(10), error));
    EXPECT_NE(error.find("769"), std::string::npos);

    Frame f;
    f.width = 8;
    f.height = 4;
    const auto pixels = render(Slice{}, f, table);
    ASSERT_TRUE(writeFrame(dir.path(), 3, 1, 8, 4, pixels, error)) << error;
    PgmFile back;
    ASSERT_TRUE(PgmFile::read(dir.path() / "v3_s1.pgm", back, error)) << error;
    EXPECT_EQ(back.width, 8);
    EXPECT_FLOAT_EQ(back.pixels[5], 60.0f);
    EXPECT_FALSE(writeFrame(dir.path() / "missing" / "deeper", 0, 0, 8, 4, pixels, error));
}

}  // namespace
