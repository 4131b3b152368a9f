#pragma once
// Small text helpers shared by the NDF writers and readers.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "compat/Error.h"
#include "compat/Numbers.h"

namespace NdfText {

// Without leading and trailing blanks (spaces only; tabs are kept), as the NDF line rules trim.
inline std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A stored text as one line: every CR and LF becomes a blank, so a text value
// can never end its setting line early or start a line of its own.
std::string singleLine(std::string_view text);
// A text between double quotes. The NDF grammar has no escape: a double quote
// inside becomes an apostrophe, CR and LF become blanks.
std::string quoted(std::string_view text);

// The number with "." as decimal symbol, at most 15 significant digits, no
// trailing zeros ("12.5", "40", "-0.125"); never "-0". Error 6 when not finite.
inline void appendNumber(std::string& out, double v) { compat::appendGeneralNumberText(out, v); }
inline std::string numberText(double v) { return compat::generalNumberText(v); }

// Rounded to three decimal places, halves to the even digit.
inline double round3(double v) { return std::nearbyint(v * 1000.0) / 1000.0; }

// The value as a 16-bit number; error 6 naming the field when it does not fit.
int16_t field16(int32_t value, std::string_view field);

// Runs `fn`; an error it raises leaves with the record `describe()` named after its description.
template <class Describe, class Fn>
void inRecord(Describe&& describe, Fn&& fn) {
    try {
        fn();
    } catch (compat::Error& e) {
        e.description += " (" + describe() + ")";
        throw;
    }
}

}  // namespace NdfText
