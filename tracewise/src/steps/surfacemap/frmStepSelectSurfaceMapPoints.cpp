/*
 * Runs the side panel on which a board's surface map is set up: grid spacing, mesh angle and
 * placement for each side, and the points of the map. On first focus the entry sequence loads the
 * board's stored maps into working collections, looks up what is already drawn in the vxeditor
 * control and rebuilds the mesh if it has to. The Board side cell decides which side's points and
 * drawing positions the side helpers return, and a drawing position of 0 stands for nothing drawn.
 * Finish and Close write the working collections back to the board before the positions are
 * forgotten. Cancel deletes the drawing and draws the stored maps again.
 */
#include "steps/surfacemap/frmStepSelectSurfaceMapPoints.h"

#include <cmath>
#include <memory>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlRegional.h"
#include "app/mdlTimeReport.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/colXRayPoints.h"
#include "model/mdlModelRefs.h"
#include "project/mdlMainSurfaceMapDrawing.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "steps/camera/frmBoardOptEditCameraFile.h"
#include "steps/surfacemap/frmDialogImportSurfMapSelection.h"
#include "lifecycle/frmFileOpenProject.h"
#include "lifecycle/mdlSaveLoadSurfmapImport.h"
#include "model/clsSurfaceMap.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;

namespace {

constexpr const char* kCrLf = "\r\n";
// The list for the Placement cell, entries split by "|". The same words are compared in
// showPlacementDescription and written into the cell by entrySequence and
// importMapFromOtherProject, so a changed entry has to be changed there too.
const char* const kPlacements = "Create Grid Only|Center of Grid|Avoid Components";
// The options grid holds both its columns whole: the names and the widest value.
constexpr int kOptionNameWidth = 2900;
constexpr int kOptionValueWidth = 1900;
// 2900 + 1900 + 60 = 4860, which the layout uses as the least width of the options grid.
constexpr int kOptionsGridWidth = kOptionNameWidth + kOptionValueWidth + 60;

void pointer(ui::MousePointer p) { ui::services().setMousePointer(p); }

// Turns a length in page units into mils, written with the regional decimal sign. listPoints uses
// it for the two hidden coordinate columns.
std::string millsText(double pageUnits) { return compat::regionalNumberText(mdlFormatData::pageUnitsToMils(pageUnits)); }

}  // namespace

// Registers the factory under kName, the same key that loadedStep and the error handlers use to
// find the loaded form.
void frmStepSelectSurfaceMapPoints::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmStepSelectSurfaceMapPoints>(); });
}

// Gives null when no form is loaded under kName, and also when the loaded one is of another type,
// since the cast then fails. Callers have to test the result.
frmStepSelectSurfaceMapPoints* frmStepSelectSurfaceMapPoints::loadedStep() {
    return dynamic_cast<frmStepSelectSurfaceMapPoints*>(ShellForms::loaded(kName));
}

// Sets the state of the controls before any project data is read, then ties the events to the
// handlers and arranges the panel. Project data is first touched in entrySequence, when the form
// gets the focus.
frmStepSelectSurfaceMapPoints::frmStepSelectSurfaceMapPoints() : StepForm(kName, kSidePanel) {
    styleTitle(lblSelectSurfaceMapPoints);
    chkViewGrid_.setValue(1);
    chkViewMesh_.setValue(1);
    cmdAddPnt.setStyle(ui::CheckStyle::Graphical);
    cmdDeletePnt.setEnabled(false);
    cmdMovePnt.setEnabled(false);
    cmdApply.setEnabled(false);
    mnuPopUpMenu.addItem("mnuMove", "Move");
    mnuPopUpMenu.addItem("mnuDelete", "Delete");
    mnuPopUpAdd.addItem("mnuAddPoints", "Add Points").setChecked(true);
    mnuPopUpMenu.setVisible(false);
    mnuPopUpAdd.setVisible(false);

    cmdCreateSurfaceMap.click.on([this] { placeMapPoints(); });
    cmdApply.click.on([this] { cmdApply_Click(); });
    cmdFinish.click.on([this] { finishStep(); });
    cmdClose.click.on([this] { cmdClose_Click(); });
    cmdCancel.click.on([this] { cmdCancel_Click(); });
    cmdImport.click.on([this] { importMapFromOtherProject(frmFileOpenProject::showProjDialog()); });
    chkViewGrid_.click.on([this] { chkViewGrid_Click(); });
    chkViewMesh_.click.on([this] { chkViewMesh_Click(); });
    chkZoomToCell.click.on([this] { chkZoomToCell_Click(); });
    // Taking the focus on one of these controls ends the add mode through focusRule. cmdAddPnt is
    // left out on purpose: it would otherwise switch off the mode in the same click that turns it
    // on.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&chkViewGrid_, &chkViewMesh_, &chkZoomToCell, &cmdApply,
                                                              &cmdCancel, &cmdClose, &cmdCreateSurfaceMap,
                                                              &cmdDeletePnt, &cmdFinish, &cmdMovePnt,
                                                              &vsgPlacementOption_, &vsgPoints})
        c->gotFocus.on([this] { focusRule(); });
    cmdDeletePnt.click.on([this] { cmdDeletePnt_Click(); });
    cmdMovePnt.click.on([this] { cmdMovePnt_Click(); });
    mnuPopUpMenu.item("mnuMove").click.on([this] { cmdMovePnt_Click(); });
    mnuPopUpMenu.item("mnuDelete").click.on([this] { cmdDeletePnt_Click(); });
    mnuPopUpAdd.item("mnuAddPoints").click.on([this] { cmdAddPnt.setValue(cmdAddPnt.value() == 1 ? 0 : 1); });
    vsgPoints.selChange.on([this] { updatePointSelection(); });
    vsgPoints.enterCell.on([this] { showCurrentPoint(); });
    vsgPoints.mouseUp.on([this](int button, int shift, float x, float y) {
        if (button == 2) handleRightMouseUp(2, static_cast<int16_t>(shift), x, y, false);
    });
    // Key 46 does the same as the Delete button and follows its enabled state, so the key cannot
    // delete while the button is grey.
    vsgPoints.keyDown.on([this](int& key, int) {
        if (key == 46 && cmdDeletePnt.enabled()) cmdDeletePnt_Click();
    });
    // The button, gAdd and the editor's point picking have to agree. They are set together here
    // and cleared together in focusRule.
    cmdAddPnt.click.on([this] {
        gAdd = cmdAddPnt.value() == 1;
        vxeditor::instance().setPointPicking(gAdd);
    });
    vsgPlacementOption_.beforeEdit.on([this](int r, int c, bool& cancel) {
        // Column 0 and a Board side cell without a list are never edited.
        if (c != 1 || (r == 0 && intBoardSide != 2)) {
            cancel = true;
            return;
        }
        // The Board side cell gets this far only for a board that lies both ways on the panel
        // (intBoardSide 2). Spacing and angle get an empty list and are typed as text.
        vsgPlacementOption_.setComboList(r == 0 ? "Top|Bottom" : r == 3 ? kPlacements : "");
    });
    // A click or a move into the spacing or the angle puts the cursor into its text.
    vsgPlacementOption_.click.on([this] {
        ui::Grid& g = vsgPlacementOption_;
        // a click beside the current cell (the blank area below the options) edits nothing
        if (!g.mouseOnCurrentCell()) return;
        if ((g.row() == 1 || g.row() == 2) && g.col() == 1 && !g.editing()) g.editCell();
    });
    vsgPlacementOption_.rowColChange.on([this] {
        ui::Grid& g = vsgPlacementOption_;
        if ((g.row() == 1 || g.row() == 2) && !g.editing()) g.editCell();
    });
    // Checks the typed text before it reaches the cell, so the cell keeps a value that has passed
    // validateOption.
    vsgPlacementOption_.validateEdit.on([this](int r, int c, bool& cancel) {
        if (c != 1) return;
        cancel = !validateOption(r, vsgPlacementOption_.editText());
        // a refused text gives way to the value the cell had
        if (cancel) vsgPlacementOption_.setEditText(vsgPlacementOption_.text(r, c));
    });
    // A pick from a cell's list commits it.
    vsgPlacementOption_.comboCloseUp.on([](int, int c, bool& finish) { finish = c == 1; });
    // By now the cell already holds the new value, which is why switchSide has to put the old side
    // back for a moment. The button update comes last, after switchSide has loaded the other
    // side's options into the cells.
    vsgPlacementOption_.afterEdit.on([this](int r, int c) {
        if (c != 1) return;
        if (r == 3) showPlacementDescription();
        if (r == 0) switchSide();
        updateCreateMeshButton();
    });

    arrange(dockedWindow(),
            L::column({
                L::item(lblSelectSurfaceMapPoints).fixedHeight(290),
                L::frame(Frame4, L::column({L::item(vsgPlacementOption_).fixedHeight(1290).minWidth(kOptionsGridWidth),
                                            L::frame(Frame5, L::column({L::item(lblPlacementDesc)})),
                                            L::row({L::item(cmdImport), L::item(cmdCreateSurfaceMap).stretch(1)})})),
                L::frame(fraSurfPoints,
                         L::column({L::row({L::item(chkViewGrid_), L::item(chkViewMesh_), L::item(chkZoomToCell)}),
                                    L::item(vsgPoints).stretch(1),
                                    L::row({L::item(cmdAddPnt), L::item(cmdDeletePnt), L::item(cmdMovePnt)}),
                                    L::row({L::item(cmdApply).stretch(1)})}))
                    .stretch(1),
                L::row({L::item(cmdFinish), L::item(cmdClose), L::item(cmdCancel)}),
            }));
}

// ---- options

bool frmStepSelectSurfaceMapPoints::validateOption(int row, const std::string& text) {
    // Only spacing (row 1) and angle (row 2) are typed freely. Board side and Placement are picked
    // from lists and pass unchecked.
    if (row != 1 && row != 2) return true;
    const auto say = [](const std::string& message) {
        mdlMain::showMessageBox(message, ui::MsgButtons::Ok, ui::MsgIcon::None);
    };
    double value = 0;
    if (!compat::tryParseRegionalNumber(text, value)) {
        say(row == 1 ? "Grid spacing must be numeric." : "Minimum mesh angle must be numeric.");
        return false;
    }
    // A copy is handed over because text is const here. When this check refuses the value, the
    // method adds no message of its own.
    std::string shown = text;
    if (mdlFormatData::exceedsDecimalPlaces(shown, true)) return false;
    // The angle is the same in every unit of measurement, so it has fixed limits: 1 and 60 are
    // both accepted, 0.9 and 60.5 are refused.
    if (row == 2) {
        if (value > 60 || value < 1) {
            say("The angle is out of the valid range.  Please enter an angle between 1 and 60 degrees.");
            return false;
        }
        return true;
    }
    bool ok = true;
    // Indexed by intUnitsOfMeasurement: 0 is inches, 1 mils, 2 millimeters. The three limits are
    // the same length, as 0.5 inch is 500 mils or 12.7 mm. The unit name also goes into the upper
    // limit message.
    static const struct {
        double limit;
        const char* message;
        const char* unit;
    } kLower[] = {{0.5, "The lower limit is 0.5 Inches. Please enter a different Grid spacing.", "Inches"},
                  {500, "The lower limit is 500 Mils. Please enter a different Grid spacing.", "Mils"},
                  {12.7, "The lower limit is 12.7 Millimeters. Please enter a different Grid spacing.", "Millimeter"}};
    // Keeps the index within the table. Any other unit, such as the -1 set by initializeVariables,
    // falls back to the mils row.
    const auto& lower = kLower[intUnitsOfMeasurement >= 0 && intUnitsOfMeasurement <= 2 ? intUnitsOfMeasurement : 1];
    if (value < lower.limit) {
        say(lower.message);
        ok = false;
    }
    // The upper limit is a quarter of the larger board extent, converted from page units to the
    // display unit the user types in. A board of 8 by 5 inches gives 8 / 4 = 2 inches, so 2 is
    // accepted and 2.1 is refused.
    const std::string limit =
        mdlFormatData::formatPageUnitsProjectUnits((dblXExtent > dblYExtent ? dblXExtent : dblYExtent) / 4);
    double upper = 0;
    // The limit comes back as formatted text and is parsed again, so that the comparison uses the
    // same rounded figure the message shows. If it cannot be parsed, the upper check is skipped.
    if (compat::tryParseRegionalNumber(limit, upper) && upper < value) {
        say("The upper limit is " + limit + " " + lower.unit + ".  Please enter a different Grid spacing.");
        ok = false;
    }
    return ok;
}

// Moves the whole panel to the side that the Board side cell now shows: highlights, editor view,
// layers, point list and options. The order matters, because many helpers take the side from that
// cell.
void frmStepSelectSurfaceMapPoints::switchSide() {
    try {
        const bool top = topSide();
        // The highlights of the side being left go first.
        for (int r = 1; r < vsgPoints.rows(); ++r)
            if (vsgPoints.text(r, 6) == "TRUE") {
                // The flag is up only while the row is deselected by code, to mark the change as
                // not made by the user. It has to be lowered again at once, or later selections by
                // the user would be taken for internal ones.
                blnInternalSelection = true;
                vsgPoints.setRowSelected(r, false);
                blnInternalSelection = false;
            }
        // Puts the side being left back into the cell for one call, so that updatePointSelection
        // works on that side's points. After a pick of "Bottom" the cell reads "Top" during the
        // call and "Bottom" again after it.
        vsgPlacementOption_.setText(0, 1, top ? "Bottom" : "Top");
        updatePointSelection();
        vsgPlacementOption_.setText(0, 1, top ? "Top" : "Bottom");
        // Points can be added only on a side whose grid is drawn, which is when its grid position
        // is above 0.
        cmdAddPnt.setEnabled((top ? lngTopGridDataPos : lngBottomGridDataPos) > 0);
        vxeditor::VxControl& vx = vxeditor::instance();
        vx.viewSide(top ? 1 : 2);
        const clsProject& p = *gProject;
        const auto layer = [](int32_t n) { return static_cast<int16_t>(n); };
        const int32_t hide[3] = {top ? p.intSurfaceMapGridBottomLayerNumber : p.intSurfaceMapGridTopLayerNumber,
                                 top ? p.intSurfaceMapPointBottomLayerNumber : p.intSurfaceMapPointTopLayerNumber,
                                 top ? p.intSurfaceMapMeshBottomLayerNumber : p.intSurfaceMapMeshTopLayerNumber};
        // The other side's grid, point and mesh layers are all switched off first. Of the shown
        // side, the point layer is always on, while grid and mesh follow their check boxes.
        for (int32_t l : hide) vx.setLayerShown(layer(l), 0);
        vx.setLayerShown(layer(top ? p.intSurfaceMapGridTopLayerNumber : p.intSurfaceMapGridBottomLayerNumber),
                         chkViewGrid_.value() == 1 ? 1 : 0);
        vx.setLayerShown(layer(top ? p.intSurfaceMapPointTopLayerNumber : p.intSurfaceMapPointBottomLayerNumber), 1);
        vx.setLayerShown(layer(top ? p.intSurfaceMapMeshTopLayerNumber : p.intSurfaceMapMeshBottomLayerNumber),
                         chkViewMesh_.value() == 1 ? 1 : 0);
        ViewStateCalls::applyFormView(kName, "BR", top ? "T" : "B", true);
        // Cuts the list down to its header row. listPoints only appends, so without this the
        // points of both sides would stand in one list.
        vsgPoints.setRows(1);
        if (auto& pts = sidePoints()) listPoints(*pts);
        // restoreSideOptions
        const SideOptions& o = udtSideOptions[top ? 0 : 1];
        // Index 0 holds the top options and 1 the bottom ones. Each value is taken over only if it
        // is set, so a side without stored options goes on with the values the cells already show.
        if (!o.strSide.empty()) {
            vsgPlacementOption_.setText(0, 1, o.strSide);
            strCurrentSide = o.strSide;
        }
        if (o.dblGridSpacing > 0) {
            showGridSpacing(o.dblGridSpacing);
            dblGridSpacing = o.dblGridSpacing;
        }
        if (o.intMinimumAngle > 0) {
            vsgPlacementOption_.setText(2, 1, std::to_string(o.intMinimumAngle));
            intMinimumAngle = o.intMinimumAngle;
        }
        if (!o.strPlacementAlgorithm.empty()) vsgPlacementOption_.setText(3, 1, o.strPlacementAlgorithm);
        showPlacementDescription();
        updateFinishEnabled();
    } catch (const std::exception&) {
        // A failed switch leaves no certain side to add points to, so Add Points is turned off.
        // The error itself is not reported.
        cmdAddPnt.setEnabled(false);
    }
}

// ---- frame

void frmStepSelectSurfaceMapPoints::initializeVariables() {
    // Brings the form to the state of nothing known and nothing drawn. A -1 marks a side or unit
    // not yet read from the project, and 0 a position not in use. entrySequence calls this before
    // it reads the project, since a later call would wipe what was read.
    intUnitsOfMeasurement = -1;
    intBoardSide = -1;
    dblXExtent = dblYExtent = 0;
    lngTopGridDataPos = lngBottomGridDataPos = 0;
    // In the point lists, slot n - 1 holds the drawing position of the point named n. They start
    // with a single empty slot and grow as higher numbers turn up.
    varTopPointDataPos = {0};
    varBottomPointDataPos = {0};
    lngTopGridLabelDataPos = {0};
    lngBottomGridLabelDataPos = {0};
    lngTopMeshDataPos = lngBottomMeshDataPos = 0;
    gAdd = false;
    intPointGeometryNumber = 0;
    strCurrentSide.clear();
    dblGridSpacing = 0;
    intPlacementAlgorithm = -1;
    intMinimumAngle = 0;
    blnTopMeshAtEntry = blnBottomMeshAtEntry = false;
    strCurrentRefName.clear();
}

// Columns 3 to 6 are hidden but carry data for the row: the point's name, x and y in mils, and the
// flag switchSide reads to find highlighted rows. Their order has to match the text built in
// listPoints.
void frmStepSelectSurfaceMapPoints::initPointsGrid() {
    vsgPoints.setCols(7);
    vsgPoints.setRows(1);
    vsgPoints.setFixedRows(1);
    vsgPoints.setFixedCols(0);
    vsgPoints.setSelectionMode(ui::SelectionMode::ListBox);
    vsgPoints.setColWidth(0, 850);
    vsgPoints.setColWidth(1, 1550);
    vsgPoints.setHeaderTexts("Point #\tCell\tPoint Type\tRefName\tx In Mills\ty in Mills\tPointColored");
    vsgPoints.setColAlignment(0, ui::Alignment::CenterCenter);
    vsgPoints.setColAlignment(1, ui::Alignment::LeftCenter);
    vsgPoints.setColAlignment(2, ui::Alignment::LeftCenter);
    for (int c = 3; c <= 6; ++c) vsgPoints.setColHidden(c, true);
}

// There is no header row, so the row numbers are the options themselves: 0 side, 1 spacing, 2
// angle, 3 placement. The event handlers and validateOption rely on these numbers.
void frmStepSelectSurfaceMapPoints::formatPlacementOptionGrid() {
    ui::Grid& g = vsgPlacementOption_;
    g.setCols(2);
    g.setRows(4);
    g.setFixedRows(0);
    g.setFixedCols(1);
    g.setColWidth(0, kOptionNameWidth);
    g.setColWidth(1, kOptionValueWidth);
    g.setEditable(ui::Editable::KbdMouse);
    g.setText(0, 0, "Board side");
    g.setText(1, 0, "Grid spacing");
    g.setText(2, 0, "Minimum mesh angle (degrees)");
    g.setText(3, 0, "Placement");
}

// Ends the add mode when another control takes the focus. Picking and gAdd are cleared directly as
// well, so the outcome does not depend on the button's click event.
void frmStepSelectSurfaceMapPoints::focusRule() {
    if (cmdAddPnt.value() != 0) cmdAddPnt.setValue(0);
    vxeditor::instance().setPointPicking(false);
    gAdd = false;
}

void frmStepSelectSurfaceMapPoints::log(const std::string& text, bool overwrite) {
    mdlTimeReport::writeTimeReport(logPath_, text, overwrite);
}

// Looks the board up by the project's current board name on each call and keeps no copy, so a
// change of the current board is picked up at once. The result is the project's own board, and
// changes to it reach the project directly.
clsBoard& frmStepSelectSurfaceMapPoints::currentBoard() const {
    const clsProject& p = mdlModel::objectRef(gProject, "gProject");
    return mdlModel::objectRef(mdlModel::objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

int16_t frmStepSelectSurfaceMapPoints::boardGeometry() const {
    return static_cast<int16_t>(currentBoard().intGeometrynumber);
}

// The text of the cell is the one source for the current side. Anything other than "Top", an empty
// cell included, counts as bottom. sidePoints, sidePointDataPos and sideMeshDataPos all follow it.
bool frmStepSelectSurfaceMapPoints::topSide() const { return vsgPlacementOption_.text(0, 1) == "Top"; }

// Returns a reference to the pointer itself, so a caller can replace the collection. The pointer
// can be null, since storeSurfaceMaps lets go of both collections, and has to be tested before
// use.
std::shared_ptr<colSurfaceMapPoints>& frmStepSelectSurfaceMapPoints::sidePoints() {
    return topSide() ? colTopSurfaceMapPoints : colBottomSurfaceMapPoints;
}

std::vector<int32_t>& frmStepSelectSurfaceMapPoints::sidePointDataPos() {
    return topSide() ? varTopPointDataPos : varBottomPointDataPos;
}

int32_t& frmStepSelectSurfaceMapPoints::sideMeshDataPos() { return topSide() ? lngTopMeshDataPos : lngBottomMeshDataPos; }

// Appends one row per point and never clears, so callers first cut the grid to its header. A point
// number of 0 is shown as "--". The closing FALSE is the hidden highlight flag.
void frmStepSelectSurfaceMapPoints::listPoints(const colSurfaceMapPoints& points) {
    for (const auto& p : points)
        vsgPoints.addItem((p->intPointNumber == 0 ? std::string("--") : std::to_string(p->intPointNumber)) + "\t" +
                          p->strZone + "\t" + p->strType + "\t" + p->strName + "\t" + millsText(p->dblXLocation) +
                          "\t" + millsText(p->dblYLocation) + "\tFALSE");
}

// ---- entry

void frmStepSelectSurfaceMapPoints::Form_GotFocus() {
    // The form can get the focus many times, but the entry runs only once per load. Form_Unload
    // clears blnLoaded so that the next opening reads the project afresh.
    if (!blnLoaded) entrySequence();
    StepForm::Form_GotFocus();
}

// Prepares the panel in a fixed order: grids and variables, board side and extents, stored maps,
// existing drawing, view, and the mesh at the end. Later steps use what earlier ones set, yet
// still run if one of those failed.
void frmStepSelectSurfaceMapPoints::entrySequence() {
    // Each statement runs on after a failure, as the error logger allows.
    const auto step = [&](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            std::string logName = "TracewiseErr.log";
            std::string message = std::string("Error in frmStepSelectSurfaceMapPoints:Load") + kCrLf + kCrLf +
                                  "There was an error loading surface map form.";
            FileUtilk7r::logError(logName, message, false, e.what(), "0", "frmStepSelectSurfaceMapPoints", true, false);
        }
    };
    logPath_ = kLogName;
    log(std::string("Start Surface Map Form Load") + kCrLf, true);
    logPath_ = "LogSurfacemap.log";
    blnCancelling = false;
    blnRecreateMesh = false;
    pointer(ui::MousePointer::Hourglass);
    blnInternalSelection = false;
    step([&] {
        formatPlacementOptionGrid();
        initPointsGrid();
        initializeVariables();
        g_clsPlexora->strActiveForm = kName;
    });
    step([&] {
        getBoardSideAndExtents(intBoardSide, intUnitsOfMeasurement, dblXExtent, dblYExtent);
        // 1.5 inch in the display unit, capped at a quarter of the larger extent.
        const char* spacing = intUnitsOfMeasurement == 0 ? "1.5" : intUnitsOfMeasurement == 1 ? "1500" : "38.1";
        // The default is written with a decimal point and then turned into regional text, because
        // the cell is later read as a regional number. With a decimal comma, 38.1 is shown as
        // 38,1.
        vsgPlacementOption_.setText(1, 1, compat::regionalNumberText(compat::parseEnglishNumber(spacing)));
        vsgPlacementOption_.setText(2, 1, "15");
        vsgPlacementOption_.setText(3, 1, "Avoid Components");
        showPlacementDescription();
        const std::string cap = mdlFormatData::formatPageUnitsProjectUnits((dblXExtent > dblYExtent ? dblXExtent : dblYExtent) / 4);
        double shown = 0, capped = 0;
        // Keeps the default within the limit that validateOption sets. For a board whose larger
        // side is 4 inches the cap is 1, so the cell shows 1 in place of 1.5. A stored spacing,
        // read in a later step, takes its place.
        if (compat::tryParseRegionalNumber(vsgPlacementOption_.text(1, 1), shown) &&
            compat::tryParseRegionalNumber(cap, capped) && shown > capped)
            vsgPlacementOption_.setText(1, 1, cap);
    });
    step([&] {
        cmdAddPnt.setValue(0);
        vxeditor::instance().setPointPicking(false);
        gAdd = false;
        intPointGeometryNumber = static_cast<int16_t>(gProject->intSurfaceMapPointGeometryNumber);
    });
    // Needs intBoardSide from the step before to tell whether the map lies on the right side. It
    // also has to run ahead of FillInDataPos, because it sets the slots of the loaded points to 0
    // and would wipe positions already found.
    step([&] { GetDataFromDataStructure(); });
    step([&] {
        // FillInDataPos returns true when it failed, so the class mask is set only after it ended
        // without an error.
        if (!FillInDataPos()) vxeditor::instance().setClassMaskOption(18, mdlMain::kSurfaceMapItemFlag);
    });
    step([&] {
        updateCreateMeshButton();
        updateFinishEnabled();
        g_clsPlexora->strActiveForm = kName;
    });
    // The entities hidden here are remembered until Form_Unload, which shows them again.
    step([&] { hiddenEntities_ = frmBoardOptEditCameraFile::ocxOverrideBoardColor(boardGeometry()); });
    step([&] {
        // A board that lies both ways on the panel starts with its top side.
        const bool top = intBoardSide == 0 || intBoardSide == 2;
        vsgPlacementOption_.setText(0, 1, top ? "Top" : "Bottom");
        strCurrentSide = top ? "Top" : "Bottom";
        ViewStateCalls::applyFormView(kName, "BR", top ? "T" : "B", true);
    });
    step([&] {
        // Builds the mesh when points are listed but no mesh was found, or when the map has just
        // been moved to the other side and an older mesh would not fit it. This comes last, as it
        // needs the points, the positions and the side in place.
        if ((vsgPoints.rows() > 1 && sideMeshDataPos() < 1) || blnRecreateMesh) {
            cmdApply_Click();
            blnRecreateMesh = false;
        }
    });
    pointer(ui::MousePointer::Default);
    log(std::string("End Surface Map Form Load") + kCrLf + kCrLf);
    blnLoaded = true;
}

// Works out which way the current board lies on the current panel: 0 top, 1 bottom, 2 both. If the
// panel is not found or holds no instance of the board, side keeps the value the caller passed in.
void frmStepSelectSurfaceMapPoints::getBoardSideAndExtents(int16_t& side, int16_t& units, double& xExtent,
                                                          double& yExtent) {
    const clsProject& p = *gProject;
    const colPanels& panels = mdlModel::objectRef(p.colPanels(), "colPanels");
    const std::string key = std::to_string(p.intCurrentPanelGeometryNumber);
    const int32_t board = currentBoard().intGeometrynumber;
    if (panels.Exists(key)) {
        bool first = true;
        for (const auto& i : mdlModel::objectRef(panels.Item(key)->colBoardInstances(), "colBoardInstances")) {
            if (i->intGeometrynumber != board) continue;
            // Folds the four mirror values into two: 3 counts as 1 and 2 as 0. Instances with 0
            // and 2 therefore agree on side 0, while 0 and 3 differ and give side 2, after which
            // no further instance can change the result.
            const int16_t mirror = static_cast<int16_t>(i->intMirror == 3 ? 1 : i->intMirror == 2 ? 0 : i->intMirror);
            if (first) {
                side = mirror;
                first = false;
            } else if (mirror != side) {
                side = 2;
                break;
            }
        }
    }
    units = static_cast<int16_t>(p.intUnitsOfMeasurement);
    xExtent = currentBoard().dblXExtent;
    yExtent = currentBoard().dblYExtent;
}

// Fills the working collections from the stored maps by copying each point's values, so that edits
// in the panel stay apart from the stored points until storeSurfaceMaps runs. Used on entry and
// again on cancel.
void frmStepSelectSurfaceMapPoints::GetDataFromDataStructure() {
    colTopSurfaceMapPoints = std::make_shared<colSurfaceMapPoints>();
    colBottomSurfaceMapPoints = std::make_shared<colSurfaceMapPoints>();
    vsgPoints.setRows(1);
    clsBoard& board = currentBoard();
    colSurfaceMaps& maps = mdlModel::objectRef(board.colSurfaceMaps(), "colSurfaceMaps");
    // A map with points counts; X-ray records alone are not carried over (they would be lost).
    const auto withPoints = [&](const char* side) {
        return maps.Exists(side) && maps.Item(side)->colSurfaceMapPoints()->Count() > 0;
    };
    bool top = withPoints("Top"), bottom = withPoints("Bottom");
    // True when just one side has a map and the board lies on the other side. With points only on
    // "Top" and intBoardSide 1, the map is mirrored along x and becomes the "Bottom" map. A board
    // lying both ways keeps its maps where they are.
    if (top != bottom && intBoardSide != 2 && ((top && intBoardSide == 1) || (bottom && intBoardSide == 0))) {
        const char* from = top ? "Top" : "Bottom";
        const char* to = top ? "Bottom" : "Top";
        auto source = maps.Item(from);
        std::shared_ptr<colXRayPoints> xrays = source->colXRayPoints();
        auto mirrored = source->colSurfaceMapPoints()->CopySelfTransposeX(board.dblXExtent, source->dblGridSpacing, xrays);
        // The move is made in the board's stored maps themselves, not in the working copies. A map
        // without points may still exist on the target side and has to go first, so that the key
        // is free for the mirrored one.
        if (maps.Exists(to)) maps.Remove(to);
        auto map = maps.Add(to, source->dblGridSpacing, source->intMinimumAngle, source->strPlacementAlgorithm, to);
        map->colSurfaceMapPoints(mirrored);
        map->colXRayPoints(xrays);
        maps.Remove(from);
        // Tells the end of entrySequence to build a new mesh. The two flags are swapped so that
        // the loading below reads the side the map has moved to.
        blnRecreateMesh = true;
        top = !top;
        bottom = !bottom;
    }
    vsgPlacementOption_.setText(0, 1, intBoardSide != 0 && intBoardSide != 2 ? "Bottom" : "Top");
    fillPlacementOptionsFromMaps();
    const auto load = [&](const char* side, std::shared_ptr<colSurfaceMapPoints>& into, std::vector<int32_t>& pos) {
        for (const auto& p : *maps.Item(side)->colSurfaceMapPoints()) {
            into->Add(p->strName, p->intGeometrynumber, p->dblXLocation, p->dblYLocation, p->strZone, p->strType,
                      p->dblDeltaZ, p->intPointNumber, p->strName);
            double n = 0;
            // Only names that are numbers get a position slot. The point "12" makes the list at
            // least 12 long and leaves slot 11 at 0, until FillInDataPos finds its drawing.
            if (compat::tryParseEnglishNumber(p->strName, n) && n >= 1 && n < 100000) {
                if (pos.size() < static_cast<size_t>(n)) pos.resize(static_cast<size_t>(n), 0);
                pos[static_cast<size_t>(n) - 1] = 0;
            }
        }
        // Both sides are loaded, but only the side shown in the options goes into the visible
        // list.
        if (vsgPlacementOption_.text(0, 1) == side) listPoints(*into);
    };
    if (top) load("Top", colTopSurfaceMapPoints, varTopPointDataPos);
    if (bottom) load("Bottom", colBottomSurfaceMapPoints, varBottomPointDataPos);
}

// Remembers the stored options of both sides for a later switchSide, and puts only those of the
// shown side into the cells. A missing spacing or placement leaves the cell's default in place.
void frmStepSelectSurfaceMapPoints::fillPlacementOptionsFromMaps() {
    const colSurfaceMaps& maps = *currentBoard().colSurfaceMaps();
    for (int i = 0; i < 2; ++i) {
        const char* side = i == 0 ? "Top" : "Bottom";
        if (!maps.Exists(side)) continue;
        const auto& m = *maps.Item(side);
        udtSideOptions[i] = {side, m.dblGridSpacing, static_cast<int16_t>(m.intMinimumAngle), m.strPlacementAlgorithm};
        if (vsgPlacementOption_.text(0, 1) != side) continue;
        if (m.dblGridSpacing > 0) showGridSpacing(m.dblGridSpacing);
        vsgPlacementOption_.setText(2, 1, std::to_string(m.intMinimumAngle));
        if (!m.strPlacementAlgorithm.empty()) vsgPlacementOption_.setText(3, 1, m.strPlacementAlgorithm);
    }
    strCurrentSide = vsgPlacementOption_.text(0, 1);
    showPlacementDescription();
}

// Compares in upper case, so the spelling of a stored placement does not matter. Any text other
// than the two known ones gets the description for a grid without points.
void frmStepSelectSurfaceMapPoints::showPlacementDescription() {
    const std::string placement = compat::upperCase(vsgPlacementOption_.text(3, 1));
    lblPlacementDesc.setCaption(placement == "CENTER OF GRID"     ? "Points will be placed on the center of the Grid."
                                : placement == "AVOID COMPONENTS" ? "Points will be placed to avoid components."
                                                                  : "Create grid without any points.");
}

// Finds the surface map entities already drawn on the board, sorts them by layer name and stores
// their positions for the side they belong to. Returns true on an error, which it has then
// reported, and false otherwise.
bool frmStepSelectSurfaceMapPoints::FillInDataPos() {
    const std::string title = "frmStepSelectSurfaceMapPoints, FillInDataPos";
    vxeditor::VxControl& vx = vxeditor::instance();
    try {
        lngTopGridLabelDataPos.resize(1);
        lngBottomGridLabelDataPos.resize(1);
        const int16_t g = boardGeometry();
        std::vector<int32_t> positions;
        const int16_t listed = vx.listEntitiesOfClassMask(g, mdlMain::kSurfaceMapItemFlag, positions);
        // The walk below is done only for a result of 0. With -9 or a positive result the point
        // lists are cut to one slot and the method leaves without an error. Other negative results
        // go to the handler below.
        if (listed == -9 || listed > 0) {
            varTopPointDataPos.resize(1);
            varBottomPointDataPos.resize(1);
            return false;
        }
        if (listed < 0) throw std::runtime_error("");
        size_t topLabels = 0, bottomLabels = 0;
        for (const int32_t pos : positions) {
            int16_t kind = 0, cls = 0, layer = 0;
            if (vx.getEntityHeader(g, pos, kind, cls, layer) < 0) throw std::runtime_error("");
            std::string name;
            if (kind == 1) {
                int16_t inserted = 0, mirror = 0, type = 0;
                float x, y, scale, rotation;
                if (vx.getInsert(g, pos, inserted, x, y, scale, rotation, mirror, type, name) < 0)
                    throw std::runtime_error("");
                // Takes the geometry number of the inserts really found in the drawing, in place
                // of the project's value set on entry. With several inserts the last one read
                // counts.
                intPointGeometryNumber = inserted;
            }
            std::string layerName;
            vx.getLayerName(layer, layerName);
            // Labels have no number of their own, so they fill the list in the order found, and
            // the counter is the next free slot. Points are placed by their name instead.
            const auto label = [&](std::vector<int32_t>& list, size_t& counter) {
                if (list.size() < counter + 1) list.resize(counter + 1, 0);
                list[counter++] = pos;
            };
            const auto point = [&](std::vector<int32_t>& list) {
                double n = 0;
                // Accepts whole numbers from 1 to 100000 only, which also keeps the list from
                // growing without bound. The name "7" puts the position into slot 6, while "2.5"
                // or "A1" is passed over and not coloured.
                if (!compat::tryParseEnglishNumber(name, n) || n < 1 || n != std::floor(n) || n > 100000)
                    return false;  // a point without a number is no point of the step
                if (list.size() < static_cast<size_t>(n)) list.resize(static_cast<size_t>(n), 0);
                list[static_cast<size_t>(n) - 1] = pos;
                return true;
            };
            if (layerName == "SurfaceMapGridTop" || layerName == "SurfaceMapGridBottom") {
                const bool t = layerName == "SurfaceMapGridTop";
                // On the grid layers, kind 3 is a label and anything else is taken as the grid
                // itself.
                if (kind == 3) {
                    label(t ? lngTopGridLabelDataPos : lngBottomGridLabelDataPos, t ? topLabels : bottomLabels);
                } else {
                    (t ? lngTopGridDataPos : lngBottomGridDataPos) = pos;
                    vx.setEntityColour(g, pos, true, 15, 172, 54);
                }
            } else if (layerName == "SurfaceMapMeshTop" || layerName == "SurfaceMapMeshBottom") {
                const bool t = layerName == "SurfaceMapMeshTop";
                (t ? lngTopMeshDataPos : lngBottomMeshDataPos) = pos;
                (t ? blnTopMeshAtEntry : blnBottomMeshAtEntry) = true;
                vx.setEntityColour(g, pos, true, 249, 252, 120);
            } else if ((layerName == "SurfaceMapPointTop" || layerName == "SurfaceMapPointBottom") && kind == 1) {
                if (point(layerName == "SurfaceMapPointTop" ? varTopPointDataPos : varBottomPointDataPos))
                    vx.setEntityColour(g, pos, true, 252, 55, 39);
            }
        }
        return false;
    } catch (const std::exception& e) {
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None, title);
        return true;
    }
}

// ---- exits

bool frmStepSelectSurfaceMapPoints::actionFinishStep() {
    // Lets other code finish the step under the same rule as the button. finishStep disables the
    // form as its first act, so a call that arrives while it is at work gets false.
    if (!enabled() || !cmdFinish.enabled()) return false;
    return finishStep();
}

// Checks that the map is complete, stores it and hands control back to the control panel. Returns
// true only if all of this went through. Both failure paths enable the form again so that the user
// can go on.
bool frmStepSelectSurfaceMapPoints::finishStep() {
    try {
        setEnabled(false);
        pointer(ui::MousePointer::Hourglass);
        // A board lying both ways needs a mesh on each side. If both are missing, the message asks
        // for the top first. Finish is then turned off, and the form stays open with nothing
        // stored.
        if (intBoardSide == 2 && (lngTopMeshDataPos == 0 || lngBottomMeshDataPos == 0)) {
            const bool top = lngTopMeshDataPos == 0;
            mdlMain::showMessageBox(
                std::string("Because this board has been flipped on the panel, you will need to set") + kCrLf +
                    (top ? "a top layer surface map to finish this process." : "a bottom layer surface map to finish this process.") +
                    kCrLf + kCrLf +
                    (top ? "Change sides using the Surface field in the Surface Map Options table."
                         : "Change sides using the Board Side field in the Surface Map Options table."),
                ui::MsgButtons::Ok, ui::MsgIcon::None);
            cmdFinish.setEnabled(false);
            setEnabled(true);
            pointer(ui::MousePointer::Default);
            return false;
        }
        log(std::string("Start Surface Map Finish") + kCrLf);
        const int16_t g = boardGeometry();
        if (intBoardSide == 0 || intBoardSide == 1) {
            // The flag names the side to remove, not the side in use: a board lying on side 0
            // loses its bottom map, one on side 1 its top map. The positions of the removed side
            // are cleared too, so that storeSurfaceMaps passes over it.
            const bool top = intBoardSide == 1;
            mdlMain::removeSurfaceMapSide(g, top);
            (top ? lngTopGridDataPos : lngBottomGridDataPos) = 0;
            (top ? lngTopMeshDataPos : lngBottomMeshDataPos) = 0;
            (top ? lngTopGridLabelDataPos : lngBottomGridLabelDataPos).assign(1, 0);
            (top ? varTopPointDataPos : varBottomPointDataPos).assign(1, 0);
        }
        // Storing has to come before resetDataPos, because storeSurfaceMaps skips a side whose
        // grid position is 0, and after the reset that would be both.
        storeSurfaceMaps();
        g_clsPlexora->blnSave = true;
        resetDataPos(false);
        returnToControlPanel();
        mdlProcessControlPanel::setProcessState(kStepCommand, mdlProcessControlPanel::kPhaseFinished);
        log(std::string("End Surface Map Finish") + kCrLf);
        pointer(ui::MousePointer::Default);
        return true;
    } catch (const std::exception& e) {
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "frmStepSelectSurfaceMapPoints, cmdFinish_Click");
        // The error may come after the step was closed. The form is enabled again only if it is
        // still the one loaded under its name.
        if (ShellForms::loaded(kName) == this) setEnabled(true);
        pointer(ui::MousePointer::Default);
        return false;
    }
}

// Stores the present state as Finish does, but without asking for a mesh on both sides and without
// removing the unused side. The step is marked closed rather than finished.
void frmStepSelectSurfaceMapPoints::cmdClose_Click() {
    try {
        pointer(ui::MousePointer::Hourglass);
        setEnabled(false);
        // As in finishStep, storing comes ahead of the reset, which clears the grid positions that
        // decide whether a side is stored.
        storeSurfaceMaps();
        resetDataPos(false);
        g_clsPlexora->blnSave = true;
        returnToControlPanel();
        mdlProcessControlPanel::setProcessState(kStepCommand, mdlProcessControlPanel::kPhaseClosed);
    } catch (const std::exception& e) {
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "frmStepSelectSurfaceMapPoints, cmdClose_Click");
        if (ShellForms::loaded(kName) == this) setEnabled(true);
    }
    pointer(ui::MousePointer::Default);
}

void frmStepSelectSurfaceMapPoints::cmdCancel_Click() {
    pointer(ui::MousePointer::Hourglass);
    if (mdlMain::showMessageBox(std::string("Are you sure you want to cancel?") + kCrLf +
                                    "Any changes made since entering this process will be lost.",
                                ui::MsgButtons::OkCancel, ui::MsgIcon::None, "K7R Tracewise") != ui::MsgResult::Ok) {
        pointer(ui::MousePointer::Default);
        return;
    }
    try {
        setEnabled(false);
        log(std::string("Start Surface Map Cancel") + kCrLf);
        // Marks the work below as part of a cancel. entrySequence lowers the flag again at the
        // next opening.
        blnCancelling = true;
        // The order undoes the session: first the drawn entities are deleted, then the working
        // collections are read again from the stored maps, then those maps are drawn. Drawing
        // before the delete would leave old and new entities on top of each other.
        resetDataPos(true);
        GetDataFromDataStructure();
        GoBackToPreOCX();
        returnToControlPanel();
        mdlProcessControlPanel::refreshControlPanel();
        log("End Surface Map Cancel");
    } catch (const std::exception& e) {
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "frmStepSelectSurfaceMapPoints, cmdCancel_Click");
        if (ShellForms::loaded(kName) == this) setEnabled(true);
    }
    pointer(ui::MousePointer::Default);
}

void frmStepSelectSurfaceMapPoints::returnToControlPanel() { closeStep(); }

// Takes over spacing, angle, placement and points of a map from another project. Returns false
// with the three options as they were if no folder is given, no map is chosen or the grid cannot
// be placed.
bool frmStepSelectSurfaceMapPoints::importMapFromOtherProject(const std::string& strFolder) {
    try {
        const std::string kept[3] = {vsgPlacementOption_.text(1, 1), vsgPlacementOption_.text(2, 1),
                                     vsgPlacementOption_.text(3, 1)};
        if (strFolder.empty()) return false;
        std::shared_ptr<colBoards> boards;
        if (!mdlSaveLoad::importSurfmapFromProject(strFolder, boards) || !boards) return false;
        int16_t board = -1;
        std::string key;
        const std::shared_ptr<clsSurfaceMap> map =
            frmDialogImportSurfMapSelection::instance().getSurfMapSelection(*this, *boards, board, key);
        if (!map) return false;
        showGridSpacing(map->dblGridSpacing);
        vsgPlacementOption_.setText(2, 1, std::to_string(map->intMinimumAngle));
        // The grid is first placed without points of its own, since the imported points follow one
        // by one. The map's real placement goes into the cell only after that.
        vsgPlacementOption_.setText(3, 1, "Create Grid Only");
        if (!placeMapPoints()) {
            for (int r = 1; r <= 3; ++r) vsgPlacementOption_.setText(r, 1, kept[r - 1]);
            return false;
        }
        vsgPlacementOption_.setText(3, 1, map->strPlacementAlgorithm);
        showPlacementDescription();
        // Points still listed from the map used so far are all selected and put through the Delete
        // handler, before the imported ones are added.
        if (vsgPoints.rows() > 1) {
            for (int r = 1; r < vsgPoints.rows(); ++r) vsgPoints.setRowSelected(r, true);
            cmdDeletePnt_Click();
        }
        int refused = 0;
        const bool adding = gAdd;
        gAdd = true;  // adds only: nothing selected goes
        for (const auto& p : *map->colSurfaceMapPoints())
            if (!addPoint(p->dblXLocation, p->dblYLocation, false)) ++refused;
        gAdd = adding;
        // The mesh is built once, after all points are in, instead of after each point.
        cmdApply_Click();
        cmdDeletePnt.setEnabled(false);
        cmdMovePnt.setEnabled(false);
        if (refused > 0)
            mdlMain::showMessageBox("The imported surface map contained " + std::to_string(refused) + " points" +
                                        kCrLf + "that were outside of the board region. " + kCrLf +
                                        "These points were not imported. ",
                                    ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Illegal Points Ignored");
        return true;
    } catch (const std::exception& e) {
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "frmStepSelectSurfaceMapPoints, importMapFromOtherProject");
        return false;
    }
}

void frmStepSelectSurfaceMapPoints::Form_Unload(int& cancel) {
    (void)cancel;
    udtSideOptions[0] = {};
    udtSideOptions[1] = {};
    // What the entry hid to colour the board comes back.
    try {
        // The board lookup needs a project, which may already be gone when the form unloads.
        // Errors here are swallowed so that the unloading still runs to its end.
        if (!hiddenEntities_.empty() && gProject)
            frmBoardOptEditCameraFile::ocxShowHiddenEntities(boardGeometry(), hiddenEntities_);
    } catch (const std::exception&) {
    }
    hiddenEntities_.clear();
    blnLoaded = false;
}

// Hands the working collections over to the board's maps and lets go of them. After this call both
// pointers are null, so it has to be the last use of the collections in a session.
void frmStepSelectSurfaceMapPoints::storeSurfaceMaps() {
    colSurfaceMaps& maps = mdlModel::objectRef(currentBoard().colSurfaceMaps(), "colSurfaceMaps");
    const auto store = [&](int i, int32_t gridPos, std::shared_ptr<colSurfaceMapPoints>& points) {
        // A side without a drawn grid is passed over, and whatever map the board holds for it
        // stays untouched.
        if (gridPos <= 0) return;
        const char* side = i == 0 ? "Top" : "Bottom";
        const SideOptions& o = udtSideOptions[i];
        if (maps.Exists(side)) {
            // An existing map is updated in place, so anything not set here, such as its X-ray
            // points, stays with it.
            auto m = maps.Item(side);
            m->dblGridSpacing = o.dblGridSpacing;
            m->intMinimumAngle = o.intMinimumAngle;
            m->strPlacementAlgorithm = o.strPlacementAlgorithm;
        } else {
            maps.Add(side, o.dblGridSpacing, o.intMinimumAngle, o.strPlacementAlgorithm, side);
        }
        // A grid without points is stored with an empty collection, never with a null one.
        maps.Item(side)->colSurfaceMapPoints(points ? points : std::make_shared<colSurfaceMapPoints>());
    };
    store(0, lngTopGridDataPos, colTopSurfaceMapPoints);
    store(1, lngBottomGridDataPos, colBottomSurfaceMapPoints);
    colTopSurfaceMapPoints.reset();
    colBottomSurfaceMapPoints.reset();
}

// Forgets all drawing positions of the step and, if asked, deletes the entities from the drawing
// as well. With false the drawing stays and only the form's knowledge of it goes, which is what
// Finish and Close need.
int16_t frmStepSelectSurfaceMapPoints::resetDataPos(bool blnDeleteEntities) {
    try {
        vxeditor::VxControl& vx = vxeditor::instance();
        const int16_t g = boardGeometry();
        const auto forget = [&](int32_t& pos) {
            if (pos <= 0) return true;
            // A position is cleared only after its entity was deleted. When a delete fails the
            // method stops with -1, and that position and the ones after it are kept.
            if (blnDeleteEntities && vx.deleteEntity(g, pos) < 0) return false;
            pos = 0;
            return true;
        };
        for (auto* list : {&varTopPointDataPos, &varBottomPointDataPos, &lngTopGridLabelDataPos, &lngBottomGridLabelDataPos})
            for (int32_t& pos : *list)
                if (!forget(pos)) return -1;
        for (int32_t* pos : {&lngTopGridDataPos, &lngBottomGridDataPos, &lngTopMeshDataPos, &lngBottomMeshDataPos})
            if (!forget(*pos)) return -1;
        vx.clearInsertColours();
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void frmStepSelectSurfaceMapPoints::GoBackToPreOCX() {
    try {
        // The bottom side is drawn first, so that a board with maps on both sides ends with the
        // top side in the options. Afterwards the positions are forgotten without deleting,
        // because this drawing is meant to stay.
        drawStoredSide(false);
        drawStoredSide(true);
        resetDataPos(false);
    } catch (const std::exception& e) {
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "frmStepSelectSurfaceMapPoints, GoBackToPreOCX");
    }
}

// Shows a spacing in the display unit and remembers the text together with the exact page unit
// value, since the formatting may round. The text is read back from the cell, so that it matches
// what a later read returns.
void frmStepSelectSurfaceMapPoints::showGridSpacing(double pageUnits) {
    vsgPlacementOption_.setText(1, 1, mdlFormatData::formatPageUnitsProjectUnits(pageUnits));
    strShownGridSpacing = vsgPlacementOption_.text(1, 1);
    dblShownGridSpacing = pageUnits;
}

// Draws grid, labels and points of one stored map, and the mesh if there was one on entry. A side
// without a map or without points is left alone. Any failure is thrown for GoBackToPreOCX to
// report.
void frmStepSelectSurfaceMapPoints::drawStoredSide(bool top) {
    const char* side = top ? "Top" : "Bottom";
    const colSurfaceMaps& maps = *currentBoard().colSurfaceMaps();
    if (!maps.Exists(side) || maps.Item(side)->colSurfaceMapPoints()->Count() == 0) return;
    const auto& map = *maps.Item(side);
    // 1.5 inch in page units when the stored map has no spacing.
    const double fallback = mdlFormatData::milsToPageUnits(1500);
    // The side cell, dblGridSpacing and strCurrentSide are set first, because the cell count below
    // is asked for without passing a side or a spacing.
    vsgPlacementOption_.setText(0, 1, side);
    dblGridSpacing = map.dblGridSpacing > 0 ? map.dblGridSpacing : fallback;
    strCurrentSide = side;
    int16_t rows = 0, cols = 0;
    getGridCellCounts(rows, cols);
    int16_t layer = 0;
    // The size of the grid is the cell count times the spacing: 5 columns of 1500 mils span 7500
    // mils. The layer that DrawLines gives back is then used for the labels.
    if (DrawLines(rows, cols, cols * dblGridSpacing, rows * dblGridSpacing, layer) < 0)
        throw std::runtime_error("");
    drawGridLabels(cols, rows, layer);
    vxeditor::VxControl& vx = vxeditor::instance();
    const int16_t g = boardGeometry();
    const auto pointLayer = static_cast<int16_t>(top ? gProject->intSurfaceMapPointTopLayerNumber
                                                     : gProject->intSurfaceMapPointBottomLayerNumber);
    for (const auto& p : *map.colSurfaceMapPoints()) {
        // Points of type "Empty" stay in the stored map but get no drawing.
        if (p->strType == "Empty") continue;
        int32_t pos = 0;
        if (vx.addInsert(g, static_cast<int16_t>(gProject->intSurfaceMapPointGeometryNumber), p->strName, 18,
                         p->dblXLocation, p->dblYLocation, 0.0, 0, pointLayer, pos) < 0 ||
            vx.setEntityClassWord(g, pos, mdlMain::kSurfaceMapItemFlag) < 0)
            throw std::runtime_error("");
    }
    if (top ? blnTopMeshAtEntry : blnBottomMeshAtEntry) {
        vsgPlacementOption_.setText(0, 1, side);
        auto& points = top ? colTopSurfaceMapPoints : colBottomSurfaceMapPoints;
        // The Apply handler needs a point collection for this side. If the working one is gone,
        // the stored collection itself is used, not a copy.
        if (!points) points = map.colSurfaceMapPoints();
        cmdApply_Click();
    }
}
