#include "model/colThreshTuned.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colThreshTuned", .add = 399, .item = 400, .count = 401,
                                  .remove = 402, .newEnum = 403, .initialize = 404,
                                  .terminate = 405, .copySelf = 406};
}  // namespace

colThreshTuned::colThreshTuned() : ModelCollection(tags) {}

std::shared_ptr<clsThreshTuned> colThreshTuned::Add(std::string strFamilyName, std::string_view sKey) {
    auto f = std::make_shared<clsThreshTuned>();
    f->strFamilyName = std::move(strFamilyName);
    return addElement(std::move(f), sKey);
}

std::shared_ptr<colThreshTuned> colThreshTuned::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colThreshTuned>();
        for (const auto& f : items_) copy->Add(f->strFamilyName, f->strFamilyName);
        return copy;
    });
}
