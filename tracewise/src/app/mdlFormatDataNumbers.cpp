#include "app/mdlFormatDataNumbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "compat/Error.h"
#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"

namespace mdlFormatData {

std::string formatFixed(double x, int32_t n) {
    if (n < 0) return compat::regionalNumberText(x);
    if (!std::isfinite(x))
        throw compat::Error(compat::err::Overflow, "mdlFormatData", "Overflow: the number is not finite");
    // Room for 309 integer digits, sign, point and the decimals; on the stack for the usual few decimals.
    const size_t size = static_cast<size_t>(n) + 330;
    std::array<char, 360> local;
    std::vector<char> heap;
    char* buf = local.data();
    if (size > local.size()) {
        heap.resize(size);
        buf = heap.data();
    }
    const auto r = std::to_chars(buf, buf + size, x, std::chars_format::fixed, n);
    std::string text(buf, r.ptr);
    // A value that rounds to zero is shown without its sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    const size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, compat::localeSymbols().decimal);
    return text;
}

int16_t countDecimalPlaces(double x) {
    const std::string text = compat::regionalNumberText(x);
    const std::string& decimal = compat::localeSymbols().decimal;
    const size_t at = decimal.empty() ? std::string::npos : text.find(decimal);
    if (at == std::string::npos) return 0;
    return static_cast<int16_t>(text.size() - at - decimal.size());
}

int32_t floorToLong(double x) { return compat::toInt32(std::floor(x)); }

int32_t truncateToLong(double x) {
    // The 15-digit text decides, so that 2.9999999999999996 counts as 3.
    const double shown = compat::parseEnglishNumber(compat::generalNumberText(x));
    return compat::toInt32(std::trunc(shown));
}

}  // namespace mdlFormatData
