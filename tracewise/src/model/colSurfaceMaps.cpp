#include "model/colSurfaceMaps.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colSurfaceMaps", .add = 481, .item = 482, .count = 483,
                                  .remove = 484, .newEnum = 485, .initialize = 486, .terminate = 487,
                                  .copySelf = 488};
}  // namespace

colSurfaceMaps::colSurfaceMaps() : ModelCollection(tags) {}

std::shared_ptr<clsSurfaceMap> colSurfaceMaps::Add(std::string strName, double dblGridSpacing,
                                                   int32_t intMinimumAngle, std::string strPlacementAlgorithm,
                                                   std::string_view sKey) {
    auto m = std::make_shared<clsSurfaceMap>();
    m->strName = std::move(strName);
    m->dblGridSpacing = dblGridSpacing;
    m->intMinimumAngle = intMinimumAngle;
    m->strPlacementAlgorithm = std::move(strPlacementAlgorithm);
    return addElement(std::move(m), sKey);
}

std::shared_ptr<colSurfaceMaps> colSurfaceMaps::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colSurfaceMaps>();
        for (const auto& m : items_)
            copy->Add(m->strName, m->dblGridSpacing, m->intMinimumAngle, m->strPlacementAlgorithm, m->strName);
        return copy;
    });
}
