/*
 * Turns measured calibration points into a triangular table of thickness by background gray and
 * delta gray, and answers lookups in both directions from that table. Points with backgrounds are
 * first fitted to one curve per thickness, which reduces each thickness to its delta at background
 * zero; a second fit ties those deltas to thickness. Points with foregrounds alone need just one
 * fit. The table is then filled by inverting the fitted curve, so the fits must run before it is
 * built. The constructors that fit empty the object before passing an exception on.
 */
#include "vexarlib/ThickCal.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include "vexarlib/CalPlot.h"
#include "vexarlib/ThickCalFit.h"

namespace {

// These are thrown as const char*, so a handler has to catch that type; std::exception does not
// cover them.
const char* const memoryFailed = "Memory allocation failed";
const char* const tooFewThicknesses = "Too few thicknesses in calibration data";
const char* const duplicateThickness = "Duplicate thickness in calibration data";
const char* const tooFewPoints = "Too few data points for at least one thickness";
const char* const onePointEach = "One data point required for each thickness";
const char* const indexOutOfRange = "Thickness index out of range in calibration data";

// A gray clamped to 0..255 (NaN as 0), its whole part, fraction and next cell.
struct Cell {
    int32_t i, next;
    float fraction;
};

inline float clampGray(float g) {
    if (!(g > 0.0f)) return 0.0f;
    return g > 255.0f ? 255.0f : g;
}

// Expects a gray already within 0 to 255. 41.25 gives cells 41 and 42 with fraction 0.25, while
// 255 gives cell 255 twice, so no index reaches 256.
inline Cell cellOf(float g) {
    const int32_t i = static_cast<int32_t>(g);
    if (i >= 255) return {255, 255, 0.0f};
    return {i, i + 1, g - static_cast<float>(i)};
}

}  // namespace

ThickCal::ThickCal() = default;

// Row b of the source must hold at least 256 - b values, since just the triangle is read. Values
// above maxThickness are cut to it.
ThickCal::ThickCal(const float* const rows[256]) {
    allocateTable();
    for (int32_t b = 0; b < grays; ++b)
        for (int32_t d = 0; d < grays - b; ++d) {
            const float v = rows[b][d];
            thicknessRows[b][d] = v >= maxThickness ? maxThickness : v;
        }
}

ThickCal::ThickCal(uint32_t n, const float* givenThicknesses, uint32_t m, const float* backgrounds,
                   const float* deltas, const float* sigmas, const uint32_t* thicknessIndexes) {
    try {
        if (n <= 2 || !givenThicknesses) throw tooFewThicknesses;
        // Without all four point arrays the points count as none, so the check after the loop
        // throws tooFewPoints.
        if (!backgrounds || !deltas || !sigmas || !thicknessIndexes) m = 0;
        allocateTable();
        allocateArrays(n, m);
        checkThicknesses(givenThicknesses);
        std::vector<uint32_t> perThickness(n, 0);
        maxPointGray = 0.0f;
        for (uint32_t i = 0; i < m; ++i) {
            // Checked before the index is used to count into perThickness.
            if (thicknessIndexes[i] >= n) throw indexOutOfRange;
            pointBackground[i] = backgrounds[i];
            pointDelta[i] = deltas[i];
            pointSigma[i] = sigmas[i];
            pointThicknessIndex[i] = thicknessIndexes[i];
            // The brightest foreground seen; fitBackgroundCurves takes its bounds from it.
            maxPointGray = std::max(maxPointGray, backgrounds[i] + deltas[i]);
            ++perThickness[thicknessIndexes[i]];
        }
        for (uint32_t k = 0; k < n; ++k)
            if (perThickness[k] < 2) throw tooFewPoints;
        // The order is fixed: the background fit yields the zero-background deltas and P, the
        // thickness fit reads those, and the table inverts both curves.
        fitBackgroundCurves();
        plotBackgroundCurves();
        fitThicknessCurve();
        plotThicknessCurve();
        buildThicknessTable();
        plotMeasuredThickness();
    } catch (...) {
        release();
        throw;
    }
}

ThickCal::ThickCal(uint32_t n, const float* givenThicknesses, const float* foregrounds, const float* sigmas,
                   const uint32_t* thicknessIndexes) {
    try {
        if (n <= 2 || !givenThicknesses) throw tooFewThicknesses;
        // Unlike the constructor with backgrounds, this one takes exactly n points, one per
        // thickness. They are stored as deltas on background zero, where delta and foreground are
        // the same number.
        if (!foregrounds || !sigmas || !thicknessIndexes) throw onePointEach;
        allocateTable();
        allocateArrays(n, n);
        checkThicknesses(givenThicknesses);
        std::fill(backgroundFit.begin(), backgroundFit.end(), 0.0f);
        std::vector<uint32_t> perThickness(n, 0);
        maxPointGray = 0.0f;
        for (uint32_t i = 0; i < n; ++i) {
            if (thicknessIndexes[i] >= n) throw indexOutOfRange;
            pointBackground[i] = 0.0f;
            pointDelta[i] = foregrounds[i];
            pointSigma[i] = sigmas[i];
            pointThicknessIndex[i] = thicknessIndexes[i];
            maxPointGray = std::max(maxPointGray, foregrounds[i]);
            ++perThickness[thicknessIndexes[i]];
        }
        // With n points for n thicknesses, a thickness used twice means another is left out; a
        // count other than 1 catches both.
        for (uint32_t k = 0; k < n; ++k)
            if (perThickness[k] != 1) throw onePointEach;
        fitForegroundCurve();
        buildThicknessTable();
        plotForegroundTable();
    } catch (...) {
        release();
        throw;
    }
}

ThickCal::ThickCal(const ThickCal& other) {
    try {
        copyFrom(other);
    } catch (...) {
        release();
        throw;
    }
}

// If a copy fails, the target ends up empty and does not keep its former calibration.
ThickCal& ThickCal::operator=(const ThickCal& other) {
    if (this != &other) {
        try {
            copyFrom(other);
        } catch (...) {
            release();
            throw;
        }
    }
    return *this;
}

ThickCal::~ThickCal() {
    delete plot;
}

// Lays the triangle out in one allocation, with row b holding the deltas 0 to 255 - b because
// background plus delta cannot exceed 255. Row 0 takes 256 cells, so row 1 starts at cell 256 and
// row 2 at 511. The cells are left uninitialised, so the caller must fill them all.
void ThickCal::allocateTable() {
    try {
        table_.reset(new float[tableCells]);
    } catch (const std::bad_alloc&) {
        throw memoryFailed;
    }
    float* row = table_.get();
    for (int32_t b = 0; b < grays; ++b) {
        thicknessRows[b] = row;
        row += grays - b;
    }
}

void ThickCal::allocateArrays(uint32_t n, uint32_t m) {
    try {
        thicknesses.assign(n, 0.0f);
        pointBackground.assign(m, 0.0f);
        pointDelta.assign(m, 0.0f);
        pointSigma.assign(m, 0.0f);
        pointThicknessIndex.assign(m, 0);
        // Entry 0 stays unused; entries 1 to n take the deltas at background zero, and the last
        // two take the shared P and Q.
        backgroundFit.assign(n > 0 ? n + 3 : 0, 0.0f);
    } catch (const std::bad_alloc&) {
        throw memoryFailed;
    }
    thicknessCount = n;
    pointCount = m;
}

void ThickCal::release() {
    table_.reset();
    std::fill(std::begin(thicknessRows), std::end(thicknessRows), nullptr);
    thicknessCount = pointCount = 0;
    thicknesses.clear();
    pointBackground.clear();
    pointDelta.clear();
    pointSigma.clear();
    pointThicknessIndex.clear();
    backgroundFit.clear();
    std::fill(std::begin(thicknessFit), std::end(thicknessFit), 0.0f);
    maxPointGray = 0.0f;
    backgroundFitChiSquare = thicknessFitChiSquare = 9.9e37f;
}

// Copies the table, points and fits but leaves plot alone. The row pointers are never copied, as
// they must point into this object's own table.
void ThickCal::copyFrom(const ThickCal& other) {
    if (other.table_) {
        if (!table_) allocateTable();
        std::copy(other.table_.get(), other.table_.get() + tableCells, table_.get());
    } else {
        table_.reset();
        std::fill(std::begin(thicknessRows), std::end(thicknessRows), nullptr);
    }
    try {
        thicknesses = other.thicknesses;
        pointBackground = other.pointBackground;
        pointDelta = other.pointDelta;
        pointSigma = other.pointSigma;
        pointThicknessIndex = other.pointThicknessIndex;
        backgroundFit = other.backgroundFit;
    } catch (const std::bad_alloc&) {
        throw memoryFailed;
    }
    thicknessCount = other.thicknessCount;
    pointCount = other.pointCount;
    binaryIOMode = other.binaryIOMode;
    maxPointGray = other.maxPointGray;
    backgroundFitChiSquare = other.backgroundFitChiSquare;
    thicknessFitChiSquare = other.thicknessFitChiSquare;
    std::copy(std::begin(other.thicknessFit), std::end(other.thicknessFit), thicknessFit);
}

// Compares each value with those already stored, by exact equality, so 2.0 and 2.001 count as
// different. The later fits divide by differences between thicknesses, which duplicates could make
// zero.
void ThickCal::checkThicknesses(const float* given) {
    for (uint32_t k = 0; k < thicknessCount; ++k) {
        for (uint32_t j = 0; j < k; ++j)
            if (thicknesses[j] == given[k]) throw duplicateThickness;
        thicknesses[k] = given[k];
    }
}

// Interpolates between two background rows, then between two delta cells. Grays outside 0 to 255
// are held at the nearer end, and without a table the answer is 0.
float ThickCal::thickness(float background, float delta) const {
    if (!table_) return 0.0f;
    const Cell b = cellOf(clampGray(background));
    Cell d = cellOf(clampGray(delta));
    // Row b.next holds 256 - b.next cells: keep all four cells inside the triangle.
    const int32_t last = 255 - b.next;
    // Background 200.5 uses rows 200 and 201, and row 201 ends at cell 54. A delta of 100 is
    // therefore read at cell 54 for both ends, which also makes its fraction irrelevant.
    if (d.next > last) {
        d.next = last;
        if (d.i > last) d.i = last;
    }
    const float* r0 = thicknessRows[b.i];
    const float* r1 = thicknessRows[b.next];
    const float a = r0[d.i] + (r1[d.i] - r0[d.i]) * b.fraction;
    const float c = r0[d.next] + (r1[d.next] - r0[d.next]) * b.fraction;
    return a + (c - a) * d.fraction;
}

// The inverse of thickness: searches the row interpolated at this background for the cell pair
// around t. The search needs values that do not fall as delta grows.
float ThickCal::deltaGray(float background, float t) const {
    if (!table_) return 0.0f;
    if (!(t > 0.0f)) return 0.0f;
    if (background >= 255.0f) return 0.0f;
    if (t > maxThickness) return 255.0f;
    if (background < 0.0f || std::isnan(background)) return 255.0f;
    const Cell b = cellOf(background);
    const float* r0 = thicknessRows[b.i];
    const float* r1 = thicknessRows[b.next];
    const auto R = [&](int32_t c) { return r0[c] + (r1[c] - r0[c]) * b.fraction; };
    int32_t lo = 0, hi = 255 - b.next;
    // Each step keeps cells below t on the lo side and the rest on the hi side, until the two are
    // neighbours. If cells 10 and 11 hold 2.0 and 2.5, a t of 2.2 gives 10.4.
    while (hi - lo > 1) {
        const int32_t mid = (lo + hi) / 2;
        if (R(mid) < t)
            lo = mid;
        else
            hi = mid;
    }
    const float rLo = R(lo), rHi = R(hi);
    // A flat pair would divide by zero below.
    if (rHi == rLo) return static_cast<float>(lo);
    return static_cast<float>(lo) + (t - rLo) / (rHi - rLo);
}

int32_t ThickCal::setBinaryIOMode(int32_t mode) {
    const int32_t previous = binaryIOMode ? 1 : 0;
    binaryIOMode = mode != 0;
    return previous;
}

// Compares table cells exactly and ignores points and fits. An object without a table equals
// nothing, not even itself.
bool operator==(const ThickCal& a, const ThickCal& b) {
    if (!a.table_ || !b.table_) return false;
    return std::equal(a.table_.get(), a.table_.get() + ThickCal::tableCells, b.table_.get());
}

// True only if every cell is smaller, so two different tables can each be not less than the other;
// this is no order to sort by.
bool operator<(const ThickCal& a, const ThickCal& b) {
    if (!a.table_ || !b.table_) return false;
    for (int32_t i = 0; i < ThickCal::tableCells; ++i)
        if (!(a.table_[i] < b.table_[i])) return false;
    return true;
}

// The curves.

double ThickCal::backgroundCurve(uint32_t k, double x) const {
    const double v = backgroundFit[k + 1], p = P(), q = Q();
    const double B = (p * p + v * v - 2.0 * p * q) / (2.0 * v);
    const double D = B * B - (p - q) * (p - q) + (x - q) * (x - q);
    return B + std::sqrt(std::max(D, 0.0));
}

// Inverts backgroundCurve: finds the curve through the point (x, y) and returns its value at
// background zero. With P 225 and Q 455, a delta of 50 on background 100 becomes about 101.8. A
// delta of zero returns early, since B divides by y.
double ThickCal::correctedDelta(double x, double y) const {
    if (y <= 0.0) return 0.0;
    const double p = P(), q = Q();
    const double B = (y * y - x * x + p * p + 2.0 * q * (x - p)) / (2.0 * y);
    return B + std::sqrt(std::max(B * B - (p - q) * (p - q) + q * q, 0.0));
}

// Starts at 0 for t = 0, where the two exponential terms add up to P, and approaches P as t grows
// if both rates are positive.
double ThickCal::thicknessCurve(double t) const {
    const double p = P(), p1 = thicknessFit[1], p2 = thicknessFit[2], p3 = thicknessFit[3];
    return p - p1 * std::exp(-p2 * t) - (p - p1) * std::exp(-p3 * t);
}

double ThickCal::foregroundCurve(double t) const {
    const float* f = thicknessFit;
    return f[1] - f[2] * std::exp(-f[3] * t) - f[4] * std::exp(-f[5] * t);
}

// Inverts thicknessCurve by bisection, to within 0.01. Values from P upward return maxThickness at
// once, because the rising curve only approaches P and could not bracket them.
float ThickCal::thicknessForCorrectedDelta(float v) const {
    if (!(v > 0.0f)) return 0.0f;
    if (v >= P()) return maxThickness;
    // Far enough out the curve reaches P, so these end; the limits only guard degenerate fits.
    double lo = 0.0, hi = maxThickness;
    for (int32_t n = 0; thicknessCurve(lo) > v && n < 10000; ++n) lo -= maxThickness;
    for (int32_t n = 0; thicknessCurve(hi) < v && n < 10000; ++n) hi += maxThickness;
    double mid = lo;
    while (hi - lo > 0.01) {
        mid = (lo + hi) * 0.5;
        const double at = thicknessCurve(mid);
        if (at > v)
            hi = mid;
        else if (at < v)
            lo = mid;
        else
            lo = hi = mid;
    }
    return mid >= maxThickness ? maxThickness : static_cast<float>(mid);
}

// The same bisection on foregroundCurve. Grays at or below the curve's value for t = 0, which is
// f[1] - f[2] - f[4], give 0. The range is not widened here, so a gray beyond the curve's value at
// maxThickness ends at or within 0.01 of maxThickness.
float ThickCal::thicknessForForeground(float g) const {
    const float* f = thicknessFit;
    if (!(g > f[1] - f[2] - f[4])) return 0.0f;
    double lo = 0.0, hi = maxThickness, mid = lo;
    while (hi - lo > 0.01) {
        mid = (lo + hi) * 0.5;
        const double at = foregroundCurve(mid);
        if (at > g)
            hi = mid;
        else if (at < g)
            lo = mid;
        else
            lo = hi = mid;
    }
    return mid >= maxThickness ? maxThickness : static_cast<float>(mid);
}

// The fits.

int32_t ThickCal::lowestBackgroundPoint(uint32_t k) const {
    float lowest = 256.0f;
    int32_t found = -1;
    for (uint32_t i = 0; i < pointCount; ++i)
        if (pointThicknessIndex[i] == k && pointBackground[i] < lowest) {
            lowest = pointBackground[i];
            found = static_cast<int32_t>(i);
        }
    return found;
}

// Fits all points at once. The parameters are one zero-background delta per thickness, followed by
// P and Q, which all the curves share.
void ThickCal::fitBackgroundCurves() {
    const uint32_t n = thicknessCount;
    std::vector<thickcalfit::Point> data(pointCount);
    // The x given to the fit is only the point's index; the model ignores it and looks up the
    // background and thickness by its own index argument.
    for (uint32_t i = 0; i < pointCount; ++i) data[i] = {static_cast<double>(i), pointDelta[i], pointSigma[i]};
    std::vector<double> p(n + 2);
    p[n] = 225.0;
    p[n + 1] = 455.0;
    for (uint32_t k = 0; k < n; ++k) {
        const int32_t i = lowestBackgroundPoint(k);
        // First guess by a straight line that falls to 0 at background 225: a delta of 80 on
        // background 45 gives 80 * 225 / 180 = 100.
        p[k] = i < 0 ? 0.0 : pointDelta[i] * 225.0 / (225.0 - pointBackground[i]);
    }
    thickcalfit::Bounds bounds{std::vector<double>(n + 2, 0.0), std::vector<double>(n + 2, maxPointGray)};
    bounds.lower[n] = bounds.lower[n + 1] = maxPointGray;
    bounds.upper[n] = bounds.upper[n + 1] = FLT_MAX;
    // A lowest background of exactly 225 divides by zero above; the upper bound replaces the
    // result.
    for (uint32_t k = 0; k < n + 2; ++k)
        if (!std::isfinite(p[k])) p[k] = bounds.upper[k];
    // The formula of backgroundCurve with its derivatives. Only the point's own thickness, P and Q
    // are written, so the entries of the other thicknesses must already be zero.
    const auto model = [this, n](std::size_t i, double, const std::vector<double>& a, std::vector<double>& dyda) {
        const uint32_t k = pointThicknessIndex[i];
        const double x = pointBackground[i], v = a[k], P = a[n], Q = a[n + 1];
        const double B = (P * P + v * v - 2.0 * P * Q) / (2.0 * v);
        const double dBdv = 0.5 - (P * P - 2.0 * P * Q) / (2.0 * v * v);
        const double dBdP = (P - Q) / v;
        const double dBdQ = -P / v;
        const double D = B * B - (P - Q) * (P - Q) + (x - Q) * (x - Q);
        const double S = std::sqrt(std::max(D, 0.0));
        // Where the root is zero its derivative has no finite value, so the root's share is
        // dropped.
        const double h = S > 0.0 ? 1.0 / (2.0 * S) : 0.0;
        dyda[k] = dBdv + h * (2.0 * B * dBdv);
        dyda[n] = dBdP + h * (2.0 * B * dBdP - 2.0 * (P - Q));
        dyda[n + 1] = dBdQ + h * (2.0 * B * dBdQ + 2.0 * (P - Q) - 2.0 * (x - Q));
        return B + S;
    };
    backgroundFitChiSquare =
        static_cast<float>(thickcalfit::fit(data, model, p, std::vector<bool>(n + 2, true), bounds));
    for (uint32_t k = 0; k < n + 2; ++k) backgroundFit[k + 1] = static_cast<float>(p[k]);
}

// Fits the zero-background deltas against thickness twice, with one exponential and with two, and
// keeps the fit with the lower chi-square. A tie goes to the second.
void ThickCal::fitThicknessCurve() {
    const uint32_t n = thicknessCount;
    const double P = this->P();
    std::vector<thickcalfit::Point> data(n);
    uint32_t smallest = 0;
    for (uint32_t k = 0; k < n; ++k) {
        data[k] = {thicknesses[k], backgroundFit[k + 1], 1.0};
        if (thicknesses[k] < thicknesses[smallest]) smallest = k;
    }
    const auto model = [P](std::size_t, double t, const std::vector<double>& a, std::vector<double>& dyda) {
        const double e2 = std::exp(-a[1] * t), e3 = std::exp(-a[2] * t);
        dyda[0] = -e2 + e3;
        dyda[1] = a[0] * t * e2;
        dyda[2] = (P - a[0]) * t * e3;
        return P - a[0] * e2 - (P - a[0]) * e3;
    };
    const thickcalfit::Bounds bounds{{0.0, 0.0025, 0.0025}, {P, FLT_MAX, FLT_MAX}};
    const double vs = backgroundFit[smallest + 1], ts = thicknesses[smallest];
    // With the first parameter held at P, the third parameter's term has amplitude zero and drops
    // out, so just one rate is fitted. It starts from the slope at the smallest thickness: P 225
    // and a delta of 45 at thickness 2 give 45 / 450 = 0.1.
    std::vector<double> first{P, vs / (P * ts), 0.0};
    const double chiFirst = thickcalfit::fit(data, model, first, {false, true, false}, bounds);
    // The two terms start with a slope of 0.6 * 10 + 0.4 = 6.4 times P * p3 at zero, so this
    // factor brings it close to vs / ts.
    const double p3 = 0.156 * vs / (P * ts);
    std::vector<double> second{0.6 * P, 10.0 * p3, p3};
    const double chiSecond = thickcalfit::fit(data, model, second, {true, true, true}, bounds);
    const bool firstWins = chiFirst < chiSecond;
    const std::vector<double>& best = firstWins ? first : second;
    for (int k = 0; k < 3; ++k) thicknessFit[k + 1] = static_cast<float>(best[k]);
    thicknessFitChiSquare = static_cast<float>(firstWins ? chiFirst : chiSecond);
}

// Works like fitThicknessCurve, but the top gray is fitted too, within 150 to 255, and the two
// amplitudes are independent. All five parameters land in thicknessFit.
void ThickCal::fitForegroundCurve() {
    const uint32_t n = thicknessCount;
    std::vector<thickcalfit::Point> data(n);
    uint32_t f = 0, g = 0;
    for (uint32_t i = 0; i < n; ++i) {
        data[i] = {thicknesses[i], pointDelta[i], 1.0};
        if (thicknesses[i] < thicknesses[f]) f = i;
        if (thicknesses[i] > thicknesses[g]) g = i;
    }
    const auto model = [](std::size_t, double t, const std::vector<double>& a, std::vector<double>& dyda) {
        const double e3 = std::exp(-a[2] * t), e5 = std::exp(-a[4] * t);
        dyda[0] = 1.0;
        dyda[1] = -e3;
        dyda[2] = a[1] * t * e3;
        dyda[3] = -e5;
        dyda[4] = a[3] * t * e5;
        return a[0] - a[1] * e3 - a[3] * e5;
    };
    const thickcalfit::Bounds bounds{{150.0, 0.0, 0.0025, 0.0, 0.0025}, {255.0, 255.0, FLT_MAX, 255.0, FLT_MAX}};
    const double xf = thicknesses[f], xg = thicknesses[g], yf = pointDelta[f], yg = pointDelta[g];
    // Both amplitude and rate of the second term are held at 0 here, leaving a single exponential.
    std::vector<double> first{yg, yg - yf, 1.0 / (xg - xf), 0.0, 0.0};
    const double chiFirst = thickcalfit::fit(data, model, first, {true, true, true, false, false}, bounds);
    // A rise of 100 over a thickness range of 10 gives p2 = 60, p3 = 0.026, and a second term of
    // amplitude 40 and rate 0.26.
    const double p2 = 0.6 * (yg - yf);
    const double p3 = 0.156 * (yg - yf) / ((xg - xf) * p2);
    std::vector<double> second{yg, p2, p3, 0.4 * (yg - yf), 10.0 * p3};
    // Equal grays at both ends make p3 zero divided by zero; such starting values become 0.
    for (double& v : second)
        if (!std::isfinite(v)) v = 0.0;
    const double chiSecond = thickcalfit::fit(data, model, second, {true, true, true, true, true}, bounds);
    const bool firstWins = chiFirst < chiSecond;
    const std::vector<double>& best = firstWins ? first : second;
    for (int k = 0; k < 5; ++k) thicknessFit[k + 1] = static_cast<float>(best[k]);
    thicknessFitChiSquare = static_cast<float>(firstWins ? chiFirst : chiSecond);
}

void ThickCal::buildThicknessTable() {
    const bool foreground = foregroundOnly();
    const float top = foreground ? thicknessFit[1] : P();
    // The last whole gray at which the curve still tells thicknesses apart, held to 0 to 255; a
    // top that is not a number gives 0.
    const int32_t a = !(top > 0.0f) ? 0 : top >= 255.0f ? 255 : static_cast<int32_t>(top);
    std::vector<float> tF;
    if (foreground) {
        tF.resize(256);
        // Inverted once per gray, since each cell below needs only the difference of two of these
        // values.
        for (int32_t g = 0; g < 256; ++g) tF[g] = thicknessForForeground(static_cast<float>(g));
    }
    for (int32_t b = 0; b < grays; ++b) {
        float* row = thicknessRows[b];
        const int32_t cells = grays - b;
        // A background past the top leaves no range to measure in: no darkening is 0, and any
        // darkening is maxThickness.
        if (b > a) {
            row[0] = 0.0f;
            std::fill(row + 1, row + cells, maxThickness);
            continue;
        }
        for (int32_t d = 0; d <= a - b; ++d) {
            // The thickness at the foreground less that at the background, held at 0 or above.
            // With 4.5 at gray 120 and 3.0 at gray 100, the cell for background 100 and delta 20
            // is 1.5.
            const float t = foreground ? std::max(tF[b + d], tF[b]) - tF[b]
                                       : thicknessForCorrectedDelta(static_cast<float>(correctedDelta(b, d)));
            row[d] = std::min(maxThickness, t);
        }
        // Cells whose foreground lies past the top: with a = 225, row 200 computes deltas 0 to 25
        // and fills 26 to 55.
        std::fill(row + (a - b + 1), row + cells, maxThickness);
    }
}
