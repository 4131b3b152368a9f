#pragma once
// The hash of the reader's name tables. The standard library's string hash has
// a fixed seed, so a document can carry thousands of names of one hash value
// and make every lookup walk them all; this one is SipHash-1-3 under a key
// drawn once per process, so no document can know which names collide.

#include <cstddef>
#include <string_view>

namespace saxxml {

struct NameHash {
    std::size_t operator()(std::string_view name) const noexcept;
};

}  // namespace saxxml
