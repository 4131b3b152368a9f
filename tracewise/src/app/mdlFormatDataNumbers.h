#pragma once
// Number helpers of the display and the NDF import: a length with a fixed
// number of decimals in the regional form, counting decimals, the smaller and
// larger of two values, and the two conversions to whole 32-bit numbers.

#include <cstdint>
#include <string>

namespace mdlFormatData {

// x with n decimals, as the pattern "0" (n = 0) or "0." and n zeros gives it:
// at least one digit before the regional decimal symbol, exactly n after it, no
// group symbols. A negative n gives the general regional text of x.
std::string formatFixed(double x, int32_t n);

// Characters after the first regional decimal symbol of the regional text of x
// (an exponent counts too); 0 when there is none.
int16_t countDecimalPlaces(double x);

// a when a < b, else b; a when a > b, else b.
inline double minValue(double a, double b) { return a < b ? a : b; }
inline double maxValue(double a, double b) { return a > b ? a : b; }

// The largest whole number not above x (n + 0.5 gives n). Error 6 outside 32 bits.
int32_t floorToLong(double x);
// The integer part of x, cut toward zero, taken from its 15-digit text: a value
// that differs from a whole number only beyond its 15th digit counts as that
// number. Error 6 outside 32 bits.
int32_t truncateToLong(double x);

}  // namespace mdlFormatData
