// Finish's clean-up of the board data that depends on packages: camera
// exceptions, board-thickness groups and alignment points of components now
// without a package, then a check of every alignment point and thickness group
// against the packages, and the components' camera flags.
#include "steps/assignpackages/frmStepAssignPackages.h"

#include <exception>
#include <string>
#include <vector>

#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPin.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "project/mdlPackageFov.h"

using mdlModel::objectRef;

namespace {

// Sends a step's state back to 4 if it had got past 2: 3 and 5 both become 4, while 1 and 2 stay
// as they are.
void invalidate(int32_t& state) {
    if (state > 2) state = 4;
}

// The field of view comes back through an out parameter as a whole number; the resolution
// delivered with it is not used here.
double fovForPitch(double pitch) {
    int32_t fov = 0, resolution = 0;
    mdlPackage::getProjectFOVForPitch(pitch, fov, resolution);
    return fov;
}

// The comparison is exact, so callers must round to whole degrees first: 89.7 passes only once it
// has become 90. 360 is listed because an angle such as 359.7 can round up to it after
// normalizing.
bool square(double degrees) {
    return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270 || degrees == 360;
}

// The package of the component when it names one of the project.
std::shared_ptr<clsPackage> packageOf(const clsComponent& c, const colPackages& packages) {
    if (c.strPackageName.empty() || !packages.Exists(c.strPackageName)) return nullptr;
    return packages.Item(c.strPackageName);
}

// Decides whether an alignment point can still be used. Fiducials stay untested. Any other point
// needs its board, its component, a package of the project and the pin in that package. A Round
// pin then stays at any angle, while other shapes need component and pad both at a multiple of 90
// degrees: a rectangular pad on a component turned by 45 loses its point.
bool pointStays(const clsAlignmentPoint& point, const clsBoard* board, const colPackages& packages) {
    if (point.blnFiducial) return true;
    if (!board) return false;
    const auto& comps = objectRef(board->colComponents(), "colComponents");
    if (!comps.Exists(point.strComponent)) return false;
    const auto comp = comps.Item(point.strComponent);
    // The name must also agree letter for letter, whatever the lookup accepted.
    if (comp->strReferenceName != point.strComponent) return false;
    const auto pkg = packageOf(*comp, packages);
    if (!pkg || !objectRef(pkg->colPins(), "colPins").Exists(point.strPin)) return false;
    const auto pin = pkg->colPins()->Item(point.strPin);
    if (compat::equalsIgnoreCase(pin->strShape, "Round")) return true;
    const double rotation = mdlMain::normalizeAngle(compat::roundDecimals(comp->sglRotation, 0));
    const double padRotation = compat::roundDecimals(mdlMain::normalizeAngle(pin->dblPadRotation), 0);
    return square(rotation) && square(padRotation);
}

// Tests the points of the groups (last to first) and their fields of view; true when anything changed.
bool checkGroups(colAlignmentGroups& groups, const clsProject& p, const clsBoard* holder) {
    const auto& packages = objectRef(p.colPackages(), "colPackages");
    bool changed = false;
    for (const auto& group : groups) {
        auto& points = objectRef(group->colAlignmentPoints(), "colAlignmentPoints");
        // Runs from the last point to the first, so that a removal does not shift the points still
        // to be tested.
        for (int32_t i = points.Count(); i >= 1; --i) {
            // A point whose test throws is left in place, and the loop goes on with the next one.
            try {
                const auto point = points.Item(i);
                // A board's own groups are tested against that board. With no holder the groups
                // belong to the panel, and each point finds its board by its geometry number; an
                // unknown number gives null, which only a fiducial survives.
                const clsBoard* board = holder;
                if (!holder) {
                    const auto& boards = objectRef(p.colBoards(), "colBoards");
                    const std::string key = std::to_string(point->intGeometrynumber);
                    board = boards.Exists(key) ? boards.Item(key).get() : nullptr;
                }
                if (!pointStays(*point, board, packages)) {
                    points.Remove(i);
                    changed = true;
                }
            } catch (const std::exception&) {
            }
        }
        // An emptied group stays in the collection and counts as a change each time it is met. It
        // must be skipped here, as the field of view below is taken from point 1.
        if (points.Count() == 0) {
            changed = true;
            continue;
        }
        const double fov = fovForPitch(points.Item(1)->dblPitch);
        // The stored value is rounded for the comparison: 12.3 against a new 12 counts as equal
        // and is left alone.
        if (fov != compat::roundDecimals(group->dblFOV, 0)) {
            group->dblFOV = fov;
            changed = true;
        }
    }
    return changed;
}

}  // namespace

// Reads the Ref Des grid to find the components without a package, so the grid must still hold its
// rows. The passes build on each other: the camera values cleared in the third are what the flags
// in the fifth are worked out from. Errors outside the inner try blocks go on to the caller.
void frmStepAssignPackages::cleanUpDependentData() {
    clsProject& p = objectRef(gProject, "gProject");
    const auto& boards = objectRef(p.colBoards(), "colBoards");
    clsBoard& board = objectRef(boards.Item(p.strCurrentBoard), "clsBoard");
    const auto& packages = objectRef(p.colPackages(), "colPackages");
    std::shared_ptr<clsPanel> panel;
    if (p.colPanels() && p.colPanels()->Exists(std::to_string(p.intCurrentPanelGeometryNumber)))
        panel = p.colPanels()->Item(std::to_string(p.intCurrentPanelGeometryNumber));

    // 1. Components shown without a package.
    std::vector<std::string> noPackage;
    for (int r = 1; r < fgRefDes.rows(); ++r)
        if (compat::equalsIgnoreCase(fgRefDes.text(r, colFamily), "No Package"))
            noPackage.push_back(fgRefDes.text(r, colRefDes));

    // 2. The subtypes depend on the subtype pins.
    if (blnSubtypePinsChanged) invalidate(board.intStateSubtypeComponents);

    // 3. Their camera exceptions, thickness groups and alignment points.
    const auto& comps = objectRef(board.colComponents(), "colComponents");
    for (const std::string& refDes : noPackage) {
        // A failure in the camera part does not hold up the thickness groups and alignment points
        // of the same component below.
        try {
            clsComponent& c = *comps.Item(refDes);
            if (!c.blnUseBoardCamera) {
                if (!c.blnThisCameraForAllPins && c.colSubtypePins())
                    for (const auto& pin : *c.colSubtypePins()) {
                        // -1 means no value of its own: the flag pass at the end counts a pin only
                        // when both numbers are 0 or more.
                        pin->intContrast = -1;
                        pin->intIntegrations = -1;
                    }
                c.blnThisCameraForAllPins = false;
                c.blnUseBoardCamera = true;
                invalidate(board.intStateOptEditCameraFile);
            }
        } catch (const std::exception&) {
        }
        if (board.clsBoardThicknessPoints() && board.clsBoardThicknessPoints()->colBoardThicknessGroups()) {
            auto& groups = *board.clsBoardThicknessPoints()->colBoardThicknessGroups();
            for (int32_t i = groups.Count(); i >= 1; --i)
                if (groups.Item(i)->strComponent == refDes) groups.Remove(i);
        }
        // The board's alignment groups come first; the panel's are used only when the board has
        // none.
        const bool boardGroups = board.colAlignmentGroups() && board.colAlignmentGroups()->Count() > 0;
        colAlignmentGroups* groups = boardGroups ? board.colAlignmentGroups().get()
                                                 : (panel ? panel->colAlignmentGroups().get() : nullptr);
        if (!groups) continue;
        for (const auto& group : *groups) {
            auto& points = objectRef(group->colAlignmentPoints(), "colAlignmentPoints");
            for (int32_t i = points.Count(); i >= 1; --i) {
                if (points.Item(i)->strComponent != refDes) continue;
                if (boardGroups) {
                    invalidate(board.intStateSelectAlignmentPoints);
                } else {
                    // Panel groups are shared by the boards, so a point removed there affects the
                    // state of each of them.
                    for (const auto& b : boards) invalidate(b->intStateSelectAlignmentPoints);
                }
                points.Remove(i);
                // The group's field of view follows its first point. When that one goes, the next
                // has moved up to position 1 and its pitch decides.
                if (i == 1 && points.Count() > 0) group->dblFOV = fovForPitch(points.Item(1)->dblPitch);
            }
        }
    }

    // 4. Every alignment point of the kind in use.
    if (panel && panel->colAlignmentGroups() && panel->colAlignmentGroups()->Count() > 0) {
        // The null holder makes each point look up its own board.
        if (checkGroups(*panel->colAlignmentGroups(), p, nullptr))
            for (const auto& b : boards) invalidate(b->intStateSelectAlignmentPoints);
    } else {
        for (const auto& b : boards)
            if (b->colAlignmentGroups() && checkGroups(*b->colAlignmentGroups(), p, b.get()))
                invalidate(b->intStateSelectAlignmentPoints);
    }

    // 5. Thickness groups and camera flags of every board.
    for (const auto& b : boards) {
        const auto& bcomps = objectRef(b->colComponents(), "colComponents");
        if (b->clsBoardThicknessPoints() && b->clsBoardThicknessPoints()->colBoardThicknessGroups()) {
            auto& groups = *b->clsBoardThicknessPoints()->colBoardThicknessGroups();
            for (int32_t i = groups.Count(); i >= 1; --i) {
                try {
                    const auto group = groups.Item(i);
                    if (!bcomps.Exists(group->strComponent)) {
                        groups.Remove(i);
                        continue;
                    }
                    const auto pkg = packageOf(*bcomps.Item(group->strComponent), packages);
                    if (!pkg) {
                        groups.Remove(i);
                        invalidate(b->intStateBoardThickness);
                        continue;
                    }
                    auto& pins = objectRef(group->colBoardThicknessPins(), "colBoardThicknessPins");
                    // Drops the pins the package does not have. A group with pins 1 and 9 on a
                    // package that has only pin 1 keeps pin 1 and stays; a group left with no pins
                    // is removed below.
                    for (int32_t j = pins.Count(); j >= 1; --j)
                        if (!objectRef(pkg->colPins(), "colPins").Exists(pins.Item(j)->strPin)) {
                            pins.Remove(j);
                            invalidate(b->intStateBoardThickness);
                        }
                    if (pins.Count() == 0) groups.Remove(i);
                } catch (const std::exception&) {
                }
            }
        }
        for (const auto& c : bcomps) {
            const auto& spins = c->colSubtypePins();
            // Without subtype pins there is nothing to hang a camera exception on, so the
            // component goes back to the board camera.
            if (!spins || spins->Count() == 0) {
                c->blnThisCameraForAllPins = false;
                c->blnUseBoardCamera = true;
                continue;
            }
            bool exception = false;
            // One pin with both values set is enough: contrast 0 with integrations 5 counts,
            // contrast 0 with integrations -1 does not.
            for (const auto& s : *spins) exception = exception || (s->intContrast >= 0 && s->intIntegrations >= 0);
            if (exception) {
                c->blnThisCameraForAllPins = false;
                c->blnUseBoardCamera = false;
            } else if (!c->blnThisCameraForAllPins && !c->blnUseBoardCamera) {
                c->blnUseBoardCamera = true;
            }
        }
    }
}
