/*
 * Turns calibration points, or a ready set of rows, into a triangular table of solder thickness by
 * background gray and delta gray, and answers lookups in both directions. The fitting constructors
 * check and store the points, fit the curves, sample them into the table and build a guide over
 * it; each stage reads the results of the one before, so their order is fixed. thickness()
 * interpolates between four cells of the table, and deltaGray() searches an interpolated row for a
 * thickness, with the guide as a shortcut. The guide describes one table only and has to be
 * rebuilt or copied whenever the table changes. Refused input is thrown as a text, after the
 * object has been emptied.
 */
#include "vexarlib/calibration/ThickCal.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <new>

#include "vexarlib/calibration/CalPlot.h"
#include "vexarlib/calibration/ThickCalFit.h"

namespace {

// These texts are thrown as const char* pointers to static storage, so a handler has nothing to
// free.
const char* const memoryFailed = "Memory allocation failed";
const char* const tooFewThicknesses = "Too few thicknesses in calibration data";
const char* const duplicateThickness = "Duplicate thickness in calibration data";
const char* const tooFewPoints = "Too few data points for at least one thickness";
const char* const onePointEach = "One data point required for each thickness";
const char* const indexOutOfRange = "Thickness index out of range in calibration data";
const char* const backgroundFitFailed = "The background curve fit of the calibration data failed";
const char* const thicknessFitFailed = "The thickness curve fit of the calibration data failed";

// The weight of a point is 1 / sigma^2: a sigma that is not a positive number is refused.
void checkSigma(uint32_t point, float sigma) {
    // NaN fails the first comparison, and an infinite sigma, which would give a weight of 0, fails
    // the second.
    if (sigma > 0.0f && std::isfinite(sigma)) return;
    // Only a pointer is thrown, so the text must outlive this call. It is valid until the next
    // refused sigma on the same thread overwrites it.
    thread_local char text[128];
    std::snprintf(text, sizeof text, "Calibration data point %u has the sigma %g; a sigma must be a positive number",
                  static_cast<unsigned>(point), static_cast<double>(sigma));
    throw static_cast<const char*>(text);
}

// A gray clamped to 0..255 (NaN as 0), its whole part, fraction and next cell.
struct Cell {
    int32_t i, next;
    float fraction;
};

inline float clampGray(float g) {
    // The negated test also sends NaN to 0; g <= 0 would let it through to the integer cast in
    // cellOf().
    if (!(g > 0.0f)) return 0.0f;
    return g > 255.0f ? 255.0f : g;
}

// The thickness where a rising curve reaches the value: bisection to 0.01 mil,
// the last midpoint, at most 25.5.
template <class Curve>
float bisectThickness(const Curve& curve, double value, double lo, double hi) {
    // Expects a curve that rises from lo to hi. From 0 to 25.5 it takes 12 halvings, as 25.5 /
    // 4096 is the first width below 0.01. A value above the whole curve ends at the last midpoint,
    // about 25.494.
    double mid = lo;
    while (hi - lo > 0.01) {
        mid = (lo + hi) * 0.5;
        const double at = curve(mid);
        // When the curve gives NaN, neither comparison holds, and the last branch closes the
        // interval, so the loop still ends.
        if (at > value)
            hi = mid;
        else if (at < value)
            lo = mid;
        else
            lo = hi = mid;
    }
    return mid >= ThickCal::maxThickness ? ThickCal::maxThickness : static_cast<float>(mid);
}

// The gray must already be clamped. 254.5 gives cells 254 and 255 with fraction 0.5; 255 gives
// cell 255 twice, so that next stays within the table.
inline Cell cellOf(float g) {
    const int32_t i = static_cast<int32_t>(g);
    if (i >= 255) return {255, 255, 0.0f};
    return {i, i + 1, g - static_cast<float>(i)};
}

// Cannot be mistaken for a guide: a guide is at most last - 1, and last is at most 254.
constexpr uint8_t noGuide = 0xFF;
constexpr int32_t guideBins = 256;  // tenths of a mil: 0 to 25.5
constexpr float binsPerMil = 10.0f;

// A thickness of 3.27 falls in bin 32. The last bin takes 25.5, which has no bin above it.
inline int32_t guideBin(float t) {
    const int32_t k = static_cast<int32_t>(t * binsPerMil);
    return k < guideBins - 1 ? k : guideBins - 1;
}

// Where the search over the rising values v[0..last] ends for each bin edge
// t = k / 10: the lower cell of the first pair that brackets t.
void searchEnds(const float* v, int32_t last, int32_t* ends) {
    // The cell is not reset between edges: with rising values the search only moves forward, so
    // all edges together take one pass. For values 0, 0.15, 0.32 the edge 0.2 ends at cell 1.
    int32_t c = 1;
    for (int32_t k = 0; k <= guideBins; ++k) {
        const float t = static_cast<float>(k) / binsPerMil;
        while (c < last && v[c] < t) ++c;
        ends[k] = c - 1;
    }
}

// Whether every row interpolated between r0 and r1 (r0 + (r1 - r0) * f for
// 0 <= f < 1, in float) is at c + 1 at least what it is at c. Either both
// values and the rounded differences do not fall (the roundings keep that
// order), or both rows rise by more than the roundings can take back.
bool risesSurely(const float* r0, const float* r1, int32_t c) {
    const float d0 = r1[c] - r0[c], d1 = r1[c + 1] - r0[c + 1];
    if (r0[c] <= r0[c + 1] && d0 <= d1) return true;
    // Worked out in double, so that the rounding of this test stays far below the float roundings
    // it has to allow for.
    const double rise = std::min(static_cast<double>(r0[c + 1]) - r0[c], static_cast<double>(r1[c + 1]) - r1[c]);
    const double spread = std::max(std::fabs(static_cast<double>(d0)), std::fabs(static_cast<double>(d1)));
    return rise > 4.5 * spread * FLT_EPSILON / 2.0 + DBL_EPSILON;
}

}  // namespace

// Leaves the object without a table: thickness() and deltaGray() then answer 0, and == is false
// even against itself.
ThickCal::ThickCal() = default;

// Takes finished values; row b must supply 256 - b of them. Values are capped at the maximum
// thickness, but negative ones and NaN are carried over as they are. No points or fitted curves
// are stored.
ThickCal::ThickCal(const float* const rows[256]) {
    allocateTable();
    for (int32_t b = 0; b < grays; ++b)
        for (int32_t d = 0; d < grays - b; ++d) {
            const float v = rows[b][d];
            thicknessRows[b][d] = v >= maxThickness ? maxThickness : v;
        }
    guideRows();
}

// Fits points measured on several backgrounds. fitBackgroundCurves() reduces them to one delta
// gray per thickness at background 0, fitThicknessCurve() fits these against the thickness, and
// buildThicknessTable() samples both results.
ThickCal::ThickCal(uint32_t n, const float* givenThicknesses, uint32_t m, const float* backgrounds,
                   const float* deltas, const float* sigmas, const uint32_t* thicknessIndexes) {
    try {
        if (n <= 2 || !givenThicknesses) throw tooFewThicknesses;
        // A missing array counts as no points, which the count per thickness below refuses with
        // its own text.
        if (!backgrounds || !deltas || !sigmas || !thicknessIndexes) m = 0;
        allocateTable();
        allocateArrays(n, m);
        // Has to follow allocateArrays(), which sets the thicknessCount this check loops over and
        // the array it fills.
        checkThicknesses(givenThicknesses);
        std::vector<uint32_t> perThickness(n, 0);
        // The brightest gray, background plus delta, becomes a bound in the background fit: the
        // shared P and Q may not go below it, and the delta of a thickness may not go above it.
        maxPointGray = 0.0f;
        for (uint32_t i = 0; i < m; ++i) {
            // Checked before the index is used as a subscript of perThickness further down.
            if (thicknessIndexes[i] >= n) throw indexOutOfRange;
            pointBackground[i] = backgrounds[i];
            pointDelta[i] = deltas[i];
            checkSigma(i, sigmas[i]);
            pointSigma[i] = sigmas[i];
            pointThicknessIndex[i] = thicknessIndexes[i];
            maxPointGray = std::max(maxPointGray, backgrounds[i] + deltas[i]);
            ++perThickness[thicknessIndexes[i]];
        }
        // Two points each keep the fit determined: it has n + 2 parameters and at least 2n points,
        // so 6 points against 5 parameters for n = 3.
        for (uint32_t k = 0; k < n; ++k)
            if (perThickness[k] < 2) throw tooFewPoints;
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

// Fits grays measured without separate backgrounds: the background is set to 0 and the delta holds
// the whole gray. One curve is then fitted directly to gray against thickness, and
// fitBackgroundCurves() is not called.
ThickCal::ThickCal(uint32_t n, const float* givenThicknesses, const float* foregrounds, const float* sigmas,
                   const uint32_t* thicknessIndexes) {
    try {
        if (n <= 2 || !givenThicknesses) throw tooFewThicknesses;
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
            // Only stored with the point: fitForegroundCurve() weighs all points alike.
            pointSigma[i] = sigmas[i];
            pointThicknessIndex[i] = thicknessIndexes[i];
            maxPointGray = std::max(maxPointGray, foregrounds[i]);
            ++perThickness[thicknessIndexes[i]];
        }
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

ThickCal& ThickCal::operator=(const ThickCal& other) {
    if (this != &other) {
        try {
            copyFrom(other);
        } catch (...) {
            // A copy that fails halfway leaves this object empty instead of a mixture of two
            // calibrations; its former contents are lost.
            release();
            throw;
        }
    }
    return *this;
}

// copyFrom() leaves the plot out, so a copy does not delete the plot of its source.
ThickCal::~ThickCal() {
    delete plot;
}

void ThickCal::allocateTable() {
    try {
        table_.reset(new float[tableCells]);
    } catch (const std::bad_alloc&) {
        throw memoryFailed;
    }
    // All rows lie in one block, each one cell shorter than the row before: row 0 starts at cell
    // 0, row 1 at 256, row 2 at 511. The cells hold no defined values until the caller fills them.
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
        // Counted from 1: the delta of thickness k is at k + 1, P at n + 1 and Q at n + 2. With 5
        // thicknesses that makes 8 elements, of which element 0 is not used.
        backgroundFit.assign(n > 0 ? n + 3 : 0, 0.0f);
    } catch (const std::bad_alloc&) {
        throw memoryFailed;
    }
    thicknessCount = n;
    pointCount = m;
}

void ThickCal::release() {
    table_.reset();
    guide_.reset();
    // The row pointers point into the block just freed, so they must go with it.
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

void ThickCal::copyFrom(const ThickCal& other) {
    if (other.table_) {
        // The row pointers are not copied, as they would point into the other object's block;
        // allocateTable() sets them for this one.
        if (!table_) allocateTable();
        std::copy(other.table_.get(), other.table_.get() + tableCells, table_.get());
    } else {
        table_.reset();
        std::fill(std::begin(thicknessRows), std::end(thicknessRows), nullptr);
    }
    if (other.guide_) {
        if (!guide_) guide_.reset(new (std::nothrow) uint8_t[grays * guideBins]);
        if (guide_) std::copy(other.guide_.get(), other.guide_.get() + grays * guideBins, guide_.get());
    } else {
        // A guide left over from the former table would send deltaGray() to cells that do not
        // belong to the new one.
        guide_.reset();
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

void ThickCal::checkThicknesses(const float* given) {
    for (uint32_t k = 0; k < thicknessCount; ++k) {
        // Compares exactly and only with the thicknesses already accepted, so 2.0 and 2.0001 both
        // pass.
        for (uint32_t j = 0; j < k; ++j)
            if (thicknesses[j] == given[k]) throw duplicateThickness;
        thicknesses[k] = given[k];
    }
}

float ThickCal::thickness(float background, float delta) const {
    if (!table_) return 0.0f;
    const Cell b = cellOf(clampGray(background));
    Cell d = cellOf(clampGray(delta));
    // Row b.next holds 256 - b.next cells: keep all four cells inside the triangle.
    const int32_t last = 255 - b.next;
    // Background 200 with delta 80 asks for cells 80 and 81, but row 201 ends at cell 54. Both
    // corners become 54, and the delta's fraction no longer matters.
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

// Stores, for each row pair and tenth of a mil, the first of three cells among which the search of
// deltaGray() must end, or noGuide. It reads the finished table and so has to run last.
void ThickCal::guideRows() {
    guide_.reset();
    if (!table_) return;
    guide_.reset(new (std::nothrow) uint8_t[grays * guideBins]);
    if (!guide_) return;  // slower lookups, the same answers
    int32_t ends0[guideBins + 1], ends1[guideBins + 1];
    for (int32_t b = 0; b < grays; ++b) {
        uint8_t* g = guide_.get() + b * guideBins;
        const int32_t next = b < 255 ? b + 1 : 255, last = 255 - next;
        std::fill(g, g + guideBins, noGuide);
        // Such short rows keep noGuide and are searched by halving.
        if (last < 2) continue;
        const float* r0 = thicknessRows[b];
        const float* r1 = thicknessRows[next];
        bool finite = true;
        for (int32_t c = 0; c <= last; ++c) finite = finite && std::isfinite(r0[c]) && std::isfinite(r1[c]);
        // The counting relies on ordered values, and NaN has no order.
        if (!finite) continue;
        // An interpolated row lies between its two rows, so its search ends
        // between theirs: a bin gets a guide when that leaves three cells.
        searchEnds(r0, last, ends0);
        searchEnds(r1, last, ends1);
        for (int32_t k = 0; k < guideBins; ++k) {
            // Takes in both edges of the bin and both rows. Ends between 40 and 42 give the guide
            // 40, which covers cells 40, 41 and 42.
            const int32_t low = std::min(ends0[k], ends1[k]), high = std::max(ends0[k + 1], ends1[k + 1]);
            if (high - low <= 2) g[k] = static_cast<uint8_t>(low);
        }
        // Where a row may fall, a thickness between the values there may be
        // found by the halving at a place no count finds: no guide for it.
        for (int32_t c = 0; c < last; ++c) {
            if (risesSurely(r0, r1, c)) continue;
            double low = std::min({r0[c], r1[c], r0[c + 1], r1[c + 1]});
            double high = std::max({r0[c], r1[c], r0[c + 1], r1[c + 1]});
            // Widens the range a little against rounding, and the clamp keeps the casts below
            // within int32_t. With one more bin on each side, a doubtful stretch from 3.2 to 3.4
            // mil clears bins 30 to 35.
            low = std::clamp((low - 1e-6 * (1.0 + std::fabs(low))) * binsPerMil, -1.0, 1000.0);
            high = std::clamp((high + 1e-6 * (1.0 + std::fabs(high))) * binsPerMil, -1.0, 1000.0);
            const int32_t from = std::max(0, static_cast<int32_t>(std::floor(low)) - 1);
            const int32_t to = std::min(guideBins - 1, static_cast<int32_t>(std::floor(high)) + 1);
            for (int32_t k = from; k <= to; ++k) g[k] = noGuide;
        }
    }
}

float ThickCal::deltaGray(float background, float t) const {
    if (!table_) return 0.0f;
    // The order of these tests decides the mixed cases: a thickness of 0 gives 0 even on a
    // negative background, and 30 mil on background 255 gives 0, not 255.
    if (!(t > 0.0f)) return 0.0f;
    if (background >= 255.0f) return 0.0f;
    if (t > maxThickness) return 255.0f;
    if (background < 0.0f || std::isnan(background)) return 255.0f;
    const Cell b = cellOf(background);
    const float* r0 = thicknessRows[b.i];
    const float* r1 = thicknessRows[b.next];
    // The same blend of two rows as in thickness(), which makes this its inverse. risesSurely()
    // reasons about exactly this float expression, so a change here must be carried over there.
    const auto R = [&](int32_t c) { return r0[c] + (r1[c] - r0[c]) * b.fraction; };
    const int32_t last = 255 - b.next;
    int32_t lo = 0, hi = last;
    // The search halves the row eight times, each step's way depending on the
    // data. Where the guide vouches that every row there rises, the search
    // ends where the row first reaches t: among three cells from the guide's,
    // found with four independent reads (a read past the row counts as
    // reaching t). Otherwise the eight steps are taken one by one, without
    // branches.
    const uint8_t guess = guide_ ? guide_[b.i * guideBins + guideBin(t)] : noGuide;
    bool found = false;
    if (guess != noGuide) {
        const int32_t g = guess;
        // The index is held at last so that the read stays inside the row, and & instead of &&
        // lets the reads go ahead without a branch.
        const auto below = [&](int32_t c) { return static_cast<int32_t>(c < last) & (R(std::min(c, last)) < t); };
        // In a rising row the cells below t come first, so counting them gives the end: with guide
        // 40, cell 41 below t and cell 42 not, it is 41.
        const int32_t end = g + below(g + 1) + below(g + 2);
        // Accepts the count only if t lies within the guided cells: cell g below it, or g the
        // row's start, and cell g + 3 not below it. Otherwise the search starts again over the
        // whole row.
        found = (static_cast<int32_t>(g == 0) | below(g)) & (below(g + 3) ^ 1);
        lo = found ? end : 0;
        hi = found ? end + 1 : last;
    }
    if (!found)
        for (int32_t step = 0; step < 8; ++step) {
            const int32_t mid = (lo + hi) >> 1;
            // All ones while the interval is wider than one cell, then zero, so the remaining
            // steps change nothing. Eight steps are enough for the longest row: 254, 127, 64, 32,
            // 16, 8, 4, 2, 1.
            const int32_t active = -static_cast<int32_t>(hi - lo > 1);
            const int32_t less = -static_cast<int32_t>(R(mid) < t);
            const int32_t up = less & active, down = ~less & active;
            lo = (mid & up) | (lo & ~up);
            hi = (mid & down) | (hi & ~down);
        }
    const float rLo = R(lo), rHi = R(hi);
    // Avoids a division by zero on a flat stretch, and answers 0 for backgrounds from 254 up,
    // where the shorter row has a single cell and lo equals hi.
    if (rHi == rLo) return static_cast<float>(lo);
    return static_cast<float>(lo) + (t - rLo) / (rHi - rLo);
}

int32_t ThickCal::setBinaryIOMode(int32_t mode) {
    const int32_t previous = binaryIOMode ? 1 : 0;
    binaryIOMode = mode != 0;
    return previous;
}

bool operator==(const ThickCal& a, const ThickCal& b) {
    if (!a.table_ || !b.table_) return false;
    return std::equal(a.table_.get(), a.table_.get() + ThickCal::tableCells, b.table_.get());
}

// Holds only if every cell is smaller. Two tables that cross are neither less, greater nor equal,
// so this cannot serve as a sort order.
bool operator<(const ThickCal& a, const ThickCal& b) {
    if (!a.table_ || !b.table_) return false;
    for (int32_t i = 0; i < ThickCal::tableCells; ++i)
        if (!(a.table_[i] < b.table_[i])) return false;
    return true;
}

// The curves.

double ThickCal::backgroundCurve(uint32_t k, double x) const {
    // The delta gray of thickness k on background x; v is its value at x = 0. With p = 225, q =
    // 455 and v = 100, B is -720.625 and the root at x = 0 is 820.625, which gives back 100.
    const double v = backgroundFit[k + 1], p = P(), q = Q();
    const double B = (p * p + v * v - 2.0 * p * q) / (2.0 * v);
    const double D = B * B - (p - q) * (p - q) + (x - q) * (x - q);
    return B + std::sqrt(std::max(D, 0.0));
}

// Solves the equation of backgroundCurve() for v: from a delta y on background x to the delta the
// same thickness shows on background 0. A y of 0 is answered first, because B divides by it.
double ThickCal::correctedDelta(double x, double y) const {
    if (y <= 0.0) return 0.0;
    const double p = P(), q = Q();
    const double B = (y * y - x * x + p * p + 2.0 * q * (x - p)) / (2.0 * y);
    return B + std::sqrt(std::max(B * B - (p - q) * (p - q) + q * q, 0.0));
}

// Starts at 0 for t = 0, where the two exponential shares add up to p, and rises towards p without
// reaching it. Tying the second share to p - p1 saves a parameter.
double ThickCal::thicknessCurve(double t) const {
    const double p = P(), p1 = thicknessFit[1], p2 = thicknessFit[2], p3 = thicknessFit[3];
    return p - p1 * std::exp(-p2 * t) - (p - p1) * std::exp(-p3 * t);
}

double ThickCal::foregroundCurve(double t) const {
    const float* f = thicknessFit;
    return f[1] - f[2] * std::exp(-f[3] * t) - f[4] * std::exp(-f[5] * t);
}

float ThickCal::thicknessForCorrectedDelta(float v) const {
    if (!(v > 0.0f)) return 0.0f;
    // The curve only approaches P, so no finite thickness would be found for such a value.
    if (v >= P()) return maxThickness;
    // Far enough out the curve reaches P, so these end; the limits only guard degenerate fits.
    double lo = 0.0, hi = maxThickness;
    for (int32_t n = 0; thicknessCurve(lo) > v && n < 10000; ++n) lo -= maxThickness;
    for (int32_t n = 0; thicknessCurve(hi) < v && n < 10000; ++n) hi += maxThickness;
    return bisectThickness([this](double t) { return thicknessCurve(t); }, v, lo, hi);
}

float ThickCal::thicknessForForeground(float g) const {
    const float* f = thicknessFit;
    // The difference is the curve's gray at thickness 0; that gray and darker ones read as no
    // solder.
    if (!(g > f[1] - f[2] - f[4])) return 0.0f;
    return bisectThickness([this](double t) { return foregroundCurve(t); }, g, 0.0, maxThickness);
}

// The fits.

int32_t ThickCal::lowestBackgroundPoint(uint32_t k) const {
    // Starts above the gray range so that a background of 255 still counts. On a tie the first
    // point wins, and -1 means the thickness has no point.
    float lowest = 256.0f;
    int32_t found = -1;
    for (uint32_t i = 0; i < pointCount; ++i)
        if (pointThicknessIndex[i] == k && pointBackground[i] < lowest) {
            lowest = pointBackground[i];
            found = static_cast<int32_t>(i);
        }
    return found;
}

void ThickCal::fitBackgroundCurves() {
    const uint32_t n = thicknessCount;
    std::vector<thickcalfit::Point> data(pointCount);
    // The abscissa is only the point's number: the model needs a background and a thickness index,
    // and looks up both by i.
    for (uint32_t i = 0; i < pointCount; ++i) data[i] = {static_cast<double>(i), pointDelta[i], pointSigma[i]};
    std::vector<double> p(n + 2);
    p[n] = 225.0;
    p[n + 1] = 455.0;
    for (uint32_t k = 0; k < n; ++k) {
        const int32_t i = lowestBackgroundPoint(k);
        // Starts from a straight line through the point that falls to 0 at background 225: a delta
        // of 60 on background 45 gives 60 x 225 / 180 = 75.
        p[k] = i < 0 ? 0.0 : pointDelta[i] * 225.0 / (225.0 - pointBackground[i]);
    }
    thickcalfit::Bounds bounds{std::vector<double>(n + 2, 0.0), std::vector<double>(n + 2, maxPointGray)};
    bounds.lower[n] = bounds.lower[n + 1] = maxPointGray;
    bounds.upper[n] = bounds.upper[n + 1] = FLT_MAX;
    // A point on background 225 divides by zero above; its start value then becomes the upper
    // bound.
    for (uint32_t k = 0; k < n + 2; ++k)
        if (!std::isfinite(p[k])) p[k] = bounds.upper[k];
    // Repeats the formula of backgroundCurve() with its derivatives by v, P and Q, so both must
    // change together. A point affects the v of its own thickness and the P and Q shared by all.
    const auto model = [this, n](std::size_t i, double, const std::vector<double>& a, std::vector<double>& dyda) {
        const uint32_t k = pointThicknessIndex[i];
        const double x = pointBackground[i], v = a[k], P = a[n], Q = a[n + 1];
        const double B = (P * P + v * v - 2.0 * P * Q) / (2.0 * v);
        const double dBdv = 0.5 - (P * P - 2.0 * P * Q) / (2.0 * v * v);
        const double dBdP = (P - Q) / v;
        const double dBdQ = -P / v;
        const double D = B * B - (P - Q) * (P - Q) + (x - Q) * (x - Q);
        const double S = std::sqrt(std::max(D, 0.0));
        // The derivative of the root is unbounded at 0; there only the share of B is kept.
        const double h = S > 0.0 ? 1.0 / (2.0 * S) : 0.0;
        dyda[k] = dBdv + h * (2.0 * B * dBdv);
        dyda[n] = dBdP + h * (2.0 * B * dBdP - 2.0 * (P - Q));
        dyda[n + 1] = dBdQ + h * (2.0 * B * dBdQ + 2.0 * (P - Q) - 2.0 * (x - Q));
        return B + S;
    };
    const double chi = thickcalfit::fit(data, model, p, std::vector<bool>(n + 2, true), bounds);
    if (!std::isfinite(chi)) throw backgroundFitFailed;
    backgroundFitChiSquare = static_cast<float>(chi);
    for (uint32_t k = 0; k < n + 2; ++k) backgroundFit[k + 1] = static_cast<float>(p[k]);
}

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
    // First try with a single exponential: p1 is held at P, which removes the second term. The
    // rate starts from the slope at the thinnest step: P = 200 and a delta of 40 at 2 mil give
    // 0.1.
    std::vector<double> first{P, vs / (P * ts), 0.0};
    const double chiFirst = thickcalfit::fit(data, model, first, {false, true, false}, bounds);
    // Second try with both exponentials free, 0.6 P at ten times the rate of the other 0.4 P. The
    // slope at 0 is then 6.4 x P x p3, and 6.4 x 0.156 is about 1, so it again starts near vs /
    // ts.
    const double p3 = 0.156 * vs / (P * ts);
    std::vector<double> second{0.6 * P, 10.0 * p3, p3};
    const double chiSecond = thickcalfit::fit(data, model, second, {true, true, true}, bounds);
    if (!std::isfinite(chiFirst) && !std::isfinite(chiSecond)) throw thicknessFitFailed;
    // If only one fit gave a finite result, that one is taken: a comparison with NaN is false and
    // leaves the second. Equal results also go to the second.
    const bool firstWins = !std::isfinite(chiSecond) || chiFirst < chiSecond;
    const std::vector<double>& best = firstWins ? first : second;
    for (int k = 0; k < 3; ++k) thicknessFit[k + 1] = static_cast<float>(best[k]);
    thicknessFitChiSquare = static_cast<float>(firstWins ? chiFirst : chiSecond);
}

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
    // The last two parameters are held at 0, which leaves one exponential from the gray of the
    // thinnest step to that of the thickest.
    std::vector<double> first{yg, yg - yf, 1.0 / (xg - xf), 0.0, 0.0};
    const double chiFirst = thickcalfit::fit(data, model, first, {true, true, true, false, false}, bounds);
    // Splits the rise 60 to 40 between a slow and a fast exponential. For a rise of 100 over 10
    // mil, p2 is 60 and p3 is 0.026; the other share is 40 at 0.26.
    const double p2 = 0.6 * (yg - yf);
    const double p3 = 0.156 * (yg - yf) / ((xg - xf) * p2);
    std::vector<double> second{yg, p2, p3, 0.4 * (yg - yf), 10.0 * p3};
    // Equal grays at the thinnest and thickest step make p3 the quotient 0 / 0.
    for (double& v : second)
        if (!std::isfinite(v)) v = 0.0;
    const double chiSecond = thickcalfit::fit(data, model, second, {true, true, true, true, true}, bounds);
    if (!std::isfinite(chiFirst) && !std::isfinite(chiSecond)) throw thicknessFitFailed;
    const bool firstWins = !std::isfinite(chiSecond) || chiFirst < chiSecond;
    const std::vector<double>& best = firstWins ? first : second;
    for (int k = 0; k < 5; ++k) thicknessFit[k + 1] = static_cast<float>(best[k]);
    thicknessFitChiSquare = static_cast<float>(firstWins ? chiFirst : chiSecond);
}

void ThickCal::buildThicknessTable() {
    const bool foreground = foregroundOnly();
    const float top = foreground ? thicknessFit[1] : P();
    // The whole part of the gray the curve levels off at, limited before the cast; NaN counts as
    // 0. Grays above it get no computed thickness.
    const int32_t a = !(top > 0.0f) ? 0 : top >= 255.0f ? 255 : static_cast<int32_t>(top);
    std::vector<float> tF;
    if (foreground) {
        tF.resize(256);
        for (int32_t g = 0; g < 256; ++g) tF[g] = thicknessForForeground(static_cast<float>(g));
    }
    for (int32_t b = 0; b < grays; ++b) {
        float* row = thicknessRows[b];
        const int32_t cells = grays - b;
        // On a background brighter than the curve's limit, no delta means no solder and every
        // other delta the maximum thickness.
        if (b > a) {
            row[0] = 0.0f;
            std::fill(row + 1, row + cells, maxThickness);
            continue;
        }
        for (int32_t d = 0; d <= a - b; ++d) {
            // Without background curves, the thickness is what the total gray has beyond the
            // background gray: if gray 120 reads 5.5 and gray 80 reads 2.0, row 80 holds 3.5 at
            // delta 40. The max keeps the difference from going below 0.
            const float t = foreground ? std::max(tF[b + d], tF[b]) - tF[b]
                                       : thicknessForCorrectedDelta(static_cast<float>(correctedDelta(b, d)));
            row[d] = std::min(maxThickness, t);
        }
        // Cells whose total gray lies above a: with a = 200, row 150 is computed for deltas 0 to
        // 50 and filled from 51 to 105.
        std::fill(row + (a - b + 1), row + cells, maxThickness);
    }
    guideRows();
}
