#include "crcctrl/crc32.h"

#include <array>
#include <cstring>

namespace crcctrl {
namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;

// kTables[0] is the byte table; kTables[k][b] is the CRC of byte b followed by k zero bytes.
constexpr std::array<std::array<uint32_t, 256>, 16> kTables = [] {
    std::array<std::array<uint32_t, 256>, 16> t{};
    for (uint32_t b = 0; b < 256; ++b) {
        uint32_t c = b;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ kPolynomial : c >> 1;
        t[0][b] = c;
    }
    for (uint32_t b = 0; b < 256; ++b)
        for (size_t k = 1; k < 16; ++k) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFFu];
    return t;
}();

inline uint32_t loadLittle32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

uint32_t crc32Update(uint32_t state, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint32_t c = state;
    // Sixteen bytes a step for a long buffer: one chain of lookups for sixteen
    // bytes instead of two. A short one (a line of a file) keeps to the first
    // eight tables, which stay in the cache between calls.
    if (size >= 256) {
        while (size >= 16) {
            const uint32_t w0 = loadLittle32(p) ^ c;
            const uint32_t w1 = loadLittle32(p + 4);
            const uint32_t w2 = loadLittle32(p + 8);
            const uint32_t w3 = loadLittle32(p + 12);
            c = kTables[15][w0 & 0xFFu] ^ kTables[14][(w0 >> 8) & 0xFFu] ^ kTables[13][(w0 >> 16) & 0xFFu] ^
                kTables[12][w0 >> 24] ^ kTables[11][w1 & 0xFFu] ^ kTables[10][(w1 >> 8) & 0xFFu] ^
                kTables[9][(w1 >> 16) & 0xFFu] ^ kTables[8][w1 >> 24] ^ kTables[7][w2 & 0xFFu] ^
                kTables[6][(w2 >> 8) & 0xFFu] ^ kTables[5][(w2 >> 16) & 0xFFu] ^ kTables[4][w2 >> 24] ^
                kTables[3][w3 & 0xFFu] ^ kTables[2][(w3 >> 8) & 0xFFu] ^ kTables[1][(w3 >> 16) & 0xFFu] ^
                kTables[0][w3 >> 24];
            p += 16;
            size -= 16;
        }
    }
    while (size >= 8) {
        const uint32_t lo = loadLittle32(p) ^ c;
        const uint32_t hi = loadLittle32(p + 4);
        c = kTables[7][lo & 0xFFu] ^ kTables[6][(lo >> 8) & 0xFFu] ^ kTables[5][(lo >> 16) & 0xFFu] ^
            kTables[4][lo >> 24] ^ kTables[3][hi & 0xFFu] ^ kTables[2][(hi >> 8) & 0xFFu] ^
            kTables[1][(hi >> 16) & 0xFFu] ^ kTables[0][hi >> 24];
        p += 8;
        size -= 8;
    }
    while (size--) c = (c >> 8) ^ kTables[0][(c ^ *p++) & 0xFFu];
    return c;
}

uint32_t crc32(const void* data, size_t size) { return crc32Finish(crc32Update(kCrc32Start, data, size)); }

uint32_t crc32Bytewise(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint32_t c = kCrc32Start;
    for (size_t i = 0; i < size; ++i) c = (c >> 8) ^ kTables[0][(c ^ p[i]) & 0xFFu];
    return crc32Finish(c);
}

std::string checksumText(uint32_t crc) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s(8, '0');
    for (int i = 7; i >= 0; --i) {
        s[static_cast<size_t>(i)] = kDigits[crc & 0xFu];
        crc >>= 4;
    }
    return s;
}

}  // namespace crcctrl
