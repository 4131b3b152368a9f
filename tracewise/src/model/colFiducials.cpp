/*
 * Stores fiducials as flat records and keeps their keys in step with their names. CopySelf
 * rebuilds each record through Add, and ChangeFiducialKeyName leaves position and key handling to
 * the base class while updating the name field itself.
 */
#include "model/colFiducials.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colFiducials", .add = 539, .item = 540, .count = 541,
                                  .remove = 542, .newEnum = 543, .initialize = 544, .terminate = 545,
                                  .copySelf = 546, .rename = 547, .renameMember = "ChangeFiducialKeyName"};
}  // namespace

colFiducials::colFiducials() : ModelCollection(tags) {}

std::shared_ptr<clsFiducial> colFiducials::Add(std::string strReferenceName, int32_t intMirror, float sglX,
                                               float sglY, int32_t intGeometrynumber, int32_t lngDataPosition,
                                               double dblDiameter, std::string_view sKey) {
    auto f = std::make_shared<clsFiducial>();
    f->strReferenceName = std::move(strReferenceName);
    f->intMirror = intMirror;
    f->sglX = sglX;
    f->sglY = sglY;
    f->intGeometrynumber = intGeometrynumber;
    f->lngDataPosition = lngDataPosition;
    f->dblDiameter = dblDiameter;
    return addElement(std::move(f), sKey);
}

std::shared_ptr<colFiducials> colFiducials::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colFiducials>();
        // An entry stored under a different key is found in the copy only by its reference name.
        // Entries that share a name would ask for the same key.
        for (const auto& f : items_)
            copy->Add(f->strReferenceName, f->intMirror, f->sglX, f->sglY, f->intGeometrynumber, f->lngDataPosition,
                      f->dblDiameter, f->strReferenceName);
        return copy;
    });
}

std::shared_ptr<clsFiducial> colFiducials::ChangeFiducialKeyName(int32_t lngKeyIdx, std::string_view strNewName) {
    // The callback keeps the stored name equal to the new key, which CopySelf later uses as the
    // key. Renaming B to D in A, B, C gives A, C, D.
    return renameElement(lngKeyIdx, strNewName,
                         [&](clsFiducial& f) { f.strReferenceName = std::string(strNewName); });
}
