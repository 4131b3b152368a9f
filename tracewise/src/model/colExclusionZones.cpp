/*
 * Stores exclusion zones, each owning a pin collection. Add attaches an empty collection, and
 * CopySelf replaces it with a copy of the source's pins, so zones in the two sets share no pin
 * objects.
 */
#include "model/colExclusionZones.h"

#include <utility>

#include "model/colExclusionPins.h"

namespace {
const compat::CollectionTags tags{.className = "colExclusionZones", .add = 311, .item = 312, .count = 313,
                                  .remove = 314, .newEnum = 315, .initialize = 316, .terminate = 317,
                                  .copySelf = 318};
}  // namespace

colExclusionZones::colExclusionZones() : ModelCollection(tags) {}

std::shared_ptr<clsExclusionZone> colExclusionZones::Add(std::string strReferenceName, std::string strZone,
                                                         std::string strSurface, std::string_view sKey) {
    auto z = std::make_shared<clsExclusionZone>();
    z->strReferenceName = std::move(strReferenceName);
    z->strZone = std::move(strZone);
    z->strSurface = std::move(strSurface);
    z->colExclusionPins(std::make_shared<::colExclusionPins>());
    return addElement(std::move(z), sKey);
}

std::shared_ptr<colExclusionZones> colExclusionZones::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colExclusionZones>();
        for (const auto& s : items_) {
            auto z = copy->Add(s->strReferenceName, s->strZone, s->strSurface, {});
            // Pins are required here: one zone without a collection makes the whole copy fail
            // instead of getting an empty one. The copied zones gathered so far are then not
            // returned.
            z->colExclusionPins(mdlModel::objectRef(s->colExclusionPins(), "colExclusionPins").CopySelf());
        }
        return copy;
    });
}
