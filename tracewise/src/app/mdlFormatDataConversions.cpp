#include "app/mdlFormatDataConversions.h"

#include "app/mdlFormatDataNumbers.h"
#include "compat/Numbers.h"

namespace mdlFormatData {

bool isUnitCode(int32_t code) { return code >= kUnitInches && code <= kUnitMillimeters; }

std::string unitDisplayName(int32_t code) {
    switch (code) {
        case kUnitInches: return "Inches";
        case kUnitMils: return "Mils";
        case kUnitMillimeters: return "Millimeters";
        default: return {};
    }
}

double convertUnits(double x, int32_t from, int32_t to) {
    if (!isUnitCode(from) || !isUnitCode(to)) return 0;
    switch (from * 3 + to) {
        case 0 * 3 + 1: return x * 1000;
        case 0 * 3 + 2: return x * 25.4;
        case 1 * 3 + 0: return x / 1000;
        case 1 * 3 + 2: return x / 1000 * 25.4;
        case 2 * 3 + 0: return x / 25.4;
        case 2 * 3 + 1: return x / 25.4 * 1000;
        default: return x;
    }
}

std::string formatUnitConversion(double x, int16_t n, int16_t t, int16_t f) {
    if (!isUnitCode(f) || !isUnitCode(t)) return {};
    return formatFixed(convertUnits(x, f, t), n);
}

double unitsToMilsInteger(double x, int16_t u) {
    if (!isUnitCode(u)) return 0;
    return compat::toInt32(convertUnits(x, u, kUnitMils));
}

}  // namespace mdlFormatData
