#include "model/colAlgSliceFamilies.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colAlgSliceFamilies", .add = 191, .item = 192, .count = 193,
                                  .remove = 194, .newEnum = 195, .initialize = 196, .terminate = 197,
                                  .copySelf = 198};
}  // namespace

colAlgSliceFamilies::colAlgSliceFamilies() : ModelCollection(tags) {}

std::shared_ptr<clsAlgSliceFamily> colAlgSliceFamilies::Add(std::string strName, std::string strKeyword,
                                                            int32_t lngMaxSlices, std::string_view sKey) {
    auto f = std::make_shared<clsAlgSliceFamily>();
    f->strName = std::move(strName);
    f->strKeyword = std::move(strKeyword);
    f->lngMaxSlices = lngMaxSlices;
    return addElement(std::move(f), sKey);
}

std::shared_ptr<colAlgSliceFamilies> colAlgSliceFamilies::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colAlgSliceFamilies>();
        for (const auto& f : items_) copy->Add(f->strName, f->strKeyword, f->lngMaxSlices, f->strKeyword);
        return copy;
    });
}
