/*
 * Reads nested keyed collections in a way that tolerates gaps: a null collection or an absent key
 * yields null, false or an empty result instead of an error. Calls to child can therefore be
 * chained down the tree and the outcome tested once at the end. No state is kept between calls.
 */
#include "steps/algslice/AlgSliceTree.h"

#include "compat/Text.h"
#include "model/mdlKeyedStrings.h"

namespace algslice {

Col child(const Col& c, std::string_view key) {
    if (!c) return nullptr;
    const compat::Variant* v = c->lookUp(key);
    // An entry that exists but is not a collection also gives null.
    return v && v->type() == compat::Variant::Type::Collection ? v->toCollection() : nullptr;
}

// An entry whose value is empty still counts as present.
bool has(const Col& c, std::string_view key) { return c && c->lookUp(key) != nullptr; }

compat::Variant value(const Col& c, std::string_view key) {
    if (!c) return {};
    const compat::Variant* v = c->lookUp(key);
    return v ? *v : compat::Variant();
}

std::string text(const Col& c, std::string_view key) {
    const compat::Variant v = value(c, key);
    return v.isEmpty() || v.isObject() ? std::string() : v.toString();
}

std::vector<std::string> keys(const Col& c) {
    std::vector<std::string> out;
    const std::string list = mdlKeyedStrings::colGetCollectionKeys(c);
    // Without this return the loop would add one empty key for an empty list. Otherwise "A,B"
    // yields "A" and "B", the last piece being taken when no comma is left.
    if (list.empty()) return out;
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        out.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

std::string sliceKey(int n) { return "SLICE" + std::to_string(n); }

bool equalsNoCase(std::string_view a, std::string_view b) { return compat::upperCase(a) == compat::upperCase(b); }

}  // namespace algslice
