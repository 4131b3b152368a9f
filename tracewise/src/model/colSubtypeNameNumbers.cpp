/*
 * Builds family entries, each with its own subtype collection, and copies them in depth. CopySelf
 * runs Add for the entry and then swaps in a copy of the subtypes.
 */
#include "model/colSubtypeNameNumbers.h"

#include <utility>

#include "model/colSubtypes.h"

namespace {
const compat::CollectionTags tags{.className = "colSubtypeNameNumbers", .add = 449, .item = 450, .count = 451,
                                  .remove = 452, .newEnum = 453, .initialize = 454,
                                  .terminate = 455, .copySelf = 456};
}  // namespace

colSubtypeNameNumbers::colSubtypeNameNumbers() : ModelCollection(tags) {}

std::shared_ptr<clsSubtypeNameNumber> colSubtypeNameNumbers::Add(std::string strFamilyName, std::string_view sKey) {
    auto f = std::make_shared<clsSubtypeNameNumber>();
    f->strFamilyName = std::move(strFamilyName);
    f->colSubtypes(std::make_shared<::colSubtypes>());
    return addElement(std::move(f), sKey);
}

std::shared_ptr<colSubtypeNameNumbers> colSubtypeNameNumbers::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colSubtypeNameNumbers>();
        for (const auto& e : items_) {
            // Turns an empty pointer into an error instead of reading through it.
            const clsSubtypeNameNumber& s = mdlModel::objectRef(e, "clsSubtypeNameNumber");
            auto f = copy->Add(s.strFamilyName, s.strFamilyName);
            // Unlike an optional child, the subtype collection is required: a missing one ends the
            // whole copy, and the partly built result is discarded.
            f->colSubtypes(mdlModel::objectRef(s.colSubtypes(), "colSubtypes").CopySelf());
        }
        return copy;
    });
}
