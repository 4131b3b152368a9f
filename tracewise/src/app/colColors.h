#pragma once
// The named colours of one colour table, keyed by their names (compared without
// regard to case), in the order they were added.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/clsColor.h"
#include "compat/KeyedCollection.h"

class colColors {
public:
    using Ptr = std::shared_ptr<clsColor>;
    using const_iterator = compat::KeyedCollection<Ptr>::const_iterator;

    colColors();
    colColors(const colColors&) = delete;
    colColors& operator=(const colColors&) = delete;

    // A new colour with the name and number; unkeyed when sKey is empty.
    Ptr Add(std::string strProperty, int32_t lngHexColor, std::string_view sKey);
    Ptr Item(int32_t position) const { return items_.Item(position); }
    Ptr Item(std::string_view key) const { return items_.Item(key); }
    Ptr Item(const char* key) const { return items_.Item(std::string_view(key)); }
    Ptr Item(const std::string& key) const { return items_.Item(std::string_view(key)); }
    int32_t Count() const { return items_.Count(); }
    void Remove(int32_t position) { items_.Remove(position); }
    void Remove(std::string_view key) { items_.Remove(key); }
    bool Exists(std::string_view strCheck) const noexcept { return items_.Exists(strCheck); }
    // Key of the element at a position; empty when it was added without one.
    const std::string& KeyAt(int32_t position) const { return items_.KeyAt(position); }
    // A new collection with a new colour for each, keyed by its name.
    std::shared_ptr<colColors> CopySelf() const;

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    compat::KeyedCollection<Ptr> items_;
};
