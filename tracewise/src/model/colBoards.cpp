/*
 * Creates boards with a full set of child collections, replaces boards by key and duplicates a
 * whole project's boards. Add is the common starting point: it checks the file number, sets the
 * defaults and attaches empty children. CopySelf calls Add first and then overwrites those
 * defaults with the source's settings and children, so that order must stay. Errors raised while
 * adding or copying pass through the trap helpers, which mark them with this class's tags.
 */
#include "model/colBoards.h"

#include <utility>

#include "compat/Numbers.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colAlignmentGroups.h"
#include "model/colComponents.h"
#include "model/colExclusionZones.h"
#include "model/colFiducials.h"
#include "model/colInspectionFamilies.h"
#include "model/colLandPatterns.h"
#include "model/colPadStacks.h"
#include "model/colSurfaceMaps.h"

using mdlModel::copyWhenPresent;

namespace {
// These numbers surface in reported errors: a file number that does not fit carries 11, and a
// failed copy carries 20.
const compat::CollectionTags tags{.className = "colBoards", .add = 11, .item = 14, .count = 15, .remove = 16,
                                  .newEnum = 17, .initialize = 18, .terminate = 19, .copySelf = 20};
}  // namespace

colBoards::colBoards() : ModelCollection(tags) {}

std::shared_ptr<clsBoard> colBoards::Add(int32_t intGeometrynumber, int32_t lngFilePosition, std::string strName,
                                         double intFileNumber, int32_t intType, double dblXExtent, double dblYExtent,
                                         std::string_view sKey) {
    // Converted before the board exists, so a value that does not fit, such as 40000 against the
    // 16-bit maximum of 32767, fails while the collection is still untouched.
    const int16_t fileNumber = trapAdd([&] { return compat::toInt16(intFileNumber); });
    auto b = std::make_shared<clsBoard>();
    b->intGeometrynumber = intGeometrynumber;
    b->lngFilePosition = lngFilePosition;
    b->strName = std::move(strName);
    b->intFileNumber = fileNumber;
    b->intType = intType;
    b->dblXExtent = dblXExtent;
    b->dblYExtent = dblYExtent;
    b->intBottomContrast = 1;
    b->intBottomIntegrations = 1;
    b->intTopContrast = 1;
    b->intTopIntegrations = 1;
    b->blnSubtypeBySurface = true;
    b->blnCompletedSubtypeBySide = false;
    // Every child starts present and empty, so callers can fill a new board at once. CopySelf also
    // relies on this: a child it skips stays an empty collection.
    b->colComponents(std::make_shared<::colComponents>());
    b->colLandPatterns(std::make_shared<::colLandPatterns>());
    b->colFiducials(std::make_shared<::colFiducials>());
    b->colAlignmentGroups(std::make_shared<::colAlignmentGroups>());
    b->colInspectionFamilies(std::make_shared<::colInspectionFamilies>());
    b->colSurfaceMaps(std::make_shared<::colSurfaceMaps>());
    b->colPadStacks(std::make_shared<::colPadStacks>());
    b->clsBoardThicknessPoints(std::make_shared<::clsBoardThicknessPoints>());
    b->colExclusionZones(std::make_shared<::colExclusionZones>());
    return addElement(std::move(b), sKey);
}

void colBoards::setItem(std::string_view key, std::shared_ptr<clsBoard> board) {
    // Checked before the removal below; otherwise a missing board would raise its error only after
    // the stored one had been taken out.
    mdlModel::objectRef(board, "board");
    try {
        // A key that is not in use makes Remove fail, and ignoring that lets the same call insert
        // as well as replace. Replacing the middle of boards 1, 2, 3 leaves the order 1, 3, 2, so
        // positions taken earlier no longer hold.
        items_.Remove(key);
    } catch (const compat::Error&) {
    }
    items_.Add(std::move(board), key);
}

std::shared_ptr<colBoards> colBoards::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colBoards>();
        for (const auto& s : items_) {
            // The key is rebuilt from the geometry number, whatever key the source used: number 12
            // is stored under "12". Two source boards with the same number would therefore ask for
            // the same key.
            auto b = copy->Add(s->intGeometrynumber, s->lngFilePosition, s->strName, s->intFileNumber, s->intType,
                               s->dblXExtent, s->dblYExtent, std::to_string(s->intGeometrynumber));
            // Add has no parameters for these settings, so each is carried over by hand. A new
            // board setting that is not listed here would keep its initial value in every copy.
            b->blnSurfaceMapBeforeAligning = s->blnSurfaceMapBeforeAligning;
            b->blnCompletedSubtypeBySide = s->blnCompletedSubtypeBySide;
            b->blnSubtypeBySurface = s->blnSubtypeBySurface;
            b->intBottomContrast = s->intBottomContrast;
            b->intBottomIntegrations = s->intBottomIntegrations;
            b->intStateAssignPackages = s->intStateAssignPackages;
            b->intStateBoardOptProcs = s->intStateBoardOptProcs;
            b->intStateBoardThickness = s->intStateBoardThickness;
            b->intStateOptEditComps = s->intStateOptEditComps;
            b->intStateOptCompTestStat = s->intStateOptCompTestStat;
            b->intStateOptEditCameraFile = s->intStateOptEditCameraFile;
            b->intStateOptSetInspection = s->intStateOptSetInspection;
            b->intStateSelectAlignmentPoints = s->intStateSelectAlignmentPoints;
            b->intStateSelectSurfaceMapPoints = s->intStateSelectSurfaceMapPoints;
            b->intStateSubtypeComponents = s->intStateSubtypeComponents;
            b->intTopContrast = s->intTopContrast;
            b->intTopIntegrations = s->intTopIntegrations;
            b->strName = s->strName;
            // Each child is copied on its own, and the result replaces the empty collection from
            // Add. An absent source child leaves that empty collection in place, so absence itself
            // is not preserved.
            copyWhenPresent(s->colComponents(), [&](auto c) { b->colComponents(std::move(c)); });
            copyWhenPresent(s->colLandPatterns(), [&](auto c) { b->colLandPatterns(std::move(c)); });
            copyWhenPresent(s->colFiducials(), [&](auto c) { b->colFiducials(std::move(c)); });
            copyWhenPresent(s->colAlignmentGroups(), [&](auto c) { b->colAlignmentGroups(std::move(c)); });
            copyWhenPresent(s->colInspectionFamilies(), [&](auto c) { b->colInspectionFamilies(std::move(c)); });
            copyWhenPresent(s->colSurfaceMaps(), [&](auto c) { b->colSurfaceMaps(std::move(c)); });
            copyWhenPresent(s->colPadStacks(), [&](auto c) { b->colPadStacks(std::move(c)); });
            copyWhenPresent(s->colExclusionZones(), [&](auto c) { b->colExclusionZones(std::move(c)); });
            std::shared_ptr<::clsBoardThicknessPoints> thickness;
            // This set hands its copy back through an argument rather than a return value. Unlike
            // the collections above, it must be present, or the copy of all boards fails.
            mdlModel::objectRef(s->clsBoardThicknessPoints(), "clsBoardThicknessPoints").CopySelf(thickness);
            b->clsBoardThicknessPoints(thickness);
        }
        return copy;
    });
}
