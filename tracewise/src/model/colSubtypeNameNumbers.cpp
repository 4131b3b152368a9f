#include "model/colSubtypeNameNumbers.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colSubtypeNameNumbers", .add = 449, .item = 450, .count = 451,
                                  .remove = 452, .newEnum = 453, .initialize = 454,
                                  .terminate = 455, .copySelf = 456};
}  // namespace

colSubtypeNameNumbers::colSubtypeNameNumbers() : ModelCollection(tags) {}

std::shared_ptr<clsSubtypeNameNumber> colSubtypeNameNumbers::Add(std::string strFamilyName, std::string_view sKey) {
    auto f = std::make_shared<clsSubtypeNameNumber>();
    f->strFamilyName = std::move(strFamilyName);
    return addElement(std::move(f), sKey);
}

std::shared_ptr<colSubtypeNameNumbers> colSubtypeNameNumbers::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colSubtypeNameNumbers>();
        for (const auto& f : items_) copy->Add(f->strFamilyName, f->strFamilyName);
        return copy;
    });
}
