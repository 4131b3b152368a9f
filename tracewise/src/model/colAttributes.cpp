/*
 * Builds keyword and value pairs and duplicates them by two different routes: Add passes the value
 * through the strValue setter, while CopySelf does not.
 */
#include "model/colAttributes.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colAttributes", .add = 231, .item = 232, .count = 233,
                                  .remove = 234, .newEnum = 235, .initialize = 236, .terminate = 237,
                                  .copySelf = 238};
}  // namespace

colAttributes::colAttributes() : ModelCollection(tags) {}

std::shared_ptr<clsAttribute> colAttributes::Add(std::string strKeyword, std::string strValue, std::string_view sKey) {
    auto a = std::make_shared<clsAttribute>();
    a->strKeyword = std::move(strKeyword);
    a->strValue(std::move(strValue));
    return addElement(std::move(a), sKey);
}

std::shared_ptr<colAttributes> colAttributes::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colAttributes>();
        copy->reserve(items_.Count());
        // Copy construction takes over the element's stored state directly; going through Add
        // would run the strValue setter on the value a second time.
        for (const auto& a : items_) copy->addElement(std::make_shared<clsAttribute>(*a), a->strKeyword);
        return copy;
    });
}
