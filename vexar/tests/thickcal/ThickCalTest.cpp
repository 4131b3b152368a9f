// Solder thickness calibrations: the lookups against a plain bilinear
// reference, the constructions and their errors, the fits on noise-free data
// made from known curves, copy and comparison.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ThickCalFixture.h"
#include "vexarlib/calibration/ThickCalFit.h"
#include "vexarlib/calibration/ThickCal.h"

namespace {

using thickcaltest::KnownCurves;
using thickcaltest::PromptCounter;
using thickcaltest::Table;

// A straightforward bilinear lookup over a full 256 x 256 array, the two
// columns kept inside the triangle of the next row.
float referenceThickness(const std::vector<float>& full, float b, float d) {
    // The inner fmax runs first, and fmax and fmin return the other operand when one is NaN, so a
    // NaN gray becomes 0 here. Without the clamp, the casts below would index outside the array.
    b = std::fmin(std::fmax(b, 0.0f), 255.0f);
    d = std::fmin(std::fmax(d, 0.0f), 255.0f);
    int i = static_cast<int>(b), j = static_cast<int>(d);
    float fi = b - i, fj = d - j;
    int i1 = i + 1, j1 = j + 1;
    // At 255 there is no following row or column, so the neighbour stays on the last one instead
    // of reaching index 256.
    if (i == 255) fi = 0, i1 = 255;
    if (j == 255) fj = 0, j1 = 255;
    // Row i1 ends at column 255 - i1, one cell before row i ends. Clamping to the shorter row
    // keeps all four reads on filled cells. For b = 200 and d = 100, i1 is 201 and both columns
    // become 54, so the result stops changing with d.
    j = std::min(j, 255 - i1);
    j1 = std::min(j1, 255 - i1);
    const auto T = [&](int r, int c) { return full[r * 256 + c]; };
    const float a = T(i, j) + (T(i1, j) - T(i, j)) * fi;
    const float c = T(i, j1) + (T(i1, j1) - T(i, j1)) * fi;
    return a + (c - a) * fj;
}

TEST(ThickCal, ThicknessMatchesABilinearReference) {
    // The values peak at 22.95 (b = 0, d = 255), below the 25.5 at which ThickCal caps its cells,
    // so the full array and the calibration's rows hold the same numbers.
    Table t([](int b, int d) { return 0.013f * b + 0.09f * d + 0.0001f * b * d; });
    ThickCal cal(t.rows());
    std::mt19937 random(7);
    // The range goes past both ends of 0 to 255, so the clamping is compared as well as the
    // interpolation.
    std::uniform_real_distribution<float> gray(-10.0f, 270.0f);
    for (int n = 0; n < 20000; ++n) {
        const float b = gray(random), d = gray(random);
        ASSERT_FLOAT_EQ(cal.thickness(b, d), referenceThickness(t.full(), b, d)) << b << " " << d;
    }
}

// deltaGray as a plain bisection over the interpolated row.
float referenceDeltaGray(const std::vector<float>& full, float b, float t) {
    // The order of these two tests matters: a background of 255 or more gives 0 even when the
    // thickness is above 25.5. Past them b is below 255, so i1 is at most 255.
    if (t <= 0.0f || b >= 255.0f) return 0.0f;
    if (t > 25.5f || b < 0.0f) return 255.0f;
    const int i = static_cast<int>(b), i1 = i + 1;
    const float fi = b - i;
    const auto R = [&](int c) { return full[i * 256 + c] + (full[i1 * 256 + c] - full[i * 256 + c]) * fi; };
    // The search stops at the last column that both rows have. On background 254.5 that is column
    // 0, so lo equals hi and the answer is 0.
    int lo = 0, hi = 255 - i1;
    // The halving relies on a row that does not fall: a moved lo has a value below t, a moved hi
    // one at or above it. If t lies outside the row's values, the bracket ends at the first or
    // last pair and the return extrapolates. With cells 1.0 and 1.08 at the start and t = 0.5, the
    // answer is -6.25.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (R(mid) < t ? lo : hi) = mid;
    }
    // Two equal cells would divide by zero, so a plateau answers with its lower column.
    return R(hi) == R(lo) ? static_cast<float>(lo) : lo + (t - R(lo)) / (R(hi) - R(lo));
}

TEST(ThickCal, DeltaGrayMatchesABisectionReference) {
    // The fmin applies the same 25.5 cap as the calibration does, so the reference searches the
    // same cells. The formula alone would reach about 33 in row 0, so the low rows end in a
    // plateau.
    Table t([](int b, int d) { return std::fmin(25.5f, 0.004f * b + 0.08f * d + 0.0002f * d * d); });
    ThickCal cal(t.rows());
    std::mt19937 random(3);
    std::uniform_real_distribution<float> gray(-2.0f, 257.0f), thickness(-1.0f, 27.0f);
    for (int n = 0; n < 20000; ++n) {
        const float b = gray(random), th = thickness(random);
        ASSERT_NEAR(cal.deltaGray(b, th), referenceDeltaGray(t.full(), b, th), 2e-3f) << b << " " << th;
    }
}

// deltaGray as it was first written: eight branch-free halving steps over
// the interpolated row, with no guide.
float eightStepDeltaGray(const ThickCal& cal, float background, float t) {
    // Written as !(t > 0) so that a NaN thickness also returns 0.
    if (!cal.hasTable() || !(t > 0.0f) || background >= 255.0f) return 0.0f;
    // A NaN background has to leave here, because converting NaN to an integer below would be
    // undefined.
    if (t > ThickCal::maxThickness || background < 0.0f || std::isnan(background)) return 255.0f;
    const int32_t i = static_cast<int32_t>(background);
    const int32_t next = i >= 255 ? 255 : i + 1;
    const float fraction = i >= 255 ? 0.0f : background - static_cast<float>(i);
    const float* r0 = cal.row(i);
    const float* r1 = cal.row(next);
    const auto R = [&](int32_t c) { return r0[c] + (r1[c] - r0[c]) * fraction; };
    // The widest bracket is 0 to 254, and eight halvings bring it down to 1 (127, 64, 32, 16, 8,
    // 4, 2, 1), so a fixed count of eight is enough for every row.
    int32_t lo = 0, hi = 255 - next;
    for (int32_t step = 0; step < 8; ++step) {
        const int32_t mid = (lo + hi) >> 1;
        // The masks are all ones or all zeros. Once the bracket is one cell wide, active is 0 and
        // the remaining steps leave lo and hi alone. A NaN cell compares as not less, so it moves
        // hi down.
        const int32_t active = -static_cast<int32_t>(hi - lo > 1);
        const int32_t less = -static_cast<int32_t>(R(mid) < t);
        const int32_t up = less & active, down = ~less & active;
        // Each line picks mid where its mask is set and the old value elsewhere. With lo = 0, hi =
        // 4 and R(2) < t, up is all ones, so lo becomes 2 and hi stays 4.
        lo = (mid & up) | (lo & ~up);
        hi = (mid & down) | (hi & ~down);
    }
    const float rLo = R(lo), rHi = R(hi);
    if (rHi == rLo) return static_cast<float>(lo);
    return static_cast<float>(lo) + (t - rLo) / (rHi - rLo);
}

// Comparing bytes tells 0 from -0, which == would not. Two NaNs count as equal whatever their
// payload, since rows with NaN cells can yield NaN.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// Bit for bit the same answers as the eight steps, on rows that rise, rows
// with steps, plateaus and ties, rows that rise by a few ulps, rows that fall
// back, rows with NaN, rows changed after the table was made and a calibration
// built from measurements; at random
// grays and thicknesses, at the table's own values and at tenths of a mil.
TEST(ThickCal, DeltaGrayAnswersAsTheEightStepSearch) {
    // The shapes below capture this generator by reference. It is separate from the one that draws
    // the queries, so the table contents do not depend on how many points are checked.
    std::mt19937 noise(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    struct Shape {
        const char* name;
        std::function<float(int, int)> f;
    };
    // Near 10 a float step is about 9.5e-7, so the "ulp rises" rows climb roughly one
    // representable value per cell. The "noise" rows run from -1 to 26 and so cross both 0 and the
    // 25.5 cap.
    const Shape shapes[] = {
        {"rising", [](int b, int d) { return std::fmin(25.5f, 0.002f * b + 0.1f * d); }},
        {"steep then flat", [](int b, int d) { return std::fmin(25.5f, 0.01f * b + 0.5f * d); }},
        {"half-mil steps", [](int b, int d) { return std::round((0.03f * b + 0.12f * d) * 2.0f) / 2.0f; }},
        {"ulp rises", [](int b, int d) { return 10.0f + 1e-6f * static_cast<float>(b + d); }},
        {"falling back", [&](int b, int d) { return 0.1f * d + 0.3f * b * unit(noise) * (d % 7 == 3); }},
        {"noise", [&](int, int) { return 27.0f * unit(noise) - 1.0f; }},
        {"NaN cells", [](int b, int d) { return (b + d) % 37 == 5 ? NAN : 0.09f * d; }},
    };
    std::uniform_real_distribution<float> gray(-2.0f, 257.0f), thickness(-1.0f, 27.0f);
    std::uniform_int_distribution<int> cell(0, 255);
    const auto check = [](const ThickCal& cal, const char* name, std::mt19937& random, auto&& gray,
                          auto&& thickness, auto&& cell) {
        // The overrides overlap on purpose of the remainders, and the later one wins for t: n = 17
        // meets both the table value and the tenth, and keeps the tenth.
        for (int n = 0; n < 30000; ++n) {
            float b = gray(random), t = thickness(random);
            if (n % 3 == 1) b = static_cast<float>(cell(random));  // on a row
            if (n % 5 == 2) {  // a value of the table
                // Row 255 has a single cell, so rows stop at 254; the remainder by 256 - r keeps
                // the column inside the triangle.
                const int r = std::min(cell(random), 254);
                t = cal.row(r)[cell(random) % (256 - r)];
            }
            if (n % 7 == 3) t = static_cast<float>(cell(random) % 260) / 10.0f;  // a bin edge
            // A failed ASSERT returns only from this lambda, so the caller goes on to the next
            // calibration.
            ASSERT_TRUE(sameBits(cal.deltaGray(b, t), eightStepDeltaGray(cal, b, t)))
                << name << ": " << b << " " << t << " " << cal.deltaGray(b, t) << " " << eightStepDeltaGray(cal, b, t);
        }
    };
    std::mt19937 random(9);
    for (const Shape& shape : shapes) {
        Table t(shape.f);
        const ThickCal cal(t.rows());
        check(cal, shape.name, random, gray, thickness, cell);
        // The expected answers are read from the copy's own rows, so this checks that the copied
        // rows and the search over them belong together.
        const ThickCal copy(cal);
        check(copy, shape.name, random, gray, thickness, cell);
    }
    // Rows moved by hand after the table was made: its guide now points a few
    // cells off, and the answers still follow the eight steps.
    Table rising(shapes[0].f);
    // Not const, because the loop writes into its rows. They rise by 0.1 per cell, so adding 0.35
    // shifts a thickness by 3.5 cells.
    ThickCal moved(rising.rows());
    for (int b = 0; b < 256; ++b)
        for (int d = 0; d < 256 - b; ++d) moved.thicknessRows[b][d] += 0.35f;
    check(moved, "moved by hand", random, gray, thickness, cell);
    // The hook must be in place before the next calibration is built, because constructing one
    // from measurements opens message boxes.
    PromptCounter prompts;
    const KnownCurves k;
    const ThickCal built(k.n(), k.thicknesses.data(), k.m(), k.backgrounds.data(), k.deltas.data(), k.sigmas.data(),
                         k.indexes.data());
    check(built, "built from measurements", random, gray, thickness, cell);
}

TEST(ThickCal, LookupEdges) {
    Table t([](int b, int d) { return 0.01f * b + 0.1f * d; });
    ThickCal cal(t.rows());
    // The table is linear in both grays, so interpolation adds only rounding error. On background
    // 20, cells 37 and 38 hold 3.9 and 4.0, so 3.95 must read back as 37.5.
    struct Case {
        const char* name;
        float got, expected;
    } cases[] = {
        {"background -5 reads row 0", cal.thickness(-5.0f, 10.0f), t.at(0, 10)},
        {"background 300 reads row 255", cal.thickness(300.0f, 0.0f), t.at(255, 0)},
        {"delta 0 reads column 0 only", cal.thickness(12.5f, 0.0f), 0.5f * (t.at(12, 0) + t.at(13, 0))},
        {"past the triangle: the last cell of the next row", cal.thickness(200.0f, 100.0f), t.at(200, 54)},
        {"the corner cell", cal.thickness(255.0f, 255.0f), t.at(255, 0)},
        {"NaN background as 0", cal.thickness(NAN, 3.0f), t.at(0, 3)},
        {"deltaGray of thickness 0", cal.deltaGray(10.0f, 0.0f), 0.0f},
        {"deltaGray of thickness 30", cal.deltaGray(10.0f, 30.0f), 255.0f},
        {"deltaGray on background 255", cal.deltaGray(255.0f, 10.0f), 0.0f},
        {"deltaGray on background -1", cal.deltaGray(-1.0f, 10.0f), 255.0f},
        {"deltaGray inverts thickness", cal.deltaGray(20.0f, t.at(20, 37)), 37.0f},
        {"deltaGray between cells", cal.deltaGray(20.0f, 0.5f * (t.at(20, 37) + t.at(20, 38))), 37.5f},
        {"deltaGray on background 254.5: one usable cell", cal.deltaGray(254.5f, 1.0f), 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-4f) << c.name;

    // A calibration without a table answers every lookup here with 0 and is not equal even to
    // itself, so equality cannot be used to recognise an empty one.
    const ThickCal empty;
    EXPECT_EQ(empty.thickness(10.0f, 10.0f), 0.0f);
    EXPECT_EQ(empty.deltaGray(10.0f, 1.0f), 0.0f);
    EXPECT_FALSE(empty == empty);
}

TEST(ThickCal, TableValuesFrom25Point5AreStoredAs25Point5) {
    // The cap works on one side only: 40 is lowered to 25.5, while -1 is kept as it is.
    Table t([](int b, int d) { return b == 3 && d == 4 ? 40.0f : (b == 3 && d == 5 ? -1.0f : 25.5f); });
    ThickCal cal(t.rows());
    EXPECT_EQ(cal.row(3)[4], 25.5f);
    EXPECT_EQ(cal.row(3)[5], -1.0f);
    EXPECT_EQ(cal.thicknessCount, 0u);
    EXPECT_EQ(cal.pointCount, 0u);
}

TEST(ThickCal, CalibrationDataErrors) {
    PromptCounter prompts;
    // Some inputs break two rules, which fixes the order of the checks. The outside and past
    // arrays also leave thickness 2 short of points, yet the index error must come first; two
    // thicknesses with pairs must report the thickness count before the index 2.
    const float two[] = {1.0f, 2.0f}, three[] = {1.0f, 2.0f, 3.0f}, dup[] = {1.0f, 2.0f, 1.0f};
    const float g[] = {10, 20, 30, 40, 50, 60};
    const uint32_t pairs[] = {0, 0, 1, 1, 2, 2}, lonely[] = {0, 0, 1, 1, 2, 1}, outside[] = {0, 0, 1, 1, 2, 3};
    const uint32_t each[] = {0, 1, 2}, twice[] = {0, 1, 1}, past[] = {0, 1, 3};
    // Known curves with point 7's sigma replaced: its weight would not be a number.
    const KnownCurves k;
    // The returned function holds k by reference, so k must outlive the case table. It changes a
    // copy of the sigmas, leaving k good for the other cases.
    const auto sigma7 = [&](float sigma) {
        return [&k, sigma] {
            std::vector<float> sigmas = k.sigmas;
            sigmas[7] = sigma;
            ThickCal(k.n(), k.thicknesses.data(), k.m(), k.backgrounds.data(), k.deltas.data(), sigmas.data(),
                     k.indexes.data());
        };
    };
    struct Case {
        const char* thrown;
        std::function<void()> make;
    } cases[] = {
        {"Too few thicknesses in calibration data", [&] { ThickCal(2, two, 6, g, g, g, pairs); }},
        {"Duplicate thickness in calibration data", [&] { ThickCal(3, dup, 6, g, g, g, pairs); }},
        {"Too few data points for at least one thickness", [&] { ThickCal(3, three, 6, g, g, g, lonely); }},
        {"Thickness index out of range in calibration data", [&] { ThickCal(3, three, 6, g, g, g, outside); }},
        {"Too few data points for at least one thickness", [&] { ThickCal(3, three, 0, g, g, g, pairs); }},
        {"Too few thicknesses in calibration data", [&] { ThickCal(2, two, g, g, each); }},
        {"Duplicate thickness in calibration data", [&] { ThickCal(3, dup, g, g, each); }},
        {"One data point required for each thickness", [&] { ThickCal(3, three, g, g, twice); }},
        {"Thickness index out of range in calibration data", [&] { ThickCal(3, three, g, g, past); }},
        {"Calibration data point 7 has the sigma 0; a sigma must be a positive number", sigma7(0.0f)},
        {"Calibration data point 7 has the sigma -1; a sigma must be a positive number", sigma7(-1.0f)},
        {"Calibration data point 7 has the sigma nan; a sigma must be a positive number", sigma7(std::nanf(""))},
        {"Calibration data point 7 has the sigma inf; a sigma must be a positive number", sigma7(INFINITY)},
    };
    for (const Case& c : cases) {
        const char* thrown = nullptr;
        try {
            c.make();
        } catch (const char* text) {
            // The text is read after the handler ends, so the thrown pointer must refer to storage
            // that outlives the failed constructor.
            thrown = text;
        }
        ASSERT_NE(thrown, nullptr) << c.thrown;
        EXPECT_STREQ(thrown, c.thrown);
    }
    EXPECT_EQ(prompts.count, 0);  // nothing fitted or plotted
}

TEST(ThickCalFit, AFitThatAcceptsNoStepFails) {
    // A model returns its value at x and writes the derivative for each parameter into d; the fit
    // needs both.
    const auto line = [](std::size_t, double x, const std::vector<double>& a, std::vector<double>& d) {
        d[0] = x;
        return a[0] * x;
    };
    const thickcalfit::Bounds bounds{{-10.0}, {10.0}};
    std::vector<double> p{3.0};
    // A model that does not move with its parameter: every step is singular.
    const auto flat = [](std::size_t, double, const std::vector<double>&, std::vector<double>& d) {
        d[0] = 0.0;
        return 5.0;
    };
    const std::vector<thickcalfit::Point> two{{1.0, 1.0, 1.0}, {2.0, 2.0, 1.0}};
    EXPECT_TRUE(std::isnan(thickcalfit::fit(two, flat, p, {true}, bounds)));
    EXPECT_EQ(p[0], 3.0);  // the start values stay, never reported as fitted
    // Chi-square not a number: no step can be better.
    const std::vector<thickcalfit::Point> nan{{1.0, std::nan(""), 1.0}, {2.0, 2.0, 1.0}};
    EXPECT_TRUE(std::isnan(thickcalfit::fit(nan, line, p, {true}, bounds)));
    // Points on the line fit; an exact start needs no step.
    const std::vector<thickcalfit::Point> on{{1.0, 2.0, 1.0}, {2.0, 4.0, 1.0}};
    EXPECT_NEAR(thickcalfit::fit(on, line, p, {true}, bounds), 0.0, 1e-9);
    EXPECT_NEAR(p[0], 2.0, 1e-6);
    // The assignment resets p to exactly 2 before the call. Both residuals are then exactly 0, so
    // chi-square can be compared without a tolerance.
    EXPECT_EQ(thickcalfit::fit(on, line, p = {2.0}, {true}, bounds), 0.0);
}

TEST(ThickCal, FitsReproduceKnownBackgroundAndThicknessCurves) {
    PromptCounter prompts;
    // Each generated curve starts at v_k on background 0 and falls to 0 at background P, which is
    // why the fit can recover v_k, P and Q from the deltas.
    const KnownCurves k;
    ThickCal cal(k.n(), k.thicknesses.data(), k.m(), k.backgrounds.data(), k.deltas.data(), k.sigmas.data(),
                 k.indexes.data());
    EXPECT_EQ(prompts.count, 3);
    EXPECT_EQ(prompts.last, "Thickness Table: Press OK to continue...");
    EXPECT_LT(cal.backgroundFitChiSquare, 1e-3f);
    EXPECT_LT(cal.thicknessFitChiSquare, 1e-3f);
    // The fitted values start at index 1: v_k first, then P and Q. With five thicknesses they sit
    // at 1 to 5, 6 and 7.
    for (uint32_t i = 0; i < k.n(); ++i) EXPECT_NEAR(cal.backgroundFit[i + 1], k.v[i], 0.05) << i;
    EXPECT_NEAR(cal.backgroundFit[k.n() + 1], k.P, 0.5);
    EXPECT_NEAR(cal.backgroundFit[k.n() + 2], k.Q, 1.0);
    // The curve is the same with (p1, p2) and (P - p1, p3) exchanged.
    float p1 = cal.thicknessFit[1], p2 = cal.thicknessFit[2], p3 = cal.thicknessFit[3];
    // P - p1 is the second amplitude, here 90. A fit that returns p1 = 90 with rates 0.05 and 0.5
    // is 60 away from 150 while its partner is 0 away, so the terms are exchanged before
    // comparing.
    if (std::fabs(p1 - k.p1) > std::fabs((k.P - p1) - k.p1)) p1 = k.P - p1, std::swap(p2, p3);
    EXPECT_NEAR(p1, k.p1, 1.0);
    EXPECT_NEAR(p2, k.p2, 0.01);
    EXPECT_NEAR(p3, k.p3, 0.002);
    // Each point reads back its thickness; the table answers its own inverse.
    for (uint32_t i = 0; i < k.m(); ++i)
        EXPECT_NEAR(cal.thickness(k.backgrounds[i], k.deltas[i]), k.thicknesses[k.indexes[i]], 0.05) << i;
    EXPECT_NEAR(cal.deltaGray(40.0f, cal.thickness(40.0f, 100.0f)), 100.0f, 0.01f);
    // The fitted P, cut to a whole gray, is the last background the curves cover. In the row above
    // it, delta 0 still means no solder and delta 1 already reads the maximum.
    const int32_t a = static_cast<int32_t>(cal.backgroundFit[k.n() + 1]);
    EXPECT_EQ(cal.row(a + 1)[0], 0.0f);
    EXPECT_EQ(cal.row(a + 1)[1], 25.5f);
    EXPECT_EQ(cal.row(0)[0], 0.0f);
}

TEST(ThickCal, ForegroundOnlyFitAndTable) {
    PromptCounter prompts;
    const KnownCurves k;
    ThickCal cal(k.n(), k.thicknesses.data(), k.foregrounds.data(), k.fgSigmas.data(), k.fgIndexes.data());
    EXPECT_EQ(prompts.count, 1);
    EXPECT_TRUE(cal.foregroundOnly());
    EXPECT_LT(cal.thicknessFitChiSquare, 1e-3f);
    const float* f = cal.thicknessFit;
    // The two exponentials may come out exchanged.
    float p2 = f[2], p3 = f[3], p4 = f[4], p5 = f[5];
    // Amplitude and rate move together, or a term would be paired with the other one's rate. The
    // rates decide, 0.3 against 0.05.
    if (std::fabs(p3 - k.g3) > std::fabs(p5 - k.g3)) std::swap(p2, p4), std::swap(p3, p5);
    EXPECT_NEAR(f[1], k.g1, 0.5);
    EXPECT_NEAR(p2, k.g2, 0.5);
    EXPECT_NEAR(p3, k.g3, 0.01);
    EXPECT_NEAR(p4, k.g4, 0.5);
    EXPECT_NEAR(p5, k.g5, 0.01);
    // The curve levels off at the fitted g1, so a foreground b + d above it has no finite
    // thickness and its cell holds 25.5. With a = 230 and b = 200 that starts at d = 31.
    const int32_t a = static_cast<int32_t>(f[1]);
    for (int32_t b = 0; b <= a; ++b) {
        ASSERT_EQ(cal.row(b)[0], 0.0f) << b;
        for (int32_t d = a - b + 1; d < 256 - b; ++d) ASSERT_EQ(cal.row(b)[d], 25.5f) << b << " " << d;
    }
    // Thickness over a background is the foreground thickness difference.
    for (uint32_t i = 1; i < k.n(); ++i) {
        // The first foreground serves as the background, so its own thickness of 1 is subtracted:
        // the point at thickness 6 must read 5.
        const float fg0 = k.foregrounds[0], fg = k.foregrounds[i];
        EXPECT_NEAR(cal.thickness(fg0, fg - fg0), k.thicknesses[i] - k.thicknesses[0], 0.05) << i;
    }
}

TEST(ThickCal, CopyAssignmentAndComparison) {
    PromptCounter prompts;
    const KnownCurves k;
    ThickCal a(k.n(), k.thicknesses.data(), k.m(), k.backgrounds.data(), k.deltas.data(), k.sigmas.data(),
               k.indexes.data());
    ThickCal b(k.n(), k.thicknesses.data(), k.m(), k.backgrounds.data(), k.deltas.data(), k.sigmas.data(),
               k.indexes.data());
    EXPECT_TRUE(a == b);  // the same data give the same calibration
    ThickCal copy(a);
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(copy.thicknesses, a.thicknesses);
    EXPECT_EQ(copy.pointThicknessIndex, a.pointThicknessIndex);
    EXPECT_EQ(copy.backgroundFitChiSquare, a.backgroundFitChiSquare);

    // The tables differ by 1.0 in each cell, so the order between them is clear in both
    // directions.
    Table low([](int, int d) { return 0.05f * d; }), high([](int, int d) { return 0.05f * d + 1.0f; });
    ThickCal l(low.rows()), h(high.rows());
    EXPECT_TRUE(l < h);
    EXPECT_FALSE(h < l);
    EXPECT_FALSE(l == h);
    l = h;  // equal sizes: storage reused
    EXPECT_TRUE(l == h);
    // Until here l came from a bare table and had no measurements; it now has to take over 5
    // thicknesses and 25 points as well as the table.
    l = a;  // other sizes
    EXPECT_TRUE(l == a);
    EXPECT_EQ(l.thicknessCount, k.n());
    EXPECT_EQ(l.pointDelta, a.pointDelta);
    EXPECT_EQ(l.setBinaryIOMode(0), 1);
    EXPECT_EQ(l.setBinaryIOMode(5), 0);
}

}  // namespace
