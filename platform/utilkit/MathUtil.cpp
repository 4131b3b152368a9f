/*
 * Converts angles, rounds with saturation and computes order statistics. The statistics sort their
 * own copy of the values and read it through quantile, which needs sorted, non-empty input.
 */
#include "utilkit/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double pi = 3.14159265358979323846;
}

double MathUtil::degreesToRadians(double degrees) { return degrees * pi / 180.0; }

double MathUtil::radiansToDegrees(double radians) { return radians * 180.0 / pi; }

long MathUtil::safeRound(double value) {
    if (std::isnan(value)) return 0;
    double r = std::round(value);
    // Tested before the cast, which is undefined outside the range of long; values too large end
    // at the limits.
    if (r >= static_cast<double>(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
    if (r <= static_cast<double>(std::numeric_limits<long>::min())) return std::numeric_limits<long>::min();
    return static_cast<long>(r);
}

namespace {
// The value at position (n - 1) p of sorted values, interpolated linearly.
double quantile(const std::vector<double>& sorted, double p) {
    // For 1, 2, 3, 4 and p = 0.25 the position is 0.75, giving 1.75.
    const double at = static_cast<double>(sorted.size() - 1) * p;
    const auto lo = static_cast<std::size_t>(std::floor(at));
    // Keeps the upper neighbour inside when lo is the last element, as with a single value.
    const std::size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (at - static_cast<double>(lo));
}
}  // namespace

double MathUtil::median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return quantile(values, 0.5);
}

std::array<double, 5> MathUtil::calculateFiveNumberSummary(std::vector<double> values) {
    if (values.empty()) return {0.0, 0.0, 0.0, 0.0, 0.0};
    std::sort(values.begin(), values.end());
    return {values.front(), quantile(values, 0.25), quantile(values, 0.5), quantile(values, 0.75), values.back()};
}
