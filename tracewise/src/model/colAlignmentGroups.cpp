/*
 * Builds alignment groups around point collections and duplicates them. A group made by Add shares
 * its points with the caller, so a change to the points shows on both sides; CopySelf first
 * duplicates the points and then adds the group, which separates the copy from the source at both
 * levels.
 */
#include "model/colAlignmentGroups.h"

#include <utility>

#include "model/colAlignmentPoints.h"

namespace {
const compat::CollectionTags tags{.className = "colAlignmentGroups", .add = 215, .item = 216, .count = 217,
                                  .remove = 218, .newEnum = 219, .initialize = 220, .terminate = 221,
                                  .copySelf = 222};
}  // namespace

colAlignmentGroups::colAlignmentGroups() : ModelCollection(tags) {}

// X comes before Y here, the reverse of colAlignmentPoints::Add. lngRectDataPosition is a double
// in spite of its prefix, so a fraction is kept.
std::shared_ptr<clsAlignmentGroup> colAlignmentGroups::Add(std::shared_ptr<::colAlignmentPoints> colAlignmentPoints,
                                                           double dblXLoc, double dblYLoc, double dblFOV,
                                                           double lngRectDataPosition, int32_t intGeometrynumber,
                                                           std::string_view sKey) {
    auto g = std::make_shared<clsAlignmentGroup>();
    g->colAlignmentPoints(std::move(colAlignmentPoints));
    g->dblXLoc = dblXLoc;
    g->dblYLoc = dblYLoc;
    g->dblFOV = dblFOV;
    g->lngRectDataPosition = lngRectDataPosition;
    g->intGeometrynumber = intGeometrynumber;
    return addElement(std::move(g), sKey);
}

std::shared_ptr<colAlignmentGroups> colAlignmentGroups::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colAlignmentGroups>();
        for (const auto& e : items_) {
            const clsAlignmentGroup& g = mdlModel::objectRef(e, "clsAlignmentGroup");
            auto points = mdlModel::objectRef(g.colAlignmentPoints(), "colAlignmentPoints").CopySelf();
            // The empty key leaves the copied groups unkeyed; code working on a copy must reach
            // them by position, even where the source had keys.
            copy->Add(std::move(points), g.dblXLoc, g.dblYLoc, g.dblFOV, g.lngRectDataPosition, g.intGeometrynumber,
                      {});
        }
        return copy;
    });
}
