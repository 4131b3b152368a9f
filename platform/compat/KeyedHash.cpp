#include "saxxml/NameHash.h"

#include <cstdint>
#include <cstring>
#include <random>

namespace saxxml {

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

}  // namespace

std::size_t NameHash::operator()(std::string_view name) const noexcept {
    const Key& key = processKey();
    SipState s{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL, key.k0 ^ 0x6c7967656e657261ULL,
               key.k1 ^ 0x7465646279746573ULL};
    const char* p = name.data();
    std::size_t n = name.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t m = 0;
        std::memcpy(&m, p, 8);
        s.absorb(m);
    }
    uint64_t last = static_cast<uint64_t>(name.size()) << 56;
    for (std::size_t i = 0; i < n; ++i) last |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    s.absorb(last);
    s.v2 ^= 0xff;
    s.round();
    s.round();
    s.round();
    return static_cast<std::size_t>(s.v0 ^ s.v1 ^ s.v2 ^ s.v3);
}

}  // namespace saxxml
