#pragma once
// Small text helpers shared by the NDF writers and readers.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"

namespace NdfText {

// Without leading and trailing blanks (spaces only; tabs are kept), as the NDF line rules trim.
inline std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// True when `text` equals the ASCII word `word` without regard to case. The
// program's case rule folds no other character onto an ASCII letter, so this
// is that rule for ASCII words, without building upper-case copies.
inline bool equalsWordNoCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char a = text[i], b = word[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

namespace detail {
// Whether the first and the last `sizeof(Word)` bytes of two texts of length n
// (at least that long, at most twice) are the same.
template <class Word>
bool sameEnds(const char* p, const char* q, size_t n) {
    Word x, y, u, v;
    std::memcpy(&x, p, sizeof x);
    std::memcpy(&y, q, sizeof y);
    std::memcpy(&u, p + n - sizeof u, sizeof u);
    std::memcpy(&v, q + n - sizeof v, sizeof v);
    return ((x ^ y) | (u ^ v)) == 0;
}
}  // namespace detail

// a == b, for the short names of pins, families and subtypes without a library
// call: up to 16 bytes are compared in two overlapping loads that stay inside both texts.
inline bool sameText(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char *p = a.data(), *q = b.data();
    if (n > 16) return std::memcmp(p, q, n) == 0;
    if (n >= 8) return detail::sameEnds<uint64_t>(p, q, n);
    if (n >= 4) return detail::sameEnds<uint32_t>(p, q, n);
    return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
}

// The pin families of parts that are not inspected: "No Test" and "No Load", any case.
inline bool isUntestedFamily(std::string_view family) {
    return equalsWordNoCase(family, "No Test") || equalsWordNoCase(family, "No Load");
}

// A stored text as one line: every CR and LF becomes a blank, so a text value
// can never end its setting line early or start a line of its own.
std::string singleLine(std::string_view text);
// A text between double quotes. The NDF grammar has no escape: a double quote
// inside becomes an apostrophe, CR and LF become blanks.
std::string quoted(std::string_view text);

// The longest text the machine takes in a text field of the panel program.
inline constexpr size_t kLongestText = 255;
// True for a byte the NDF readers take inside a line: tab, and the characters
// Windows-1252 defines that are no control byte (compat::isControlByte; it
// leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined). The writers hold every
// line to the same rule.
inline bool isTextByte(unsigned char b) {
    return b == '\t' || (!compat::isControlByte(b) && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D);
}
// Why a line cannot hold the byte `b` that isTextByte refuses, naming it by its
// code, `place` after the code: "the character U+007F is a control character,
// which its files cannot carry", "the character U+0081 in it has no form in
// Windows-1252, the code page of its files".
std::string refusedByteText(unsigned char b, std::string_view place = {});
// The longest record line the machine reads of a threshold file.
inline constexpr size_t kLongestLine = 255;
// Why a line of `bytes` is too long for the machine ("the line has 299
// characters, more than 255"); empty when it is not.
std::string longLineProblem(std::string_view bytes);
// Why `text` cannot stand in a line of the panel program, as the words after
// "cannot be written to the panel program: ": a character Windows-1252 lacks
// or leaves undefined ("the character U+03A9 in it has no form in
// Windows-1252, the code page of its files"), a control character other than
// tab, CR and LF (those become blanks) ("the character U+007F in it is a
// control character, which its files cannot carry") or, when `longest` is
// given, more characters than that; empty when it can.
std::string unwritableText(std::string_view text, size_t longest = 0);
// The same for a name, which stands in a field the readers split at blanks
// and tabs: a tab, CR and LF are refused too.
std::string unwritableName(std::string_view name);
// The text as a message quotes it: its first 60 characters, "..." after a
// longer one, control bytes in their visible form (compat::visibleText).
std::string shownText(std::string_view text);

// The number with "." as decimal symbol, at most 15 significant digits, no
// trailing zeros ("12.5", "40", "-0.125"); never "-0". Error 6 when not finite.
void appendNumber(std::string& out, double v);
// The whole number in decimal, as std::to_string writes it.
void appendInteger(std::string& out, int32_t v);
// The same written at `at`, which has room for kIntegerMax bytes; returns the end.
inline constexpr size_t kIntegerMax = 11;
char* writeInteger(char* at, int32_t v);
// The same written at `at`, which has room for kNumberMax bytes; returns the end.
inline constexpr size_t kNumberMax = compat::kGeneralNumberMax;
char* writeNumber(char* at, double v);
// A blank, then the number.
inline void appendField(std::string& out, double v) {
    out.push_back(' ');
    appendNumber(out, v);
}
// The largest magnitude of a number the NDF readers take (NdfRecordFile::number).
inline constexpr double kLargestNumber = 1e7;
// The largest magnitude of a rotation in degrees the NDF readers take (NdfRecordFile::rotation).
inline constexpr double kLargestRotation = 3600;
// A blank, then a length in mils; error 6 naming `field` for one the NDF readers would refuse.
void appendLengthField(std::string& out, double mils, std::string_view field);
inline std::string numberText(double v) {
    std::string s;
    appendNumber(s, v);
    return s;
}

// std::nearbyint in the default rounding mode, without the library call: below
// 2^52 adding and taking away 2^52 rounds to a whole number, halves to even;
// the sign is kept as nearbyint keeps it (-0.3 gives -0).
inline double nearestWhole(double v) {
    constexpr double kTwo52 = 4503599627370496.0;
    if (!(std::fabs(v) < kTwo52)) return v;  // already whole, or not finite
    const double r = v < 0 ? (v - kTwo52) + kTwo52 : (v + kTwo52) - kTwo52;
    return std::copysign(r, v);
}

// Rounded to three decimal places, halves to the even digit.
inline double round3(double v) { return nearestWhole(v * 1000.0) / 1000.0; }

// The value as a 16-bit number; error 6 naming the field when it does not fit.
int16_t field16(int32_t value, std::string_view field);

// The element of a keyed collection keyed `name`. Pins, pads and package pins
// mostly stand at the position of their number, so that position is tried
// first: the element there is the one keyed `name` when its key is exactly
// `name`. Otherwise the key lookup, which raises for a missing name.
template <class Col>
auto itemByName(const Col& col, const std::string& name, int32_t likelyPosition) {
    if (likelyPosition >= 1 && likelyPosition <= col.Count() && sameText(col.KeyAt(likelyPosition), name))
        return col.Item(likelyPosition);
    return col.Item(name);
}
// The same as a plain pointer to the element (null for an element not set),
// without copying the element's handle.
template <class Col>
auto* elementByName(const Col& col, const std::string& name, int32_t likelyPosition) {
    if (likelyPosition >= 1 && likelyPosition <= col.Count() && sameText(col.KeyAt(likelyPosition), name))
        return (col.begin() + (likelyPosition - 1))->get();
    return col.Item(name).get();
}

// Runs `fn`; an error it raises leaves with the record `describe()` named after its
// description, control bytes shown (compat::visibleText).
template <class Describe, class Fn>
void inRecord(Describe&& describe, Fn&& fn) {
    try {
        fn();
    } catch (compat::Error& e) {
        e.description += " (" + compat::visibleText(describe()) + ")";
        throw;
    }
}

}  // namespace NdfText
