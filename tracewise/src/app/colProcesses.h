#pragma once
// A set of colour tables, one per process name (compared without regard to
// case), in the order they were added: the application's set in the settings
// object and each project's own deep copy of it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/clsProcess.h"
#include "compat/KeyedCollection.h"

class clsColor;

class colProcesses {
public:
    using Ptr = std::shared_ptr<clsProcess>;
    using const_iterator = compat::KeyedCollection<Ptr>::const_iterator;

    colProcesses();
    colProcesses(const colProcesses&) = delete;
    colProcesses& operator=(const colProcesses&) = delete;

    // A new table with the two texts and an empty colColors; unkeyed when sKey is empty.
    Ptr Add(std::string strProcess, std::string strHelpHTMLFile, std::string_view sKey);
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
    // A new set with a copy of each table and of its colours, each keyed by its name.
    std::shared_ptr<colProcesses> CopySelf() const;
    // Adds, in the built-in order, every built-in table and colour the set lacks
    // (a set read from an older file); colours already present keep their numbers.
    void addMissingDefaults();
    // The colour of that table, or the built-in one when the set lacks the table
    // or the colour; none when neither holds it.
    std::shared_ptr<const clsColor> colourOrDefault(std::string_view process, std::string_view property) const;

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    compat::KeyedCollection<Ptr> items_;
};
