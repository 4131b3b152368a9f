/*
 * Converts numbers, letter case and length-prefixed strings without keeping any state between
 * calls. Characters go through unsigned char before the cctype functions, whose behaviour is
 * undefined for other negative values.
 */
#include "utilkit/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <climits>

std::string StringUtil::intToString(long value) { return std::to_string(value); }

int StringUtil::stringToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        v = v * 10 + (text[i++] - '0');
        // Holding v at INT_MAX + 1 after each digit keeps a long number from overflowing long
        // long, yet leaves room for -2147483648. 99999999999 stops at 2147483648 and the final
        // clamp makes it 2147483647.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

bool StringUtil::equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string StringUtil::getUpperCase(const std::string& text) {
    std::string s = text;
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string StringUtil::getLowerCase(const std::string& text) {
    std::string s = text;
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string StringUtil::cppStringToPascalString(const std::string& text, int maxLength) {
    // The length must fit one byte, so maxLength is first brought into 0 to 255. A negative limit
    // gives a single zero byte; "abcdef" with 4 gives the byte 4 and "abcd".
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::clamp(maxLength, 0, 255)));
    std::string out(1, static_cast<char>(n));
    out.append(text, 0, n);
    return out;
}

std::string StringUtil::pascalToCString(const unsigned char* field) {
    if (!field) return {};
    // The count comes from the first byte, so the text may contain zero bytes; the caller must
    // provide field[0] + 1 readable bytes.
    return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}
