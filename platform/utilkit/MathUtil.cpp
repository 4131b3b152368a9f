#include "utilkit/MathUtil.h"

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
    if (r >= static_cast<double>(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
    if (r <= static_cast<double>(std::numeric_limits<long>::min())) return std::numeric_limits<long>::min();
    return static_cast<long>(r);
}
