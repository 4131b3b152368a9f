// VxControl: the keyword registry, the current object and its attributes.
#include <algorithm>

#include "vxeditor/VxControl.h"

namespace vxeditor {

namespace {

// Returns end() when the list holds no entry for the keyword, so callers compare with end() before
// they use the result. The iterator lasts only until the vector is next changed.
std::vector<VxAttribute>::iterator findAttribute(std::vector<VxAttribute>& list, int16_t keyword) {
    return std::find_if(list.begin(), list.end(), [&](const VxAttribute& a) { return a.keyword == keyword; });
}

// Keeps one entry per keyword: a repeated set replaces the value where it stands, and a new
// keyword goes to the end.
void setOn(std::vector<VxAttribute>& list, int16_t keyword, const std::string& value) {
    auto it = findAttribute(list, keyword);
    if (it != list.end()) {
        it->value = value;
        return;
    }
    // Inserts mostly carry a few attributes: room for them with the first.
    if (list.empty()) list.reserve(4);
    list.push_back({keyword, value});
}

}  // namespace

// A current entity wins over a current geometry, and 0 means that none is set. A number that the
// document does not resolve is passed over, and when neither gives an object the result is null
// with status -3. The pointer leads into the document's own object, so edits through it take
// effect at once.
std::vector<VxAttribute>* VxControl::currentAttributes(int16_t& status) {
    status = 0;
    const auto& d = doc_.display;
    if (d.currentEntity)
        if (VxEntity* e = doc_.entity(d.currentEntity)) return &e->attributes;
    if (d.currentGeometry)
        if (VxGeometry* g = doc_.geometry(d.currentGeometry)) return &g->attributes;
    status = -3;
    return nullptr;
}

int16_t VxControl::listAttributes(ShortList& keywords) {
    keywords.clear();
    return run(VxMember::ListAttributes, [&]() -> int16_t {
        int16_t status;
        auto* list = currentAttributes(status);
        if (!list) return status;
        for (const auto& a : *list) keywords.push_back(a.keyword);
        // An object without attributes gives -9, which callers can tell from -3, no current
        // object.
        return keywords.empty() ? -9 : 0;
    });
}

int16_t VxControl::getAttributeValue(int16_t keyword, std::string& value) {
    value.clear();
    return run(
        VxMember::GetAttributeValue,
        [&]() -> int16_t {
            int16_t status;
            auto* list = currentAttributes(status);
            if (!list) return status;
            auto it = findAttribute(*list, keyword);
            if (it == list->end()) return -8;
            value = it->value;
            return 0;
        },
        keyword);
}

int16_t VxControl::getKeywordIndex(const std::string& keyword, int16_t& index) {
    index = 0;
    return run(
        VxMember::GetKeywordIndex,
        [&]() -> int16_t {
            index = doc_.keywordIndex(keyword);
            // Index 0 stands for an unknown keyword, so a usable index is non-zero.
            return index ? 0 : -8;
        },
        keyword);
}

int16_t VxControl::setCurrentGeometry(int16_t geom) {
    return run(
        VxMember::SetCurrentGeometry,
        [&]() -> int16_t {
            // Tested before either field is written, so a bad number leaves the previous current
            // object in place.
            if (!doc_.geometry(geom)) return -8;
            doc_.display.currentGeometry = geom;
            // currentAttributes looks at the entity first, so one left set here would hide the new
            // geometry.
            doc_.display.currentEntity = 0;
            return 0;
        },
        geom);
}

int16_t VxControl::setCurrentEntity(int16_t geom, int32_t pos) {
    return run(
        VxMember::SetCurrentEntity,
        [&]() -> int16_t {
            if (!doc_.entity(pos)) return -8;
            doc_.display.currentEntity = pos;
            // Only one of the two numbers is set after success, so an entity that later stops
            // resolving cannot fall back to an older geometry.
            doc_.display.currentGeometry = 0;
            return 0;
        },
        geom, pos);
}

int16_t VxControl::setAttribute(int16_t keyword, const std::string& value, int16_t mode) {
    return run(
        VxMember::SetAttribute,
        [&]() -> int16_t {
            int16_t status;
            auto* list = currentAttributes(status);
            if (!list) return status;
            if (!doc_.keyword(keyword)) return -8;
            // A value of exactly MaxText characters passes. The keyword is tested first, so -8
            // comes before -2 when both apply.
            if (value.size() > VxDocument::MaxText) return -2;
            setOn(*list, keyword, value);
            return 0;
        },
        keyword, value, mode);
}

int16_t VxControl::registerKeyword(const std::string& keyword, int16_t valueType, int16_t flags, int16_t& index) {
    index = 0;
    return run(
        VxMember::RegisterKeyword,
        [&]() -> int16_t {
            if (keyword.empty() || keyword.size() > VxDocument::MaxText) return -2;
            index = doc_.registerKeyword(keyword, valueType);
            return index ? 0 : -1;
        },
        keyword, valueType, flags);
}

int16_t VxControl::removeAttribute(int16_t keyword) {
    return run(
        VxMember::RemoveAttribute,
        [&]() -> int16_t {
            int16_t status;
            auto* list = currentAttributes(status);
            if (!list) return status;
            auto it = findAttribute(*list, keyword);
            if (it == list->end()) return -8;
            // Later entries move up one place, so positions taken from an earlier listAttributes
            // no longer match.
            list->erase(it);
            return 0;
        },
        keyword);
}

int16_t VxControl::setComponentAttribute(const std::string& keyword, const std::string& value, int16_t mode,
                                         const std::string& refdes, std::optional<int16_t> board) {
    return run(
        VxMember::SetComponentAttribute,
        [&]() -> int16_t {
            if (keyword.empty() || keyword.size() > VxDocument::MaxText || value.size() > VxDocument::MaxText)
                return -2;
            std::vector<VxEntity*> targets;
            for (int32_t p : doc_.insertsNamed(refdes)) {
                VxEntity* e = doc_.entity(p);
                // With board 7 only inserts whose holder is 7 are kept; without a board the holder
                // is not looked at.
                if (e && e->insertType == 3 && (!board || e->holder == *board)) targets.push_back(e);
            }
            // Leaves before the keyword is registered, so a call that matches no insert adds
            // nothing to the registry.
            if (targets.empty()) return -8;
            const int16_t index = doc_.registerKeyword(keyword, 1);
            if (!index) return -1;
            for (VxEntity* e : targets) setOn(e->attributes, index, value);
            return 0;
        },
        keyword, value, mode, refdes, board.value_or(int16_t{-1}));
}

int16_t VxControl::describeAttribute(int16_t keyword, std::string& text, std::string& keywordText, std::string& value,
                                     int16_t& valueType, int16_t& index) {
    text.clear();
    keywordText.clear();
    value.clear();
    valueType = index = 0;
    return run(
        VxMember::DescribeAttribute,
        [&]() -> int16_t {
            int16_t status;
            auto* list = currentAttributes(status);
            if (!list) return status;
            auto it = findAttribute(*list, keyword);
            const VxKeyword* k = doc_.keyword(keyword);
            // Both halves must exist: the list supplies the value, the registry the name and type.
            // For keyword PARTNO with value 123 the text becomes PARTNO=123.
            if (it == list->end() || !k) return -8;
            keywordText = k->keyword;
            value = it->value;
            text.assign(keywordText).append("=").append(value);
            valueType = k->valueType;
            index = k->index;
            return 0;
        },
        keyword);
}

}  // namespace vxeditor
