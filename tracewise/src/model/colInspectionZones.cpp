/*
 * Stores the innermost level of the inspection tree, zones made of plain values. Add fills a zone
 * completely before storing it, and CopySelf passes the same nine fields back through Add, so the
 * copy holds new zone objects in source order. It is this step that ends the chain of copies
 * started by the families and continued by the packages.
 */
#include "model/colInspectionZones.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colInspectionZones", .add = 343, .item = 344, .count = 345,
                                  .remove = 346, .newEnum = 347, .initialize = 348, .terminate = 349,
                                  .copySelf = 350};
}  // namespace

colInspectionZones::colInspectionZones() : ModelCollection(tags) {}

std::shared_ptr<clsInspectionZone> colInspectionZones::Add(std::string strName, int32_t lngDataPosition,
                                                           std::string strSurface, double dblXLocation,
                                                           double dblYLocation, int32_t intRotation,
                                                           std::string strSubtype, int32_t intContrast,
                                                           int32_t intIntegrations, std::string_view sKey) {
    auto z = std::make_shared<clsInspectionZone>();
    z->strName = std::move(strName);
    z->lngDataPosition = lngDataPosition;
    z->strSurface = std::move(strSurface);
    z->dblXLocation = dblXLocation;
    z->dblYLocation = dblYLocation;
    z->intRotation = intRotation;
    z->strSubtype = std::move(strSubtype);
    z->intContrast = intContrast;
    z->intIntegrations = intIntegrations;
    return addElement(std::move(z), sKey);
}

std::shared_ptr<colInspectionZones> colInspectionZones::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colInspectionZones>();
        for (const auto& e : items_) {
            // A missing zone object raises an error here, before any of its fields are read, and
            // no partial copy is returned.
            const clsInspectionZone& z = mdlModel::objectRef(e, "clsInspectionZone");
            // The zone name is passed twice, first as the field and last as the key. The source's
            // own key is not consulted, so zones that share a name would ask for the same key.
            copy->Add(z.strName, z.lngDataPosition, z.strSurface, z.dblXLocation, z.dblYLocation, z.intRotation,
                      z.strSubtype, z.intContrast, z.intIntegrations, z.strName);
        }
        return copy;
    });
}
