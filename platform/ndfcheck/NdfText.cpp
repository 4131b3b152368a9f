#include "ndfcheck/NdfText.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "compat/Text.h"
#include "compat/TextFile.h"

namespace NdfText {

namespace {

// "00" to "99".
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// A whole number below 10000 (most lengths and sizes in mils) without a division loop.
char* writeSmall(char* p, unsigned u) {
    if (u < 10) {
        *p = static_cast<char>('0' + u);
        return p + 1;
    }
    if (u < 100) {
        std::memcpy(p, kPairs + 2 * u, 2);
        return p + 2;
    }
    const unsigned high = u / 100, low = u % 100;
    if (u < 1000) {
        *p = static_cast<char>('0' + high);
        std::memcpy(p + 1, kPairs + 2 * low, 2);
        return p + 3;
    }
    std::memcpy(p, kPairs + 2 * high, 2);
    std::memcpy(p + 2, kPairs + 2 * low, 2);
    return p + 4;
}

}  // namespace

char* writeNumber(char* at, double v) {
    // A whole number below 10^12 (most lengths in mils, every count) directly;
    // -0 gives 0 here too.
    if (std::fabs(v) < 1e12) {
        const auto whole = static_cast<long long>(v);
        if (static_cast<double>(whole) == v) {
            char* p = at;
            unsigned long long u = static_cast<unsigned long long>(whole);
            if (whole < 0) {
                *p++ = '-';
                u = 0 - u;
            }
            if (u < 10000) return writeSmall(p, static_cast<unsigned>(u));
            return std::to_chars(p, at + kNumberMax, u).ptr;
        }
    }
    // A value of at most three decimals (every rounded length, every angle) is
    // written from its whole thousandths: the double nearest to a decimal of
    // at most 15 digits reads back as that decimal, so this is the general
    // form without its slower conversion.
    const double k = nearestWhole(v * 1000.0);
    if (!(std::fabs(k) < 1e15) || k / 1000.0 != v) return at + compat::writeGeneralNumber(v, at);
    const long long thousandths = static_cast<long long>(k);
    const unsigned long long a = static_cast<unsigned long long>(thousandths < 0 ? -thousandths : thousandths);
    char* p = at;
    if (a == 0) {
        *p++ = '0';  // also for -0
        return p;
    }
    if (thousandths < 0) *p++ = '-';
    p = std::to_chars(p, at + kNumberMax, a / 1000).ptr;
    const unsigned f = static_cast<unsigned>(a % 1000);
    if (f != 0) {
        *p++ = '.';
        *p++ = static_cast<char>('0' + f / 100);
        *p++ = static_cast<char>('0' + f / 10 % 10);
        *p++ = static_cast<char>('0' + f % 10);
        while (p[-1] == '0') --p;
    }
    return p;
}

void appendNumber(std::string& out, double v) {
    char buf[kNumberMax];
    out.append(buf, static_cast<size_t>(writeNumber(buf, v) - buf));
}

char* writeInteger(char* at, int32_t v) {
    if (v >= 0 && v < 10000) return writeSmall(at, static_cast<unsigned>(v));
    return std::to_chars(at, at + kIntegerMax, v).ptr;
}

void appendInteger(std::string& out, int32_t v) {
    char digits[kIntegerMax];
    out.append(digits, static_cast<size_t>(writeInteger(digits, v) - digits));
}

std::string singleLine(std::string_view text) {
    std::string r(text);
    for (char& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

std::string quoted(std::string_view text) {
    std::string r;
    r.reserve(text.size() + 2);
    r.push_back('"');
    for (char c : text) r.push_back(c == '"' ? '\'' : (c == '\r' || c == '\n') ? ' ' : c);
    r.push_back('"');
    return r;
}

std::string refusedByteText(unsigned char b, std::string_view place) {
    // Below 0x100 a character's code point is its byte.
    const std::string head = "the character " + compat::characterCode(b) + std::string(place);
    return compat::isControlByte(b) ? head + " is a control character, which its files cannot carry"
                                    : head + " has no form in Windows-1252, the code page of its files";
}

std::string unwritableText(std::string_view text, size_t longest) {
    std::string bytes;
    try {
        bytes = compat::encodeWindows1252(text);
    } catch (const compat::Error& e) {
        // "The character U+03A9 at character offset 3 of the text has no Windows-1252 form"
        std::string what = e.description.substr(0, e.description.find(" at character offset "));
        if (what.starts_with("The ") || what.starts_with("A ")) what[0] = static_cast<char>(what[0] - 'A' + 'a');
        return what + " in it has no form in Windows-1252, the code page of its files";
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isTextByte(b) || b == '\r' || b == '\n') continue;
        return refusedByteText(b, " in it");
    }
    // One byte per character now.
    if (longest > 0 && bytes.size() > longest)
        return "it is " + std::to_string(bytes.size()) + " characters long; the panel program takes at most " +
               std::to_string(longest);
    return {};
}

std::string unwritableName(std::string_view name) {
    if (std::string why = unwritableText(name); !why.empty()) return why;
    // What unwritableText lets through as a text's blanks.
    for (const char c : name) {
        if (c == '\t')
            return "the character " + compat::characterCode('\t') +
                   " in it is a tab, which would split its field in two: the readers split the field at blanks "
                   "and tabs";
        if (c == '\r' || c == '\n') return refusedByteText(static_cast<unsigned char>(c), " in it");
    }
    return {};
}

std::string longLineProblem(std::string_view bytes) {
    if (bytes.size() <= kLongestLine) return {};
    return "the line has " + std::to_string(bytes.size()) + " characters, more than " + std::to_string(kLongestLine);
}

std::string shownText(std::string_view text) {
    constexpr size_t kShown = 60;
    size_t characters = 0, cut = 0;
    for (; cut < text.size(); ++cut)
        if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80 && characters++ == kShown) break;
    return compat::visibleText(text.substr(0, cut)) + (cut < text.size() ? "..." : "");
}

int16_t field16(int32_t value, std::string_view field) {
    if (value < INT16_MIN || value > INT16_MAX)
        throw compat::Error(
            compat::err::Overflow, "mdlNDFWrite",
            "The " + std::string(field) + " " + std::to_string(value) + " is beyond the 16-bit range -32768 to 32767.");
    return static_cast<int16_t>(value);
}

void appendLengthField(std::string& out, double mils, std::string_view field) {
    if (!std::isfinite(mils) || std::fabs(mils) > kLargestNumber)
        throw compat::Error(compat::err::Overflow, "mdlNDFWrite",
                            "The " + std::string(field) + " " + compat::generalNumberText(mils) +
                                " mils is beyond the largest length an NDF file takes, 10000000 mils.");
    appendField(out, mils);
}

}  // namespace NdfText
