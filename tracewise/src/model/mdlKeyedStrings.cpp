/*
 * Stores the ordered key list inside the collection itself, as one entry that is rewritten
 * whenever a key is added or removed, so list and entries stay in step. Adding makes its checks
 * before it changes anything; removing rebuilds the list from the keys that did not match.
 * Overriding and copying go through the add routine, so the rules for a key stand in one place.
 * Exceptions end here as false or an empty text.
 */
#include "model/mdlKeyedStrings.h"

#include <vector>

#include "compat/Text.h"

namespace mdlKeyedStrings {
namespace {

constexpr char kDelimiter = ',';

bool readKeyList(const compat::Collection& c, std::string& list) {
    if (!c.Exists(kCollectionKeys)) return false;
    list = c.Item(kCollectionKeys).toString();
    return true;
}

void writeKeyList(compat::Collection& c, std::string list) {
    // The old entry has to exist; both callers have read it through readKeyList first.
    c.Remove(kCollectionKeys);
    c.Add(compat::Variant(std::move(list)), kCollectionKeys);
}

// An empty list gives one empty key, not none, so colCopyCollection tests for it beforehand.
std::vector<std::string> splitKeys(const std::string& list) {
    std::vector<std::string> keys;
    size_t start = 0;
    for (;;) {
        const size_t at = list.find(kDelimiter, start);
        keys.push_back(list.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return keys;
        start = at + 1;
    }
}

}  // namespace

bool colCreateCollection(std::shared_ptr<compat::Collection>& collection) {
    try {
        auto c = std::make_shared<compat::Collection>();
        c->Add(compat::Variant(std::string()), kCollectionKeys);
        // Assigned last, so a failure leaves the caller's pointer as it was.
        collection = std::move(c);
        return true;
    } catch (...) {
        return false;
    }
}

bool colAddCollectionItem(const std::shared_ptr<compat::Collection>& collection, const compat::Variant& value,
                          std::string_view key) {
    try {
        // A key "A,B" would come back from splitKeys as two keys, and the reserved key would
        // collide with the list.
        if (!collection || key.empty() || key.find(kDelimiter) != std::string_view::npos ||
            compat::equalsIgnoreCase(key, kCollectionKeys))
            return false;
        std::string list;
        if (!readKeyList(*collection, list) || collection->Exists(key)) return false;
        collection->Add(value, key);
        if (!list.empty()) list.push_back(kDelimiter);
        list.append(key);
        writeKeyList(*collection, std::move(list));
        return true;
    } catch (...) {
        return false;
    }
}

bool colAddOverrideCollectionItem(const std::shared_ptr<compat::Collection>& collection, const compat::Variant& value,
                                  std::string_view key) {
    try {
        // An entry that is present but not listed, such as the reserved key, is refused here,
        // because removal matches listed keys only.
        if (collection && collection->Exists(key) && !colRemoveCollectionItem(collection, key)) return false;
        return colAddCollectionItem(collection, value, key);
    } catch (...) {
        return false;
    }
}

bool colRemoveCollectionItem(const std::shared_ptr<compat::Collection>& collection, std::string_view key) {
    try {
        std::string list;
        if (!collection || !readKeyList(*collection, list)) return false;
        // Removing "b" from "A,B,C" deletes the entry under its listed spelling "B" and writes
        // back "A,C". Without a match the same list is written back and the result is false.
        const std::string wanted = compat::upperCase(key);
        bool matched = false;
        std::string kept;
        bool first = true;
        for (const std::string& listed : splitKeys(list)) {
            if (compat::upperCase(listed) == wanted) {
                collection->Remove(listed);
                matched = true;
                continue;
            }
            if (!first) kept.push_back(kDelimiter);
            kept.append(listed);
            first = false;
        }
        writeKeyList(*collection, std::move(kept));
        return matched;
    } catch (...) {
        return false;
    }
}

std::string colGetCollectionKeys(const std::shared_ptr<compat::Collection>& collection) {
    try {
        std::string list;
        if (collection && readKeyList(*collection, list)) return list;
    } catch (...) {
    }
    return std::string();
}

std::string colGetDelimiterChar() { return std::string(1, kDelimiter); }

bool colCopyCollection(const std::shared_ptr<compat::Collection>& source, std::shared_ptr<compat::Collection>& target) {
    try {
        // An unusable source is refused before the target is replaced. The two arguments must be
        // different pointer variables: source is a reference, so it would otherwise refer to the
        // new empty collection.
        if (!source || !source->Exists(kCollectionKeys) || !colCreateCollection(target)) return false;
        const std::string list = colGetCollectionKeys(source);
        if (list.empty()) return true;
        for (const std::string& key : splitKeys(list)) {
            const compat::Variant& value = source->Item(key);
            if (value.isObject()) return false;
            if (!colAddCollectionItem(target, compat::Variant(value.toString()), key)) return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace mdlKeyedStrings
