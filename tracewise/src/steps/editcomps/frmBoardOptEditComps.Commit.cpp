// Finish: the check, the commit of the grid into the model, the alignment and
// board-thickness references, the dependent steps. Cancel: the view and the grid put back.
#include "steps/editcomps/frmBoardOptEditComps.h"

#include <cmath>

#include "app/clsPlexora.h"
#include "app/mdlCalculateExtentsArcs.h"
#include "app/mdlMainSort.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "app/mdlTimeReport.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsBoardThicknessPin.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "model/mdlBoardProcessesAttributes.h"
#include "model/mdlMainFovRules.h"
#include "project/mdlPackageFov.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// Goes through a local std::string because the report writer is handed the path as a variable, not
// as the constant itself.
void log(const std::string& text) {
    std::string path = frmBoardOptEditComps::kLogName;
    mdlTimeReport::writeTimeReport(path, text, false);
}

// The progress form set up for n steps (or continued); true when this call showed it.
bool startProgress(const std::string& message, int32_t n, bool continueProgress) {
    // A continued run keeps the bar's value and only makes room for n more steps. With max 100,
    // value 90 and n 25, room is 10 and max becomes 115, so 25 steps remain. If the room already
    // suffices, max stays. A fresh run starts at 0 with a max of at least 1, so an empty grid
    // still gives a valid range.
    frmPlexoraProgressBar& p = frmPlexoraProgressBar::instance();
    p.lblMessage.setCaption(message);
    p.setCaption("Edit Components");
    ui::Progress& bar = p.ProgressBar;
    if (continueProgress) {
        const float room = std::trunc(bar.max() - bar.value());
        if (room < static_cast<float>(n)) bar.setMax(bar.max() + static_cast<float>(n) - room);
    } else {
        bar.setMin(0);
        bar.setValue(0);
        bar.setMax(n < 1 ? 1 : static_cast<float>(n));
    }
    // The caller keeps this result and unloads the form only when it is true, so a nested call
    // leaves an outer call's progress form open.
    bool shown = false;
    if (!frmPlexoraProgressBar::isShown()) {
        p.show(ui::Modeless, &mdiPlexora::instance());
        shown = true;
    }
    // Lets the modeless form paint before the caller's long loop. Other events run here too, which
    // is why callers disable the edit form first.
    ui::pumpEvents();
    return shown;
}

// Clamps at max: a step of 5 at value 98 of 100 ends at 100, so callers may overshoot.
void advance(float step) {
    ui::Progress& bar = frmPlexoraProgressBar::instance().ProgressBar;
    bar.setValue(bar.value() + step < bar.max() ? bar.value() + step : bar.max());
}

float single(const std::string& text) { return static_cast<float>(frmBoardOptEditComps::numberOf(text)); }

// Where a component sits: the frame its subtype pins' board positions are taken in.
struct Placement {
    // Copies the values out of the component, so a Placement taken before an edit still holds the
    // old place afterwards.
    float x = 0, y = 0, rotation = 0;
    std::string surface;
    explicit Placement(const clsComponent& c) : x(c.sglX), y(c.sglY), rotation(c.sglRotation), surface(c.strSurface) {}
    bool operator==(const Placement&) const = default;
    // Mirrored in X off the top side, as Assign Packages places the pins.
    bool mirrored() const { return surface != "T"; }
};

// Carries every subtype pin from the old placement to the component's new one: the pin's
// place in the component's own frame is kept, so pins follow the offset, the turn and the side.
void movePinsWithComponent(clsComponent& c, const Placement& old) {
    // Expects the component to carry its new placement already. When nothing moved, the early
    // return leaves the stored pin positions untouched, with no rounding from a needless round
    // trip.
    const Placement now(c);
    if (now == old || !c.colSubtypePins()) return;
    const double oldAngle = mdlCalculateExtents::degToRad(old.rotation);
    const double cosOld = std::cos(oldAngle), sinOld = std::sin(oldAngle);
    const double newAngle = mdlCalculateExtents::degToRad(now.rotation);
    const double cosNew = std::cos(newAngle), sinNew = std::sin(newAngle);
    for (const auto& p : *c.colSubtypePins()) {
        const double dx = p->dblAbsXLoc - old.x, dy = p->dblAbsYLoc - old.y;
        // Turns the offset back by the old rotation. For a top-side component at (10, 10) turned
        // 90 degrees, a pin at (10, 12) has the offset (0, 2) and comes out as (2, 0) in the
        // component's own frame.
        double x = cosOld * dx + sinOld * dy;
        double y = cosOld * dy - sinOld * dx;
        // The old mirror is undone after the old turn; the call below then applies the new side,
        // turn and position together. A change of side therefore flips the pins in X within the
        // component's frame, not across the board.
        if (old.mirrored()) x = -x;
        mdlCalculateExtents::rotateScalePoint(x, y, now.x, now.y, 1.0, cosNew, sinNew, now.mirrored() ? -1 : 0);
        p->dblAbsXLoc = x;
        p->dblAbsYLoc = y;
    }
}

}  // namespace

// ---- Finish

bool frmBoardOptEditComps::checkFinish() {
    // Busy stays on when the check passes; storeProcess switches it off after the commit. The
    // refusal path has to switch it off itself.
    setBusy(true);
    log(std::string("Finish Begin") + kCrLf);
    // Leaves out the header row and the deleted rows, which are still in the grid at this point.
    // Six grid rows with three deletions leave 2, below the minimum of 3, so the Finish is
    // refused.
    const int remaining = fgComps.rows() - 1 - intDeletedCount;
    if (remaining >= 3) return true;
    ui::services().messageBox(std::string("A board defined with less than ") + "3" +
                                  " reference designators is invalid." + kCrLf + kCrLf +
                                  "You may cancel the changes you have made, or correct " + kCrLf +
                                  "the problem by creating and placing reference designators to " + kCrLf +
                                  "make this a legal board.",
                              ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Unable To Finish");
    setBusy(false);
    log(std::string("##### Finish End #####") + kCrLf + kCrLf);
    return false;
}

void frmBoardOptEditComps::storeProcess() {
    finishEdits();
    setBusy(false);
    log(std::string("##### Finish End #####") + kCrLf + kCrLf);
}

// Without a row flagged "1" the commit is skipped and blnSave stays as it was. With one, blnSave
// is set before the commit, even if the flagged rows then decode to no change.
bool frmBoardOptEditComps::finishEdits() {
    if (fgComps.findRow("1", 1, colCompModified, false, true) >= 1) {
        if (g_clsPlexora) g_clsPlexora->blnSave = true;
        bool removed = false;
        const Flags summary = commitEdits(removed, false, -1);
        if (!summary.unchanged) invalidateDependentSteps(summary, removed);
    }
    intEditState = 0;
    return true;
}

// Works in two passes. Deleted rows leave the grid first, so row numbers stay fixed while the
// second pass writes the modified rows into the model. Both passes record in "changed" what became
// of each old name, and the point references are settled from that map at the end.
frmBoardOptEditComps::Flags frmBoardOptEditComps::commitEdits(bool& alignmentPointsRemoved, bool continueProgress,
                                                              int32_t stepCount) {
    const bool wasEnabled = enabled();
    // The progress form pumps events, so the form is disabled to keep the grid from being edited
    // during the commit. The previous state is restored at the end.
    setEnabled(false);
    int32_t n = fgComps.rows() - 1;
    if (stepCount > n && stepCount > 0) n = stepCount;
    const bool shown = startProgress("Saving changes...", n, continueProgress);

    std::map<std::string, std::string> changed;
    // Maps new name to old name for this commit alone; the rename step below consults it to tell
    // which names have already been taken over.
    dictNewNames_.clear();
    Flags summary;
    bool anything = false;
    const auto& comps = objEditBoard->colComponents();

    // The search restarts at the top each time because removing a row shifts those below it. The
    // loop ends only because each found row is removed, even one without a component.
    for (int r = fgComps.findRow(kDeleted, 0, colRefDes, true, true); r >= 0;
         r = fgComps.findRow(kDeleted, 0, colRefDes, true, true)) {
        summary.unchanged = false;
        summary.deleted = true;
        advance(1);
        if (auto c = rowComponent(r)) {
            // The name comes from the component, since the grid's name cell now holds the deletion
            // marker.
            changed[c->strReferenceName] = kDeleted;
            ocxDeleteRefDes(*c);
            // Only this very record: a created row deleted again never reached the board.
            if (comps->Exists(c->strReferenceName) && comps->Item(c->strReferenceName) == c) {
                comps->Remove(c->strReferenceName);
                anything = true;
            }
        }
        // Must run for each found row; a row left in place would be found again without end.
        fgComps.removeItem(r);
    }

    vxeditor::VxControl& vx = vxeditor::instance();
    int last = 0;
    for (int r = fgComps.findRow("1", last + 1, colCompModified, false, true); r >= 1;
         r = fgComps.findRow("1", last + 1, colCompModified, false, true)) {
        if (auto c = rowComponent(r)) {
            const Flags f = decodeModifiedFlag(r);
            // A flagged row that decodes to no change skips the model work but still has its flags
            // cleared below.
            if (!f.unchanged) {
                anything = true;
                summary.unchanged = false;
                // A created row takes its whole placement from the grid. A component already held
                // under the same name is removed first, so the new one replaces it.
                if (f.created) {
                    summary.created = true;
                    c->sglRotation = single(fgComps.text(r, colCurRotation));
                    c->sglX = single(fgComps.text(r, colCurX));
                    c->sglY = single(fgComps.text(r, colCurY));
                    c->strSurface = fgComps.text(r, colCurSurface);
                    const std::string name = fgComps.text(r, colRefDes);
                    if (comps->Exists(name)) comps->Remove(name);
                    registerComponentName(c, name);
                    fgComps.setCellData(r, colCompObject, c);
                } else {
                    // Must be taken before the fields below are overwritten. Taken later, old and
                    // new would be equal and the pins would stay behind.
                    const Placement old(*c);
                    if (f.rotation) {
                        summary.rotation = true;
                        c->sglRotation = single(fgComps.text(r, colCurRotation));
                        // The component stays, yet its name is marked as deleted: a turn, a change
                        // of side or a move drops the alignment points and thickness groups that
                        // refer to it.
                        changed[c->strReferenceName] = kDeleted;
                    }
                    if (f.surface) {
                        summary.surface = true;
                        c->strSurface = fgComps.text(r, colCurSurface);
                        if (c->colSubtypePins())
                            for (const auto& p : *c->colSubtypePins()) {
                                p->strSurface = c->strSurface;
                                // A pin present on both sides keeps both flags and changes only
                                // its surface text. For other pins a surface starting with "T" or
                                // "t" sets the top flag; anything else sets the bottom flag.
                                if (p->blnTop && p->blnBottom) continue;
                                const bool top = compat::upperCase(p->strSurface.substr(0, 1)) == "T";
                                p->blnTop = top;
                                p->blnBottom = !top;
                            }
                        changed[c->strReferenceName] = kDeleted;
                    }
                    if (f.location) {
                        summary.location = true;
                        c->sglX = single(fgComps.text(r, colCurX));
                        c->sglY = single(fgComps.text(r, colCurY));
                        changed[c->strReferenceName] = kDeleted;
                    }
                    // Runs once after rotation, surface and location are all written, so a
                    // combined edit carries the pins in a single step.
                    movePinsWithComponent(*c, old);
                    const std::string newName = fgComps.text(r, colRefDes);
                    if (f.renamed && newName != c->strReferenceName) {
                        summary.renamed = true;
                        const std::string oldName = c->strReferenceName;
                        // emplace keeps an existing entry. If R1 was both moved and renamed to R7,
                        // "R1" stays marked as deleted and its points are removed rather than
                        // renamed.
                        changed.emplace(oldName, newName);
                        dictNewNames_.emplace(newName, oldName);
                        if (comps->Exists(newName)) comps->Remove(newName);
                        // Guards name swaps. With R1 to R2 and R2 to R1, the first row takes over
                        // the name R2. When the second row gives up R2, that name is already in
                        // dictNewNames_ and belongs to the first component, so it must not be
                        // removed.
                        if (comps->Exists(oldName) && !dictNewNames_.count(oldName)) comps->Remove(oldName);
                        registerComponentName(c, newName);
                        fgComps.setText(r, colOriginalName, c->strReferenceName);
                    }
                }
                // Runs after the placement, pins and name are final, for created and edited
                // components alike.
                vx.syncInsert(objEditBoard->lngFilePosition, c->lngDataPosition);
            }
        }
        // Clears the flags even on rows without a component; otherwise the next Finish would pick
        // the row up again.
        fgComps.setText(r, colCompModified, "0");
        fgComps.setText(r, colDetailedFlag, "0");
        // Advances by the rows skipped since the last hit. With 11 grid rows and hits at 3 and 7,
        // the steps are 3, 4 and a closing 3, which makes the 10 data rows.
        advance(static_cast<float>(r - last));
        last = r;
    }
    advance(static_cast<float>(fgComps.rows() - last - 1));
    // Needs the complete map, so it waits until both passes are done.
    alignmentPointsRemoved = updatePointReferences(changed);
    if (anything) mdlBoardProcesses::buildComponentAttributeTable();
    if (shown) frmPlexoraProgressBar::instance().unload();
    setEnabled(wasEnabled);
    return summary;
}

// States below 3 are left alone; those at 3 or above become 4. Created components affect Assign
// Packages, while Select Alignment Points changes only if alignment points were really removed.
void frmBoardOptEditComps::invalidateDependentSteps(const Flags& summary, bool alignmentPointsRemoved) {
    clsBoard& b = *objEditBoard;
    if (summary.created && b.intStateAssignPackages >= 3) b.intStateAssignPackages = 4;
    if (!alignmentPointsRemoved) return;
    // With panel-level alignment the points are not tied to one board, so the state is updated on
    // each board of the project instead of just the edited one.
    if (blnPanelAlignment && gProject && gProject->colBoards()) {
        for (const auto& board : *gProject->colBoards())
            if (board && board->intStateSelectAlignmentPoints >= 3) board->intStateSelectAlignmentPoints = 4;
    } else if (b.intStateSelectAlignmentPoints >= 3) {
        b.intStateSelectAlignmentPoints = 4;
    }
}

// ---- references

namespace {

// True when the point lies on the edited board (always at board level).
bool onEditedBoard(const clsAlignmentPoint& p, bool panelLevel, const clsBoard& board) {
    // At panel level the point's board id is matched against an instance's reference name or its
    // numeric id as text, and the first match decides by geometry number. If the panel, its
    // instances or a match is missing, the answer is false and the caller leaves the point alone.
    if (!panelLevel) return true;
    if (!gProject || !gProject->colPanels()) return false;
    const std::string key = std::to_string(gProject->intCurrentPanelGeometryNumber);
    if (!gProject->colPanels()->Exists(key)) return false;
    const auto& instances = gProject->colPanels()->Item(key)->colBoardInstances();
    if (!instances) return false;
    for (const auto& i : *instances)
        if (i && (i->strReferenceName == p.strBoardId || std::to_string(i->lngBoardId) == p.strBoardId))
            return i->intGeometrynumber == board.intGeometrynumber;
    return false;
}

}  // namespace

// The result reports removed alignment points only; a removed thickness group does not make it
// true. An empty map returns before the field-of-view work as well.
bool frmBoardOptEditComps::updatePointReferences(const std::map<std::string, std::string>& changed) {
    bool removed = false;
    if (changed.empty()) return false;
    clsBoard& b = *objEditBoard;
    if (colEditThicknessGroups)
        for (int32_t i = colEditThicknessGroups->Count(); i >= 1; --i) {
            const auto g = colEditThicknessGroups->Item(i);
            const auto it = changed.find(g->strComponent);
            if (it == changed.end()) continue;
            if (it->second == kDeleted) {
                colEditThicknessGroups->Remove(i);
                continue;
            }
            g->strComponent = it->second;
            // The pins carry the component name too, so a rename has to reach them as well as
            // their group.
            if (g->colBoardThicknessPins())
                for (const auto& p : *g->colBoardThicknessPins()) p->strComponent = it->second;
        }
    if (colEditAlignmentGroups)
        for (int32_t j = colEditAlignmentGroups->Count(); j >= 1; --j) {
            const auto g = colEditAlignmentGroups->Item(j);
            const auto& points = g->colAlignmentPoints();
            if (points)
                for (int32_t k = points->Count(); k >= 1; --k) {
                    const auto p = points->Item(k);
                    const auto it = changed.find(p->strComponent);
                    // At panel level another board may have a component of the same name, so the
                    // name alone is not enough to touch a point.
                    if (it == changed.end() || !onEditedBoard(*p, blnPanelAlignment, b)) continue;
                    if (it->second == kDeleted) {
                        points->Remove(k);
                        removed = true;
                    } else {
                        p->strComponent = it->second;
                    }
                }
            // Applies to each group, changed or not. The field of view is worked out again from
            // the first remaining point's pitch, and a group without points is removed.
            if (points && points->Count() > 0) {
                int32_t fov = 0, resolution = 0;
                mdlPackage::getProjectFOVForPitch(points->Item(1)->dblPitch, fov, resolution);
                g->dblFOV = fov;
            } else {
                colEditAlignmentGroups->Remove(j);
            }
        }
    std::vector<int32_t> fovs;
    mdlMain::getBoardRuleFovs(fovs, std::to_string(b.intGeometrynumber));
    std::vector<std::string> texts;
    // The values are sorted as text and the front one is then read back as the smallest.
    for (int32_t f : fovs) texts.push_back(std::to_string(f));
    mdlMain::sortNatural(texts);
    auto& t = b.clsBoardThicknessPoints();
    if (!t || texts.empty()) return removed;
    const int32_t smallest = static_cast<int32_t>(compat::parseEnglishNumber(texts.front()));
    // With no thickness groups there is nothing to revisit, so the field of view is set without
    // changing the step's state.
    if (!t->colBoardThicknessGroups() || t->colBoardThicknessGroups()->Count() == 0) {
        t->intFOV = smallest;
        return removed;
    }
    // A field of view that the board's rules still list is kept. With rules 10 and 20, a current
    // 20 stays, while a current 15 becomes 10 and moves the thickness step from 3 or above to 4.
    for (int32_t f : fovs)
        if (f == t->intFOV) return removed;
    t->intFOV = smallest;
    if (b.intStateBoardThickness >= 3) b.intStateBoardThickness = 4;
    return removed;
}

// Changes nothing in the groups. The result is true only when a message was shown: with
// showMessage false it is false even if points are affected.
bool frmBoardOptEditComps::warnAffectedPoints(const std::map<std::string, std::string>& refDes, bool showMessage) {
    if (refDes.empty() || !objEditBoard) return false;
    std::string message;
    bool found = false;
    if (colEditAlignmentGroups)
        for (const auto& g : *colEditAlignmentGroups) {
            if (!g->colAlignmentPoints()) continue;
            for (const auto& p : *g->colAlignmentPoints())
                if (refDes.count(p->strComponent) && onEditedBoard(*p, blnPanelAlignment, *objEditBoard)) {
                    found = true;
                    break;
                }
            if (found) break;
        }
    if (found)
        message += std::string("One or more pins currently used as Alignment Points") + kCrLf +
                   "have been removed by performing the selected action." + kCrLf +
                   "You will have to re-visit the Alignment Points step." + kCrLf + kCrLf;
    if (colEditThicknessGroups)
        for (const auto& g : *colEditThicknessGroups)
            if (refDes.count(g->strComponent)) {
                message += std::string("One or more pins currently used as Board Thickness points") + kCrLf +
                           "have been removed by performing the selected action." + kCrLf +
                           "You will have to re-visit the Board Thickness Points step." + kCrLf + kCrLf;
                break;
            }
    if (message.empty() || !showMessage) return false;
    ui::services().messageBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Information);
    return true;
}

// ---- Cancel

bool frmBoardOptEditComps::confirmCancel() {
    // Writes the closing log line only when the user declines; when the cancel goes ahead,
    // restoreProcess writes it.
    log(std::string("Cancel Begin") + kCrLf);
    if (!cancelEdits()) {
        log(std::string("##### Cancel End #####") + kCrLf + kCrLf);
        return false;
    }
    return true;
}

// Asks the user only if some row is modified. Nothing is restored here; that waits for
// restoreProcess.
bool frmBoardOptEditComps::cancelEdits() {
    if (!anyRowModified()) {
        intEditState = 0;
        return true;
    }
    return mdlMain::confirmLoseChanges();
}

void frmBoardOptEditComps::restoreProcess() {
    setBusy(true);
    if (anyRowModified()) restoreEdits(false, -1);
    intEditState = 0;
    setBusy(false);
    log(std::string("##### Cancel End #####") + kCrLf + kCrLf);
}

// The grid and the view hold the edits until commitEdits writes them into the components, so the
// components still carry the original names and placements. Each modified row is put back from its
// component.
void frmBoardOptEditComps::restoreEdits(bool continueProgress, int32_t stepCount) {
    const bool wasEnabled = enabled();
    setEnabled(false);
    int32_t n = fgComps.rows() - 1;
    if (stepCount > n && stepCount > 0) n = stepCount;
    const bool shown = startProgress("Restoring data...", n, continueProgress);
    // Runs from the bottom up because created rows are removed on the way, which would shift rows
    // not yet visited.
    for (int r = fgComps.rows() - 1; r >= 1; --r) {
        advance(1);
        auto c = rowComponent(r);
        if (!c || !isTrueValue(fgComps.text(r, colCompModified))) continue;
        const Flags f = decodeModifiedFlag(r);
        // A created component has no earlier state to return to, so its insert and its row both
        // go.
        if (f.created) {
            ocxDeleteRefDes(*c);
            fgComps.removeItem(r);
            continue;
        }
        if (f.unchanged) continue;
        // Deleted rows are only hidden until a commit, so the insert and the row can be shown
        // again; the name cell is refilled from the component below.
        if (f.deleted) {
            ocxComponentShow(c->lngDataPosition, true);
            fgComps.setRowHidden(r, false);
        }
        if (f.renamed) ocxRenameRefDes(c->lngDataPosition, c->strReferenceName);
        // Done for each row restored, whichever flag was set, so the view and the grid cells below
        // end up with the same placement.
        ocxSetComponentPlacement(c->lngDataPosition, c->strSurface, c->sglRotation, c->sglX, c->sglY, false);
        fgComps.setText(r, colRefDes, c->strReferenceName);
        fgComps.setText(r, colLandPattern, c->strLandPatternName);
        fgComps.setText(r, colPackage, c->strPackageName);
        fgComps.setText(r, colCompModified, "0");
        fgComps.setText(r, colDetailedFlag, "0");
        fgComps.setText(r, colCurRotation, numberText(c->sglRotation));
        fgComps.setText(r, colCurSurface, c->strSurface);
        fgComps.setText(r, colCurX, numberText(c->sglX));
        fgComps.setText(r, colCurY, numberText(c->sglY));
    }
    if (shown) frmPlexoraProgressBar::instance().unload();
    setEnabled(wasEnabled);
}
