/*
 * Raises the collection's errors outside the class template, all with source "Collection", which a
 * trapped member later prefixes.
 */
#include "compat/KeyedCollection.h"

namespace compat::detail {

void throwDuplicateKey(std::string_view key) {
    throw Error(err::DuplicateKey, "Collection",
                "This key is already associated with an element of this collection: \"" + std::string(key) + "\"");
}

void throwMissingKey(std::string_view key) {
    throw Error(err::InvalidArgument, "Collection", "No element has the key \"" + std::string(key) + "\"");
}

// Takes the position as the caller gave it, 1-based and possibly zero or negative, hence the
// signed type.
void throwBadPosition(int64_t position, size_t count) {
    throw Error(err::InvalidArgument, "Collection",
                "Position " + std::to_string(position) + " is out of range (count " + std::to_string(count) + ")");
}

}  // namespace compat::detail
