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
    const auto digits = static_cast<std::uint64_t>(fraction > 0.5 ? whole + 1 : whole);
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, digits);
    std::string_view d(buf, static_cast<size_t>(r.ptr - buf));
    const auto places = static_cast<size_t>(n);
    text.clear();
    if (std::signbit(x) && digits != 0) text.push_back('-');
    if (d.size() <= places) {
        text.push_back('0');
    } else {
        text.append(d.substr(0, d.size() - places));
        d.remove_prefix(d.size() - places);
    }
    if (places > 0) {
        text.append(compat::localeSymbols().decimal);
        text.append(places - d.size(), '0');
        text.append(d);
    }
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
