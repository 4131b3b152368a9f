/*
 * Compares texts through an upper-cased key, so "abc" and "ABC" count as equal.
 */
#include "ui/TextOrder.h"

#include <algorithm>

#include "compat/Text.h"

namespace ui {

std::string caselessKey(std::string_view s) { return compat::upperCase(s); }

bool caselessLess(std::string_view a, std::string_view b) { return caselessKey(a) < caselessKey(b); }

std::vector<std::string> sortedCaseless(std::vector<std::string> texts) {
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) keys.emplace_back(caselessKey(texts[i]), i);
    // Comparing just the keys leaves equal ones in input order: "b", "A", "a" gives "A", "a", "b".
    // The index then leads back to the text.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (auto& k : keys) out.push_back(std::move(texts[k.second]));
    return out;
}

}  // namespace ui
