// The Define Panel step: Finish, and the later steps it makes stale.
#include "steps/panelization/frmStepPanelization.h"

#include <cmath>
#include <map>

#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPanels.h"
#include "model/colSurfaceMaps.h"
#include "model/mdlModelRefs.h"
#include "project/mdlPackageFov.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "ui/UiServices.h"

using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int32_t kFinished = mdlProcessControlPanel::kFinished;
constexpr int32_t kInvalid = mdlProcessControlPanel::kInvalid;

clsProject& project() { return objectRef(gProject, "gProject"); }

bool hasGroups(const std::shared_ptr<colAlignmentGroups>& groups) { return groups && groups->Count() > 0; }

// Items are numbered from 1. Taking the last one each time leaves the numbers of the others
// unchanged.
void removeAllGroups(colAlignmentGroups& groups) {
    while (groups.Count() > 0) groups.Remove(groups.Count());
}

}  // namespace

// Runs Finish under the same conditions as the button: with the form or the button disabled it
// returns false and changes nothing.
bool frmStepPanelization::actionFinishStep() {
    if (!enabled() || !cmdFinish.enabled()) return false;
    return finishPanelization();
}

// Runs the checks first and stops at the first that fails, before anything is committed. Returns
// true only when the step has been closed and marked finished.
bool frmStepPanelization::finishPanelization() {
    if (!validatePanelSize(true)) return false;
    // This check answers the other way round from its neighbours: true means the width is not
    // acceptable.
    if (checkDualPanelWidth(true)) return false;
    if (!checkBoardsInsideOutline()) return false;
    log(std::string("Start Panelization Finish") + kCrLf);
    clsProject& p = project();
    // The form is disabled while the changes are committed, so no second Finish can start from it.
    // An exception enables it again before going on to the caller.
    setEnabled(false);
    try {
        commitPanelChanges();
    } catch (...) {
        setEnabled(true);
        throw;
    }
    blnFormActive = false;
    colPanels& panels = objectRef(p.colPanels(), "colPanels");
    const std::string current = std::to_string(p.intCurrentPanelGeometryNumber);
    if (panels.Exists(current)) {
        clsPanel& panel = *panels.Item(current);
        // The limit is 8000 mils, or 8 inches, converted to page units like the extent. A panel of
        // exactly that width keeps its middle rail option; a wider one has option 1 reset to 0.
        if (panel.dblXExtent > mdlFormatData::milsToPageUnits(8000) && p.intMiddleRailOption == 1)
            p.intMiddleRailOption = 0;
        panel.blnNDFDualPanel = false;
    }
    // Comes after the commit, so that the later steps are judged by the panel as it was just
    // saved.
    invalidateStaleSteps();
    for (const auto& panel : panels) panel->IPD_DirtyFlipped.clear();
    mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
    closeStep();
    mdlProcessControlPanel::setProcessState("cmdPanelization", mdlProcessControlPanel::kPhaseFinished);
    ui::services().setMousePointer(ui::MousePointer::Default);
    log(std::string("End Panelization Finish") + kCrLf);
    return true;
}

// Compares the current panel's instances and alignment groups with what the later steps were built
// on, and marks those that no longer fit as invalid. Returns true if at least one state was set;
// removing alignment groups alone doesn't count.
bool frmStepPanelization::invalidateStaleSteps() {
    clsProject& p = project();
    colPanels& panels = objectRef(p.colPanels(), "colPanels");
    const std::string key = std::to_string(p.intCurrentPanelGeometryNumber);
    if (!panels.Exists(key)) return false;
    clsPanel& P = *panels.Item(key);
    const colBoards& boards = objectRef(p.colBoards(), "colBoards");
    bool changed = false;
    const auto invalidate = [&changed](int32_t& state) {
        state = kInvalid;
        changed = true;
    };

    // Side codes: 10 top side up, 1 bottom side up, 11 both.
    std::map<int32_t, int> side;
    for (const auto& instance : objectRef(P.colBoardInstances(), "colBoardInstances")) {
        // Mirror 0 and 2 give code 10 and other values give 1. A board placed once with mirror 0
        // and once with 3 starts at 10, meets 1 and becomes 11, where it stays whatever follows.
        const int code = instance->intMirror == 0 || instance->intMirror == 2 ? 10 : 1;
        auto it = side.find(instance->intGeometrynumber);
        if (it == side.end())
            side[instance->intGeometrynumber] = code;
        else if (it->second != code)
            it->second = 11;
    }
    for (const auto& b : boards) {
        const auto it = side.find(b->intGeometrynumber);
        // A board with no instance on this panel keeps its surface map and thickness states.
        if (it == side.end()) continue;
        const int code = it->second;
        if (b->intStateSelectSurfaceMapPoints == kFinished) {
            const bool top = b->colSurfaceMaps() && b->colSurfaceMaps()->Exists("Top");
            const bool bottom = b->colSurfaceMaps() && b->colSurfaceMaps()->Exists("Bottom");
            // The maps must match the sides in use exactly. Code 10 needs Top without Bottom, code
            // 1 Bottom without Top, and code 11 both; with code 10, having both maps is stale too.
            const bool stale = code == 10 ? (bottom || !top) : code == 1 ? (top || !bottom) : !(top && bottom);
            if (stale) invalidate(b->intStateSelectSurfaceMapPoints);
        }
        if (b->clsBoardThicknessPoints() && code != 11) {
            const auto& groups = b->clsBoardThicknessPoints()->colBoardThicknessGroups();
            const char letter = code == 1 ? 'B' : 'T';
            if (groups && groups->Count() > 0 && b->colComponents())
                for (const auto& g : *groups) {
                    // A group whose component is no longer on the board is passed over and doesn't
                    // decide the state.
                    if (!b->colComponents()->Exists(g->strComponent)) continue;
                    const std::string& surface = b->colComponents()->Item(g->strComponent)->strSurface;
                    // The cast keeps toupper defined for characters outside plain ASCII. One
                    // matching group is enough, so the search ends there.
                    if (!surface.empty() && std::toupper(static_cast<unsigned char>(surface[0])) == letter) {
                        invalidate(b->intStateBoardThickness);
                        break;
                    }
                }
        }
    }

    // Touches only boards whose alignment step is finished. With `onlyFewGroups` a board with
    // three or more groups of its own is spared: two groups make it invalid, three don't.
    const auto invalidateAlignment = [&](bool onlyFewGroups) {
        for (const auto& b : boards) {
            if (b->intStateSelectAlignmentPoints != kFinished) continue;
            const int32_t own = b->colAlignmentGroups() ? b->colAlignmentGroups()->Count() : 0;
            if (!onlyFewGroups || own < 3) invalidate(b->intStateSelectAlignmentPoints);
        }
    };
    // Without panel groups there is nothing to prune, so the function returns here and the moved
    // flag isn't consulted.
    if (!hasGroups(P.colAlignmentGroups())) {
        invalidateAlignment(true);
        P.IPD_DirtyAlignment = false;
        return changed;
    }
    colAlignmentGroups& groups = *P.colAlignmentGroups();
    bool alignmentChanged = false;
    bool boardsHaveGroups = false;
    for (const auto& b : boards) boardsHaveGroups = boardsHaveGroups || hasGroups(b->colAlignmentGroups());
    // Groups on the panel and on its boards aren't kept side by side: one board with groups of its
    // own is enough to remove all those of the panel.
    if (boardsHaveGroups) {
        removeAllGroups(groups);
        alignmentChanged = true;
    } else {
        for (const auto& group : groups) {
            if (!group->colAlignmentPoints()) continue;
            colAlignmentPoints& points = *group->colAlignmentPoints();
            bool lost = false;
            // Counts down because a removal shifts the numbers of the points after it; counting up
            // would skip the next point.
            for (int32_t i = points.Count(); i >= 1; --i) {
                const auto point = points.Item(i);
                const std::string g = std::to_string(point->intGeometrynumber);
                if (!boards.Exists(g) || (point->blnFiducial && panels.Exists(g))) {
                    points.Remove(i);
                    lost = true;
                }
            }
            if (!lost) continue;
            alignmentChanged = true;
            // The field of view follows the pitch of the first point left, which may differ now
            // that points are gone. A stored 20.4 rounds to 20 and is kept when the result is 20.
            // A group left with no points has no pitch to go by and keeps its value.
            if (points.Count() > 0) {
                int32_t fov = 0, resolution = 0;
                mdlPackage::getProjectFOVForPitch(points.Item(1)->dblPitch, fov, resolution);
                if (std::nearbyint(group->dblFOV) != fov) group->dblFOV = fov;
            }
        }
    }
    // The flag is set by applyBoardRows when it has placed a board. Moved boards cost the panel
    // all its groups, including those that kept their points above.
    if (dictPanelsMoved.Exists(P.strName) && dictPanelsMoved.Item(P.strName)) {
        alignmentChanged = true;
        P.IPD_DirtyAlignment = false;
        removeAllGroups(groups);
    }
    // Once panel groups have changed, finished alignment becomes invalid on every board, however
    // many groups it has.
    if (alignmentChanged) invalidateAlignment(false);
    return changed;
}
