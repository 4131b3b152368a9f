/*
 * Checks and writes UTF-8, folds letters to upper case and turns control characters into readable
 * codes. Case folding covers a-z and the Windows-1252 lower-case letters that have an upper-case
 * partner there; other characters compare as they are. upperCase decodes two-byte sequences, maps
 * them through upperOf and encodes them again with appendUtf8. equalsIgnoreCase compares ASCII
 * text directly and builds folded copies only once it meets another byte.
 */
#include "compat/Text.h"

#include <cstdint>
#include <cstdio>

namespace compat {
namespace {

// Upper-case partner of a Windows-1252 lower-case letter, or the code point itself.
char32_t upperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // The accented letters lie 0x20 above their capitals, as é 0xE9 above É 0xC9. 0xF7 is the
    // division sign and has no case; ß (0xDF) lies outside the range and stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    switch (c) {
        case 0x0161: return 0x0160;  // š
        case 0x0153: return 0x0152;  // œ
        case 0x017E: return 0x017D;  // ž
        case 0x00FF: return 0x0178;  // ÿ
        default: return c;
    }
}


}  // namespace

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Lead bytes 0xC0 and 0xC1 are refused because they could only encode values below 0x80 in
        // two bytes, and those from 0xF5 on because they lead past U+10FFFF.
        const std::size_t len = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (len == 0 || s.size() - i < len) return false;
        char32_t c = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) return false;
            c = (c << 6) | (cb & 0x3F);
        }
        // Refuses values that fit a shorter form, surrogates and values past the last code point:
        // E0 80 80 decodes to 0 and ED A0 80 to 0xD800, so both fail.
        if ((len == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

// Splits the code point into groups of six bits from the low end, with the rest in the lead byte:
// U+20AC becomes E2 82 AC. The value is not checked, so callers pass a code point of at most
// 0x10FFFF.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string upperCase(std::string_view s) {
    // ASCII folds in place in a copy; from the first other byte on, character by character.
    std::string out(s);
    const size_t n = s.size();
    size_t i = 0;
    for (; i < n; ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (b >= 0x80) break;
        if (b >= 'a' && b <= 'z') out[i] = static_cast<char>(b - 0x20);
    }
    if (i == n) return out;
    // Keeps the part already folded and drops the rest, which is appended again from `s` starting
    // at the same position.
    out.resize(i);
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b >= 'a' && b <= 'z' ? static_cast<char>(b - 0x20) : static_cast<char>(b));
            ++i;
            continue;
        }
        // Only two-byte sequences hold a foldable letter; anything else
        // (including malformed bytes) is copied as it stands.
        if ((b & 0xE0) == 0xC0 && i + 1 < n && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            char32_t c = (char32_t(b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            appendUtf8(out, upperOf(c));
            i += 2;
            continue;
        }
        out.push_back(static_cast<char>(b));
        ++i;
    }
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // Folding keeps every character's length in bytes.
    if (a.size() != b.size()) return false;
    {
        bool ascii = true;
        for (size_t i = 0; i < a.size(); ++i) {
            auto x = static_cast<unsigned char>(a[i]);
            auto y = static_cast<unsigned char>(b[i]);
            // One test finds a non-ASCII byte in either text. The bytes before it have already
            // matched, but the fallback compares both texts from the start.
            if ((x | y) & 0x80) { ascii = false; break; }
            if (x >= 'a' && x <= 'z') x -= 0x20;
            if (y >= 'a' && y <= 'z') y -= 0x20;
            if (x != y) return false;
        }
        if (ascii) return true;
    }
    return upperCase(a) == upperCase(b);
}

std::string characterCode(char32_t c) {
    char buf[16];
    // Four digits are a minimum, not a limit: 0x0A gives "U+000A" and 0x1F600 gives "U+1F600".
    // Eight hex digits, the most possible, still fit the buffer.
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

std::string visibleText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The C1 controls U+0080 to U+009F, which show no more than those below the blank.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (b == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // After the lead byte 0xC2 the code point equals the second byte: C2 85 is (2 << 6) |
            // 5 = 0x85, shown as "<U+0085>". The extra step of `i` skips that second byte.
            shown.append("<").append(characterCode(next)).append(">");
            ++i;
        } else if (isControlByte(b)) {
            shown.append("<").append(characterCode(b)).append(">");
        } else {
            shown.push_back(text[i]);
        }
    }
    return shown;
}

}  // namespace compat
