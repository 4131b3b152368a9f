/*
 * Converts between model values and the attribute texts of the XML files. The append functions add
 * to the end of the caller's string and leave what it already held, so a line can be built up
 * piece by piece. The read functions throw compat::Error with the offending text quoted, except
 * that readDate falls back to the current moment. Both integer readers share readInteger, and
 * readSingle and readRegionalDecimal build on readDecimal, so their errors look alike.
 */
#include "projectfile/mdlXMLValues.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>

#include "app/mdlRegional.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "projectfile/mdlSaveLoad.h"

namespace mdlXMLValues {
namespace {

constexpr const char* kSource = "mdlXMLValues";

// A value as quoted in a message: long values are cut, so a damaged file cannot fill the failure list.
std::string quoted(std::string_view text) {
    constexpr size_t kShown = 60;
    std::string q = "\"";
    q.append(text.substr(0, kShown));
    // A text of exactly 60 bytes is shown whole; from 61 on the first 60 are followed by the dots.
    if (text.size() > kShown) q += "...";
    return q + "\"";
}

[[noreturn]] void throwNotWhole(std::string_view text) {
    throw compat::Error(compat::err::TypeMismatch, kSource, "Type mismatch: " + quoted(text) + " is not a whole number");
}

[[noreturn]] void throwOutOfRange(std::string_view text, std::string_view range) {
    throw compat::Error(compat::err::Overflow, kSource,
                        "Overflow: " + quoted(text) + " is out of the " + std::string(range) + " integer range");
}

// Works in 64 bits and checks the range at the end, so that -32768 is accepted for 16 bits
// although 32768 is not. Blanks, points and exponents count as not whole.
int32_t readInteger(std::string_view text, int64_t low, int64_t high, std::string_view range) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    // Catches the empty text as well as a sign with no digits after it.
    if (i == text.size()) throwNotWhole(text);
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') throwNotWhole(text);
        // Once v is past high + 1 further digits are checked but not added, so a long number
        // cannot overflow, and a stray letter at its end is still reported as not whole. For 16
        // bits, 99999 stops growing at 99999 and fails the range check.
        if (v <= high + 1) v = v * 10 + (c - '0');  // stays far below the 64-bit limit
    }
    if (negative) v = -v;
    if (v < low || v > high) throwOutOfRange(text, range);
    return static_cast<int32_t>(v);
}

// Gives to_chars output the form of the general number text: 1e-05 becomes 1E-05, and a negative
// zero loses its sign.
void appendCharsUpperE(std::string& out, const char* begin, const char* end) {
    std::string_view s(begin, static_cast<size_t>(end - begin));
    if (s == "-0") s = "0";
    for (char c : s) out.push_back(c == 'e' ? 'E' : c);
}

}  // namespace

// The first byte that may need escaping passes the whole text to the escaper, which is why nothing
// may be appended before the loop ends. Plain ASCII text is copied without that call.
void appendText(std::string& out, std::string_view utf8) {
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x80 || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'') {
            out += mdlSaveLoad::EscapeInvalidXMLCharacter(utf8);
            return;
        }
    }
    out.append(utf8);
}

void appendInteger(std::string& out, int32_t value) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void appendDecimal(std::string& out, double value) {
    // The start of this value is kept so that a failed attempt can be cut off without touching the
    // text before it.
    const size_t at = out.size();
    compat::appendGeneralNumberText(out, value);
    // Fifteen digits do not give back every double: a value read back otherwise
    // takes the digits it needs, so that what a save keeps is what the model held.
    double back = 0;
    if (compat::tryParseEnglishNumber(std::string_view(out).substr(at), back) && back == value) return;
    // The sum 0.1 + 0.2 gives 0.3 at 15 and at 16 digits, which reads back as another double; 17
    // digits give 0.30000000000000004, which matches. Seventeen are enough for every finite
    // double.
    for (const int digits : {16, 17}) {
        out.resize(at);
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
        appendCharsUpperE(out, buf, r.ptr);
        if (compat::tryParseEnglishNumber(std::string_view(out).substr(at), back) && back == value) return;
    }
}

void appendSingle(std::string& out, float value) {
    // Without this check to_chars would write inf or nan, which the decimal reader refuses.
    if (!std::isfinite(value))
        throw compat::Error(compat::err::Overflow, kSource, "Overflow: a Single that is not finite has no number text");
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    appendCharsUpperE(out, buf, r.ptr);
}

void appendRegionalDecimal(std::string& out, double value) { out += compat::regionalNumberText(value); }

void appendFlag(std::string& out, bool value) { out.push_back(value ? '1' : '0'); }

void appendDate(std::string& out, const compat::DateTime& value) { out += mdlRegional::getEnglishDateString(value); }

bool fitsInteger16(int32_t value) {
    return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
}

int32_t readInteger16(std::string_view text) {
    return readInteger(text, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), "16-bit");
}

int32_t readInteger32(std::string_view text) {
    return readInteger(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), "32-bit");
}

double readDecimal(std::string_view text) {
    try {
        return compat::parseEnglishNumber(text);
    } catch (const compat::Error& e) {
        // An overflow keeps its error number; every other parse error becomes a type mismatch.
        // Both get a message that quotes the value.
        if (e.number == compat::err::Overflow)
            throw compat::Error(e.number, kSource, "Overflow: " + quoted(text) + " is out of the number range");
        throw compat::Error(compat::err::TypeMismatch, kSource, "Type mismatch: " + quoted(text) + " is not a number");
    }
}

float readSingle(std::string_view text) {
    const double v = readDecimal(text);
    // The check has to come before the cast, because converting a double beyond the float range is
    // undefined.
    if (std::fabs(v) > static_cast<double>(FLT_MAX))
        throw compat::Error(compat::err::Overflow, kSource, "Overflow: " + quoted(text) + " is out of the Single range");
    return static_cast<float>(v);
}

// Every comma becomes a point, so there are no thousands separators: 1,5 reads as 1.5 and 1,234 as
// 1.234.
double readRegionalDecimal(std::string_view text) {
    std::string dotted(text);
    for (char& c : dotted)
        if (c == ',') c = '.';
    return readDecimal(dotted);
}

bool readFlag(std::string_view text) { return mdlRegional::getBooleanFromString(text); }

compat::DateTime readDate(std::string_view text) {
    // The repaired text is read month first; it comes back in a form the regional reader takes.
    compat::DateTime moment;
    if (compat::tryParseRegionalDateTime(mdlRegional::getRegionalDateString(text), moment)) return moment;
    return compat::DateTime::now();
}

bool isNumeric(std::string_view text) {
    double v = 0;
    return compat::tryParseEnglishNumber(text, v);
}

const std::string& strictAttribute(const saxxml::Attributes& attributes, std::string_view name) {
    return attributes.value(name);
}

std::string_view strictView(const saxxml::Attributes& attributes, std::string_view name) {
    return attributes.valueView(name);
}

// A missing attribute and one that is present but empty give the same result; use a strict lookup
// where the difference matters.
std::string_view tolerantAttribute(const saxxml::Attributes& attributes, std::string_view name) {
    std::string_view v;
    return attributes.findView(name, v) ? v : std::string_view();
}

}  // namespace mdlXMLValues
