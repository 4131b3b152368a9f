#pragma once
// The runtime's keyed collection: elements in insertion order at 1-based
// positions, each with an optional text key compared without regard to case
// (compat::upperCase). Position and key lookups are O(1) (a small collection
// compares its few keys instead of keeping an index); Remove is linear.
//
// A model collection class wraps one KeyedCollection and passes it its tag
// table, so that Add, Item, Remove and the rename member raise their errors
// tagged as the error convention of the model asks ("colPins:Add ", tag 319).
// Without a tag table the errors leave untagged.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Text.h"

namespace compat {

// Tag numbers and member names of one collection class. A tag of -1 leaves that
// member untrapped.
struct CollectionTags {
    std::string_view className;
    int add = -1;
    int item = -1;
    int count = -1;
    int remove = -1;
    int newEnum = -1;
    int initialize = -1;
    int terminate = -1;
    int copySelf = -1;
    int rename = -1;
    std::string_view renameMember = {};  // "ChangePackageKeyName"

    std::string addText() const { return memberText(className, "Add"); }
    std::string itemText() const { return memberText(className, "Get", "Item"); }
    std::string removeText() const { return memberText(className, "Remove"); }
    std::string copySelfText() const { return memberText(className, "CopySelf"); }
    std::string renameText() const { return memberText(className, renameMember); }
};

namespace detail {
[[noreturn]] void throwDuplicateKey(std::string_view key);
[[noreturn]] void throwMissingKey(std::string_view key);
[[noreturn]] void throwBadPosition(int64_t position, size_t count);
}  // namespace detail

template <class T>
class KeyedCollection {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    explicit KeyedCollection(const CollectionTags* tags = nullptr) : tags_(tags) {}

    // Adds at the end; an empty key adds without a key. Returns the stored element.
    T& Add(T value, std::string_view key = {}) {
        return trapped(tags_ ? tags_->add : -1, [&] { return tags_ ? tags_->addText() : std::string(); },
                       [&]() -> T& { return addRaw(std::move(value), key); });
    }

    T& Item(int32_t position) {
        return trapped(tags_ ? tags_->item : -1, [&] { return tags_ ? tags_->itemText() : std::string(); },
                       [&]() -> T& { return values_[indexOf(position)]; });
    }
    const T& Item(int32_t position) const { return const_cast<KeyedCollection*>(this)->Item(position); }
    T& Item(std::string_view key) {
        return trapped(tags_ ? tags_->item : -1, [&] { return tags_ ? tags_->itemText() : std::string(); },
                       [&]() -> T& { return values_[indexOfKey(key)]; });
    }
    const T& Item(std::string_view key) const { return const_cast<KeyedCollection*>(this)->Item(key); }
    T& Item(const char* key) { return Item(std::string_view(key)); }
    const T& Item(const char* key) const { return Item(std::string_view(key)); }
    T& Item(const std::string& key) { return Item(std::string_view(key)); }
    const T& Item(const std::string& key) const { return Item(std::string_view(key)); }
    // A Boolean, a character or a floating number is neither a position nor a key.
    T& Item(bool) = delete;
    T& Item(char) = delete;
    T& Item(double) = delete;
    T& Item(float) = delete;

    void Remove(int32_t position) {
        trapped(tags_ ? tags_->remove : -1, [&] { return tags_ ? tags_->removeText() : std::string(); },
                [&] { eraseAt(indexOf(position)); return 0; });
    }
    void Remove(std::string_view key) {
        trapped(tags_ ? tags_->remove : -1, [&] { return tags_ ? tags_->removeText() : std::string(); },
                [&] { eraseAt(indexOfKey(key)); return 0; });
    }
    void Remove(const char* key) { Remove(std::string_view(key)); }
    void Remove(const std::string& key) { Remove(std::string_view(key)); }
    void Remove(bool) = delete;
    void Remove(char) = delete;
    void Remove(double) = delete;
    void Remove(float) = delete;

    int32_t Count() const { return static_cast<int32_t>(values_.size()); }
    bool empty() const { return values_.empty(); }

    bool Exists(std::string_view key) const noexcept {
        try {
            return !key.empty() && find(key) != kNone;
        } catch (...) {
            return false;
        }
    }

    // The element under `key`, or none: one look-up where Exists then Item take two.
    const T* lookUp(std::string_view key) const {
        if (key.empty()) return nullptr;
        const size_t i = find(key);
        return i == kNone ? nullptr : &values_[i];
    }

    // lookUp for a caller that asks in the collection's order: `position`
    // (1-based, 0 before the first) is the element it found last; the one after
    // it is compared first, and `position` moves to the element found.
    const T* lookUpAfter(std::string_view key, int32_t& position) const {
        if (key.empty()) return nullptr;
        const size_t next = position > 0 ? static_cast<size_t>(position) : 0;
        const size_t i = next < keys_.size() && sameKey(keys_[next], key) ? next : find(key);
        if (i == kNone) return nullptr;
        position = static_cast<int32_t>(i) + 1;
        return &values_[i];
    }

    // Key of the element at a position; empty when it was added without one.
    const std::string& KeyAt(int32_t position) const { return keys_[indexOf(position)]; }

    // Generic rename: the element at `position` moves to the end under `newKey`,
    // after `setName` has given it its new name. The new key is tested first: a
    // key held by another element raises the duplicate-key error and leaves the
    // collection and the element unchanged. Out of range: returns nullptr.
    template <class SetName>
    T* Rename(int32_t position, std::string_view newKey, SetName&& setName) {
        return trapped(
            tags_ ? tags_->rename : -1, [&] { return tags_ ? tags_->renameText() : std::string(); },
            [&]() -> T* {
                if (position < 1 || position > Count()) return nullptr;
                const size_t i = static_cast<size_t>(position) - 1;
                if (!newKey.empty()) {
                    const size_t held = find(newKey);
                    if (held != kNone && held != i) detail::throwDuplicateKey(newKey);
                }
                setName(values_[i]);
                T value = values_[i];
                eraseAt(i);
                return &addRaw(std::move(value), newKey);
            });
    }

    iterator begin() { return values_.begin(); }
    iterator end() { return values_.end(); }
    const_iterator begin() const { return values_.begin(); }
    const_iterator end() const { return values_.end(); }

    const CollectionTags* tags() const { return tags_; }
    void reserve(size_t n) {
        values_.reserve(n);
        keys_.reserve(n);
        if (n > kIndexFrom) hashes_.reserve(n);
    }
    void Clear() {
        values_.clear();
        keys_.clear();
        hashes_.clear();
        slots_.clear();
        indexed_ = false;
    }

private:
    template <class TextFn, class F>
    static decltype(auto) trapped(int tag, TextFn&& text, F&& fn) {
        if (tag < 0) return std::forward<F>(fn)();
        try {
            return std::forward<F>(fn)();
        } catch (const Error& e) {
            throw retag(e, text(), tag);
        } catch (const std::exception& e) {
            throw retag(Error(err::Internal, std::string(), e.what()), text(), tag);
        }
    }

    // Up to this many elements the keys are compared one by one.
    static constexpr size_t kIndexFrom = 16;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // Equal as upperCase makes them; folding keeps every character's length in bytes.
    static bool sameKey(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            if (x >= 0x80 || y >= 0x80) return upperCase(a) == upperCase(b);
            if (x != y && (x ^ 0x20) != y) return false;
            if (x != y && !((x | 0x20) >= 'a' && (x | 0x20) <= 'z')) return false;
        }
        return true;
    }

    size_t find(std::string_view key) const {
        if (indexed_) return findHashed(key, keyHash(key));
        for (size_t i = 0; i < keys_.size(); ++i)
            if (sameKey(keys_[i], key)) return i;
        return kNone;
    }

    // The index: open addressing over power-of-two slots, each 0 (empty) or
    // an element's index + 1, with every element's key hash beside its key;
    // one allocation each instead of a node and a key copy per element.
    // Equal keys hash alike: ASCII is folded as sameKey folds it, any other
    // key is hashed as upperCase gives it. The hash is keyed (KeyedHash.h), so
    // no crafted set of names shares one slot.
    static uint32_t keyHash(std::string_view key) {
        for (const char c : key)
            if (static_cast<unsigned char>(c) >= 0x80) return static_cast<uint32_t>(keyedHash(upperCase(key)));
        return static_cast<uint32_t>(keyedHashAsciiUpper(key));
    }

    size_t findHashed(std::string_view key, uint32_t h) const {
        const size_t mask = slots_.size() - 1;
        for (size_t s = h & mask;; s = (s + 1) & mask) {
            const uint32_t slot = slots_[s];
            if (slot == 0) return kNone;
            if (hashes_[slot - 1] == h && sameKey(keys_[slot - 1], key)) return slot - 1;
        }
    }

    void placeSlot(size_t i) {
        const size_t mask = slots_.size() - 1;
        size_t s = hashes_[i] & mask;
        while (slots_[s] != 0) s = (s + 1) & mask;
        slots_[s] = static_cast<uint32_t>(i + 1);
    }

    // Slots for `keys` keys at most half full, filled from the elements.
    void fillSlots(size_t keys) {
        size_t n = 32;
        while (n < 2 * keys + 2) n *= 2;
        slots_.assign(n, 0);
        keyCount_ = 0;
        for (size_t i = 0; i < keys_.size(); ++i)
            if (!keys_[i].empty()) placeSlot(i), ++keyCount_;
    }

    void buildIndex() {
        std::vector<uint32_t> hashes(keys_.size());
        for (size_t i = 0; i < keys_.size(); ++i) hashes[i] = keys_[i].empty() ? 0 : keyHash(keys_[i]);
        hashes_ = std::move(hashes);
        fillSlots(keys_.size());
        indexed_ = true;
    }

    T& addRaw(T value, std::string_view key) {
        if (!indexed_ && keys_.size() >= kIndexFrom) buildIndex();
        if (indexed_) {
            const uint32_t h = key.empty() ? 0 : keyHash(key);
            if (!key.empty() && findHashed(key, h) != kNone) detail::throwDuplicateKey(key);
            if (!key.empty() && 2 * (keyCount_ + 1) + 2 > slots_.size()) fillSlots(keyCount_ + 1);
            values_.push_back(std::move(value));
            try {
                keys_.emplace_back(key);
                try {
                    hashes_.push_back(h);
                } catch (...) {
                    keys_.pop_back();
                    throw;
                }
            } catch (...) {
                values_.pop_back();
                throw;
            }
            if (!key.empty()) placeSlot(values_.size() - 1), ++keyCount_;
        } else {
            if (!key.empty() && find(key) != kNone) detail::throwDuplicateKey(key);
            values_.push_back(std::move(value));
            try {
                keys_.emplace_back(key);
            } catch (...) {
                values_.pop_back();
                throw;
            }
        }
        return values_.back();
    }

    size_t indexOf(int32_t position) const {
        if (position < 1 || static_cast<size_t>(position) > values_.size())
            detail::throwBadPosition(position, values_.size());
        return static_cast<size_t>(position) - 1;
    }

    size_t indexOfKey(std::string_view key) const {
        if (!key.empty()) {
            const size_t i = find(key);
            if (i != kNone) return i;
        }
        detail::throwMissingKey(key);
    }

    void eraseAt(size_t i) {
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(i));
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
        if (indexed_) {
            hashes_.erase(hashes_.begin() + static_cast<std::ptrdiff_t>(i));
            fillSlots(keyCount_);
        }
    }

    const CollectionTags* tags_;
    std::vector<T> values_;
    std::vector<std::string> keys_;                   // as given; empty = no key
    std::vector<uint32_t> hashes_;  // key hash per element, once indexed_
    std::vector<uint32_t> slots_;   // 0 or element index + 1, once indexed_
    size_t keyCount_ = 0;           // keys in the slots
    bool indexed_ = false;
};

}  // namespace compat
