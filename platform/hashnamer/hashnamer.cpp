/*
 * Turns a name into a short text of base-36 digits by taking three remainders of its bytes and
 * joining them. hashName first converts UTF-8 to Windows-1252 bytes and then shares hashNameBytes
 * with the C entry, which takes its bytes as they stand. There is no shared state, so calls do not
 * affect one another.
 */
#include "hashnamer/hashnamer.h"

#include <cstring>

namespace hashnamer {
namespace {

// Windows-1252 byte of a code point, or '?' when the code page has none.
unsigned char cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    static const char32_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    // The position in the table gives the byte: the euro sign 0x20AC is at index 0 and becomes
    // 0x80.
    for (int i = 0; i < 32; ++i)
        if (high[i] == c) return static_cast<unsigned char>(0x80 + i);
    return '?';
}

// UTF-8 to Windows-1252 bytes; a malformed byte counts as itself.
std::string toBytes(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        char32_t c = 0;
        if (ok) {
            c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
            for (int k = 1; k < len; ++k) {
                const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
                // A byte that does not continue the sequence makes the lead byte count alone, and
                // reading resumes one byte later, so the following character is not lost.
                if ((cb & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                // For "é", bytes C3 A9, this gives (3 << 6) | 0x29 = 0xE9.
                c = (c << 6) | (cb & 0x3F);
            }
        }
        if (!ok) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(cp1252Byte(c)));
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace

uint32_t hashModulo(std::string_view bytes, uint32_t modulus) {
    uint32_t h = 0;
    for (char ch : bytes) {
        uint32_t u = static_cast<unsigned char>(ch);
        if (u >= 'a' && u <= 'z') u -= 0x20;
        // Reducing at every step keeps h below the modulus, which must not be zero; the 64-bit
        // product leaves room for a large one.
        h = static_cast<uint32_t>((static_cast<uint64_t>(h) * 256u + u) % modulus);
    }
    return h;
}

std::string intToBase(uint32_t value, uint32_t base) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (base < 2 || base > 36) base = 36;
    if (value == 0) return "0";
    // Base 2 needs the most digits, 32 for a 32-bit value.
    char buf[40];
    int n = 0;
    while (value > 0) {
        buf[n++] = digits[value % base];
        value /= base;
    }
    std::string s;
    while (n > 0) s.push_back(buf[--n]);
    return s;
}

std::string hashNameBytes(std::string_view bytes) {
    // The remainders take at most 4, 2 and 2 digits, hence 8 in all.
    return intToBase(hashModulo(bytes, 99991), 36) + intToBase(hashModulo(bytes, 997), 36) +
           intToBase(hashModulo(bytes, 947), 36);
}

std::string hashName(std::string_view utf8Name) { return hashNameBytes(toBytes(utf8Name)); }

}  // namespace hashnamer

extern "C" int16_t MakeHashName(const char* name, char* buffer) {
    if (name == nullptr || buffer == nullptr) return 0;
    // The length of the blanks is the room. No terminator is written, so the buffer's own zero
    // must stay in place.
    const size_t room = std::strlen(buffer);
    const std::string h = hashnamer::hashNameBytes(name);
    const size_t n = h.size() < room ? h.size() : room;
    std::memcpy(buffer, h.data(), n);
    return static_cast<int16_t>(n);
}
