#include "CornerOrder.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace boardcomp {

uint64_t orderKey(double v) {
    if (v == 0) v = 0;
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits >> 63 ? ~bits : bits | uint64_t{1} << 63;
}

// A stable radix sort over the bytes of y, then of x; a byte every key shares is passed over.
void sortByXThenY(std::vector<CornerKey>& keys) {
    std::vector<uint32_t> counts(16 * 256, 0);
    for (const CornerKey& k : keys)
        for (int b = 0; b < 8; ++b) {
            ++counts[b * 256 + ((k.y >> (8 * b)) & 0xff)];
            ++counts[(8 + b) * 256 + ((k.x >> (8 * b)) & 0xff)];
        }
    std::vector<CornerKey> moved(keys.size());
    for (int pass = 0; pass < 16; ++pass) {
        uint32_t* count = &counts[static_cast<size_t>(pass) * 256];
        if (std::any_of(count, count + 256, [&](uint32_t c) { return c == keys.size(); })) continue;
        uint32_t at = 0;
        for (int v = 0; v < 256; ++v) at += std::exchange(count[v], at);
        const int shift = 8 * (pass % 8);
        for (const CornerKey& k : keys) moved[count[((pass < 8 ? k.y : k.x) >> shift) & 0xff]++] = k;
        keys.swap(moved);
    }
}

}  // namespace boardcomp
