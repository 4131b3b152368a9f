#include "app/mdlFormatDataNumbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "compat/Error.h"
#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"

namespace mdlFormatData {

namespace {

// The usual coordinate: a few decimals and a scaled value well inside the exact
// integers. Rounding the scaled product gives the digits the exact decimal
// expansion rounds to unless the product sits near a half, where its own
// rounding error could decide; those go the long way. False: not taken.
bool quickFixed(double x, int32_t n, std::string& text) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (n > 8) return false;
    const double scaled = std::fabs(x) * kPowers[n];
    if (!(scaled < 1e9)) return false;  // the product's error stays below 2^-23
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    const std::string& decimal = compat::localeSymbols().decimal;
    // Sign, ten digits, the symbol and eight decimals fit; a longer symbol goes the long way.
    if (decimal.size() > 8) return false;
    const auto digits = static_cast<std::uint64_t>(fraction > 0.5 ? whole + 1 : whole);
    // Written from the right: the n decimals, the symbol, the whole part, the sign.
    char buf[40];
    char* const end = buf + sizeof buf;
    char* p = end;
    std::uint64_t rest = digits;
    if (n > 0) {
        for (int32_t k = 0; k < n; ++k) {
            *--p = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        for (size_t k = decimal.size(); k > 0; --k) *--p = decimal[k - 1];
    }
    do {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (std::signbit(x) && digits != 0) *--p = '-';
    text.assign(p, static_cast<size_t>(end - p));
    return true;
}

}  // namespace

std::string formatFixed(double x, int32_t n) {
    if (n < 0) return compat::regionalNumberText(x);
    if (!std::isfinite(x))
        throw compat::Error(compat::err::Overflow, "mdlFormatData", "Overflow: the number is not finite");
    if (std::string quick; quickFixed(x, n, quick)) return quick;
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
