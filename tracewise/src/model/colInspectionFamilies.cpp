/*
 * Stores inspection families and, through their packages, the upper level of a nested tree.
 * CopySelf starts each family with Add and then copies its packages, which in turn copy their
 * zones.
 */
#include "model/colInspectionFamilies.h"

#include <utility>

#include "model/colInspectionPackages.h"

namespace {
const compat::CollectionTags tags{.className = "colInspectionFamilies", .add = 327, .item = 328, .count = 329,
                                  .remove = 330, .newEnum = 331, .initialize = 332, .terminate = 333,
                                  .copySelf = 334};
}  // namespace

colInspectionFamilies::colInspectionFamilies() : ModelCollection(tags) {}

std::shared_ptr<clsInspectionFamily> colInspectionFamilies::Add(std::string strName, std::string_view sKey) {
    auto f = std::make_shared<clsInspectionFamily>();
    f->strName = std::move(strName);
    f->lngCount = 0;
    f->colInspectionPackages(std::make_shared<::colInspectionPackages>());
    return addElement(std::move(f), sKey);
}

std::shared_ptr<colInspectionFamilies> colInspectionFamilies::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colInspectionFamilies>();
        for (const auto& e : items_) {
            const clsInspectionFamily& s = mdlModel::objectRef(e, "clsInspectionFamily");
            auto f = copy->Add(s.strName, s.strName);
            // Add resets this number to zero, so it has to be restored afterwards. It is carried
            // over as stored and not recomputed from the packages.
            f->lngCount = s.lngCount;
            // When the source has no packages, the empty collection attached by Add stays in
            // place.
            mdlModel::copyWhenPresent(s.colInspectionPackages(),
                                      [&](auto c) { f->colInspectionPackages(std::move(c)); });
        }
        return copy;
    });
}
