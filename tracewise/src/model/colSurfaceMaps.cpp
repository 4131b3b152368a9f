/*
 * Creates surface maps and copies them together with what they own. CopySelf rebuilds each map
 * through Add, which equips it with two empty collections, and then puts copies of the source's
 * points and X-ray records in their place.
 */
#include "model/colSurfaceMaps.h"

#include <utility>

#include "model/colSurfaceMapPoints.h"
#include "model/colXRayPoints.h"

using mdlModel::objectRef;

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
    // The leading :: names the collection class; the call around it is the accessor of the same
    // name on the map.
    m->colSurfaceMapPoints(std::make_shared<::colSurfaceMapPoints>());
    m->colXRayPoints(std::make_shared<::colXRayPoints>());
    return addElement(std::move(m), sKey);
}

std::shared_ptr<colSurfaceMaps> colSurfaceMaps::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colSurfaceMaps>();
        for (const auto& e : items_) {
            const clsSurfaceMap& m = objectRef(e, "clsSurfaceMap");
            auto c = copy->Add(m.strName, m.dblGridSpacing, m.intMinimumAngle, m.strPlacementAlgorithm, m.strName);
            // Sharing the source's pointer here would let a change to the copy's points show up in
            // the original map.
            c->colSurfaceMapPoints(objectRef(m.colSurfaceMapPoints(), "colSurfaceMapPoints").CopySelf());
            c->colXRayPoints(objectRef(m.colXRayPoints(), "colXRayPoints").CopySelf());
        }
        return copy;
    });
}
