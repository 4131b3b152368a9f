#pragma once
// Lengths between the unit codes of the program: 0 inch, 1 mil, 2 millimetre,
// and the two further page units CAD data may bring, 3 (a 1016th of an inch)
// and 4 (a 2540000th of an inch, 10 nanometres). One table of units per inch
// serves every conversion, the export's unit factors included: x in unit f is
// x / perInch(f) * perInch(t) in unit t, evaluated in that order (x / 1000 * 25.4
// divides first), because callers compare results to the last bit.

#include <cstdint>
#include <string>

namespace mdlFormatData {

inline constexpr int16_t kUnitInches = 0;
inline constexpr int16_t kUnitMils = 1;
inline constexpr int16_t kUnitMillimeters = 2;
// The page-unit codes: 0 to 4.
inline constexpr int16_t kPageUnitCount = 5;

// True for the display units 0, 1 and 2.
bool isUnitCode(int32_t code);
// True for the page units 0 to 4.
bool isPageUnitCode(int32_t code);
// Units per inch of a page-unit code (1, 1000, 25.4, 1016, 2540000); 0 for any other code.
double unitsPerInch(int32_t code);
// "Inches", "Mils", "Millimeters"; empty for any other code.
std::string unitDisplayName(int32_t code);

// x from unit `from` to unit `to` (page-unit codes); 0 when either code is not one.
double convertUnits(double x, int32_t from, int32_t to);

// x of unit f in unit t with n decimals; empty when either code is not a display unit.
std::string formatUnitConversion(double x, int16_t n, int16_t t, int16_t f);

// x of unit u in whole mils (nearest, halves to even, 32-bit); 0 for a code other than 0, 1 and 2.
double unitsToMilsInteger(double x, int16_t u);

}  // namespace mdlFormatData
