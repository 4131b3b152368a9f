#pragma once
// Keys a crafted file would carry against a table hashed without a key:
// names that share one value of the standard library's string hash
// (libstdc++'s, whose seed is fixed), names that share the low bits of
// FNV-1a, numbers that share the top bits of a Fibonacci product; and random
// keys of the same kind for the rows they are compared with.
//
// The string-hash names: each is `segments` runs of 16 bytes; in every run
// one of `choices` pairs of 8-byte words is taken, each pair leaving the
// hash's state the same.

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace bench {

// `choices` runs per segment, each pair of words leaving the hash's state as
// the first does: choices^segments names of 16 * segments bytes (component
// names stay within 127 bytes with 7 segments of 5 choices).
inline std::vector<std::string> collidingNames(std::size_t count, int segments = 16, int choices = 2) {
    constexpr uint64_t kMul = (uint64_t{0xc6a4a793} << 32) + 0x5bd1e995;
    uint64_t inverse = kMul;
    for (int i = 0; i < 6; ++i) inverse *= 2 - kMul * inverse;
    const auto shiftMix = [](uint64_t v) { return v ^ (v >> 47); };
    const auto mix = [&](uint64_t k) { return shiftMix(k * kMul) * kMul; };
    const auto unmix = [&](uint64_t d) { return shiftMix(d * inverse) * inverse; };
    const auto nameWord = [](uint64_t k) {
        for (int i = 0; i < 8; ++i) {
            const auto c = static_cast<unsigned char>(k >> (8 * i));
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.'))
                return false;
        }
        return true;
    };
    std::mt19937_64 random(7);
    const auto letters = [&] {
        uint64_t k = 0;
        for (int i = 0; i < 8; ++i) k |= uint64_t{static_cast<unsigned char>('a' + random() % 26)} << (8 * i);
        return k;
    };
    // runs[s][c]: the two words of choice c in segment s.
    std::vector<std::vector<std::pair<uint64_t, uint64_t>>> runs;
    const uint64_t length = 16 * static_cast<uint64_t>(segments);
    uint64_t h = 0xc70f6907u ^ (length * kMul);
    for (int s = 0; s < segments; ++s) {
        std::vector<std::pair<uint64_t, uint64_t>> run{{letters(), letters()}};
        const uint64_t h0 = (h ^ mix(run[0].first)) * kMul;
        while (static_cast<int>(run.size()) < choices) {
            const uint64_t first = letters();
            const uint64_t hc = (h ^ mix(first)) * kMul;
            const uint64_t second = unmix(mix(run[0].second) ^ h0 ^ hc);
            if (first != run[0].first && nameWord(second)) run.emplace_back(first, second);
        }
        h = (h0 ^ mix(run[0].second)) * kMul;
        runs.push_back(std::move(run));
    }
    std::vector<std::string> names;
    std::size_t total = 1;
    for (int s = 0; s < segments && total < count; ++s) total *= static_cast<std::size_t>(choices);
    for (std::size_t n = 0; n < count && n < total; ++n) {
        std::string name;
        std::size_t digits = n;
        for (int s = 0; s < segments; ++s, digits /= static_cast<std::size_t>(choices)) {
            const auto& [first, second] = runs[s][digits % static_cast<std::size_t>(choices)];
            for (const uint64_t word : {first, second}) {
                char bytes[8];
                std::memcpy(bytes, &word, 8);
                name.append(bytes, 8);
            }
        }
        names.push_back(std::move(name));
    }
    return names;
}

// Names of `length` letters and digits drawn at random, as many, for the
// rows the crafted names are compared with.
inline std::vector<std::string> randomNames(std::size_t count, std::size_t length, uint64_t seed = 11) {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937_64 random(seed);
    std::vector<std::string> names(count);
    for (std::string& name : names) {
        name.resize(length);
        for (char& c : name) c = kChars[random() % 36];
        name[0] = 'R';
    }
    return names;
}

// Names of capitals and digits whose 32-bit FNV-1a hashes share their low
// 20 bits, so that a table of up to 2^20 slots indexed by those bits starts
// every one of them at one slot. The low bits of FNV-1a depend on the low
// bits alone: the 4-character tails that lead back from the chosen state are
// tabled once, and each name is a distinct prefix with the tail that its
// prefix's state needs (about 4 prefixes in 5 have one).
inline std::vector<std::string> fnvCollidingNames(std::size_t count) {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr uint32_t kPrime = 16777619u, kBits = (1u << 20) - 1;
    uint32_t inverse = kPrime;
    for (int i = 0; i < 5; ++i) inverse *= 2 - kPrime * inverse;
    constexpr uint32_t kTarget = 0x5a5a5 & kBits;
    constexpr uint32_t kNone = ~0u;
    std::vector<uint32_t> tailFrom(kBits + 1, kNone);  // state -> tail (4 characters, base 36)
    for (uint32_t tail = 0; tail < 36u * 36u * 36u * 36u; ++tail) {
        uint32_t state = kTarget;
        for (uint32_t t = tail, i = 0; i < 4; ++i, t /= 36) state = ((state * inverse) & kBits) ^ static_cast<unsigned char>(kChars[t % 36]);
        if (tailFrom[state] == kNone) tailFrom[state] = tail;
    }
    std::vector<std::string> names;
    for (uint64_t n = 0; names.size() < count; ++n) {
        std::string name = "C";
        for (uint64_t d = n, i = 0; i < 6; ++i, d /= 36) name += kChars[d % 36];
        uint32_t state = 2166136261u;
        for (const char c : name) state = (state ^ static_cast<unsigned char>(c)) * kPrime;
        const uint32_t tail = tailFrom[state & kBits];
        if (tail == kNone) continue;
        // The tail was tabled from its last character back.
        char chars[4];
        for (uint32_t t = tail, i = 0; i < 4; ++i, t /= 36) chars[3 - i] = kChars[t % 36];
        name.append(chars, 4);
        names.push_back(std::move(name));
    }
    return names;
}

// Whole numbers above `above` (and below 2^31) whose products with the
// Fibonacci multiplier 2654435769 are 1, 2, 3 ... modulo 2^32: a table that
// places a number by the top bits of that product puts them all in its first
// slots.
inline std::vector<int32_t> fibonacciCollidingPositions(std::size_t count, int32_t above) {
    constexpr uint32_t kMul = 2654435769u;
    uint32_t inverse = kMul;
    for (int i = 0; i < 5; ++i) inverse *= 2 - kMul * inverse;
    std::vector<int32_t> positions;
    for (uint32_t k = 1; positions.size() < count; ++k) {
        const uint32_t p = k * inverse;
        if (p > static_cast<uint32_t>(above) && p < 0x80000000u) positions.push_back(static_cast<int32_t>(p));
    }
    return positions;
}

// As many distinct whole numbers above `above`, below 2^31, drawn at random.
inline std::vector<int32_t> randomPositions(std::size_t count, int32_t above, uint64_t seed = 13) {
    std::mt19937_64 random(seed);
    std::vector<int32_t> positions;
    std::unordered_set<int32_t> taken;
    while (positions.size() < count) {
        const auto p = static_cast<int32_t>(static_cast<uint32_t>(above) + 1 +
                                            random() % (0x7fffffffu - static_cast<uint32_t>(above)));
        if (taken.insert(p).second) positions.push_back(p);
    }
    return positions;
}

// Whether the names share one standard hash here (another library's hash, or
// another layout of libstdc++'s, would not collide).
inline bool collideHere(const std::vector<std::string>& names) {
    const std::hash<std::string_view> hash;
    for (const std::string& name : names)
        if (hash(name) != hash(names.front())) return false;
    return !names.empty();
}

}  // namespace bench
