// The form: layout, life cycle, entry and the loading of the stored groups,
// the summary and the group controls.
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlTimeReport.h"
#include "shell/main/ShellGlobals.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Toolbar.h"
#include "compat/Numbers.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsFiducial.h"
#include "model/clsPackage.h"
#include "model/colPins.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "project/mdlPackageFov.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmProjSummary.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "steps/selectalignmentpoints/AlignmentRules.h"
#include "steps/selectalignmentpoints/AlignmentView.h"
#include "ui/Colour.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
using alignment::AlignmentRow;

namespace {

constexpr const char* kCrLf = "\r\n";

}  // namespace

// Registers a factory under the form's name; the form is built when the factory is called, not
// here.
void frmStepSelectAlignmentPoints::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmStepSelectAlignmentPoints>(); });
}

frmStepSelectAlignmentPoints::frmStepSelectAlignmentPoints() : StepForm(kName, kSidePanel) {
    styleTitle(lblSelectAlignmentPoints);
    optAlignBoard.setValue(true);
    optAlignmentGroup1.setValue(true);
    fraSelectionType.setVisible(false);
    fgAllPinComps.setVisible(false);
    cmdZoomToFOV.setEnabled(false);
    cmdDeleteRows.setEnabled(false);
    // The four grids share one layout of 17 columns with a single fixed header row. The rest of
    // the code relies on it: rows() == 1 means empty, and data starts at row 1.
    for (ui::Grid* g : {&fgAlignmentGroup1, &fgAlignmentGroup2, &fgAlignmentGroup3, &fgAllPinComps}) {
        g->setCols(17);
        g->setRows(1);
        g->setFixedRows(1);
        g->setFixedCols(0);
        g->setSelectionMode(ui::SelectionMode::ByRow);
    }
    for (ui::Grid* g : {&fgAlignmentGroup1, &fgAlignmentGroup2, &fgAlignmentGroup3}) {
        g->setHeaderTexts(alignment::groupHeader());
        // Of the columns from 4 on, 14 stays visible. The hidden ones still carry data that is
        // read back, such as the board id in column 13 that the duplicate check compares.
        for (int c = 4; c < 17; ++c) g->setColHidden(c, c != 14);
    }
    fgAllPinComps.setHeaderTexts(alignment::pinListHeader());

    for (int n = 1; n <= 3; ++n) {
        groupOption(n).click.on([this, n] { groupClicked(n); });
        ui::Grid& grid = groupGrid(n);
        // Row 0 is the header. It becomes current whenever code resets a grid with setRow(0), and
        // that must not enable deletion.
        grid.selChange.on([this, &grid] {
            if (grid.row() > 0) updateGroupButtons(grid, true);
        });
        grid.keyDown.on([this, &grid](int& keyCode, int) {
            // Key code 46 is the Delete key; it acts when at least one row is selected.
            if (keyCode == 46 && grid.selectedCount() > 0) deleteActiveGroupRows(optAlignBoard.value());
        });
        grid.mouseUp.on([this](int button, int, float x, float y) {
            if (button == 2) handleRightMouseUp(static_cast<int16_t>(button), 0, x, y);
        });
    }
    optAlignPanel.click.on([this] { optAlignPanel_Click(); });
    optAlignBoard.click.on([this] { optAlignBoard_Click(); });
    // A click on a group's frame chooses that group.
    for (int n = 1; n <= 3; ++n) {
        ui::Frame& frame = n == 1 ? frmGroup1 : n == 2 ? frmGroup2 : frmGroup3;
        // Choosing the group that is already active is skipped, so its option is not set again.
        frame.click.on([this, n] {
            if (glblIntGroup != n) groupOption(n).setValue(true);
        });
    }
    // The two options switch what the viewer lets the user pick: filter 2 for pins, 7 for
    // fiducials. loadAlignmentGroups sets the same numbers after a load.
    optPins.click.on([] { vxeditor::instance().setPickFilter(2); });
    optFiducials.click.on([] { vxeditor::instance().setPickFilter(7); });
    cmdFinish.click.on([this] { (void)finishStep(); });
    cmdClose.click.on([this] { cmdClose_Click(); });
    cmdCancel.click.on([this] { cmdCancel_Click(); });
    cmdDeleteRows.click.on([this] {
        deleteActiveGroupRows(optAlignBoard.value());
        updateSelectionTypeControls();
        vxeditor::instance().clearSelection();
    });
    cmdZoomOut.click.on([] { vxeditor::instance().zoomExtents(); });
    cmdZoomToFOV.click.on([this] { zoomScreen(); });
    layOut();
}

frmStepSelectAlignmentPoints::~frmStepSelectAlignmentPoints() = default;

// Builds the window without border or buttons and stacks its parts from top to bottom. The three
// groups and the frame around them have a stretch factor, so they take up the spare height.
void frmStepSelectAlignmentPoints::layOut() {
    // A group's option and field of view above its grid, the grid wide enough
    // for its columns beside its scroll bar (the pane grows to it).
    const auto group = [](ui::Option& option, ui::Label& fov, ui::Frame& frame, ui::Grid& grid) {
        return L::column({L::row({L::item(option).fixedWidth(1215), L::item(fov).fixedHeight(255).stretch(1)}),
                          L::frame(frame, L::item(grid).stretch(1).minWidth(5400)).stretch(1)})
            .stretch(1);
    };
    ui::WindowDecl window;
    window.designedWidth = 4995;
    window.designedHeight = 9900;
    window.border = ui::FormBorder::None;
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    arrange(window,
            L::column({
                L::item(lblSelectAlignmentPoints).fixedHeight(290),
                L::frame(fraAlignOn, L::row({L::item(optAlignBoard), L::item(optAlignPanel)})),
                L::frame(fraSelectionType, L::row({L::item(optPins), L::item(optFiducials)})),
                L::frame(fraAlignmentGroups,
                         L::column({
                             group(optAlignmentGroup1, lblFovGroup1, frmGroup1, fgAlignmentGroup1),
                             group(optAlignmentGroup2, lblFovGroup2, frmGroup2, fgAlignmentGroup2),
                             group(optAlignmentGroup3, lblFovGroup3, frmGroup3, fgAlignmentGroup3),
                             L::item(fgAllPinComps),
                             L::row({L::item(cmdZoomOut).fixedWidth(1500), L::item(cmdZoomToFOV).fixedWidth(1500),
                                     L::item(cmdDeleteRows).fixedWidth(1500)}),
                         }))
                    .stretch(1),
                L::item(chkSurfaceMap),
                L::row({L::item(cmdFinish), L::item(cmdClose), L::item(cmdCancel)}),
            }));
}

// Falls back to the default log name when a message is written before Form_Load has set the path.
void frmStepSelectAlignmentPoints::log(const std::string& text, bool overwrite) {
    if (logPath_.empty()) logPath_ = kLogName;
    mdlTimeReport::writeTimeReport(logPath_, text, overwrite);
}

// Throws for a number outside 1 to 3, whereas fovLabel and groupOption treat any other number as
// group 3. Callers holding an unchecked group number have to test it before coming here.
ui::Grid& frmStepSelectAlignmentPoints::groupGrid(int group) {
    switch (group) {
        case 1: return fgAlignmentGroup1;
        case 2: return fgAlignmentGroup2;
        case 3: return fgAlignmentGroup3;
        default: throw std::out_of_range("alignment group " + std::to_string(group));
    }
}

ui::Label& frmStepSelectAlignmentPoints::fovLabel(int group) {
    return group == 1 ? lblFovGroup1 : group == 2 ? lblFovGroup2 : lblFovGroup3;
}

ui::Option& frmStepSelectAlignmentPoints::groupOption(int group) {
    return group == 1 ? optAlignmentGroup1 : group == 2 ? optAlignmentGroup2 : optAlignmentGroup3;
}

// Returns the first entry of the group, or null when no box is drawn. The pointer leads into
// glblRectangleData, so it must not be used after that container has changed.
const frmStepSelectAlignmentPoints::BoxEntry* frmStepSelectAlignmentPoints::boxOf(int group) const {
    for (const auto& [g, entry] : glblRectangleData)
        if (g == group) return &entry;
    return nullptr;
}

// Row numbers of the visible data rows; the blank hidden row behind a single-pin component is left
// out, so the result can be read as points.
std::vector<int> frmStepSelectAlignmentPoints::dataRows(const ui::Grid& grid) const {
    std::vector<int> rows;
    for (int r = 1; r < grid.rows(); ++r)
        if (!grid.rowHidden(r)) rows.push_back(r);
    return rows;
}

// Counts hidden rows too, so a single-pin component counts as 2. Zero means the group is empty,
// which is how addStoredAlignmentPoint recognises a first point.
int frmStepSelectAlignmentPoints::pointCount(const ui::Grid& grid) const { return grid.rows() - 1; }

// ---- life cycle

void frmStepSelectAlignmentPoints::Form_Load() {
    logPath_ = kLogName;
    // The true argument starts the report afresh; later entries are written without it.
    log(std::string("Start Alignment Points Form Load") + kCrLf, true);
}

void frmStepSelectAlignmentPoints::Form_GotFocus() {
    // The step is entered when another form was the active one. Getting the focus back while this
    // form is active must not run enterStep, which would reset the groups and markers.
    if (!g_clsPlexora || g_clsPlexora->strActiveForm != kName) enterStep();
    activate();
    updateSelectionTypeControls();
    log(std::string("End Alignment Points Form Load") + kCrLf + kCrLf);
}

// Resets the step and loads the stored groups, the board's first and otherwise the panel's. The
// level option is set before loadAlignmentGroups because the loading reads it, and a copy of the
// groups is taken beforehand.
void frmStepSelectAlignmentPoints::enterStep() {
    clsProject& p = alignment::project();
    vxeditor::VxControl& viewer = vxeditor::instance();
    glblRectangleData.clear();
    // The form's variables outlive an unload while its controls go back to
    // their design (Board Level): every visit starts from board level.
    glblBlnPanelLevel = false;
    glblIntMaxRows = 6;
    blnIgnoreLevelClick = false;
    hadGroupsAtEntry_ = false;
    misfit_ = {false, false, false};
    fovs_ = {0, 0, 0};
    markers_.clear();
    // While this is set ocxShowBoardSide returns at once, so the options changed below do not
    // switch the view for each step. It is cleared before the one call at the end that sets the
    // view.
    blnLoading = true;
    strBoardKey = p.strCurrentBoard;
    backupBoardKey_ = strBoardKey;
    clsBoard* board = p.colBoards()->Exists(strBoardKey) ? p.colBoards()->Item(strBoardKey).get() : nullptr;
    // Kept in a member because Form_Unload hides this same file again.
    if (board) glblLngCurFileOn = board->lngFilePosition;
    for (int n = 1; n <= 3; ++n) {
        if (auto c = alignment::processColour("Group" + std::to_string(n)))
            groupGrid(n).setBackColor(static_cast<uint32_t>(c->lngHexColor()));
    }
    glblIntGroup = 1;
    glblIntLayer = static_cast<int16_t>(p.intFOVGroupsLayerNumber);
    // Has to come before the loading: it clears the insert colours and gives components and
    // fiducials the neutral one.
    colorAllNoGroup();
    // Starts as an empty collection, so the backup is not null when neither the board nor the
    // panel has groups.
    colGroupsBackup = std::make_shared<colAlignmentGroups>();
    clsPanel* panel = alignment::currentPanel();
    blnBackupIsPanel = false;
    // Board groups take precedence: if the board has some, those of the panel are not loaded,
    // although the panel's surface map setting is still shown.
    if (board && board->colAlignmentGroups()->Count() > 0) {
        colGroupsBackup = board->colAlignmentGroups()->CopySelf();
        hadGroupsAtEntry_ = true;
        optAlignBoard.setValue(true);
        glblBlnPanelLevel = false;
        loadAlignmentGroups(*board->colAlignmentGroups());
        if (panel) chkSurfaceMap.setValue(panel->blnSurfaceMapBeforeAligning ? 1 : 0);
        glblIntMaxRows = 6;
    } else if (panel && panel->colAlignmentGroups()->Count() > 0) {
        colGroupsBackup = panel->colAlignmentGroups()->CopySelf();
        blnBackupIsPanel = true;
        hadGroupsAtEntry_ = true;
        optAlignPanel.setValue(true);
        loadAlignmentGroups(*panel->colAlignmentGroups());
        chkSurfaceMap.setValue(panel->blnSurfaceMapBeforeAligning ? 1 : 0);
        // A panel group holds one point, a board group up to six rows; addPadToGroup sets the same
        // limit again on each pick.
        glblIntMaxRows = 1;
    } else {
        // With nothing stored the step starts at board level with pins chosen and Finish disabled.
        fovs_ = {0, 0, 0};
        for (int n = 1; n <= 3; ++n) fovLabel(n).setCaption("FOV:");
        optPins.setValue(true);
        optAlignBoard.setValue(true);
        glblBlnPanelLevel = false;
        cmdFinish.setEnabled(false);
        glblIntMaxRows = 6;
    }
    updateGroupSummary();
    blnLoading = false;
    // The first visible point of group 1 decides which side is shown; with none, the empty text
    // leads to both sides.
    const auto rows = dataRows(fgAlignmentGroup1);
    if (rows.empty())
        ocxShowBoardSide("", true);
    else
        ocxShowBoardSide(alignment::isTopSide(AlignmentRow::read(fgAlignmentGroup1, rows.front()).side) ? "T" : "B",
                         true);
    updateGroupFrames();
    (void)viewer;
}

void frmStepSelectAlignmentPoints::Form_Unload(int& cancel) {
    (void)cancel;
    // Ends a pending box move, which also gives item selection back to the viewer.
    setMoveRectangleMode(false);
    // Boxes still drawn (unloaded without Finish, Close or Cancel) leave the drawing.
    deleteAllBoxes();
    // Every marker and record the step made, whatever the grids hold.
    removeAllMarkers();
    vxeditor::VxControl& viewer = vxeditor::instance();
    // The step's colours (components, fiducials and the groups' pins) go with it.
    viewer.clearInsertColours();
    viewer.clearPinColours();
    viewer.setFileShown(glblLngCurFileOn, false);
    try {
        // Failures are swallowed so that the unload itself still completes.
        mdlBoardProcesses::selectPickedBoard(frmPlexoraControlPanel::instance().cboPickBoard, viewer);
    } catch (const std::exception&) {
        // The control panel puts the view right when it shows again.
    }
}

// ---- loading the stored groups

void frmStepSelectAlignmentPoints::loadAlignmentGroups(const colAlignmentGroups& groups) {
    // Works in two passes. The first resolves points through the viewer, the second fills the
    // grids and draws. Points that cannot be used are gathered by name and reported in one message
    // at the end, so one bad point does not stop the rest.
    clsProject& p = alignment::project();
    vxeditor::VxControl& viewer = vxeditor::instance();
    int32_t limit = 0;
    // The viewer's pick limit is saved, held at 1 for the whole load and put back near the end.
    viewer.getPickLimit(limit);
    viewer.setPickLimit(1);
    std::string skipped;
    // The form has three grids, so stored groups beyond the third are not loaded.
    const int count = std::min<int32_t>(groups.Count(), 3);
    // Fiducials and panel-level points are looked up in the view first, all
    // of them, before any box or marker changes the drawing.
    struct Lookup {
        int32_t dataPosition = 0;
        PickedInsert picked;
    };
    // Keyed by the point's address, which holds because the stored groups are not changed between
    // the two passes.
    std::map<const clsAlignmentPoint*, Lookup> lookups;
    for (int i = 1; i <= count; ++i)
        if (const auto& points = groups.Item(i)->colAlignmentPoints())
            for (const auto& pt : *points)
                if ((pt->blnFiducial || optAlignPanel.value()) && std::isfinite(pt->dblXLoc) &&
                    std::isfinite(pt->dblYLoc)) {
                    Lookup& l = lookups[pt.get()];
                    l.dataPosition = getDataPosForAlignmentPt(*pt, !pt->blnFiducial);
                    // Read straight after its own lookup, before the next point's lookup runs. A
                    // data position of 0 or below means not found, and nothing is read.
                    if (l.dataPosition > 0) l.picked = pickedInsert();
                }
    for (int i = 1; i <= count; ++i) {
        // Set for each group because addStoredAlignmentPoint uses it for its message and for
        // taking markers back.
        glblIntGroup = static_cast<int16_t>(i);
        const auto& group = *groups.Item(i);
        const auto& points = group.colAlignmentPoints();
        // Rounded to a whole number, so 249.6 becomes 250. A value of 0 or below, or above 32767,
        // is replaced by the one looked up from the first point's pitch.
        int32_t fov = static_cast<int32_t>(std::nearbyint(group.dblFOV));
        if ((fov <= 0 || fov > 32767) && points && points->Count() > 0) {
            int32_t resolution = 0;
            fov = 0;
            mdlPackage::getProjectFOVForPitch(points->Item(1)->dblPitch, fov, resolution);
        }
        fovs_[i - 1] = static_cast<int16_t>(std::clamp<int32_t>(fov, 0, 32767));
        ui::Grid& grid = groupGrid(i);
        if (!points) continue;
        for (const auto& pt : *points) {
            const std::string named = "Group " + std::to_string(i) + ": " + pt->strComponent + " " + pt->strPin + "\n";
            if (!std::isfinite(pt->dblXLoc) || !std::isfinite(pt->dblYLoc)) {
                skipped += named;
                continue;
            }
            bool singlePin = false;
            std::string pinText = pt->strPin;
            if (pt->blnFiducial) {
                // The option is set for each point because the lookup test and row.fiducial below
                // read it. updateSelectionTypeControls may turn it back to pins at board level
                // after a point was added, so it cannot be set once for the group.
                optFiducials.setValue(true);
            } else {
                optPins.setValue(true);
                const std::string boardKey = std::to_string(pt->intGeometrynumber);
                const clsBoard* b = p.colBoards()->Exists(boardKey) ? p.colBoards()->Item(boardKey).get() : nullptr;
                if (!b || !b->colComponents()->Exists(pt->strComponent)) {
                    skipped += named;
                    continue;
                }
                const auto& c = *b->colComponents()->Item(pt->strComponent);
                // A point the store could not write back (no package, or no such pin in it) is not loaded.
                if (c.strPackageName.empty() || !p.colPackages()->Exists(c.strPackageName) ||
                    !p.colPackages()->Item(c.strPackageName)->colPins()->Exists(pt->strPin)) {
                    skipped += named;
                    continue;
                }
                singlePin = p.colPackages()->Item(c.strPackageName)->blnSinglePin;
                // The same id a pick would store: the name when working by name, otherwise the
                // number. Without this, pinExistsInGroup would not recognise a loaded point as a
                // duplicate.
                if (!p.blnWorkByPinName) pinText = std::to_string(pt->lngPinNumber);
            }
            // Fiducials and panel-level points are looked up in the view; the
            // model keeps its data position until the store.
            int32_t dataPosition = pt->lngDataPosition;
            const PickedInsert* picked = nullptr;
            if (optFiducials.value() || optAlignPanel.value()) {
                const auto found = lookups.find(pt.get());
                // At board level a pin skips this test and keeps its stored position. A fiducial
                // or panel-level point that was not found is reported as skipped.
                if (found == lookups.end() || found->second.dataPosition < 1) {
                    skipped += named;
                    continue;
                }
                dataPosition = found->second.dataPosition;
                picked = &found->second.picked;
            }
            int32_t pointFov = 0;
            int32_t resolution = 0;
            mdlPackage::getProjectFOVForPitch(pt->dblPitch, pointFov, resolution);
            AlignmentRow row = AlignmentRow::at(pt->dblXLoc, pt->dblYLoc, static_cast<int16_t>(pt->intMirror));
            row.component = pt->strComponent;
            row.pin = pinText;
            row.xMin = pt->dblXMin;
            row.yMin = pt->dblYMin;
            row.xMax = pt->dblXMax;
            row.yMax = pt->dblYMax;
            row.fov = pointFov;
            row.fiducial = optFiducials.value();
            row.boardGeometry = pt->intGeometrynumber;
            row.dataPosition = dataPosition;
            row.boardId = pt->strBoardId;
            row.group = static_cast<int16_t>(i);
            row.boardName = pt->strBoardName;
            const int accepted = addStoredAlignmentPoint(row, fovs_[i - 1], grid, singlePin, picked);
            // Tests the point and not the option, which may have changed during the call.
            // Panel-level points are shown by markers and fiducials are not pins, so neither gets
            // a pin colour.
            if (accepted == 0 && !pt->blnFiducial && optAlignBoard.value()) {
                if (auto col = alignment::processColour("Group" + std::to_string(i)))
                    viewer.setPinColour(pt->strComponent, pt->strPin, static_cast<int16_t>(col->intRed()),
                                        static_cast<int16_t>(col->intGreen()), static_cast<int16_t>(col->intBlue()));
            }
        }
    }
    viewer.clearSelection();
    viewer.setPickLimit(limit);
    // The loop left the last loaded group here; picking starts with group 1.
    glblIntGroup = 1;
    viewer.setPickFilter(optFiducials.value() ? 7 : 2);
    if (!optFiducials.value()) optPins.setValue(true);
    for (int n = 1; n <= 3; ++n) fovLabel(n).setCaption("FOV:" + std::to_string(fovs_[n - 1]));
    cmdFinish.setEnabled(finishAllowed());
    if (!skipped.empty())
        alignment::message("These stored alignment points were skipped, their component, pad, fiducial or position "
                           "is not valid:\n" +
                           skipped);
}

// The counterpart of addPadToGroup for one stored point: it draws, adds the row and takes
// everything back on a misfit. It returns 0 or -1. A single-pin component arrives here pin by pin,
// not as a whole.
int frmStepSelectAlignmentPoints::addStoredAlignmentPoint(const AlignmentRow& stored, int16_t groupFov,
                                                         ui::Grid& grid, bool singlePin, const PickedInsert* picked) {
    AlignmentRow row = stored;
    const bool first = pointCount(grid) == 0;
    const double half = mdlFormatData::milsToPageUnits(groupFov / 2.0);
    if (first) drawFovBox(row.x, row.y);
    // A marker at panel level, and on a board group's first fiducial, as a pick places it.
    const size_t markersBefore = markers_.size();
    if (optAlignPanel.value() || (row.fiducial && first)) {
        std::string pinName = row.pin;
        if (!row.fiducial && !alignment::project().blnWorkByPinName)
            pinName = getPinNameForNumber(row.component, row.pin, std::to_string(row.boardGeometry));
        addPadMarker(row.x, row.y, static_cast<int16_t>(row.boardGeometry), row.dataPosition, pinName, row.component,
                     picked);
    }
    std::vector<int> added;
    int pinListRow = -1;
    int joinedRow = -1;
    std::string joinedText;
    if (singlePin) {
        pinListRow = row.append(fgAllPinComps);
        // The component's first pin creates the visible row and its blank hidden partner. Later
        // pins add their id to that row, so "1" becomes "1,2" and the row count stays the same.
        int found = -1;
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.text(r, 0) == row.component) {
                found = r;
                break;
            }
        if (found < 0) {
            added.push_back(row.append(grid));
            grid.addItem("");
            grid.setRowHidden(grid.rows() - 1, true);
            added.push_back(grid.rows() - 1);
        } else {
            joinedRow = found;
            // The text is kept so that a misfit can restore it; the row itself belongs to pins
            // accepted earlier and must stay.
            joinedText = grid.text(found, 1);
            grid.setText(found, 1, joinedText + "," + row.pin);
        }
    } else {
        added.push_back(row.append(grid));
    }
    bool fits = true;
    // A group's first point is accepted without a check, as it has nothing to be measured against.
    if (!first) {
        const double halfDisplay = compat::parseRegionalNumber(mdlFormatData::formatPageUnitsProjectUnits(half));
        fits = checkGroupFitsFov(halfDisplay, grid);
    }
    int result = 0;
    if (fits) {
        updateSelectionTypeControls();
    } else {
        // The hidden row was added last and goes first, so the visible row's number is still right
        // when its turn comes.
        for (auto it = added.rbegin(); it != added.rend(); ++it) grid.removeItem(*it);
        if (joinedRow > 0) grid.setText(joinedRow, 1, joinedText);
        if (pinListRow > 0) fgAllPinComps.removeItem(pinListRow);
        std::vector<int32_t> positions;
        for (size_t k = markersBefore; k < markers_.size(); ++k) positions.push_back(markers_[k].dataPosition);
        removeMarkers(glblIntGroup, positions);
        alignment::message(alignment::fitMessage(row.pin, row.component, glblIntGroup), alignment::kFitTitle);
        result = -1;
    }
    updateGroupButtons(grid, true);
    return result;
}

// Drops earlier insert colours, then gives the components and fiducials of the boards, and the
// current panel's fiducials, the "No Group" colour. If that colour is not defined, the inserts
// stay without one.
void frmStepSelectAlignmentPoints::colorAllNoGroup() {
    clsProject& p = alignment::project();
    vxeditor::VxControl& viewer = vxeditor::instance();
    viewer.clearInsertColours();
    const auto c = alignment::processColour("No Group");
    if (!c) return;
    const auto r = static_cast<int16_t>(c->intRed()), g = static_cast<int16_t>(c->intGreen()),
               b = static_cast<int16_t>(c->intBlue());
    for (const auto& board : *p.colBoards()) {
        for (const auto& comp : *board->colComponents()) viewer.highlightInserts(comp->strReferenceName, true, r, g, b);
        for (const auto& f : *board->colFiducials()) viewer.highlightInserts(f->strReferenceName, true, r, g, b);
    }
    if (clsPanel* panel = alignment::currentPanel())
        for (const auto& f : *panel->colFiducials()) viewer.highlightInserts(f->strReferenceName, true, r, g, b);
}

// ---- summary and controls

void frmStepSelectAlignmentPoints::updateGroupSummary() {
    // The side panel may be absent or without its summary grid; the Finish button is still updated
    // after this block.
    if (auto* side = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(kSidePanel)); side && side->fgSummary) {
        ui::Grid& s = *side->fgSummary;
        s.setCols(3);
        s.setRows(4);
        s.setFixedRows(1);
        s.setText(0, 0, "Group");
        s.setText(0, 1, "Pins");
        s.setText(0, 2, "FOV");
        for (int n = 1; n <= 3; ++n) {
            s.setText(n, 0, std::to_string(n));
            s.setText(n, 1, std::to_string(pointCount(groupGrid(n))));
            // A field of view of 0 means none has been set yet, so the cell stays blank.
            s.setText(n, 2, fovs_[n - 1] >= 1 ? std::to_string(fovs_[n - 1]) : std::string());
        }
    }
    cmdFinish.setEnabled(finishAllowed());
}

bool frmStepSelectAlignmentPoints::finishAllowed() const {
    // groupGrid hands out a non-const grid, hence the cast; nothing is changed through it.
    auto* self = const_cast<frmStepSelectAlignmentPoints*>(this);
    // Finish needs at least one row in each of the three groups and no group marked as a misfit.
    for (int n = 1; n <= 3; ++n)
        if (self->groupGrid(n).rows() <= 1 || misfit_[n - 1]) return false;
    return true;
}

void frmStepSelectAlignmentPoints::updateGroupButtons(ui::Grid& grid, bool allowDelete) {
    cmdZoomToFOV.setEnabled(grid.rows() > 1);
    cmdDeleteRows.setEnabled(grid.selectedCount() > 0 && allowDelete);
}

void frmStepSelectAlignmentPoints::updateGroupFrames() {
    // a group not being picked into fades to a grey still readable on every group colour
    constexpr ui::Colour kFaded = ui::rgb(96, 96, 96);
    // The active group's grid alone is enabled, so rows are selected and deleted in the group that
    // glblIntGroup names.
    for (int n = 1; n <= 3; ++n) {
        const bool on = groupOption(n).value();
        fovLabel(n).setEnabled(on);
        groupGrid(n).setEnabled(on);
        groupGrid(n).setForeColor(on ? ui::colours::Black : kFaded);
    }
}

// The choice between pins and fiducials is open at panel level and while the three grids are
// empty; the first point closes it. At board level the option falls back to pins.
void frmStepSelectAlignmentPoints::updateSelectionTypeControls() {
    bool empty = true;
    for (int n = 1; n <= 3; ++n) empty = empty && groupGrid(n).rows() == 1;
    const bool on = empty && optAlignPanel.value();
    fraSelectionType.setEnabled(on);
    optFiducials.setEnabled(on);
    optPins.setEnabled(on);
    if (!on && optAlignBoard.value() && !optPins.value()) optPins.setValue(true);
}

void frmStepSelectAlignmentPoints::ocxShowBoardSide(std::string strSide, bool blnZoomToFit) {
    if (blnLoading) return;
    std::string upper = strSide;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Anything other than "T" or "B" in either case shows both sides: "t" becomes "T", and an
    // empty text becomes "TB".
    if (upper != "T" && upper != "B") upper = "TB";
    ViewStateCalls::applyFormView(kName, optAlignPanel.value() ? "PN" : "BR", upper, true);
    vxeditor::VxControl& viewer = vxeditor::instance();
    if (blnZoomToFit) {
        viewer.zoomExtents();
        viewer.updateView();
    }
    // Comes after the form view has been applied, so that the fiducial filter works on the new
    // view.
    if (optFiducials.value()) alignment::filterFiducials(viewer);
}

// Makes a group the active one. The other grids go back to their header row, a pending box move is
// dropped, and the view turns to the side of the group's first visible point.
void frmStepSelectAlignmentPoints::groupClicked(int group) {
    for (int n = 1; n <= 3; ++n)
        if (n != group) groupGrid(n).setRow(0);
    setMoveRectangleMode(false);
    glblIntGroup = static_cast<int16_t>(group);
    updateGroupFrames();
    ui::Grid& grid = groupGrid(group);
    const auto rows = dataRows(grid);
    bool allowDelete = false;
    if (rows.empty()) {
        ocxShowBoardSide("", true);
    } else {
        ocxShowBoardSide(alignment::isTopSide(AlignmentRow::read(grid, rows.front()).side) ? "T" : "B", true);
        // Deleting is allowed if a data row is already current in the chosen grid; row 0 is its
        // header.
        allowDelete = grid.row() > 0;
    }
    updateGroupButtons(grid, allowDelete);
}

// ---- what later work builds

void frmStepSelectAlignmentPoints::handleRightMouseUp2(int16_t Button, int16_t Shift, float X, float Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
    // A right click passed with false gets a menu without "Delete Rows"; the one on a grid passes
    // true.
    runPopup(false);
}

void frmStepSelectAlignmentPoints::handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
    runPopup(true);
}

void frmStepSelectAlignmentPoints::runPopup(bool inGrid) {
    // groupGrid would throw for any other number.
    if (glblIntGroup < 1 || glblIntGroup > 3) return;
    ui::Grid& grid = groupGrid(glblIntGroup);
    std::vector<std::string> entries = {"Zoom Out"};
    if (grid.rows() > 1) entries.push_back("Zoom To FOV");
    if (inGrid && grid.rows() > 1 && grid.selectedCount() > 0) entries.push_back("Delete Rows");
    ui::Toolbar& bar = mdiPlexora::instance().toolBar;
    auto& tools = bar.tools();
    // Only the tools added here are removed again.
    std::vector<std::string> added;
    // Reuses a tool that exists and records the ones it creates. The reference it returns is used
    // for captions and for building the menu.
    const auto add = [&](const std::string& id, ui::ToolType type) -> ui::Tool& {
        if (!tools.exists(id)) {
            tools.add(id, type, id);
            added.push_back(id);
        }
        return tools.item(id);
    };
    std::string choice;
    try {
        ui::Tool& popup = add(kPopupTool, ui::ToolType::Popup);
        // One text serves as tool id, caption and the value compared after the menu closes, so a
        // changed entry must also be changed in the comparisons below.
        for (const std::string& e : entries) {
            add(e, ui::ToolType::Button).setCaption(e);
            if (!popup.menu().exists(e)) popup.menu().add(e, ui::ToolType::Button);
        }
        bar.setEnabled(true);
        bar.showPopup(kPopupTool);
        choice = g_strLastToolId;
    } catch (...) {
        // On an error the created tools are removed, newest first, before the exception goes on;
        // otherwise they would stay in the shared toolbar.
        for (auto it = added.rbegin(); it != added.rend(); ++it) tools.remove(*it);
        throw;
    }
    // The tools go before the choice is carried out, so an error in the chosen action cannot leave
    // them behind.
    for (const std::string& e : entries)
        if (std::find(added.begin(), added.end(), e) != added.end()) tools.remove(e);
    if (std::find(added.begin(), added.end(), kPopupTool) != added.end()) tools.remove(kPopupTool);
    vxeditor::VxControl& viewer = vxeditor::instance();
    if (choice == "Zoom Out") {
        viewer.regenerate();
        viewer.zoomExtents();
    } else if (choice == "Delete Rows") {
        deleteActiveGroupRows(optAlignBoard.value());
    } else if (choice == "Zoom To FOV") {
        zoomScreen();
    }
}

// Moves the box with two clicks: the first stores the start, the second gives the distance. Clicks
// at (1000, 500) and (1300, 450) move it by 300 and -50. Outside move mode the click is ignored.
void frmStepSelectAlignmentPoints::handleLeftMouseUp(float sglX, float sglY) {
    if (!glblBlnMovemode) return;
    if (glblClickCounter == 0) {
        glblPrevX = sglX;
        glblPrevY = sglY;
        glblClickCounter = 1;
        return;
    }
    // The mode ends with the second click, so another move has to be started anew.
    glblBlnMovemode = false;
    glblClickCounter = 0;
    const float dx = sglX - glblPrevX;
    const float dy = sglY - glblPrevY;
    moveFovBox(dx, dy);
    // Undoes the selection lock that setMoveRectangleMode set when the move began.
    vxeditor::instance().setItemSelection(true);
}

void frmStepSelectAlignmentPoints::moveFovBox(double dx, double dy) {
    const BoxEntry* box = boxOf(glblIntGroup);
    if (!box) return;
    // The graphic panel's rule: twips per pixel and the view scale.
    const double t = mdlFormatData::getTwipsPerPixel();
    double scale = 0;
    vxeditor::instance().getDisplayScale(scale);
    // Either value is a divisor below, so the box stays where it is when one is 0.
    if (t == 0 || scale == 0) return;
    // Turns the mouse distance into drawing units: 300 twips at 15 twips per pixel and a scale of
    // 2 are 300 / 15 / 2 = 10. Both centre values are taken before removeFovBox, because box
    // points into the stored boxes.
    const double x = box->CntrX + dx / t / scale;
    const double y = box->CntrY + dy / t / scale;
    removeFovBox();
    drawFovBox(x, y);
    // The pins are coloured again because the box now covers a different area.
    if (glblIntGroup >= 1 && glblIntGroup <= 3) colorPinsByFov(groupGrid(glblIntGroup));
}

// Clears the click count, so the next click counts as the first of a move, and turns item
// selection off while moving so that these clicks do not pick a pad.
void frmStepSelectAlignmentPoints::setMoveRectangleMode(bool on) {
    glblBlnMovemode = on;
    glblClickCounter = 0;
    vxeditor::instance().setItemSelection(!on);
}
