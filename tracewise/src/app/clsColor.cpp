#include "app/clsColor.h"

#include "compat/Error.h"
#include "compat/Numbers.h"

void clsColor::setColors(int32_t intRed, int32_t intGreen, int32_t intBlue) {
    compat::trap("clsColor:setColors ", 43, [&] {
        const int16_t r = compat::toInt16(intRed), g = compat::toInt16(intGreen), b = compat::toInt16(intBlue);
        lngHexColor_ = compat::toInt32(static_cast<double>(r) + 256.0 * g + 65536.0 * b);
        intRed_ = r;
        intGreen_ = g;
        intBlue_ = b;
    });
}

void clsColor::lngHexColor(int32_t value) {
    // The parts come from the number's hexadecimal text; seven or eight digits
    // (2^24 or more, or negative) leave only the lowest byte.
    const auto bits = static_cast<uint32_t>(value);
    lngHexColor_ = value;
    intRed_ = static_cast<int32_t>(bits & 0xFFu);
    const bool threeBytes = bits < (1u << 24);
    intGreen_ = threeBytes ? static_cast<int32_t>((bits >> 8) & 0xFFu) : 0;
    intBlue_ = threeBytes ? static_cast<int32_t>((bits >> 16) & 0xFFu) : 0;
}
