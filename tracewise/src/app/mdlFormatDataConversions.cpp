/*
 * Converts lengths by way of inches with one table, and answers unknown unit codes with 0, false
 * or an empty text.
 */
#include "app/mdlFormatDataConversions.h"

#include <array>

#include "app/mdlFormatDataNumbers.h"
#include "compat/Numbers.h"

namespace mdlFormatData {
namespace {

// Indexed by unit code, so the order of the entries must follow the codes.
constexpr std::array<double, kPageUnitCount> kUnitsPerInch = {1.0, 1000.0, 25.4, 1016.0, 2540000.0};

}  // namespace

bool isUnitCode(int32_t code) { return code >= kUnitInches && code <= kUnitMillimeters; }

bool isPageUnitCode(int32_t code) { return code >= 0 && code < kPageUnitCount; }

double unitsPerInch(int32_t code) { return isPageUnitCode(code) ? kUnitsPerInch[static_cast<std::size_t>(code)] : 0; }

std::string unitDisplayName(int32_t code) {
    switch (code) {
        case kUnitInches: return "Inches";
        case kUnitMils: return "Mils";
        case kUnitMillimeters: return "Millimeters";
        default: return {};
    }
}

double convertUnits(double x, int32_t from, int32_t to) {
    if (!isPageUnitCode(from) || !isPageUnitCode(to)) return 0;
    // Dividing and multiplying back could change the last bit, so equal units return x itself.
    if (from == to) return x;
    return x / unitsPerInch(from) * unitsPerInch(to);
}

std::string formatUnitConversion(double x, int16_t n, int16_t t, int16_t f) {
    // Narrower than convertUnits: page units 3 and 4 are refused here.
    if (!isUnitCode(f) || !isUnitCode(t)) return {};
    return formatFixed(convertUnits(x, f, t), n);
}

double unitsToMilsInteger(double x, int16_t u) {
    if (!isUnitCode(u)) return 0;
    // One millimetre is 39.37 mils and gives 39.
    return compat::toInt32(convertUnits(x, u, kUnitMils));
}

}  // namespace mdlFormatData
