// Finish and Cancel through the option-process protocol, and the check of the
// board work that new fields of view make stale.
#include <algorithm>
#include <cmath>

#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/mdlMainFovRules.h"
#include "steps/fov/frmPanelOptSetFOV.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

// The pin of an alignment point on the board; null when its component, package or pin is missing.
std::shared_ptr<clsPin> pointPin(clsProject& p, clsBoard& board, const clsAlignmentPoint& point) {
    // Follows the point's component name to its package and then to the pin, testing that each key
    // exists before its item is fetched. The pin belongs to the package, so points on different
    // components of one package share it.
    if (!board.colComponents() || !board.colComponents()->Exists(point.strComponent)) return nullptr;
    const auto component = board.colComponents()->Item(point.strComponent);
    if (!p.colPackages()->Exists(component->strPackageName)) return nullptr;
    const auto package = p.colPackages()->Item(component->strPackageName);
    if (!package->colPins() || !package->colPins()->Exists(point.strPin)) return nullptr;
    return package->colPins()->Item(point.strPin);
}

bool hasThicknessGroups(const clsBoard& board) {
    const auto& tp = board.clsBoardThicknessPoints();
    return tp && tp->colBoardThicknessGroups() && tp->colBoardThicknessGroups()->Count() > 0;
}

}  // namespace

// Finish is allowed when the package rows pass their check.
bool frmPanelOptSetFOV::checkFinish() { return checkPackageRows(); }

// The order counts: the pitch grid and the package rows are stored first, and checkDependentSteps
// runs last because it compares the boards with the values then in force.
void frmPanelOptSetFOV::storeProcess() {
    clsProject& p = *gProject;
    if (lngFovFile != 0) vxeditor::instance().removeFile(lngFovFile);
    // Zeroed after removal, so that a later call doesn't remove the same file number again.
    lngFovFile = 0;
    storePitchSettings();
    savePackageInfo();
    if (FOVChanged) {
        const std::string key = std::to_string(p.intCurrentPanelGeometryNumber);
        if (p.colPanels()->Exists(key)) {
            const auto panel = p.colPanels()->Item(key);
            for (const auto& instance : *panel->colBoardInstances()) {
                const std::string boardKey = std::to_string(instance->intGeometrynumber);
                if (!p.colBoards()->Exists(boardKey)) continue;
                const auto board = p.colBoards()->Item(boardKey);
                // A board placed more than once is met again here, which merely sets the same
                // state a second time.
                if (hasThicknessGroups(*board)) board->intStateBoardThickness = 4;
            }
        }
    }
    checkDependentSteps();
}


// Cancel takes away the drawing and does not write the grids to the project.
void frmPanelOptSetFOV::restoreProcess() {
    if (lngFovFile != 0) vxeditor::instance().removeFile(lngFovFile);
    lngFovFile = 0;
}

void frmPanelOptSetFOV::checkDependentSteps() {
    clsProject& p = *gProject;
    for (const auto& board : *p.colBoards()) {
        std::vector<int32_t> fovs;
        // A board whose packages use no rule FOV is left alone.
        if (!mdlMain::getBoardRuleFovs(fovs, std::to_string(board->intGeometrynumber)) || fovs.empty()) continue;
        std::sort(fovs.begin(), fovs.end());
        // The smallest field of view is the replacement for a thickness value that the rules no
        // longer offer.
        const int32_t smallest = fovs.front();
        if (const auto& tp = board->clsBoardThicknessPoints()) {
            if (!hasThicknessGroups(*board)) {
                // Without thickness groups no measured work depends on the value, so it simply
                // follows the smallest and the state stays.
                tp->intFOV = smallest;
            } else if (std::find(fovs.begin(), fovs.end(), tp->intFOV) == fovs.end()) {
                // With groups, a value still among the board's fields of view is kept. For
                // example, with 20 and 30 in use a stored 25 is not found, becomes 20, and a state
                // of 3 or more turns to 4.
                tp->intFOV = smallest;
                if (board->intStateBoardThickness >= 3) board->intStateBoardThickness = 4;
            }
        }
        if (board->intStateSelectAlignmentPoints < 3) continue;
        std::shared_ptr<colAlignmentGroups> groups;
        if (board->colAlignmentGroups() && board->colAlignmentGroups()->Count() > 0) {
            // The board's own alignment groups come first; the current panel's serve when it has
            // none. Panel points whose component is not on this board give no pin below and are
            // skipped.
            groups = board->colAlignmentGroups();
        } else {
            const std::string key = std::to_string(p.intCurrentPanelGeometryNumber);
            if (p.colPanels()->Exists(key)) {
                const auto panel = p.colPanels()->Item(key);
                if (panel->colAlignmentGroups() && panel->colAlignmentGroups()->Count() > 0)
                    groups = panel->colAlignmentGroups();
            }
        }
        if (!groups) continue;
        for (const auto& group : *groups) {
            const auto& points = group->colAlignmentPoints();
            if (!points || points->Count() == 0) continue;
            for (const auto& point : *points) {
                const auto pin = pointPin(p, *board, *point);
                if (!pin) continue;
                // An exact comparison is enough, because the point's pitch is brought in line by
                // copying the pin's value.
                if (point->dblPitch != pin->dblPitch) {
                    point->dblPitch = pin->dblPitch;
                    if (board->intStateSelectAlignmentPoints >= 3) board->intStateSelectAlignmentPoints = 4;
                }
            }
            // The pin of the first point decides for the whole group; if it can't be found, the
            // group's FOV is left alone.
            const auto first = pointPin(p, *board, *points->Item(1));
            if (!first) continue;
            const int32_t f = first->intFOV;
            const int32_t g = static_cast<int32_t>(std::nearbyint(group->dblFOV));
            if (f != g) {
                // The group takes the pin's FOV either way, but only a smaller one changes the
                // state here. From 30 to 20 sets state 4; from 30 to 40 just stores 40.
                if (f < g && board->intStateSelectAlignmentPoints >= 3) board->intStateSelectAlignmentPoints = 4;
                group->dblFOV = f;
            }
        }
    }
}
