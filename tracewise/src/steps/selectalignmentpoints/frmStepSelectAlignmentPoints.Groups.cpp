// The groups: the pad checks, the FOV boxes, deleting rows, and Finish, Close,
// Cancel with the store into the board or the panel.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "app/mdlTestStatusVocabulary.h"
#include "app/mdlTimeReport.h"
#include "compat/Numbers.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsFiducial.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "steps/selectalignmentpoints/AlignmentRules.h"
#include "steps/selectalignmentpoints/AlignmentView.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using alignment::AlignmentRow;

namespace {

constexpr const char* kCrLf = "\r\n";

void pointer(ui::MousePointer p) { ui::services().setMousePointer(p); }

// Null for an unknown key. The pointer is borrowed from the project's board collection and must
// not outlive the board's place in it.
clsBoard* boardOf(const std::string& key) {
    clsProject& p = alignment::project();
    return p.colBoards()->Exists(key) ? p.colBoards()->Item(key).get() : nullptr;
}

// Narrows a colour component to the 16-bit type that the viewer's colour calls are given here.
int16_t part(int32_t v) { return static_cast<int16_t>(v); }

}  // namespace

// ---- checks

bool frmStepSelectAlignmentPoints::validPinSubtype(int16_t intBoardGeoNum, const std::string& strComponent,
                                                   const std::string& strPinName, bool blnShowErrMsg) {
    // A component missing from the board is refused silently, even with blnShowErrMsg set; only a
    // missing pin and a family that is not inspected bring up a message.
    clsProject& p = alignment::project();
    const auto board = p.colBoards()->Item(std::to_string(intBoardGeoNum));
    if (!board->colComponents()->Exists(strComponent)) return false;
    const auto& pins = *board->colComponents()->Item(strComponent)->colSubtypePins();
    const auto say = [&](const std::string& text) {
        if (blnShowErrMsg) alignment::message(text + "\r\nPlease select another pad.");
    };
    if (!pins.Exists(strPinName)) {
        say("The pad selected does not have a pin associated to it.");
        return false;
    }
    const std::string& family = pins.Item(strPinName)->strFamily;
    if (mdlTestStatus::isNotInspectedFamily(family)) {
        const bool noLoad = mdlTestStatus::readTestStatus(family) == mdlTestStatus::TestStatus::NoLoad;
        say(std::string("The pad selected has been subtyped as ") + (noLoad ? "No Load." : "No Test."));
        return false;
    }
    return true;
}

// Translates the pin number shown in a row into the pin's name, which the viewer and the package
// lookups work with. An empty boardKey means the step's own board. Each failure, whether
// unreadable text, an unknown board or component, or no such number, gives an empty string.
std::string frmStepSelectAlignmentPoints::getPinNameForNumber(const std::string& component,
                                                              const std::string& pinNumberText,
                                                              const std::string& boardKey) const {
    double number = 0;
    if (!compat::tryParseRegionalNumber(pinNumberText, number) || !std::isfinite(number)) return {};
    // Tested before the cast below, because converting a double outside the int32_t range is
    // undefined.
    if (number < -2147483648.0 || number > 2147483647.0) return {};
    const clsBoard* board = boardOf(boardKey.empty() ? strBoardKey : boardKey);
    if (!board || !board->colComponents()->Exists(component)) return {};
    const auto wanted = static_cast<int32_t>(std::nearbyint(number));
    for (const auto& pin : *board->colComponents()->Item(component)->colSubtypePins())
        if (pin->lngNumber == wanted) return pin->strName;
    return {};
}

// Measures the group's whole extent against the field of view and, when it fits, moves the box to
// the centre of that extent. On a misfit the old box stays as it was. The grid must be that of
// glblIntGroup, since the box calls work on the active group, and fovs_ must already hold the FOV,
// since drawFovBox sizes the box from it and not from the argument.
bool frmStepSelectAlignmentPoints::checkGroupFitsFov(double halfFovDisplay, ui::Grid& grid) {
    const auto rows = dataRows(grid);
    if (rows.empty()) return true;
    const auto boxOfRow = [](const AlignmentRow& r) { return alignment::Bounds{r.xMin, r.yMin, r.xMax, r.yMax}; };
    // A single-pin component is measured by its pins in the pin list.
    const auto pinBoxes = [&](const AlignmentRow& r) {
        // Row 0 is the header, so the scan starts at 1. Columns 0 and 14 are the component and
        // group cells of AlignmentRow, and both must match because the list holds the pins of all
        // groups.
        std::vector<alignment::Bounds> out;
        for (int k = 1; k < fgAllPinComps.rows(); ++k)
            if (fgAllPinComps.text(k, 0) == r.component && fgAllPinComps.text(k, 14) == std::to_string(r.group))
                out.push_back(boxOfRow(AlignmentRow::read(fgAllPinComps, k)));
        return out;
    };
    // Left empty until the first box arrives; starting from a zero Bounds would stretch the extent
    // to the page origin.
    std::optional<alignment::Bounds> bounds;
    for (int r : rows) {
        const AlignmentRow row = AlignmentRow::read(grid, r);
        auto boxes = pinBoxes(row);
        if (boxes.empty()) boxes.push_back(boxOfRow(row));
        for (const auto& b : boxes) {
            if (!bounds)
                bounds = b;
            else
                bounds->widen(b);
        }
    }
    // The argument is half the FOV in display units, while the extent is in page units: a half of
    // 50 is doubled to 100 and then converted. An extent exactly as wide as the FOV does not fit.
    const double fov = mdlFormatData::projectUnitsToPageUnits(2 * halfFovDisplay);
    if (!bounds->fitsIn(fov)) return false;
    removeFovBox();
    drawFovBox(bounds->centreX(), bounds->centreY());
    return true;
}

// Takes display units and converts them to the page units of the box. Without a box for the active
// group each point counts as inside, so nothing is refused before the first pad has placed one.
// BoxEntry::FOV is the half side, which is what insideBox expects.
bool frmStepSelectAlignmentPoints::isPointInFovBox(double x, double y) const {
    const BoxEntry* box = boxOf(glblIntGroup);
    if (!box) return true;
    return alignment::insideBox(mdlFormatData::projectUnitsToPageUnits(x), mdlFormatData::projectUnitsToPageUnits(y),
                                box->CntrX, box->CntrY, box->FOV);
}

// ---- FOV boxes

void frmStepSelectAlignmentPoints::drawFovBox(double cx, double cy) {
    // Replaces the active group's box, so at most one entry per group is listed. Groups other than
    // 1 to 3 have no label or FOV slot and are ignored.
    const int n = glblIntGroup;
    if (n < 1 || n > 3) return;
    if (boxOf(n)) removeFovBox();
    const int16_t fov = fovs_[n - 1];
    fovLabel(n).setCaption("FOV:" + std::to_string(fov));
    // Half the side in page units, kept later as BoxEntry::FOV, whereas fovs_ holds the full side
    // in mils. Dividing by 2.0 keeps the half of an odd FOV: 125 gives 62.5, not 62.
    const double h = mdlFormatData::milsToPageUnits(fov / 2.0);
    clsProject& p = alignment::project();
    // The rectangle belongs to the panel's geometry at panel level and to the board's own geometry
    // otherwise; the same number is stored in the entry, because deleting the rectangle needs it
    // again.
    const auto block = static_cast<int16_t>(glblBlnPanelLevel ? p.intCurrentPanelGeometryNumber
                                                              : std::atoi(strBoardKey.c_str()));
    vxeditor::VxControl& viewer = vxeditor::instance();
    int32_t pos = 0;
    // The viewer calls here report success as 0. The upper y is passed before the lower one,
    // unlike zoomToWindow, which gets the lower first.
    bool drawn = viewer.addRectangle(block, cx - h, cx + h, cy + h, cy - h, glblIntLayer,
                                     static_cast<int16_t>(p.intWidthIndex), false, pos) == 0;
    if (drawn) {
        const auto colour = alignment::processColour("Group" + std::to_string(n));
        const bool coloured = colour && viewer.setEntityColour(block, pos, true, part(colour->intRed()),
                                                               part(colour->intGreen()),
                                                               part(colour->intBlue())) == 0;
        // An uncoloured box goes again; one the viewer keeps stays listed for removal.
        if (!coloured) drawn = viewer.deleteEntity(block, pos) != 0;
    }
    // The group keeps its centre and FOV (fit test, store) also without a box in the view.
    glblRectangleData.push_back({n, BoxEntry{drawn ? pos : 0, cx, cy, h, block, drawn}});
    // A fresh box clears the misfit mark before the Finish button is worked out again. A caller
    // that draws a box around pads that do not fit must therefore set the mark afterwards.
    misfit_[n - 1] = false;
    cmdFinish.setEnabled(finishAllowed());
}

// Drops the active group's entry, and the rectangle only if the viewer really has one. Pointers
// from boxOf are invalid after the erase, so copy what is needed first.
void frmStepSelectAlignmentPoints::removeFovBox() {
    const int n = glblIntGroup;
    const auto it = std::find_if(glblRectangleData.begin(), glblRectangleData.end(),
                                 [n](const auto& e) { return e.first == n; });
    if (it == glblRectangleData.end()) return;
    // At panel level the caption keeps the last FOV.
    if (!glblBlnPanelLevel) fovLabel(n).setCaption("FOV:");
    if (it->second.drawn)
        vxeditor::instance().deleteEntity(it->second.intGeometryNumber, it->second.lngRectDataPosition);
    glblRectangleData.erase(it);
    // Finish stays off until drawFovBox or another step works it out again.
    cmdFinish.setEnabled(false);
}

// Touches neither captions nor the Finish button, unlike removeFovBox, and covers all groups
// rather than the active one.
void frmStepSelectAlignmentPoints::deleteAllBoxes() {
    vxeditor::VxControl& viewer = vxeditor::instance();
    for (const auto& [group, box] : glblRectangleData)
        if (box.drawn) viewer.deleteEntity(box.intGeometryNumber, box.lngRectDataPosition);
    glblRectangleData.clear();
}

// Empties glblRectangleData, from which the store takes centres and rectangle positions, so
// storeAlignmentGroups has to run first.
void frmStepSelectAlignmentPoints::removeAllFovBoxes() {
    deleteAllBoxes();
    vxeditor::VxControl& viewer = vxeditor::instance();
    viewer.clearInsertColours();
    viewer.redraw();
    viewer.updateView();
}

void frmStepSelectAlignmentPoints::zoomScreen() {
    // One row means that the grid holds only its header.
    if (glblIntGroup < 1 || glblIntGroup > 3 || groupGrid(glblIntGroup).rows() <= 1) return;
    const BoxEntry* box = boxOf(glblIntGroup);
    if (!box || box->FOV == 0) return;
    // A margin of 200 mils beyond each edge: a box of 300 mils is shown in a window of 700 mils,
    // as 150 + 200 lies on either side of the centre.
    const double m = mdlFormatData::milsToPageUnits(200.0);
    vxeditor::instance().zoomToWindow(box->CntrX - box->FOV - m, box->CntrX + box->FOV + m,
                                      box->CntrY - box->FOV - m, box->CntrY + box->FOV + m);
}

// Marks the active group's pads against its current box, in the grid and in the viewer. The grid
// must belong to glblIntGroup, because both the colour and the box are looked up by that number.
void frmStepSelectAlignmentPoints::colorPinsByFov(ui::Grid& grid) {
    clsProject& p = alignment::project();
    vxeditor::VxControl& viewer = vxeditor::instance();
    const auto colour = alignment::processColour("Group" + std::to_string(glblIntGroup));
    bool outside = false;
    for (int r : dataRows(grid)) {
        const AlignmentRow row = AlignmentRow::read(grid, r);
        // When the project does not work by pin name the row holds a pin number, and setPinColour
        // gets the name belonging to it.
        const std::string pin =
            p.blnWorkByPinName ? row.pin : getPinNameForNumber(row.component, row.pin, std::to_string(row.boardGeometry));
        // isPointInFovBox converts from display units itself, so it gets the displayed coordinates
        // and not the row's page-unit centre.
        const bool inside = isPointInFovBox(compat::parseRegionalNumber(row.xText),
                                            compat::parseRegionalNumber(row.yText));
        grid.setCellBackColor(r, 0, r, grid.cols() - 1, inside ? 0xFFFFFFu : 0xFFu);
        if (inside) {
            if (colour)
                viewer.setPinColour(row.component, pin, part(colour->intRed()), part(colour->intGreen()),
                                    part(colour->intBlue()));
        } else {
            viewer.setPinColour(row.component, pin, 255, 0, 0);
            outside = true;
        }
    }
    // Asked after the loop, so several pads outside still give one message.
    if (outside)
        mdlMain::showMessageBox("The pins colored red are out of FOV", ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "K7R Tracewise");
}

// ---- deleting rows

void frmStepSelectAlignmentPoints::toolBarDelete() {
    if (glblIntGroup < 1 || glblIntGroup > 3 || groupGrid(glblIntGroup).selectedCount() == 0) return;
    deleteActiveGroupRows(optAlignBoard.value());
}

void frmStepSelectAlignmentPoints::deleteActiveGroupRows(bool alignBoard) {
    if (glblIntGroup >= 1 && glblIntGroup <= 3) {
        ui::Grid& grid = groupGrid(glblIntGroup);
        // Copies the selection before anything is removed, leaving out the header and hidden rows;
        // a hidden companion row goes together with its visible row in deleteGroupRows.
        std::vector<int> selected;
        for (int r : grid.selectedRows())
            if (r > 0 && !grid.rowHidden(r)) selected.push_back(r);
        deleteGroupRows(grid, selected, alignBoard);
    }
    updateGroupSummary();
}

// Removes rows with their pin-list entries, colours and markers, then settles the box for what is
// left: a new box if the rest fits, a misfit mark if not, no box if the group is empty. The grid
// must be that of the active group.
void frmStepSelectAlignmentPoints::deleteGroupRows(ui::Grid& grid, std::vector<int> rows, bool alignBoard) {
    clsProject& p = alignment::project();
    vxeditor::VxControl& viewer = vxeditor::instance();
    const int n = glblIntGroup;
    const std::string groupText = std::to_string(n);
    // From the highest row down, so that a failing step cannot keep the loop on one row.
    std::sort(rows.rbegin(), rows.rend());
    // Works on the sorted list, where duplicates are neighbours. With rows 3, 5, 5 the loop
    // handles 5 and then 3, and removing 5 leaves index 3 valid.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const auto pinName = [&](const AlignmentRow& r) {
        return p.blnWorkByPinName ? r.pin : getPinNameForNumber(r.component, r.pin, std::to_string(r.boardGeometry));
    };
    const auto noGroup = alignment::processColour("No Group");
    for (int r : rows) {
        if (r <= 0 || r >= grid.rows()) continue;
        const AlignmentRow row = AlignmentRow::read(grid, r);
        // Pin-list rows are only collected during the scan and removed later, so k does not skip
        // an entry.
        std::vector<int> pinRows;
        std::vector<int32_t> positions;
        for (int k = 1; k < fgAllPinComps.rows(); ++k)
            if (fgAllPinComps.text(k, 0) == row.component && fgAllPinComps.text(k, 14) == groupText) {
                const AlignmentRow pin = AlignmentRow::read(fgAllPinComps, k);
                viewer.removePinColour(row.component, pinName(pin));
                positions.push_back(pin.dataPosition);
                pinRows.push_back(k);
            }
        // No pin-list entries means an ordinary pad or a fiducial, whose own data position is the
        // one to look for. A fiducial has no pin colour; at board level its entity gets the "No
        // Group" colour instead.
        if (pinRows.empty()) {
            positions.push_back(row.dataPosition);
            if (!row.fiducial) {
                viewer.removePinColour(row.component, pinName(row));
            } else if (alignBoard && noGroup) {
                viewer.setEntityColour(static_cast<int16_t>(row.boardGeometry), row.dataPosition, true,
                                       part(noGroup->intRed()), part(noGroup->intGreen()), part(noGroup->intBlue()));
            }
        }
        // Only the step's own markers go; a CAD insert is never deleted.
        removeMarkers(n, positions);
        // Backwards, because each removal shifts the rows after it: with rows 2 and 4, removing 2
        // first would turn 4 into 3.
        for (auto it = pinRows.rbegin(); it != pinRows.rend(); ++it) fgAllPinComps.removeItem(*it);
        // The hidden row directly below belongs to this one and goes first, while r still points
        // at the visible row.
        if (r + 1 < grid.rows() && grid.rowHidden(r + 1)) grid.removeItem(r + 1);
        grid.removeItem(r);
    }
    if (grid.rows() > 1) {
        const auto left = dataRows(grid);
        // The first remaining row decides the group's FOV, since the row that set the old one may
        // be gone. It is stored before checkGroupFitsFov, which draws with it.
        fovs_[n - 1] = static_cast<int16_t>(AlignmentRow::read(grid, left.front()).fov);
        const double half = mdlFormatData::milsToPageUnits(fovs_[n - 1] / 2.0);
        // Goes through the display text because checkGroupFitsFov takes half the FOV in display
        // units.
        const double halfDisplay = compat::parseRegionalNumber(mdlFormatData::formatPageUnitsProjectUnits(half));
        if (!checkGroupFitsFov(halfDisplay, grid)) {
            // The box takes the group's new FOV where it stands; the pads outside it are marked.
            if (const BoxEntry* box = boxOf(n)) {
                // Copied because removeFovBox erases the entry that box points to.
                const double cx = box->CntrX, cy = box->CntrY;
                removeFovBox();
                drawFovBox(cx, cy);
            }
            // Set after the redraw, as drawFovBox clears the mark and may enable Finish.
            misfit_[n - 1] = true;
            cmdFinish.setEnabled(false);
            colorPinsByFov(grid);
        }
    } else {
        // At board level an empty group forgets its FOV; at panel level the value stays for the
        // next pad.
        if (optAlignBoard.value()) fovs_[n - 1] = 0;
        misfit_[n - 1] = false;
        removeFovBox();
    }
    updateGroupButtons(grid, false);
}

// ---- Finish, Close, Cancel

bool frmStepSelectAlignmentPoints::actionFinishStep() {
    if (!cmdFinish.enabled() || !enabled()) return false;
    return finishStep();
}

bool frmStepSelectAlignmentPoints::finishStep() {
    // The header counts as a row, so 7 rows are six points and an eighth row is one too many.
    for (int n = 1; n <= 3; ++n)
        if (groupGrid(n).rows() > 7) {
            mdlMain::showMessageBox("One or more alignment groups has more than 6 alignment points. Each alignment "
                                    "group can only have up to six alignment points.",
                                    ui::MsgButtons::Ok, ui::MsgIcon::None);
            return false;
        }
    log(std::string("Start Alignment Points Finish") + kCrLf);
    bool result = false;
    // finishAllowed comes first, so the FOV question is asked only when the step could finish.
    // Answering No changes nothing and returns false, with the end still logged.
    if (finishAllowed() && confirmGroupFovs()) {
        pointer(ui::MousePointer::Hourglass);
        // The store reads the boxes and grids, so it must come before the boxes are removed and
        // the step closes.
        storeAlignmentGroups();
        removeAllFovBoxes();
        returnToControlPanel();
        mdlProcessControlPanel::setProcessState(kStepCommand, mdlProcessControlPanel::kPhaseFinished);
        pointer(ui::MousePointer::Default);
        result = true;
    }
    log(std::string("End Alignment Points Finish") + kCrLf + kCrLf);
    return result;
}

bool frmStepSelectAlignmentPoints::confirmGroupFovs() {
    if (glblRectangleData.empty()) return true;
    // Exact comparison of doubles works here because equal FOVs in mils go through the same
    // conversion. Groups with 300, 300 and 250 ask, three times 300 do not, and a group without a
    // box is not counted.
    const double first = glblRectangleData.front().second.FOV;
    bool differ = false;
    for (const auto& [group, box] : glblRectangleData) differ = differ || box.FOV != first;
    if (!differ) return true;
    return mdlMain::showMessageBox("The Alignment Groups have been assigned different FOVs.\n\nHigher throughput will "
                                   "be achieved if the same FOV is used for all Groups.\n\nContinue anyway?",
                                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, "K7R Tracewise") == ui::MsgResult::Yes;
}

// Keeps the work without finishing: neither finishAllowed nor confirmGroupFovs is consulted, so a
// group marked as a misfit can be stored too. With no rows now and none at entry, the store is
// skipped.
void frmStepSelectAlignmentPoints::cmdClose_Click() {
    pointer(ui::MousePointer::Hourglass);
    bool any = false;
    for (int n = 1; n <= 3; ++n) any = any || groupGrid(n).rows() > 1;
    // With every grid emptied by the user the empty state is what is kept.
    if (any || hadGroupsAtEntry_) {
        storeAlignmentGroups();
        removeAllFovBoxes();
    }
    returnToControlPanel();
    mdlProcessControlPanel::setProcessState(kStepCommand, mdlProcessControlPanel::kPhaseClosed);
    pointer(ui::MousePointer::Default);
}

void frmStepSelectAlignmentPoints::cmdCancel_Click() {
    if (!mdlMain::confirmLoseChanges()) return;
    pointer(ui::MousePointer::Hourglass);
    log(std::string("Start Alignment Points Cancel") + kCrLf);
    removeAllFovBoxes();
    // Puts back a copy, to the panel or to the board the backup was taken from. Without a backup,
    // or when that panel or board is gone, nothing is replaced.
    if (colGroupsBackup) {
        if (blnBackupIsPanel) {
            if (clsPanel* panel = alignment::currentPanel()) panel->colAlignmentGroups(colGroupsBackup->CopySelf());
        } else if (clsBoard* board = boardOf(backupBoardKey_)) {
            board->colAlignmentGroups(colGroupsBackup->CopySelf());
        }
    }
    // Copied before closeStep, so that the last log entry, written straight through
    // writeTimeReport, needs no member of the form.
    const std::string logPath = logPath_;
    closeStep();
    mdlProcessControlPanel::refreshControlPanel();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    if (cp.cmdSelectAlignmentPoints.visible()) cp.cmdSelectAlignmentPoints.setFocus();
    pointer(ui::MousePointer::Default);
    std::string path = logPath.empty() ? std::string(kLogName) : logPath;
    mdlTimeReport::writeTimeReport(path, std::string("End Alignment Points Cancel") + kCrLf + kCrLf, false);
}

// Marks the program as having something to save, then closes. Cancel calls closeStep directly and
// so does not set the mark.
void frmStepSelectAlignmentPoints::returnToControlPanel() {
    if (g_clsPlexora) g_clsPlexora->blnSave = true;
    closeStep();
}

// ---- the store


void frmStepSelectAlignmentPoints::storeAlignmentGroups() {
    // Works in three passes: check each row, empty the old groups, write the new ones. A row that
    // fails the check throws while the old groups are still untouched.
    clsProject& p = alignment::project();
    const bool boardLevel = optAlignBoard.value();
    // Every row must name what it points at before anything is replaced.
    const auto check = [&](const AlignmentRow& row, int group) {
        std::string missing;
        // A fiducial is looked up on the current board at board level only; at panel level it
        // passes here, and storeGroup searches for its diameter.
        if (row.fiducial) {
            const clsBoard* b = boardOf(p.strCurrentBoard);
            if (boardLevel && !(b && b->colFiducials()->Exists(row.component))) missing = "fiducial";
        } else {
            const clsBoard* b = boardOf(std::to_string(row.boardGeometry));
            if (!b || !b->colComponents()->Exists(row.component)) {
                missing = "component";
            } else {
                // The pin must exist in the component's package, because storeGroup takes pitch
                // and pin number from there.
                const auto& c = *b->colComponents()->Item(row.component);
                const std::string name = p.blnWorkByPinName ? row.pin
                                                            : getPinNameForNumber(row.component, row.pin,
                                                                                  std::to_string(row.boardGeometry));
                if (!p.colPackages()->Exists(c.strPackageName) ||
                    !p.colPackages()->Item(c.strPackageName)->colPins()->Exists(name))
                    missing = "package pin";
            }
        }
        if (!missing.empty())
            throw std::runtime_error("Alignment group " + std::to_string(group) + ": the " + missing +
                                     " of component " + row.component + " pin " + row.pin +
                                     " is missing; nothing was stored");
    };
    for (int n = 1; n <= 3; ++n) {
        ui::Grid& grid = groupGrid(n);
        for (int r : dataRows(grid)) {
            const AlignmentRow row = AlignmentRow::read(grid, r);
            // A component with pin-list entries in this group is checked through them in place of
            // its grid row, the same choice that storeGroup makes.
            bool fromPins = false;
            for (int k = 1; k < fgAllPinComps.rows(); ++k)
                if (fgAllPinComps.text(k, 0) == row.component && fgAllPinComps.text(k, 14) == std::to_string(n)) {
                    check(AlignmentRow::read(fgAllPinComps, k), n);
                    fromPins = true;
                }
            if (!fromPins) check(row, n);
        }
    }
    // Collections count from 1, so the first group is removed until none is left; a null
    // collection is skipped.
    const auto empty = [](const std::shared_ptr<colAlignmentGroups>& groups) {
        while (groups && groups->Count() > 0) groups->Remove(1);
    };
    // Panel-level groups replace those of all boards, while board level clears only the current
    // board. The panel's groups go in both cases, so old panel groups do not remain beside new
    // board groups.
    if (!boardLevel) {
        for (const auto& b : *p.colBoards()) empty(b->colAlignmentGroups());
    } else if (clsBoard* b = boardOf(p.strCurrentBoard)) {
        empty(b->colAlignmentGroups());
    }
    clsPanel* panel = alignment::currentPanel();
    if (panel) empty(panel->colAlignmentGroups());
    // A group without a box entry is not written, so its old content stays removed.
    for (int n = 1; n <= 3; ++n)
        if (const BoxEntry* box = boxOf(n)) storeGroup(groupGrid(n), *box, fovs_[n - 1], boardLevel);
    if (panel) panel->blnSurfaceMapBeforeAligning = chkSurfaceMap.value() != 0;
}

// Builds the point list of one group and adds it to the board or the panel. Relies on
// storeAlignmentGroups having checked the rows, which is why boards and components are
// dereferenced without a test.
void frmStepSelectAlignmentPoints::storeGroup(ui::Grid& grid, const BoxEntry& box, double fov, bool boardLevel) {
    clsProject& p = alignment::project();
    clsPanel* panel = alignment::currentPanel();
    auto points = std::make_shared<colAlignmentPoints>();
    const auto addPoint = [&](const AlignmentRow& r, const std::string& pin, const std::string& component,
                              double pitch, int32_t pinNumber) {
        // Mind the order: y comes before x, and the box goes as xMin, xMax, yMax, yMin, unlike the
        // fields of AlignmentRow.
        points->Add(r.boardId, r.boardGeometry, r.dataPosition, r.y, r.x, pin, component, pitch, r.xMin, r.xMax, r.yMax,
                    r.yMin, r.side, r.fiducial, pinNumber, r.boardName, 0, {});
    };
    const auto addPinPoint = [&](const AlignmentRow& r) {
        const clsBoard& b = *boardOf(std::to_string(r.boardGeometry));
        const auto& c = *b.colComponents()->Item(r.component);
        const std::string name =
            p.blnWorkByPinName ? r.pin : getPinNameForNumber(r.component, r.pin, std::to_string(r.boardGeometry));
        const auto& pins = *p.colPackages()->Item(c.strPackageName)->colPins();
        if (!pins.Exists(name))
            throw std::runtime_error("Alignment group " + std::to_string(r.group) + ": component " + r.component +
                                     " pin " + r.pin + " has no package pin");
        const auto& pin = *pins.Item(name);
        addPoint(r, name, c.strReferenceName, pin.dblPitch, pin.lngNumber);
    };
    for (int r : dataRows(grid)) {
        const AlignmentRow row = AlignmentRow::read(grid, r);
        if (row.fiducial) {
            double d = 0;
            if (boardLevel) {
                if (const clsBoard* b = boardOf(p.strCurrentBoard); b && b->colFiducials()->Exists(row.component))
                    d = b->colFiducials()->Item(row.component)->dblDiameter;
            } else if (panel && panel->colFiducials()->Exists(row.component)) {
                d = panel->colFiducials()->Item(row.component)->dblDiameter;
            } else {
                // Last resort at panel level: the first board that has a fiducial of this name
                // supplies the diameter. If none has it, the diameter stays 0.
                for (const auto& b : *p.colBoards())
                    if (b->colFiducials()->Exists(row.component)) {
                        d = b->colFiducials()->Item(row.component)->dblDiameter;
                        break;
                    }
            }
            // A fiducial has no package pin, so 1.25 times its diameter stands in for the pitch,
            // 50 for a diameter of 40, and the pin number is 0.
            addPoint(row, row.pin, row.component, d * 1.25, 0);
            continue;
        }
        // Pin-list entries replace the grid row, so a component measured by its pins gives one
        // point per pin.
        bool fromPins = false;
        for (int k = 1; k < fgAllPinComps.rows(); ++k)
            if (fgAllPinComps.text(k, 0) == row.component && fgAllPinComps.text(k, 14) == std::to_string(row.group)) {
                addPinPoint(AlignmentRow::read(fgAllPinComps, k));
                fromPins = true;
            }
        if (!fromPins) addPinPoint(row);
    }
    colAlignmentGroups& target = boardLevel ? *boardOf(p.strCurrentBoard)->colAlignmentGroups()
                                            : *panel->colAlignmentGroups();
    // fov is the full side in mils from fovs_, not the half side in the box. The last argument is
    // the count before the addition, so if only groups 1 and 3 are stored they get 0 and 1,
    // without a gap.
    target.Add(points, box.CntrX, box.CntrY, fov, box.lngRectDataPosition, box.intGeometryNumber,
               std::to_string(target.Count()));
}
