/*
 * Builds the keyed list of algorithm entries and duplicates it. Add fills a new element and files
 * it under the caller's key; CopySelf runs the same Add for each entry, so the copy has elements
 * of its own and later edits to one list do not reach the other.
 */
#include "model/colAlgSliceAlgNames.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colAlgSliceAlgNames", .add = 183, .item = 184, .count = 185,
                                  .remove = 186, .newEnum = 187, .initialize = 188, .terminate = 189,
                                  .copySelf = 190};
}  // namespace

colAlgSliceAlgNames::colAlgSliceAlgNames() : ModelCollection(tags) {}

std::shared_ptr<clsAlgSliceAlgName> colAlgSliceAlgNames::Add(std::string strName, std::string strKeyword,
                                                             std::string strValue, std::string_view sKey) {
    auto e = std::make_shared<clsAlgSliceAlgName>();
    e->strName = std::move(strName);
    e->strKeyword = std::move(strKeyword);
    e->strValue = std::move(strValue);
    return addElement(std::move(e), sKey);
}

std::shared_ptr<colAlgSliceAlgNames> colAlgSliceAlgNames::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colAlgSliceAlgNames>();
        for (const auto& e : items_) {
            const clsAlgSliceAlgName& s = mdlModel::objectRef(e, "clsAlgSliceAlgName");
            // The keyword becomes the key: an entry added under "A" with keyword "B" is found
            // under "B" in the copy.
            copy->Add(s.strName, s.strKeyword, s.strValue, s.strKeyword);
        }
        return copy;
    });
}
