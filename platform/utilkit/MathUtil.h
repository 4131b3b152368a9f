#pragma once
// Angle conversions, rounding and order statistics of the machine's utility
// library.

#include <array>
#include <vector>

class MathUtil {
public:
    static double degreesToRadians(double degrees);
    static double radiansToDegrees(double radians);
    // The nearest long integer, halves away from zero (2.5 gives 3, -2.5 gives -3).
    static long safeRound(double value);
    // The middle value of the sorted values; the mean of the two middle ones
    // for an even count; 0 for none.
    static double median(std::vector<double> values);
    // Minimum, first quartile, median, third quartile and maximum; quartiles
    // interpolated linearly at position (n - 1) p of the sorted values; all
    // zeros for none.
    static std::array<double, 5> calculateFiveNumberSummary(std::vector<double> values);
};
