#include "compat/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "compat/Error.h"
#include "compat/LocaleSymbols.h"

namespace compat {
namespace {

[[noreturn]] void throwRangeOverflow(double v, std::string_view range) {
    std::string shown = std::isnan(v) ? "NaN" : std::isinf(v) ? (v < 0 ? "-Infinity" : "Infinity") : generalNumberText(v);
    throw Error(err::Overflow, "compat", "Overflow: " + shown + " is out of the " + std::string(range) + " range");
}

// Nearest integer, halves to even, without depending on the rounding mode.
double roundHalfEven(double v) {
    const double fl = std::floor(v);
    const double diff = v - fl;  // exact for every finite double
    if (diff > 0.5) return fl + 1.0;
    if (diff < 0.5) return fl;
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

template <class Int>
Int toInt(double v, std::string_view range) {
    if (!std::isfinite(v)) throwRangeOverflow(v, range);
    const double r = roundHalfEven(v);
    if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r > static_cast<double>(std::numeric_limits<Int>::max()))
        throwRangeOverflow(v, range);
    return static_cast<Int>(r);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

enum class ParseResult { Ok, NotANumber, OutOfRange };

bool startsWith(std::string_view s, size_t pos, std::string_view prefix) {
    return !prefix.empty() && s.size() - pos >= prefix.size() && s.compare(pos, prefix.size(), prefix) == 0;
}

// The strict grammar: [blanks] [sign] digits{group digits} [decimal digits]
// [(E|e) [sign] digits] [blanks], with at least one mantissa digit.
// Characters of one parse, on the stack unless the text is very long.
class ParseBuffer {
public:
    void push_back(char c) {
        if (len_ < sizeof(small_)) {
            small_[len_++] = c;
            return;
        }
        if (big_.empty()) big_.assign(small_, len_);
        big_.push_back(c);
        ++len_;
    }
    void append(std::string_view t) {
        for (const char c : t) push_back(c);
    }
    const char* data() const { return big_.empty() ? small_ : big_.data(); }
    size_t size() const { return len_; }
    char operator[](size_t i) const { return data()[i]; }

private:
    char small_[96];
    size_t len_ = 0;
    std::string big_;
};

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The plain text of most cells: [sign] digits [decimal digits], no blank,
// group symbol or exponent, at most 15 significant digits. Its value is the
// one the full parse below gives (the same exact mantissa and power of ten);
// false leaves every other text, well formed or not, to the full parse.
bool parsePlain(std::string_view s, std::string_view decimal, std::string_view group, double& out) {
    size_t i = 0;
    const size_t n = s.size();
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::uint64_t mantissa = 0;
    size_t significant = 0, digits = 0, fracDigits = 0;
    const auto digit = [&](char c) {
        ++digits;
        if (significant > 0 || c != '0') {
            ++significant;
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        }
    };
    while (i < n && isDigit(s[i])) digit(s[i++]);
    if (i < n) {
        if (!group.empty() && startsWith(s, i, group)) return false;
        if (!startsWith(s, i, decimal)) return false;
        i += decimal.size();
        for (; i < n; ++i) {
            if (!isDigit(s[i])) return false;
            digit(s[i]);
            ++fracDigits;
        }
    }
    if (digits == 0 || significant > 15 || fracDigits > 22) return false;
    if (significant == 0) {
        out = negative ? -0.0 : 0.0;
        return true;
    }
    const double whole = static_cast<double>(mantissa);
    const double v = fracDigits == 0 ? whole : whole / kPowersOfTen[fracDigits];
    out = negative ? -v : v;
    return true;
}

ParseResult parseNumber(std::string_view s, std::string_view decimal, std::string_view group, double& out) {
    if (parsePlain(s, decimal, group, out)) return ParseResult::Ok;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    // Mantissa digits go into `digits` without symbols; the decimal point's place is remembered.
    ParseBuffer digits;
    size_t intDigits = 0;
    while (i < n) {
        if (isDigit(s[i])) {
            digits.push_back(s[i++]);
            ++intDigits;
        } else if (intDigits > 0 && startsWith(s, i, group) && i + group.size() < n && isDigit(s[i + group.size()])) {
            i += group.size();
        } else {
            break;
        }
    }
    size_t fracDigits = 0;
    if (startsWith(s, i, decimal)) {
        i += decimal.size();
        while (i < n && isDigit(s[i])) {
            digits.push_back(s[i++]);
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0) return ParseResult::NotANumber;

    long long exponent = 0;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        if (i >= n || !isDigit(s[i])) return ParseResult::NotANumber;
        while (i < n && isDigit(s[i])) {
            if (exponent < 100000000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (expNegative) exponent = -exponent;
    }
    while (i < n && isBlank(s[i])) ++i;
    if (i != n) return ParseResult::NotANumber;

    // Leading zeros say nothing; strip them so the magnitude below is right.
    size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    if (lead == digits.size()) {
        out = negative ? -0.0 : 0.0;
        return ParseResult::Ok;
    }
    // Decimal exponent of the first significant digit, as if written d.ddd E x.
    const long long magnitude = static_cast<long long>(intDigits) - static_cast<long long>(lead) - 1 + exponent;
    if (magnitude > 400) return ParseResult::OutOfRange;
    if (magnitude < -400) {
        out = negative ? -0.0 : 0.0;
        return ParseResult::Ok;
    }

    // Up to 15 significant digits and a power of ten within 22: the mantissa and
    // the power are exact doubles, so one multiply or divide rounds correctly,
    // giving what the full conversion below gives.
    const size_t significant = digits.size() - lead;
    const long long power = exponent - static_cast<long long>(fracDigits);
    if (significant <= 15 && power >= -22 && power <= 22) {
        std::uint64_t mantissa = 0;
        for (size_t k = lead; k < digits.size(); ++k) mantissa = mantissa * 10 + static_cast<unsigned>(digits[k] - '0');
        double v = static_cast<double>(mantissa);
        v = power >= 0 ? v * kPowersOfTen[power] : v / kPowersOfTen[-power];
        out = negative ? -v : v;
        return ParseResult::Ok;
    }

    ParseBuffer canonical;
    canonical.push_back(digits[lead]);
    canonical.push_back('.');
    canonical.append(std::string_view(digits.data() + lead + 1, digits.size() - lead - 1));
    canonical.push_back('e');
    char exp[24];
    const auto written = std::to_chars(exp, exp + sizeof(exp), magnitude);
    canonical.append(std::string_view(exp, static_cast<size_t>(written.ptr - exp)));

    double v = 0;
    auto [ptr, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), v);
    if (ec == std::errc::result_out_of_range) {
        if (magnitude >= 0) return ParseResult::OutOfRange;
        v = 0;  // below the smallest double: zero, as the runtime reads it
    } else if (ec != std::errc() || ptr != canonical.data() + canonical.size()) {
        return ParseResult::NotANumber;
    }
    if (!std::isfinite(v)) return ParseResult::OutOfRange;
    out = negative ? -v : v;
    return ParseResult::Ok;
}

double parseOrThrow(std::string_view text, std::string_view decimal, std::string_view group) {
    double v = 0;
    switch (parseNumber(text, decimal, group, v)) {
        case ParseResult::Ok: return v;
        case ParseResult::OutOfRange:
            throw Error(err::Overflow, "compat", "Overflow: \"" + std::string(text) + "\" is out of the number range");
        case ParseResult::NotANumber: break;
    }
    throw Error(err::TypeMismatch, "compat", "Type mismatch: \"" + std::string(text) + "\" is not a number");
}

const LocaleSymbols& symbolsOr(const LocaleSymbols* s) { return s ? *s : localeSymbols(); }

}  // namespace

int16_t toInt16(double v) { return toInt<int16_t>(v, "16-bit integer"); }
int32_t toInt32(double v) {
    // Well inside the range: adding and taking away 2^52 rounds to the nearest
    // whole number, halves to even, with no check needed.
    if (std::fabs(v) < 1e9) {
        constexpr double kTwo52 = 4503599627370496.0;
        return static_cast<int32_t>(v < 0 ? (v - kTwo52) + kTwo52 : (v + kTwo52) - kTwo52);
    }
    return toInt<int32_t>(v, "32-bit integer");
}

double roundDecimals(double v, int32_t decimals) {
    // A double holds no more than 15 significant decimals; finer rounding changes nothing.
    if (decimals > 15 || !std::isfinite(v)) return v;
    const double scale = std::pow(10.0, decimals);
    const double scaled = v * scale;
    if (!std::isfinite(scaled)) return v;
    return std::nearbyint(scaled) / scale;
}

namespace {

// The %.15g text of a number from 1E-4 up to 1E+15 that is the nearest double
// to a decimal of at most 15 significant digits (12, 2.5, 0.0125): that
// decimal is then the 15-digit rounding, written fixed without trailing
// zeros. Answers 0 for any other number, which takes the full conversion.
size_t writeShortDecimal(double v, char* buf) {
    constexpr int kDigits = 15;
    const double a = std::fabs(v);
    if (!(a >= 1e-4 && a < kPowersOfTen[kDigits])) return 0;
    for (int k = 0; k <= kDigits + 3; ++k) {
        const double scaled = a * kPowersOfTen[k];
        if (scaled >= kPowersOfTen[kDigits]) return 0;
        const double whole = std::nearbyint(scaled);
        if (whole == 0 || whole / kPowersOfTen[k] != a) continue;
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(whole));
        int n = static_cast<int>(written.ptr - digits);
        int decimals = k;
        while (decimals > 0 && digits[n - 1] == '0') {
            --n;
            --decimals;
        }
        char* out = buf;
        if (v < 0) *out++ = '-';
        const int intDigits = n - decimals;
        if (intDigits <= 0) {
            *out++ = '0';
        } else {
            std::memcpy(out, digits, static_cast<size_t>(intDigits));
            out += intDigits;
        }
        if (decimals > 0) {
            *out++ = '.';
            for (int z = intDigits; z < 0; ++z) *out++ = '0';
            const int from = intDigits > 0 ? intDigits : 0;
            std::memcpy(out, digits + from, static_cast<size_t>(n - from));
            out += n - from;
        }
        return static_cast<size_t>(out - buf);
    }
    return 0;
}

}  // namespace

size_t writeGeneralNumber(double v, char* buf) {
    if (!std::isfinite(v)) throwRangeOverflow(v, "number text");
    if (v == 0) {  // also -0
        buf[0] = '0';
        return 1;
    }
    if (const size_t n = writeShortDecimal(v, buf)) return n;
    auto [end, ec] = std::to_chars(buf, buf + kGeneralNumberMax, v, std::chars_format::general, 15);
    (void)ec;  // kGeneralNumberMax holds every 15-digit form
    // The exponent is at most "e-308": look for it among the last five characters.
    const ptrdiff_t len = end - buf;
    for (ptrdiff_t k = len - 1; k >= 0 && k >= len - 5; --k) {
        if (buf[k] == 'e') {
            buf[k] = 'E';
            break;
        }
    }
    return static_cast<size_t>(len);
}

void appendGeneralNumberText(std::string& out, double v) {
    char buf[kGeneralNumberMax];
    out.append(buf, writeGeneralNumber(v, buf));
}

std::string generalNumberText(double v) {
    char buf[kGeneralNumberMax];
    return std::string(buf, writeGeneralNumber(v, buf));
}

std::string regionalNumberText(double v, const LocaleSymbols* symbols) {
    char buf[kGeneralNumberMax];
    const size_t len = writeGeneralNumber(v, buf);
    const std::string& decimal = symbolsOr(symbols).decimal;
    std::string out;
    out.reserve(len + decimal.size());
    for (size_t i = 0; i < len; ++i) {
        if (buf[i] == '.')
            out += decimal;
        else
            out.push_back(buf[i]);
    }
    return out;
}

double parseRegionalNumber(std::string_view text, const LocaleSymbols* symbols) {
    const LocaleSymbols& s = symbolsOr(symbols);
    return parseOrThrow(text, s.decimal, s.group);
}

double parseEnglishNumber(std::string_view text) { return parseOrThrow(text, ".", {}); }

bool tryParseRegionalNumber(std::string_view text, double& out, const LocaleSymbols* symbols) {
    const LocaleSymbols& s = symbolsOr(symbols);
    return parseNumber(text, s.decimal, s.group, out) == ParseResult::Ok;
}

bool tryParseEnglishNumber(std::string_view text, double& out) {
    return parseNumber(text, ".", {}, out) == ParseResult::Ok;
}

}  // namespace compat
