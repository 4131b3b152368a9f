#pragma once
// XML names that share one value of the standard library's string hash
// (libstdc++'s, whose seed is fixed): the names a crafted document would carry
// to make a table of names keyed by that hash walk all of them on each lookup.
// Each name is `segments` runs of 16 bytes; in every run one of two pairs of
// 8-byte words is taken, each pair leaving the hash's state the same, so
// 2^segments names of 16 * segments bytes collide.

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline std::vector<std::string> collidingNames(std::size_t count, int segments = 16) {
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
    struct Run {
        uint64_t words[2][2];
    };
    std::vector<Run> runs;
    const uint64_t length = 16 * static_cast<uint64_t>(segments);
    uint64_t h = 0xc70f6907u ^ (length * kMul);
    for (int s = 0; s < segments; ++s) {
        Run run{};
        run.words[0][0] = letters();
        do run.words[1][0] = letters();
        while (run.words[1][0] == run.words[0][0]);
        const uint64_t h0 = (h ^ mix(run.words[0][0])) * kMul;
        const uint64_t h1 = (h ^ mix(run.words[1][0])) * kMul;
        do {
            run.words[0][1] = letters();
            run.words[1][1] = unmix(mix(run.words[0][1]) ^ h0 ^ h1);
        } while (!nameWord(run.words[1][1]));
        h = (h0 ^ mix(run.words[0][1])) * kMul;
        runs.push_back(run);
    }
    std::vector<std::string> names;
    for (std::size_t n = 0; n < count && n < (std::size_t{1} << segments); ++n) {
        std::string name;
        for (int s = 0; s < segments; ++s) {
            for (const uint64_t word : runs[s].words[(n >> s) & 1]) {
                char bytes[8];
                std::memcpy(bytes, &word, 8);
                name.append(bytes, 8);
            }
        }
        names.push_back(std::move(name));
    }
    return names;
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
