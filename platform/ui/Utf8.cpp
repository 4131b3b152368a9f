/*
 * Finds character boundaries by skipping continuation bytes, without checking that the text is
 * well formed; mid() builds on offset() to turn character counts into byte ranges.
 */
#include "ui/Utf8.h"

#include "compat/Text.h"

namespace ui::utf8 {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

std::size_t offset(std::string_view s, std::size_t n) {
    std::size_t pos = 0;
    // For the bytes 61 C3 A9 62, n = 2 steps over 61, then C3 A9, and returns 3.
    while (pos < s.size() && n > 0) {
        ++pos;
        while (pos < s.size() && isContinuation(static_cast<unsigned char>(s[pos]))) ++pos;
        --n;
    }
    return pos;
}

std::string mid(std::string_view s, std::size_t first, std::size_t count) {
    std::size_t b = offset(s, first);
    std::size_t e = count == std::string::npos ? s.size() : b + offset(s.substr(b), count);
    return std::string(s.substr(b, e - b));
}

void append(std::string& s, char32_t c) { compat::appendUtf8(s, c); }

// Needs pos < s.size(), as the first byte is read unchecked.
char32_t decode(std::string_view s, std::size_t& pos) {
    auto c = static_cast<unsigned char>(s[pos++]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t v = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
    // E2 82 AC starts as 2, becomes 0x82, then 0x20AC. A sequence cut short ends the loop early,
    // leaving pos at the first byte not consumed.
    while (extra-- > 0 && pos < s.size() && isContinuation(static_cast<unsigned char>(s[pos])))
        v = (v << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
    return v;
}

}  // namespace ui::utf8
