/*
 * Builds board-thickness groups from plain values and duplicates a whole set of them. Add fills a
 * new group before the shared base stores it, and returns the group so that the caller can attach
 * pins. CopySelf sends the scalar fields through Add and then gives each copy its own pin
 * collection, so edits to the copied pins do not reach the source.
 */
#include "model/colBoardThicknessGroups.h"

#include <utility>

#include "model/colBoardThicknessPins.h"

namespace {
// The class reports itself with one "s" fewer.
const compat::CollectionTags tags{.className = "colBoardThicknesGroups", .add = 572, .item = 573, .count = 574,
                                  .remove = 575, .newEnum = 576, .initialize = 577, .terminate = 578,
                                  .copySelf = 579};
}  // namespace

colBoardThicknessGroups::colBoardThicknessGroups() : ModelCollection(tags) {}

std::shared_ptr<clsBoardThicknessPointGroup> colBoardThicknessGroups::Add(std::string strComponent,
                                                                          std::string strPins, double dblPitch,
                                                                          double dblDeltaZ, int32_t intCameraSettings,
                                                                          std::string_view sKey) {
    auto g = std::make_shared<clsBoardThicknessPointGroup>();
    g->strComponent = std::move(strComponent);
    g->strPins = std::move(strPins);
    g->dblPitch = dblPitch;
    g->dblDeltaZ = dblDeltaZ;
    g->intCameraSettings = intCameraSettings;
    return addElement(std::move(g), sKey);
}

std::shared_ptr<colBoardThicknessGroups> colBoardThicknessGroups::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colBoardThicknessGroups>();
        // The new keys follow position and ignore the source keys: if a removal left Group1 and
        // Group3, their copies are keyed Group1 and Group2.
        int32_t counter = 0;
        for (const auto& e : items_) {
            // The reference is not const because reading the pins can create the collection, so
            // copying may leave a source group with an empty one it did not have before.
            clsBoardThicknessPointGroup& g = mdlModel::objectRef(e, "clsBoardThicknessPointGroup");
            auto c = copy->Add(g.strComponent, g.strPins, g.dblPitch, g.dblDeltaZ, g.intCameraSettings,
                               "Group" + std::to_string(++counter));
            // Read through the getter, so a group without pins copies with an empty collection.
            c->colBoardThicknessPins(g.colBoardThicknessPins()->CopySelf());
        }
        return copy;
    });
}
