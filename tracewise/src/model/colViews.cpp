#include "model/colViews.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colViews", .add = 375, .item = 376, .count = 377, .remove = 378,
                                  .newEnum = 379, .initialize = 380, .terminate = 381, .copySelf = 382};
}  // namespace

colViews::colViews() : ModelCollection(tags) {}

std::shared_ptr<clsViews> colViews::Add(std::string strName, std::string_view sKey, bool blnAttribVisible,
                                        bool blnLeaveInPreState) {
    auto v = std::make_shared<clsViews>();
    v->strName = std::move(strName);
    v->blnAttribVisible = blnAttribVisible;
    v->blnLeaveInPreState = blnLeaveInPreState;
    return addElement(std::move(v), sKey);
}

std::shared_ptr<colViews> colViews::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colViews>();
        for (const auto& v : items_) copy->Add(v->strName, v->strName, v->blnAttribVisible, v->blnLeaveInPreState);
        return copy;
    });
}
