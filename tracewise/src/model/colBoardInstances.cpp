/*
 * Builds the board placements of a panel, duplicates them and renames them. The reference name has
 * to match the key, because CopySelf files each copy under strReferenceName; that is why a rename
 * changes both together.
 */
#include "model/colBoardInstances.h"

#include <utility>

#include "compat/Numbers.h"

namespace {
const compat::CollectionTags tags{.className = "colBoardInstances", .add = 521, .item = 522, .count = 523,
                                  .remove = 524, .newEnum = 525, .initialize = 526, .terminate = 527,
                                  .copySelf = 528, .rename = 529, .renameMember = "ChangeBoardInstanceKeyName"};
}  // namespace

colBoardInstances::colBoardInstances() : ModelCollection(tags) {}

std::shared_ptr<clsBoardInstance> colBoardInstances::Add(std::string strReferenceName, int32_t lngBoardInstanceId,
                                                         int32_t intGeometrynumber, float sglX, float sglY,
                                                         float sglRotation, double intMirror, std::string_view sKey) {
    // The conversion runs before the element exists, so a failing value such as 40000, above the
    // 16-bit limit of 32767, leaves the collection untouched.
    const int16_t mirror = trapAdd([&] { return compat::toInt16(intMirror); });
    auto i = std::make_shared<clsBoardInstance>();
    i->strReferenceName = std::move(strReferenceName);
    i->lngBoardId = lngBoardInstanceId;
    i->intGeometrynumber = intGeometrynumber;
    i->sglX = sglX;
    i->sglY = sglY;
    i->sglRotation = sglRotation;
    i->intMirror = mirror;
    i->strPipSensor.clear();
    i->strRTFHashDirectories.clear();
    return addElement(std::move(i), sKey);
}

std::shared_ptr<colBoardInstances> colBoardInstances::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colBoardInstances>();
        for (const auto& s : items_) {
            // Add has no parameters for the sensor, tested and directory fields, so they are set
            // afterwards on the element it returns. The mirror value widens to double and converts
            // back without loss.
            auto i = copy->Add(s->strReferenceName, s->lngBoardId, s->intGeometrynumber, s->sglX, s->sglY,
                               s->sglRotation, s->intMirror, s->strReferenceName);
            i->strPipSensor = s->strPipSensor;
            i->blnTested = s->blnTested;
            i->strRTFHashDirectories = s->strRTFHashDirectories;
        }
        return copy;
    });
}

std::shared_ptr<clsBoardInstance> colBoardInstances::ChangeBoardInstanceKeyName(int32_t lngKeyIdx,
                                                                                std::string_view strNewName) {
    // The callback writes the new name into the instance, keeping it equal to the key. Renaming B
    // to D in A, B, C gives A, C, D, so positions after the renamed one shift down.
    return renameElement(lngKeyIdx, strNewName,
                         [&](clsBoardInstance& i) { i.strReferenceName = std::string(strNewName); });
}
