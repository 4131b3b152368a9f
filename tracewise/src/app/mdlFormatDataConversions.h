#pragma once
// Lengths between the three unit codes of the program: 0 inch, 1 mil,
// 2 millimetre. Each formula is evaluated in the order written (x / 1000 * 25.4
// divides first), because callers compare results to the last bit.

#include <cstdint>
#include <string>

namespace mdlFormatData {

inline constexpr int16_t kUnitInches = 0;
inline constexpr int16_t kUnitMils = 1;
inline constexpr int16_t kUnitMillimeters = 2;

// True for 0, 1 and 2.
bool isUnitCode(int32_t code);
// "Inches", "Mils", "Millimeters"; empty for any other code.
std::string unitDisplayName(int32_t code);

// x from unit `from` to unit `to`; 0 when either code is not a unit.
double convertUnits(double x, int32_t from, int32_t to);

// x of unit f in unit t with n decimals; empty when either code is not a unit.
std::string formatUnitConversion(double x, int16_t n, int16_t t, int16_t f);

// x of unit u in whole mils (nearest, halves to even, 32-bit); 0 for another code.
double unitsToMilsInteger(double x, int16_t u);

}  // namespace mdlFormatData
