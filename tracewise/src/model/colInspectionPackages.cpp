/*
 * Stores the packages of a family together with their zones. Add assigns some sizes directly and
 * others through setters that can fail, and puts the package into the collection only after all of
 * them succeed. CopySelf repeats that path with the source's values, then restores the count and
 * copies the zones.
 */
#include "model/colInspectionPackages.h"

#include <utility>

#include "model/colInspectionZones.h"

namespace {
const compat::CollectionTags tags{.className = "colInspectionPackages", .add = 335, .item = 336, .count = 337,
                                  .remove = 338, .newEnum = 339, .initialize = 340, .terminate = 341,
                                  .copySelf = 342};
}  // namespace

colInspectionPackages::colInspectionPackages() : ModelCollection(tags) {}

std::shared_ptr<clsInspectionPackage> colInspectionPackages::Add(std::string strName, int32_t intGeometrynumber,
                                                                 int32_t lngDataPosition, std::string strShape,
                                                                 double dblLength, double dblWidth,
                                                                 double dblDiameter, double dblHoleSize,
                                                                 std::string_view sKey) {
    auto p = std::make_shared<clsInspectionPackage>();
    p->strName = std::move(strName);
    p->intGeometrynumber = intGeometrynumber;
    p->lngDataPosition = lngDataPosition;
    p->strShape = std::move(strShape);
    p->dblLength = dblLength;
    // Width and diameter go through setters that depend on the shape assigned above, so this block
    // must stay below it. The trap marks an error from either setter with the Add tag, 335, and
    // the package has not been stored at that point.
    trapAdd([&] {
        p->dblWidth(dblWidth);
        p->dblDiameter(dblDiameter);
    });
    p->dblHoleSize = dblHoleSize;
    p->colInspectionZones(std::make_shared<::colInspectionZones>());
    return addElement(std::move(p), sKey);
}

std::shared_ptr<colInspectionPackages> colInspectionPackages::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colInspectionPackages>();
        for (const auto& e : items_) {
            const clsInspectionPackage& s = mdlModel::objectRef(e, "clsInspectionPackage");
            // The package name serves as both field and key, so a different source key is not
            // kept.
            auto p = copy->Add(s.strName, s.intGeometrynumber, s.lngDataPosition, s.strShape, s.dblLength,
                               s.dblWidth(), s.dblDiameter(), s.dblHoleSize, s.strName);
            // The count is not a parameter of Add and would be lost without this line.
            p->lngCount = s.lngCount;
            mdlModel::copyWhenPresent(s.colInspectionZones(), [&](auto c) { p->colInspectionZones(std::move(c)); });
        }
        return copy;
    });
}
