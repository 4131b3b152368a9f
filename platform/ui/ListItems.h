#pragma once
// The entries of a list box or combo: text, a 32-bit data value and a selected
// flag per entry; a sorted list puts a new entry at its place in ascending order
// without case, after equal entries.

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

class ListItems {
public:
    struct Entry {
        std::string text;
        int32_t data = 0;
        bool selected = false;
    };

    int count() const { return static_cast<int>(entries_.size()); }
    const Entry& at(int i) const { return entries_[i]; }
    Entry& at(int i) { return entries_[i]; }
    // Inserts at index (-1 appends; a sorted list chooses the place); returns the index.
    int add(std::string text, int index, bool sorted);
    void remove(int i) { entries_.erase(entries_.begin() + i); }
    void clear() { entries_.clear(); }
    int selectedCount() const;
    // The next entry after `from` (wrapping) whose text begins with ch without case; -1 when none.
    int nextStartingWith(int from, char32_t ch) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace ui
