// The step's opening: snapshots for Cancel, the step log, the viewer file, the
// two assignment grids and the package editor's grids.
#include "steps/assignpackages/frmStepAssignPackages.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlTimeReport.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Variant.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colThreshTuned.h"
#include "model/mdlModelRefs.h"
#include "lifecycle/mdlSaveLoadSnapshots.h"
#include "projectfile/colCancelLandPatterns.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/StepGuard.h"
#include "ui/Colour.h"
#include "ui/Forms.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";
// Captions of the first six columns of both assignment grids, in the order in which fillRefDesGrid
// writes its cells. The columns after them get no caption and are hidden in either grid.
const std::string kHeaders = "Prefix\tRef Des\tLand Pattern\tFamily\tChkd\tPackage";

clsProject& project() { return objectRef(gProject, "gProject"); }

// Changes the ASCII letters a to z alone, whatever the locale; other bytes pass through as they
// are.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Strips spaces and tabs from both ends, no other white space. A string of nothing but those gives
// an empty string, which the early return needs because there is then no last character to measure
// to.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The cell text of a number as the grids hold it.
std::string numberText(double v) { return compat::generalNumberText(v); }

// Cuts the grid back to its header row, so rows left from an earlier fill are gone and the fill
// routines can append from row 1. Callers set headers, hidden columns and final widths afterwards.
void setUpAssignmentGrid(ui::Grid& g, int cols) {
    g.setCols(cols);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRows(1);
    g.setSelectionMode(ui::SelectionMode::ListBox);
    g.setEditable(ui::Editable::None);
    for (int c = 0; c < cols; ++c) g.setColWidth(c, 960);
}

}  // namespace

// Hands over a factory and makes no form yet. It must have run before the step can be looked up in
// ShellForms by kName.
void frmStepAssignPackages::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmStepAssignPackages>(); });
}

// Takes the largest usable number from a list split at '|', and 800 when there is none. For
// example "500| 1200 |abc" gives 1200: the second piece is trimmed, the third does not parse and
// is skipped.
int32_t frmStepAssignPackages::largestFov(const std::string& newFov) {
    double largest = 0;
    bool found = false;
    size_t start = 0;
    for (;;) {
        const size_t bar = newFov.find('|', start);
        const std::string piece = trim(newFov.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        double v = 0;
        // Zero, negative and non-finite values are passed over like text. The upper bound keeps
        // the later conversion to int32_t in range.
        if (compat::tryParseEnglishNumber(piece, v) && std::isfinite(v) && v > 0 && v < 2147483647.0) {
            if (!found || v > largest) largest = v;
            found = true;
        }
        // The test for the end comes after the piece is read, so the last piece, or a list without
        // any bar, is still counted.
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return found ? compat::toInt32(largest) : 800;
}

// Wires the step's own buttons and describes the layout. The handlers of the package editor's
// grids, and of Apply, Undo, Delete and Restore, are attached later by initPackageEditor while the
// step loads.
frmStepAssignPackages::frmStepAssignPackages() : StepForm(kName, kSidePanel) {
    styleTitle(lblAssignPackages);
    lblLibrariesUsed.setVisible(false);
    lblLibrariesUsed.setEnabled(false);
    // This button has the same place in the layout below as cmdLandPatternEditor, so the two must
    // not be visible together.
    cmdRunPitchDRC.setVisible(false);
    cmdRunPitchDRC.setEnabled(false);
    cmdImportPackages.click.on([this] { cmdImportPackages_Click(); });
    cmdRefineMatches.click.on([this] { cmdRefineMatches_Click(); });
    cmdFinish.click.on([this] { finishStep(); });
    cmdClose.click.on([this] { cmdClose_Click(); });
    cmdCancel.click.on([this] { cmdCancel_Click(); });
    cmdSelectAllPins.click.on([this] { cmdSelectAllPins_Click(); });
    wireGrids();

    ui::WindowDecl window;
    window.designedWidth = 4995;
    window.designedHeight = 9900;
    window.border = ui::FormBorder::None;
    window.controlBox = false;
    window.showInTaskbar = false;
    // fgPrefix and fgRefDes share one cell of the layout, since they are two groupings of the same
    // components; whichever is shown fills the whole space.
    arrange(window,
            L::column({
                L::item(lblAssignPackages).fixedHeight(290),
                L::row({L::item(cmdImportPackages), L::item(lblLibrariesUsed).fixedHeight(255)}),
                L::frame(fraPackageAssignment,
                         L::column({
                             L::row({L::item(lblGroupBy).fixedHeight(255), L::item(cboGroupBy).stretch(1)}),
                             L::row({L::item(lblFind).fixedHeight(255), L::item(txtFind).fixedHeight(315).stretch(1)}),
                             L::cells(1, 1, {L::item(fgPrefix).at(0, 0), L::item(fgRefDes).at(0, 0)}).stretch(1),
                             L::row({L::item(cmdRefineMatches), L::item(cmdCreatePackage), L::item(cmdRenamePackage)}),
                         }))
                    .stretch(1),
                // The pin grids short enough that the step's buttons stay in sight
                // in its pane on a 768-pixel screen, in either grouping.
                L::frame(fraPackageDetails,
                         L::column({
                             L::frame(fraPackageFlexGrids,
                                      L::canvas({L::place(fgPackageEdit, 60, 120, 1305, 2400),
                                                 L::place(fgPackageDetails, 1380, 120, 3195, 2610)})
                                          .scaleWithPane())
                                 .fixedHeight(2805),
                             L::frame(fraPackageCommandButtons,
                                      L::canvas({L::place(cmdSelectAllPins, 60, 15, 2055, 330),
                                                 L::place(cmdApplyToSelectedPins, 75, 420, 2055, 315),
                                                 L::place(cmdUndo, 60, 840, 2052, 315),
                                                 L::place(cmdDeletePins, 2640, 15, 2055, 330),
                                                 L::place(cmdRestorePins, 2640, 405, 2055, 315),
                                                 L::place(cmdLandPatternEditor, 2640, 840, 2052, 315),
                                                 L::place(cmdRunPitchDRC, 2640, 840, 2052, 315)}))
                                 .fixedHeight(1185),
                         })),
                L::row({L::item(cmdFinish), L::item(cmdClose), L::item(cmdCancel)}),
            }));
}

// Nothing to do here: the layout passed to arrange in the constructor places the controls.
void frmStepAssignPackages::Form_Resize() {}

// Needs logPath_, which loadStep sets before its first entry. That first entry goes straight to
// writeTimeReport with true as its last argument; the entries made through here pass false.
void frmStepAssignPackages::log(const std::string& text) {
    mdlTimeReport::writeTimeReport(logPath_, text, false);
}

// Keeps a failed load from throwing into the caller. The failure is remembered in loadFailed_,
// which is reset first so that an earlier failure does not close a step that now loads well.
void frmStepAssignPackages::Form_Load() {
    loadFailed_ = false;
    try {
        loadStep();
    } catch (const std::exception& e) {
        // Logged and shown; open() then returns to the control panel.
        loadFailed_ = true;
        reportStepError("Form_Load", e);
    }
}

void frmStepAssignPackages::open() {
    StepForm::open();
    // The form may be gone already by the time control comes back, hence the isLoaded test. The
    // flag is cleared before closeStep, so one failure closes the step once.
    if (loadFailed_ && isLoaded()) {
        loadFailed_ = false;
        closeStep();
    }
}

// Runs in a fixed order: snapshots, scratch file in the viewer, assignment grids, package editor.
// The snapshots have to come first because fillRefDesGrid writes to the model (pad families and
// lock flags), and a snapshot taken later would hold those changes.
void frmStepAssignPackages::loadStep() {
    clsProject& p = project();
    clsBoard& board = objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
    logPath_ = kLogName;
    mdlTimeReport::writeTimeReport(logPath_, std::string("Start Assign Packages Form Load") + kCrLf, true);

    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    StepGuard guard(*this, {&fgPrefix, &fgRefDes});
    progress.show(ui::Modeless, &mdiPlexora::instance());
    progress.setCaption("Assign Packages");
    progress.ProgressBar.setMin(0);
    // Three stages: components, then land patterns, then packages together with the tuned
    // thresholds. The bar is given a new maximum afterwards, when components are counted instead.
    progress.ProgressBar.setMax(3);
    progress.lblMessage.setCaption("Making Data Backup...");
    progress.ProgressBar.setValue(0);
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    ui::pumpEvents();

    std::string newFov;
    if (const auto& rules = p.colFOVRules(); rules && rules->Count() > 0) {
        // The first rule alone is read; the collection counts from 1. Without rules, or without a
        // "NewFOV" entry, newFov stays empty and largestFov falls back to 800.
        const auto dict = rules->Item(1).toDictionary();
        if (dict && dict->Exists("NewFOV")) newFov = dict->Item("NewFOV").toString();
    }
    lngLargestFov = largestFov(newFov);

    blnWindowSelection = false;
    objectRef(g_clsPlexora, "g_clsPlexora").strActiveForm = kName;
    blnLandPatternWasFinished = false;
    blnSubtypePinsChanged = false;

    log(std::string("Start Assign Packages Backup") + kCrLf);
    mdlSaveLoad::writeComponentBackup();
    progress.ProgressBar.setValue(1);
    log("Start Clear Land Pattern Memory");
    colLandPatternBackup_ = std::make_shared<colCancelLandPatterns>();
    log(std::string("End Clear Land Pattern Memory") + kCrLf);
    log("Start Land Patern Backup");
    colLandPatternBackup_->CreateCancelLandPatterns();
    log(std::string("End Land Pattern Backup") + kCrLf);
    progress.ProgressBar.setValue(2);
    mdlSaveLoad::backupPackages(colPackagesBackup_);
    // A project without tuned thresholds leaves a null backup, so code that restores from it has
    // to allow for null.
    colThresholdsBackup_ = p.colThresholdsTuned() ? p.colThresholdsTuned()->CopySelf() : nullptr;
    progress.ProgressBar.setValue(3);
    log(std::string("End Assign Packages Backup") + kCrLf);

    const int32_t components = objectRef(board.colComponents(), "colComponents").Count();
    // One step of the bar per component. Components without pads get no row but still count, so
    // the bar reaches its end.
    progress.ProgressBar.setMax(static_cast<float>(components));
    progress.lblMessage.setCaption("Collecting Reference Designator Data...");
    progress.ProgressBar.setValue(0);
    ui::pumpEvents();

    log("Start Set Graphics");
    blnMatchPadLayout = true;
    blnMatchLandPatternName = false;
    blnMatchFamily = false;
    resetPackageUndo();
    clearPendingPackageUpdates();
    countProjectComponents();
    vxeditor::VxControl& vx = vxeditor::instance();
    // Drawing stays off until the grids are filled, so the view is redrawn once at the end and not
    // for each change in between.
    vx.setDrawing(false);
    ViewStateCalls::applyFormView(kName, "BR", "TB", true);
    int32_t fpos = 0;
    // The added file shows the project's empty geometry, the scratch area into which the package
    // editor draws. Its position comes back in fpos and is kept in lngStepFilePosition for later
    // use.
    vx.addFile("Assign Packages", true, 0.0, 0.0, 1.0, 0.0, false, 0,
               static_cast<int16_t>(p.intEmptyGeometryNumber), fpos);
    lngStepFilePosition = fpos;
    log(std::string("End Set Graphics") + kCrLf);

    fillAssignmentGrids(board);
    vx.setDrawing(true);
    vx.redraw();

    cboGroupBy.clear();
    cboGroupBy.addItem("Prefix / Land Pattern");
    cboGroupBy.addItem("Ref Des");
    cboGroupBy.setListIndex(0);

    setUpPackageEditorGrids();
    fgPackageEdit.setRow(0);
    // Row 1 exists only if at least one component has a land pattern with pads; otherwise the grid
    // has just its header and no row is selected.
    if (fgPrefix.rows() > 1) fgPrefix.setRow(1);
    if (fgRefDes.rows() > 1) fgRefDes.setRow(1);
    log(std::string("End Load PreFix Grid") + kCrLf);

    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
    ui::pumpEvents();
    EnableFinishOnAllSelChecked();

    progress.unload();
    ui::services().setMousePointer(ui::MousePointer::Default);
    log("Start Free Up Resources");
    log(std::string("End Free Up Resources") + kCrLf);
    log(std::string("End Assign Packages Form Load") + kCrLf + kCrLf);
}

// Fills fgRefDes first and derives fgPrefix from it, so the order of the steps matters: fill, sort
// by group, derive, then sort each grid for display. Redraw is off for both grids throughout and
// comes back on at the end.
void frmStepAssignPackages::fillAssignmentGrids(clsBoard& board) {
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    const int32_t components = objectRef(board.colComponents(), "colComponents").Count();
    log("Start Load Component Grid");
    fgPrefix.setRedraw(false);
    fgRefDes.setRedraw(false);
    // Two columns more than fgPrefix: the data positions of the package and of the component,
    // which belong to a single component and have no meaning for a group.
    setUpAssignmentGrid(fgRefDes, 13);
    fgRefDes.setHeaderTexts(kHeaders);
    for (int c : {colPrefix, colGeoNum, colXLoc, colYLoc, colRotation, colSurface, colPackageDataPos,
                  colComponentDataPos})
        fgRefDes.setColHidden(c, true);
    fgRefDes.setRow(0);
    fgRefDes.setColDataType(colChkd, ui::ColType::Boolean);
    fillRefDesGrid(board);
    log(std::string("End Load Component Grid") + kCrLf);

    log("Start Load PreFix Grid");
    fgRefDes.autoSize(0, fgRefDes.cols() - 1);
    fgRefDes.setRow(0);
    // Set after autoSize, which would otherwise overwrite these two widths.
    fgRefDes.setColWidth(colFamily, 1125);
    fgRefDes.setColWidth(colChkd, 500);
    // Sorts from the least to the most significant key and counts on each pass keeping the order
    // of ties. The result is ordered by prefix, then land pattern, then reference designator,
    // which puts the rows of one group next to each other as fillPrefixGrid needs.
    for (int key : {colRefDes, colLandPattern, colPrefix}) fgRefDes.sort(ui::SortOrder::StringAscending, -1, -1, {key});

    progress.ProgressBar.setMax(static_cast<float>(components));
    progress.lblMessage.setCaption("Collecting Prefix Data...");
    progress.ProgressBar.setValue(0);
    ui::pumpEvents();

    setUpAssignmentGrid(fgPrefix, 11);
    fgPrefix.setHeaderTexts(kHeaders);
    for (int c : {colRefDes, colGeoNum, colXLoc, colYLoc, colRotation, colSurface}) fgPrefix.setColHidden(c, true);
    fgPrefix.setRow(0);
    fgPrefix.setColDataType(colChkd, ui::ColType::Boolean);
    fillPrefixGrid();
    fgPrefix.autoSize(0, fgPrefix.cols() - 1);
    fgPrefix.setColWidth(colFamily, 1125);
    fgPrefix.setColWidth(colChkd, 500);
    fgPrefix.sort(ui::SortOrder::StringAscending, -1, -1, {colPrefix});
    // The grouped order has served its purpose once fgPrefix is filled; from here on the rows run
    // by reference designator. Colours are applied after this last sort.
    fgRefDes.sort(ui::SortOrder::StringAscending, -1, -1, {colRefDes});

    UpdateGridRowColorsBasedOnPackageLibrary();
    fgPrefix.setRedraw(true);
    fgRefDes.setRedraw(true);
}

// Writes one row per component whose land pattern has pads, and on the way settles the component's
// family text, package text and lock flag. It changes the model as well as the grid.
void frmStepAssignPackages::fillRefDesGrid(clsBoard& board) {
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    const auto& landPatterns = objectRef(board.colLandPatterns(), "colLandPatterns");
    // In this state the stored lock flags are kept, so the check marks a user left behind survive
    // reopening the step. In any other state they are worked out anew below.
    const bool inProgress = board.intStateAssignPackages == 2;
    int advanced = 0;
    for (const auto& comp : objectRef(board.colComponents(), "colComponents")) {
        progress.ProgressBar.setValue(static_cast<float>(++advanced));
        // Land patterns are keyed by their geometry number written as text, not by their name.
        const auto lp = landPatterns.Item(std::to_string(comp->intGeometrynumber));
        const auto& pads = objectRef(lp->colPads(), "colPads");
        // Such a component gets no row, and its lock flag and its pads are left untouched.
        if (pads.Count() < 1) continue;
        // Upper case makes "r5" and "R6" fall into the same prefix group.
        const std::string prefix = upper(clsProject::GetRefDesPrefix(comp->strReferenceName));
        std::string family;
        // A family stored on the component wins; the guesses from prefix and pads below apply when
        // it is empty.
        if (!comp->strFamily.empty()) {
            family = comp->strFamily;
        } else {
            const bool notPth = lp->strDefaultFamily != "PTH";
            // R12 on a surface-mount land pattern with two pads becomes "Res"; with four pads no
            // guess is made and the land pattern's default family is used. For P and J more than
            // one pad is enough, surface mount or not.
            if ((prefix == "P" || prefix == "J") && notPth && pads.Count() > 1)
                family = "Connector";
            else if (prefix == "R" && notPth && pads.Count() == 2 && lp->blnSMD)
                family = "Res";
            else if (prefix == "C" && notPth && pads.Count() == 2 && lp->blnSMD)
                family = "Chip";
            if (!family.empty()) {
                // The guess is stored on the pads, but pads marked "PTH" keep that family, so a
                // mixed land pattern stays mixed. The component's own strFamily is not filled in.
                for (const auto& pad : pads)
                    if (pad->strDefaultFamily != "PTH") pad->strDefaultFamily = family;
            } else {
                family = lp->strDefaultFamily;
            }
        }
        const bool noPackage = family == "NO PACKAGE";
        // The family "NO PACKAGE" takes precedence over a package name the component may still
        // carry.
        const std::string package = noPackage ? kNoPackage : comp->strPackageName.empty() ? kNotAssigned
                                                                                         : comp->strPackageName;
        // A component counts as checked when it needs no package or already has one. The check
        // cell below is written from this flag, so this line has to come first.
        if (!inProgress) comp->blnLocked = noPackage || !comp->strPackageName.empty();
        // The position in this list is the column number, so a new value has to go where the col
        // constants expect it.
        const std::vector<std::string> cells = {prefix,
                                                comp->strReferenceName,
                                                comp->strLandPatternName,
                                                family,
                                                comp->blnLocked ? "1" : "0",
                                                package,
                                                std::to_string(comp->intGeometrynumber),
                                                numberText(comp->sglX),
                                                numberText(comp->sglY),
                                                numberText(comp->sglRotation),
                                                comp->strSurface,
                                                std::to_string(comp->lngPackageDataPosition),
                                                std::to_string(comp->lngDataPosition)};
        // The row count includes the header, so it is also the index of the row about to be added.
        const int r = fgRefDes.rows();
        fgRefDes.setRows(r + 1);
        for (size_t c = 0; c < cells.size(); ++c) fgRefDes.setText(r, static_cast<int>(c), cells[c]);
    }
}

// Adds one row for each distinct pair of prefix and land pattern. It compares neighbouring rows
// only, so it depends on the grouped sort done in fillAssignmentGrids; in another order a pair
// could appear more than once.
void frmStepAssignPackages::fillPrefixGrid() {
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    for (int r = 1; r < fgRefDes.rows(); ++r) {
        progress.ProgressBar.setValue(static_cast<float>(r));
        // Row 1 is compared with the header. Its prefix is upper case and so cannot equal the
        // caption "Prefix", which means the first data row starts a group.
        if (fgRefDes.text(r, colLandPattern) == fgRefDes.text(r - 1, colLandPattern) &&
            fgRefDes.text(r, colPrefix) == fgRefDes.text(r - 1, colPrefix))
            continue;
        const int n = fgPrefix.rows();
        fgPrefix.setRows(n + 1);
        // The group takes its family, check mark and package from its first row. The sort is by
        // text, so among C2, C10 and C1 that row is C1.
        for (int c = 0; c <= colSurface; ++c) fgPrefix.setText(n, c, fgRefDes.text(r, c));
    }
}

// Writes the row labels and leaves both grids disabled and grey until something enables them.
// initPackageEditor comes last and resizes fgPackageEdit again, so the size given here is not its
// final one.
void frmStepAssignPackages::setUpPackageEditorGrids() {
    fgPackageEdit.setRows(6);
    fgPackageEdit.setCols(2);
    fgPackageEdit.setText(0, 0, "Edit");
    static const char* const features[] = {"Feature",    "Pad X Loc",  "Pad Y Loc",       "Pad DX",    "Pad DY",
                                           "Hole Size",  "Pin Length", "Pin Width",       "Pin Offset",
                                           "Pin Orientation", "Pin Shape", "Pin Pitch", "Family"};
    fgPackageDetails.setRows(17);
    fgPackageDetails.setCols(2);
    // Rows 0 to 12 carry labels. Rows 13 to 16 are hidden and hold each pad's data position,
    // geometry number, surface and rotation, which addPinColumn fills in.
    for (int r = 0; r < 13; ++r) fgPackageDetails.setText(r, 0, features[r]);
    for (int r = 13; r < 17; ++r) fgPackageDetails.setRowHidden(r, true);
    for (ui::Grid* g : {&fgPackageEdit, &fgPackageDetails}) {
        g->setEnabled(false);
        g->setForeColor(ui::colours::GrayText);
    }
    fgPackageDetails.autoSize(0);
    fgPackageEdit.setCellBackColor(1, 0, 5, 0, 0xC0C0C0);
    initPackageEditor();
}
