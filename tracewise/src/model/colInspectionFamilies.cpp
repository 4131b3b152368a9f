#include "model/colInspectionFamilies.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colInspectionFamilies", .add = 327, .item = 328, .count = 329,
                                  .remove = 330, .newEnum = 331, .initialize = 332, .terminate = 333,
                                  .copySelf = 334};
}  // namespace

colInspectionFamilies::colInspectionFamilies() : ModelCollection(tags) {}

std::shared_ptr<clsInspectionFamily> colInspectionFamilies::Add(std::string strName, std::string_view sKey) {
    auto f = std::make_shared<clsInspectionFamily>();
    f->strName = std::move(strName);
    f->lngCount = 0;
    return addElement(std::move(f), sKey);
}

std::shared_ptr<colInspectionFamilies> colInspectionFamilies::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colInspectionFamilies>();
        for (const auto& f : items_) copy->Add(f->strName, f->strName)->lngCount = f->lngCount;
        return copy;
    });
}
