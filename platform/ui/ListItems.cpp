/*
 * Keeps a list's entries in one vector and does the work that needs a search: placing a new entry,
 * counting the selected ones and finding one by its first character.
 */
#include "ui/ListItems.h"

#include <algorithm>

#include "ui/TextOrder.h"
#include "ui/Utf8.h"

namespace ui {

int ListItems::add(std::string text, int index, bool sorted) {
    // The binary search relies on the entries already being in caseless order; the index passed in
    // is ignored here.
    if (sorted) {
        std::string key = caselessKey(text);
        auto it = std::upper_bound(entries_.begin(), entries_.end(), key,
                                   [](const std::string& k, const Entry& e) { return k < caselessKey(e.text); });
        index = static_cast<int>(it - entries_.begin());
    } else if (index < 0) {
        index = count();
    }
    entries_.insert(entries_.begin() + index, Entry{std::move(text), 0, false});
    return index;
}

int ListItems::selectedCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.selected; }));
}

int ListItems::nextStartingWith(int from, char32_t ch) const {
    std::string prefix;
    utf8::append(prefix, ch);
    prefix = caselessKey(prefix);
    int n = count();
    for (int k = 1; k <= n; ++k) {
        // With 3 entries and from 2, k = 1 gives 0 and k = 3 gives 2, so the starting entry is
        // tried last.
        int i = ((from < 0 ? -1 : from) + k) % n;
        if (caselessKey(entries_[i].text).compare(0, prefix.size(), prefix) == 0) return i;
    }
    return -1;
}

}  // namespace ui
