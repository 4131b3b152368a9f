/*
 * Builds land patterns from single values and copies whole collections of them. Add gives each new
 * pattern its own child collections before it is stored, and CopySelf goes through Add, then fills
 * in what Add does not take.
 */
#include "model/colLandPatterns.h"

#include <utility>

#include "model/colPackageLibraries.h"
#include "model/colPads.h"

namespace {
const compat::CollectionTags tags{.className = "colLandPatterns", .add = 351, .item = 352, .count = 353,
                                  .remove = 354, .newEnum = 355, .initialize = 356, .terminate = 357,
                                  .copySelf = 358};
}  // namespace

colLandPatterns::colLandPatterns() : ModelCollection(tags) {}

std::shared_ptr<clsLandPattern> colLandPatterns::Add(int32_t intGeometrynumber, std::string strName, bool blnSMD,
                                                     std::string_view sKey) {
    auto l = std::make_shared<clsLandPattern>();
    l->intGeometrynumber = intGeometrynumber;
    l->strName = std::move(strName);
    l->blnSMD = blnSMD;
    l->colPads(std::make_shared<::colPads>());
    l->colPackageLibraries(std::make_shared<::colPackageLibraries>());
    return addElement(std::move(l), sKey);
}

std::shared_ptr<colLandPatterns> colLandPatterns::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colLandPatterns>();
        for (const auto& s : items_) {
            // The key is rebuilt from the number, so geometry 12 is stored under "12" whatever key
            // the source used. The temporary text lives until Add returns.
            auto l = copy->Add(s->intGeometrynumber, s->strName, s->blnSMD, std::to_string(s->intGeometrynumber));
            l->strDefaultFamily = s->strDefaultFamily;
            l->dblXCentroid = s->dblXCentroid;
            l->dblYCentroid = s->dblYCentroid;
            // Replaces the empty collection made by Add with a copy, so later edits to one board's
            // pads do not reach the other.
            if (s->colPads()) l->colPads(s->colPads()->CopySelf());
            if (s->colPackageLibraries()) l->colPackageLibraries(s->colPackageLibraries()->CopySelf());
        }
        return copy;
    });
}
