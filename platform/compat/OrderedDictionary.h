/*
 * Keeps values in a vector in insertion order, with a hash map from each key to its position in
 * that vector. Lookups go through the map to a position and then to the entry, while iteration
 * walks the vector alone. The two containers must change together: an add records the vector's
 * size as the new position just before appending, and a removal renumbers the positions behind the
 * gap. References, pointers and iterators handed out point into the vector, so a later add or
 * removal can invalidate them.
 */
#pragma once
// The runtime's string-keyed dictionary: exact keys (letter case counts),
// insertion order, assignment adds or replaces in place, values held by value.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compat/Error.h"
#include "compat/KeyedHash.h"

namespace compat {

template <class V>
class OrderedDictionary {
public:
    using Entry = std::pair<std::string, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    bool Exists(std::string_view key) const { return index_.find(std::string(key)) != index_.end(); }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    bool empty() const { return entries_.empty(); }

    // Adds; an existing key is error 457.
    void Add(std::string key, V value) {
        if (Exists(key))
            throw Error(err::DuplicateKey, "Dictionary", "This key is already associated with an element of this collection: \"" + key + "\"");
        // The index entry comes first because the next line moves from `key`. The size before the
        // append is the position the new entry will get.
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
    }
    // Adds or replaces in place.
    void Set(std::string key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            // Only the value changes, so the key keeps its place in the order and its index entry
            // stays right.
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
    }
    // Reads; a missing key is error 5.
    const V& Item(std::string_view key) const {
        auto it = index_.find(std::string(key));
        if (it == index_.end())
            throw Error(err::InvalidArgument, "Dictionary", "No element has the key \"" + std::string(key) + "\"");
        return entries_[it->second].second;
    }
    // Shares the const lookup and its error; casting const away is sound because this overload
    // runs only on a non-const dictionary.
    V& Item(std::string_view key) { return const_cast<V&>(std::as_const(*this).Item(key)); }
    // Reads, adding a default value when missing (the runtime's implicit add on read).
    V& operator[](std::string_view key) {
        auto it = index_.find(std::string(key));
        if (it != index_.end()) return entries_[it->second].second;
        index_.emplace(std::string(key), entries_.size());
        // `V{}` means V must be default-constructible wherever this operator is used. Code that
        // must not grow the dictionary reads with Find or Item.
        entries_.emplace_back(std::string(key), V{});
        return entries_.back().second;
    }
    const V* Find(std::string_view key) const {
        auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    void Remove(std::string_view key) {
        auto it = index_.find(std::string(key));
        if (it == index_.end())
            throw Error(err::InvalidArgument, "Dictionary", "No element has the key \"" + std::string(key) + "\"");
        // The position is copied out because erasing `it` invalidates it.
        const size_t i = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        // Entries behind the gap moved down by one, so their positions follow: with a, b, c at 0,
        // 1, 2, removing a leaves b at 0 and c at 1. This makes a removal linear in the number of
        // entries.
        for (auto& [k, idx] : index_)
            if (idx > i) --idx;
    }
    void RemoveAll() {
        entries_.clear();
        index_.clear();
    }
    // The keys are copies, so a caller can add or remove entries while looping over the result.
    std::vector<std::string> Keys() const {
        std::vector<std::string> k;
        k.reserve(entries_.size());
        for (auto& e : entries_) k.push_back(e.first);
        return k;
    }

    // The mutable iterators expose the key as well; changing `first` through them would leave the
    // index holding the old key.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, KeyedHash, std::equal_to<>> index_;  // keys may come from a file
};

}  // namespace compat
