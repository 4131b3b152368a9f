#pragma once
// Short byte runs compared word by word, without a library call: the names the
// readers compare are mostly short.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace saxxml {

inline bool sameBytes(const char* a, const char* b, std::size_t n) {
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        uint64_t x = 0, y = 0;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
    }
    for (; n > 0; ++a, ++b, --n)
        if (*a != *b) return false;
    return true;
}

}  // namespace saxxml
