#pragma once
// Angle conversions and rounding of the machine's utility library.

class MathUtil {
public:
    static double degreesToRadians(double degrees);
    static double radiansToDegrees(double radians);
    // The nearest long integer, halves away from zero (2.5 gives 3, -2.5 gives -3).
    static long safeRound(double value);
};
