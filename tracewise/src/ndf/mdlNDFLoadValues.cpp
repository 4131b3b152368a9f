/*
 * Converts the text fields of program files into numbers and Booleans, and splits lines at blanks.
 * The converting functions report bad text through badValue, which throws an error naming file,
 * line and field, so a value they return is valid. isNumberText applies the same test as
 * numberValue without throwing.
 */
#include "ndf/mdlNDFLoadValues.h"

#include <cmath>

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"

namespace mdlNDFLoad {
namespace {

// Being noreturn, it lets the callers go on without a return of their own after a failed test.
[[noreturn]] void badValue(std::string_view text, const NdfPlace& at, std::string_view field, std::string_view what) {
    throw compat::Error(compat::err::TypeMismatch, "mdlNDFLoad:ReadNDFDirectories",
                        at.file + ", line " + std::to_string(at.line) + ", " + std::string(field) + ": \"" +
                            std::string(text) + "\" is no " + std::string(what));
}

}  // namespace

bool isNumberText(std::string_view text) {
    double v = 0.0;
    return compat::tryParseEnglishNumber(text, v) && std::isfinite(v);
}

double numberValue(std::string_view text, const NdfPlace& at, std::string_view field) {
    double v = 0.0;
    if (!compat::tryParseEnglishNumber(text, v) || !std::isfinite(v)) badValue(text, at, field, "number");
    return v;
}

int16_t int16Value(std::string_view text, const NdfPlace& at, std::string_view field) {
    double v = 0.0;
    // The limits include the halves: -32768.5 rounds to -32768 and passes, while 32767.5 would
    // become 32768, so the conversion fails and is reported with its place.
    if (!compat::tryParseEnglishNumber(text, v) || !std::isfinite(v) || v < -32768.5 || v > 32767.5)
        badValue(text, at, field, "16-bit whole number");
    // Halves at the ends round to the even neighbour inside the range or fail.
    try {
        return compat::toInt16(v);
    } catch (const compat::Error&) {
        badValue(text, at, field, "16-bit whole number");
    }
}

bool booleanValue(std::string_view text, const NdfPlace& at, std::string_view field) {
    if (compat::equalsIgnoreCase(text, "TRUE")) return true;
    if (compat::equalsIgnoreCase(text, "FALSE")) return false;
    double v = 0.0;
    if (!compat::tryParseEnglishNumber(text, v) || std::isnan(v)) badValue(text, at, field, "Boolean");
    // Any non-zero number is true, infinity included; only NaN is refused.
    return v != 0.0;
}

std::vector<std::string> blankFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t cut = line.find(' ', start);
        const size_t end = cut == std::string_view::npos ? line.size() : cut;
        if (end > start) fields.emplace_back(line.substr(start, end - start));
        // Needed before the step below: npos + 1 wraps to 0 and would start the line again.
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    return fields;
}

}  // namespace mdlNDFLoad
