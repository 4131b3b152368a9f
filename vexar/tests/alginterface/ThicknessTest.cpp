// Solder thickness and delta gray through a view's legacy table or its
// calibration, and the legacy arithmetic on a table alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "support/JointContextBuilder.h"
#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/SolderThicknessConversion.h"
#include "vexarlib/calibration/ThickCalAnsi.h"

namespace {

using algtest::JointContextBuilder;

// Background-gray factor 1 + 0.01 g of gray g, thickness 0.1 r mils of gray
// ratio r, gray ratio 2 + 0.5 t of t tenths of a mil.
std::vector<float> handTable() {
    std::vector<float> t(769, 0.0f);
    for (int g = 0; g <= 255; ++g) t[static_cast<std::size_t>(g + 1)] = 1.0f + 0.01f * g;
    for (int r = 0; r <= 255; ++r) t[static_cast<std::size_t>(257 + r)] = 0.1f * r;
    for (int k = 0; k <= 255; ++k) t[static_cast<std::size_t>(513 + k)] = 2.0f + 0.5f * k;
    return t;
}

// A calibration of thickness 0.1 d + 0.001 b mils (at most 25.5) over
// background b and delta d.
ThickCal* linearCalibration() {
    std::vector<std::vector<float>> rows(256);
    const float* pointers[256];
    for (int bg = 0; bg < 256; ++bg) {
        for (int d = 0; d < 256 - bg; ++d) rows[static_cast<std::size_t>(bg)].push_back(std::min(0.1f * d + 0.001f * bg, 25.5f));
        pointers[bg] = rows[static_cast<std::size_t>(bg)].data();
    }
    return newThickCalFromTable(pointers);
}

class LegacyThickness : public ::testing::Test {
protected:
    LegacyThickness() { b.legacyTable(handTable()).message(17).build(); }
    JointContext& c() { return b.context(); }
    JointContextBuilder b;
};

TEST_F(LegacyThickness, KnotsMidpointsAndClampedRatios) {
    const struct {
        float grayBase, delta, thickness;
    } table[] = {
        {100.0f, 20.0f, 1.0f},         // factor 2, ratio 10: a knot
        {100.5f, 21.0525f, 1.05f},     // factor 2.005, ratio 10.5: a midpoint
        {0.0f, 3.25f, 0.325f},         // factor 1
        {100.0f, 1000.0f, 25.4f},      // ratio 500 is held at 254
        {100.0f, -4.0f, 0.0f},         // a negative ratio is 0
    };
    CxLog::clear();
    for (const auto& k : table) EXPECT_NEAR(SolderThicknessMils(&c(), k.grayBase, k.delta), k.thickness, 1e-5) << k.delta;
    EXPECT_TRUE(CxLog::entries().empty());
    const std::vector<float> t = handTable();
    EXPECT_EQ(legacySolderThicknessMils(t.data(), 100.5f, 21.0525f), SolderThicknessMils(&c(), 100.5f, 21.0525f));
}

TEST_F(LegacyThickness, AGrayBaseOutOfRangeWarnsOnceAndIsHeld) {
    CxLog::clear();
    const float high = SolderThicknessMils(&c(), 300.0f, 35.5f);
    EXPECT_EQ(high, SolderThicknessMils(&c(), 255.0f, 35.5f));
    EXPECT_NEAR(high, 1.0f, 1e-5);  // factor 3.55, ratio 10
    EXPECT_EQ(CxLog::count("Graybase out of range = 300.000000\n"), 1u);
    EXPECT_EQ(CxLog::count("Graybase out of range"), 1u);
    EXPECT_EQ(SolderThicknessMils(&c(), -3.0f, 5.0f), SolderThicknessMils(&c(), 0.0f, 5.0f));
    EXPECT_TRUE(CxLog::contains("Graybase out of range = -3.000000\n"));
}

TEST_F(LegacyThickness, DeltaGrayOfAThickness) {
    const struct {
        float grayBase, thickness, delta;
    } table[] = {
        {100.0f, 1.0f, 2.0f * 7.0f},           // t = 10: ratio 7, a knot
        {100.0f, 1.25f, 2.0f * 8.25f},         // t = 12.5: a midpoint
        {100.0f, 30.0f, 2.0f * 129.0f},        // t = 300 is held at 254: the last interval, at its start
        {100.0f, 25.45f, 2.0f * 129.0f},       // t = 254.5 is held at 254 too
        {100.0f, -1.0f, 2.0f * 2.0f},          // t below 0 is 0
        {-5.0f, 1.0f, 1.0f * 7.0f},            // the gray base is held at 0 without a message
        {400.0f, 1.0f, 3.55f * 7.0f},
    };
    CxLog::clear();
    for (const auto& k : table)
        EXPECT_NEAR(DeltaGrayThicknessMils(&c(), k.grayBase, k.thickness), k.delta, 1e-4) << k.thickness;
    EXPECT_TRUE(CxLog::entries().empty());
}

TEST(LegacyThicknessTable, AZeroFactorGivesNoWildRatio) {
    std::vector<float> t = handTable();
    t[101] = t[102] = 0.0f;  // gray 100 has no factor
    EXPECT_EQ(legacySolderThicknessMils(t.data(), 100.0f, 0.0f), 0.0f);    // 0 / 0
    EXPECT_NEAR(legacySolderThicknessMils(t.data(), 100.0f, 2.0f), 25.4f, 1e-5);  // 2 / 0
    EXPECT_EQ(legacySolderThicknessMils(t.data(), std::numeric_limits<float>::quiet_NaN(), 0.0f), 0.0f);
}

TEST(Thickness, ACalibrationTakesTheGainAndOffsetOfItsView) {
    // Thickness 0.1 d + 0.001 b mils over background b and delta d.
    ThickCal* cal = linearCalibration();
    ASSERT_NE(cal, nullptr);
    for (float gain : {0.0f, 2.0f}) {
        SCOPED_TRACE(gain);
        JointContextBuilder b;
        JointContext& c = b.calibration(gain, 10.0f, cal).build();
        CxLog::clear();
        if (gain == 0.0f) {  // both values reach the calibration unchanged
            EXPECT_EQ(SolderThicknessMils(&c, 100.0f, 20.0f), thickness(cal, 100.0f, 20.0f));
            EXPECT_NEAR(SolderThicknessMils(&c, 100.0f, 20.0f), 2.1f, 1e-4);
            EXPECT_EQ(DeltaGrayThicknessMils(&c, 100.0f, 2.1f), deltaGray(cal, 100.0f, 2.1f));
            EXPECT_NEAR(DeltaGrayThicknessMils(&c, 100.0f, 2.1f), 20.0f, 0.05f);
        } else {  // gray base x 2 + 10, delta gray x 2; the delta gray found is divided by 2
            EXPECT_EQ(SolderThicknessMils(&c, 50.0f, 20.0f), thickness(cal, 110.0f, 40.0f));
            EXPECT_NEAR(SolderThicknessMils(&c, 50.0f, 20.0f), 4.11f, 1e-4);
            EXPECT_EQ(DeltaGrayThicknessMils(&c, 50.0f, 4.11f), deltaGray(cal, 110.0f, 4.11f) / 2.0f);
            EXPECT_NEAR(DeltaGrayThicknessMils(&c, 50.0f, 4.11f), 20.0f, 0.05f);
        }
        EXPECT_TRUE(CxLog::entries().empty());  // no gray base warning on this path
        EXPECT_EQ(SolderThicknessMils(&c, 400.0f, 1.0f), thickness(cal, gain == 0.0f ? 400.0f : 810.0f, gain == 0.0f ? 1.0f : 2.0f));
        EXPECT_TRUE(CxLog::entries().empty());
    }
    deleteThickCal(cal);
}

TEST(Thickness, WithoutASourceTheTableIsInvalid) {
    for (bool emptySource : {false, true}) {
        JointContextBuilder b;
        if (emptySource) b.calibration(1.0f, 0.0f, nullptr).noSolderSource();
        JointContext& c = b.build();
        CxLog::clear();
        EXPECT_EQ(SolderThicknessMils(&c, 300.0f, 10.0f), 0.0f);
        EXPECT_EQ(DeltaGrayThicknessMils(&c, 100.0f, 1.0f), 0.0f);
        const std::vector<CxLogEntry> log = CxLog::entries();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].text, "Error - invalid solder thickness table pointer\n");  // and no gray base warning
        EXPECT_EQ(log[1].text, "Error - invalid solder thickness table pointer");
    }
}

// The inline conversion, one value and a run at a time, against
// SolderThicknessMils, bit for bit and message for message, over random gray
// bases and deltas (out of range, special values, a table with a zero factor)
// through every kind of solder source.
TEST(Thickness, TheInlineConversionGivesWhatTheEntryGives) {
    ThickCal* cal = linearCalibration();
    ASSERT_NE(cal, nullptr);
    std::vector<float> zeroFactor = handTable();
    zeroFactor[51] = zeroFactor[52] = 0.0f;  // gray 50 has no factor
    const float specials[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), -0.0f, 0.0f, 255.0f, 255.00002f, -1e-45f};
    std::mt19937 random(11);
    std::uniform_real_distribution<float> base(-20.0f, 280.0f), delta(-30.0f, 400.0f);
    for (int source = 0; source < 5; ++source) {
        SCOPED_TRACE(source);
        JointContextBuilder b;
        if (source == 0) b.legacyTable(handTable());
        if (source == 1) b.legacyTable(zeroFactor);
        if (source == 2) b.calibration(0.0f, 0.0f, cal);
        if (source == 3) b.calibration(2.0f, 10.0f, cal);
        if (source == 4) b.noSolderSource();
        JointContext& c = b.build();
        const SolderThicknessConversion convert(&c);
        for (int k = 0; k < 4000; ++k) {
            float g = base(random), d = delta(random);
            if (k % 7 == 0) g = specials[(k / 7) % std::size(specials)];
            if (k % 11 == 0) d = specials[(k / 11) % std::size(specials)];
            if (k % 13 == 0) g = std::round(g);
            CxLog::clear();
            const float expected = SolderThicknessMils(&c, g, d);
            const std::vector<CxLogEntry> log = CxLog::entries();
            CxLog::clear();
            const float got = convert(g, d);
            ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << g << " " << d << ": " << got << " " << expected;
            const std::vector<CxLogEntry> again = CxLog::entries();
            ASSERT_EQ(again.size(), log.size()) << g;
            for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(again[i].text, log[i].text);
        }
        // Runs of every length up to 13, most of them all in range, the
        // rest with a warned or special gray base somewhere among them.
        for (int k = 0; k < 600; ++k) {
            const int32_t n = k % 14;
            std::vector<float> g(static_cast<std::size_t>(n)), d(g.size()), got(g.size(), -1.0f);
            for (int32_t j = 0; j < n; ++j) {
                g[static_cast<std::size_t>(j)] = std::uniform_real_distribution<float>(0.0f, 255.0f)(random);
                d[static_cast<std::size_t>(j)] = delta(random);
            }
            if (n > 0 && k % 3 == 0) g[static_cast<std::size_t>(k % n)] = base(random);
            if (n > 0 && k % 5 == 0) g[static_cast<std::size_t>((k / 5) % n)] = specials[(k / 5) % std::size(specials)];
            if (n > 0 && k % 7 == 0) d[static_cast<std::size_t>((k / 7) % n)] = specials[(k / 7) % std::size(specials)];
            CxLog::clear();
            std::vector<float> expected;
            for (int32_t j = 0; j < n; ++j)
                expected.push_back(SolderThicknessMils(&c, g[static_cast<std::size_t>(j)], d[static_cast<std::size_t>(j)]));
            const std::vector<CxLogEntry> log = CxLog::entries();
            CxLog::clear();
            convert.run(g.data(), d.data(), got.data(), n);
            for (int32_t j = 0; j < n; ++j)
                ASSERT_EQ(std::memcmp(&got[static_cast<std::size_t>(j)], &expected[static_cast<std::size_t>(j)], sizeof(float)), 0)
                    << k << " " << j;
            const std::vector<CxLogEntry> again = CxLog::entries();
            ASSERT_EQ(again.size(), log.size()) << k;
            for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(again[i].text, log[i].text);
        }
    }
    deleteThickCal(cal);
}

}  // namespace
