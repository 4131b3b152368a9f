#pragma once
// Keyed string collections: the generic container of the slice editor's working
// trees (also used by the camera settings and the NDF import). A collection is a
// compat::Collection whose entries are values under keys compared without regard
// to case; a value is a text, a number, a truth value or another collection,
// held by reference. Each collection keeps the list of its other keys, joined by
// "," in the order they were added and in their own letter case, under the
// reserved key "COLLECTION_KEYS"; that list is the only order of the entries, so
// entries are reached by key, never by position. Every operation reports by its
// result and changes nothing it cannot finish; none logs or shows anything.

#include <memory>
#include <string>
#include <string_view>

#include "compat/Variant.h"

namespace mdlKeyedStrings {

inline constexpr std::string_view kCollectionKeys = "COLLECTION_KEYS";

// A new collection holding only the empty key list.
bool colCreateCollection(std::shared_ptr<compat::Collection>& collection);
// False, changing nothing, for a collection without key list, a key already
// present in any case, an empty key, a key holding "," or the reserved key.
bool colAddCollectionItem(const std::shared_ptr<compat::Collection>& collection, const compat::Variant& value,
                          std::string_view key);
// Removes the key first when present, so it moves to the end with the new value.
bool colAddOverrideCollectionItem(const std::shared_ptr<compat::Collection>& collection, const compat::Variant& value,
                                  std::string_view key);
// True when a listed key matched (without regard to case) and was removed.
bool colRemoveCollectionItem(const std::shared_ptr<compat::Collection>& collection, std::string_view key);
// The key list; empty for a collection without one.
std::string colGetCollectionKeys(const std::shared_ptr<compat::Collection>& collection);
std::string colGetDelimiterChar();
// A new collection with each listed key of the source and its value as text,
// one level deep; false at a nested collection, the target holding what was
// copied up to it.
bool colCopyCollection(const std::shared_ptr<compat::Collection>& source, std::shared_ptr<compat::Collection>& target);

}  // namespace mdlKeyedStrings
