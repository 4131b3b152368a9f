#pragma once
// The hash of every table keyed by names or numbers that come from a file.
// The standard library's hashes have a fixed seed (its integer hash is the
// number itself), so a file can carry thousands of keys of one hash value and
// make every lookup walk them all; this one is SipHash-1-3 under a key drawn
// once per process, so no file can know which keys collide.
//
// KeyedHash is the hasher of an unordered container keyed by text or by a
// whole number; with std::equal_to<> a text-keyed one is looked up by
// std::string_view without a copy.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace compat {

uint64_t keyedHash(std::string_view bytes) noexcept;
uint64_t keyedHash(uint64_t number) noexcept;
// keyedHash of `bytes` with the ASCII letters a-z taken as A-Z, without the copy.
uint64_t keyedHashAsciiUpper(std::string_view bytes) noexcept;

// Not noexcept on purpose: the standard containers then keep each element's
// hash beside it instead of working it out again at every rehash and step of
// a bucket's walk.
struct KeyedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return static_cast<std::size_t>(keyedHash(text)); }
    template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
    std::size_t operator()(N number) const {
        return static_cast<std::size_t>(keyedHash(static_cast<uint64_t>(number)));
    }
};

}  // namespace compat
