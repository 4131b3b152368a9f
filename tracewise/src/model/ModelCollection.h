#pragma once
// The part every collection class of the model shares: one compat::KeyedCollection
// of shared records, created with the class's tag table, so that Item, Remove,
// Add and the rename member raise their errors tagged as the class's members.
// Count, Exists and enumeration cannot fail and carry no trap. Each collection
// class adds its own Add and CopySelf with its element's arguments and keying.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "compat/Error.h"
#include "compat/KeyedCollection.h"
#include "model/mdlModelRefs.h"

template <class T>
class ModelCollection {
public:
    using Ptr = std::shared_ptr<T>;
    using const_iterator = typename compat::KeyedCollection<Ptr>::const_iterator;

    ModelCollection(const ModelCollection&) = delete;
    ModelCollection& operator=(const ModelCollection&) = delete;

    // A number is a 1-based position, a text a key compared without regard to case.
    Ptr Item(int32_t position) const { return items_.Item(position); }
    Ptr Item(std::string_view key) const { return items_.Item(key); }
    Ptr Item(const char* key) const { return items_.Item(std::string_view(key)); }
    Ptr Item(const std::string& key) const { return items_.Item(std::string_view(key)); }
    Ptr Item(bool) const = delete;
    Ptr Item(char) const = delete;
    Ptr Item(double) const = delete;
    Ptr Item(float) const = delete;

    void Remove(int32_t position) { items_.Remove(position); }
    void Remove(std::string_view key) { items_.Remove(key); }
    void Remove(const char* key) { items_.Remove(std::string_view(key)); }
    void Remove(const std::string& key) { items_.Remove(std::string_view(key)); }
    void Remove(bool) = delete;
    void Remove(char) = delete;
    void Remove(double) = delete;
    void Remove(float) = delete;

    int32_t Count() const { return items_.Count(); }
    // Room for `n` elements in all, for a caller that knows how many are coming.
    void reserve(std::size_t n) { items_.reserve(n); }
    // Every element removed at once, as removing each from the back would.
    void Clear() { items_.Clear(); }
    // Always a key lookup, also for a text of digits; never raises.
    bool Exists(std::string_view strCheck) const noexcept { return items_.Exists(strCheck); }
    // The element under `key`, or none.
    Ptr find(std::string_view key) const {
        const Ptr* p = items_.lookUp(key);
        return p ? *p : nullptr;
    }
    // find for a caller that asks in the collection's order: `position` (0 at
    // first) is the element it found last, and moves to the one found.
    Ptr findAfter(std::string_view key, int32_t& position) const {
        const Ptr* p = items_.lookUpAfter(key, position);
        return p ? *p : nullptr;
    }
    // Key of the element at a position; empty when it was added without one.
    const std::string& KeyAt(int32_t position) const { return items_.KeyAt(position); }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

protected:
    explicit ModelCollection(const compat::CollectionTags& tags) : items_(&tags) {}
    ~ModelCollection() = default;

    const compat::CollectionTags& tagTable() const { return *items_.tags(); }

    // Appends a new element under `key` (unkeyed when empty), tagged by Add.
    const Ptr& addElement(Ptr element, std::string_view key) { return items_.Add(std::move(element), key); }

    // Appends an element a caller hands over (addPin, addPad, AddComponentObject),
    // its errors tagged with that member's text and tag.
    const Ptr& addExisting(Ptr element, std::string_view key, std::string_view memberText, int tag) {
        compat::trap(memberText, tag, [&] {
            if (!element) mdlModel::throwObjectNotSet(tagTable().className);
            if (items_.Exists(key)) compat::detail::throwDuplicateKey(key);
        });
        return items_.Add(std::move(element), key);
    }

    // Runs a step of Add (a checked conversion) under Add's tag.
    // The member text is made only when an error leaves.
    template <class F>
    decltype(auto) trapAdd(F&& fn) const {
        try {
            return std::forward<F>(fn)();
        } catch (const compat::Error& e) {
            throw compat::retag(e, tagTable().addText(), tagTable().add);
        } catch (const std::exception& e) {
            throw compat::retag(compat::Error(compat::err::Internal, std::string(), e.what()), tagTable().addText(),
                                tagTable().add);
        }
    }

    template <class F>
    decltype(auto) trapCopySelf(F&& fn) const {
        return compat::trap(tagTable().copySelfText(), tagTable().copySelf, std::forward<F>(fn));
    }

    // The rename member: the element at `position` gets `newName` through
    // `setName` and moves to the end under that key. The new key is tested
    // first, so a name another element holds raises the duplicate-key error
    // tagged by the rename member and changes nothing. Out of range: none.
    template <class SetName>
    Ptr renameElement(int32_t position, std::string_view newName, SetName&& setName) {
        Ptr* p = items_.Rename(position, newName, [&](Ptr& e) { setName(mdlModel::objectRef(e, tagTable().className)); });
        return p ? *p : nullptr;
    }

    compat::KeyedCollection<Ptr> items_;
};
