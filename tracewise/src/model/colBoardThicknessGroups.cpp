#include "model/colBoardThicknessGroups.h"

#include <utility>

namespace {
// The class reports itself with one "s" fewer.
const compat::CollectionTags tags{.className = "colBoardThicknesGroups", .add = 572, .item = 573, .count = 574,
                                  .remove = 575, .newEnum = 576, .initialize = 577, .terminate = 578,
                                  .copySelf = 579};
}  // namespace

colBoardThicknessGroups::colBoardThicknessGroups() : ModelCollection(tags) {}

std::shared_ptr<clsBoardThicknessPointGroup> colBoardThicknessGroups::Add(std::string strComponent,
                                                                          std::string_view sKey) {
    auto g = std::make_shared<clsBoardThicknessPointGroup>();
    g->strComponent = std::move(strComponent);
    return addElement(std::move(g), sKey);
}

std::shared_ptr<colBoardThicknessGroups> colBoardThicknessGroups::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colBoardThicknessGroups>();
        int32_t counter = 0;
        for (const auto& g : items_) copy->Add(g->strComponent, "Group" + std::to_string(++counter));
        return copy;
    });
}
