/*
 * Hashes text and whole numbers to 64 bits. The public functions all end in the sipHash template,
 * which seeds a SipState from the process key, absorbs the input eight bytes at a time and then
 * mixes out the result. The key is drawn at first use and shared from then on, so hashes may be
 * compared within one process but not stored for another.
 */
#include "compat/KeyedHash.h"

#include <cstdint>
#include <cstring>
#include <random>

namespace compat {

namespace {

struct Key {
    uint64_t k0;
    uint64_t k1;
};

Key drawKey() {
    std::random_device device;
    const auto word = [&] { return (static_cast<uint64_t>(device()) << 32) ^ device(); };
    return {word(), word()};
}

const Key& processKey() {
    static const Key key = drawKey();
    return key;
}

// b must lie within 1 to 63, as a shift by 64 is undefined.
inline uint64_t rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
    uint64_t v0, v1, v2, v3;
    void round() {
        v0 += v1;
        v1 = rotl(v1, 13);
        v1 ^= v0;
        v0 = rotl(v0, 32);
        v2 += v3;
        v3 = rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = rotl(v1, 17);
        v1 ^= v2;
        v2 = rotl(v2, 32);
    }
    void absorb(uint64_t m) {
        v3 ^= m;
        round();
        v0 ^= m;
    }
};

// SipHash-1-3 of `bytes`, each little-endian word of them through `fold` first.
template <class Fold>
uint64_t sipHash(std::string_view bytes, Fold fold) noexcept {
    const Key& key = processKey();
    SipState s{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL, key.k0 ^ 0x6c7967656e657261ULL,
               key.k1 ^ 0x7465646279746573ULL};
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t m = 0;
        std::memcpy(&m, p, 8);
        s.absorb(fold(m));
    }
    uint64_t last = 0;
    // At most seven bytes are left; the test keeps memcpy away from the null pointer an empty view
    // may hold.
    if (n) std::memcpy(&last, p, n);
    // The length joins after the fold, in the top byte the tail leaves zero. Folded too, a length
    // of 97 (the code of 'a') would become 65.
    s.absorb(fold(last) | static_cast<uint64_t>(bytes.size()) << 56);
    s.v2 ^= 0xff;
    s.round();
    s.round();
    s.round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

// The bytes a-z of a word as A-Z, all eight at once; a byte from 0x80 up stays.
uint64_t asciiUpper(uint64_t m) noexcept {
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    const uint64_t low = m & ~kHigh;
    const uint64_t fromA = low + (0x80 - 'a') * kOnes;  // high bit: at least 'a'
    const uint64_t pastZ = low + (0x80 - 'z' - 1) * kOnes;  // high bit: beyond 'z'
    // 0x80 shifted down by two is 0x20, the case bit: 'a' 0x61 becomes 'A' 0x41.
    return m ^ ((fromA & ~pastZ & ~m & kHigh) >> 2);
}

}  // namespace

uint64_t keyedHash(std::string_view bytes) noexcept {
    return sipHash(bytes, [](uint64_t m) { return m; });
}

uint64_t keyedHashAsciiUpper(std::string_view bytes) noexcept { return sipHash(bytes, asciiUpper); }

uint64_t keyedHash(uint64_t number) noexcept {
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(number >> (8 * i));
    return keyedHash(std::string_view(bytes, 8));
}

}  // namespace compat
