#pragma once
// Number conversions of the runtime: 16- and 32-bit rounding (nearest, halves
// to even), the general number text every file writer uses ("." as decimal
// symbol, at most 15 significant digits) and the strict regional number parse.
// None of them depends on the C library's locale.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace compat {

struct LocaleSymbols;

// Nearest integer, halves to even; error 6 (overflow) when out of range or not finite.
int16_t toInt16(double v);
int32_t toInt32(double v);
// The runtime's Round(v, decimals): nearest at that many decimals, halves to
// even on the scaled value; a value that is not finite, or more than 15
// decimals, comes back unchanged.
double roundDecimals(double v, int32_t decimals);

// The %.15g form with an upper-case "E" ("1E+15", "1E-05", "0.0001"); "-0" is
// written "0"; a value that is not finite raises error 6.
std::string generalNumberText(double v);
// The same written into `buf` (at least kGeneralNumberMax bytes, no terminator);
// returns the length. For writers that build a line without temporaries.
inline constexpr size_t kGeneralNumberMax = 32;
size_t writeGeneralNumber(double v, char* buf);
void appendGeneralNumberText(std::string& out, double v);
// The same with the regional decimal symbol of `symbols` (the process's when null).
std::string regionalNumberText(double v, const LocaleSymbols* symbols = nullptr);

// Strict parse: optional blanks, optional sign, digits (group symbol only between
// digits of the integer part), optional decimal symbol and digits, optional
// exponent, optional blanks; at least one digit. Error 13 (type mismatch) for
// any other text, error 6 when the value is out of the double range.
double parseRegionalNumber(std::string_view text, const LocaleSymbols* symbols = nullptr);
// The same parse with "." as decimal symbol and no group symbol.
double parseEnglishNumber(std::string_view text);
// Non-throwing forms.
bool tryParseRegionalNumber(std::string_view text, double& out, const LocaleSymbols* symbols = nullptr);
bool tryParseEnglishNumber(std::string_view text, double& out);

}  // namespace compat
