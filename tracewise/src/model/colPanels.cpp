/*
 * Creates panels with fixed starting values and four child collections, and copies whole sets of
 * panels. CopySelf creates each panel through Add and then overwrites those starting values with
 * the source's. The child collections are copied last, each only when the source has it.
 */
#include "model/colPanels.h"

#include <utility>

#include "compat/Numbers.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlignmentGroups.h"
#include "model/colBoardInstances.h"
#include "model/colFiducials.h"

using mdlModel::copyWhenPresent;

namespace {
const compat::CollectionTags tags{.className = "colPanels", .add = 239, .item = 240, .count = 241,
                                  .remove = 242, .newEnum = 243, .initialize = 244, .terminate = 245,
                                  .copySelf = 246};
}  // namespace

colPanels::colPanels() : ModelCollection(tags) {}

std::shared_ptr<clsPanel> colPanels::Add(int32_t intGeometrynumber, int32_t lngFilePosition, std::string strName,
                                         double intFileNumber, int32_t intType, double dblXExtent, double dblYExtent,
                                         std::string_view sKey) {
    // The conversion runs before the panel exists, so a value that does not fit, such as 40000
    // against the limit of 32767, ends the call with the collection unchanged. trapAdd puts the
    // failure under Add's tag.
    const int16_t fileNumber = trapAdd([&] { return compat::toInt16(intFileNumber); });
    auto p = std::make_shared<clsPanel>();
    p->intGeometrynumber = intGeometrynumber;
    p->lngFilePosition = lngFilePosition;
    p->strName = std::move(strName);
    p->intType = intType;
    p->intFileNumber = fileNumber;
    // A negative value marks a panel without a split, so 0 remains usable as a real position.
    p->dblYSplit = -1.0;
    p->dblXExtent = dblXExtent;
    p->dblYExtent = dblYExtent;
    p->lngSplitDataPosition = 0;
    p->intNDFRotation = 0;
    p->IPD_DirtyFlipped.clear();
    p->IPD_DirtyAlignment = false;
    p->blnNDFDualPanel = false;
    p->colBoardInstances(std::make_shared<::colBoardInstances>());
    p->colFiducials(std::make_shared<::colFiducials>());
    p->colAlignmentGroups(std::make_shared<::colAlignmentGroups>());
    p->colAlgSliceFamilies(std::make_shared<::colAlgSliceFamilies>());
    return addElement(std::move(p), sKey);
}

std::shared_ptr<colPanels> colPanels::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colPanels>();
        for (const auto& s : items_) {
            // The stored file number is a 16-bit integer; it goes to double and back without loss,
            // so the conversion in Add cannot fail here. A panel held under another key, such as
            // "brdMaster", is keyed by its geometry number in the copy.
            auto p = copy->Add(s->intGeometrynumber, s->lngFilePosition, s->strName, s->intFileNumber, s->intType,
                               s->dblXExtent, s->dblYExtent, std::to_string(s->intGeometrynumber));
            // These lines must come after Add, which has already written defaults to several of
            // the same fields; dblYSplit, for example, would otherwise stay at -1 for a divided
            // panel.
            p->blnSurfaceMapBeforeAligning = s->blnSurfaceMapBeforeAligning;
            p->IPD_DirtyFlipped = s->IPD_DirtyFlipped;
            p->IPD_DirtyAlignment = s->IPD_DirtyAlignment;
            p->intNDFRotation = s->intNDFRotation;
            p->lngArrayCount = s->lngArrayCount;
            p->dblYSplit = s->dblYSplit;
            p->lngSplitDataPosition = s->lngSplitDataPosition;
            p->blnNDFDualPanel = s->blnNDFDualPanel;
            // The callback receives the finished copy and hands it to the new panel. Without a
            // source collection, the empty one from Add stays in place.
            copyWhenPresent(s->colBoardInstances(), [&](auto c) { p->colBoardInstances(std::move(c)); });
            copyWhenPresent(s->colFiducials(), [&](auto c) { p->colFiducials(std::move(c)); });
            copyWhenPresent(s->colAlignmentGroups(), [&](auto c) { p->colAlignmentGroups(std::move(c)); });
            copyWhenPresent(s->colAlgSliceFamilies(), [&](auto c) { p->colAlgSliceFamilies(std::move(c)); });
        }
        return copy;
    });
}
