// The assignment grids: grouping switch, find filter, current row, leaving a
// row, selection buttons and popup, the Finish rule with the summary counts,
// row colours and the row accessors.
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "steps/assignpackages/StepModel.h"

#include <string>

#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/mdlModelRefs.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Text.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Colour.h"
#include "ui/Forms.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

using assignPackagesModel::currentBoard;
using assignPackagesModel::namesPackage;
using assignPackagesModel::project;

// Connects the controls to their handlers. The paired grid handlers mostly just pass their grid to
// one shared method, so a change in behaviour belongs there and not in the wrappers. The lambdas
// capture this, so the form must be alive whenever an event fires.
void frmStepAssignPackages::wireGrids() {
    cboGroupBy.click.on([this] { cboGroupBy_Click(); });
    txtFind.change.on([this] { txtFind_Change(); });
    txtFind.gotFocus.on([this] { txtFind_GotFocus(); });
    fgPrefix.rowColChange.on([this] { fgPrefix_rowSelected(); });
    fgRefDes.rowColChange.on([this] { fgRefDes_rowSelected(); });
    fgPrefix.beforeRowColChange.on([this](int a, int b, int c, int d, bool& e) { fgPrefix_beforeCellChange(a, b, c, d, e); });
    fgRefDes.beforeRowColChange.on([this](int a, int b, int c, int d, bool& e) { fgRefDes_beforeCellChange(a, b, c, d, e); });
    fgPrefix.selChange.on([this] { fgPrefix_selectionChanged(); });
    fgRefDes.selChange.on([this] { fgRefDes_selectionChanged(); });
    fgPrefix.mouseDown.on([this](int b, int s, float x, float y) { fgPrefix_mouseDown(b, s, x, y); });
    fgRefDes.mouseDown.on([this](int b, int s, float x, float y) { fgRefDes_mouseDown(b, s, x, y); });
    fgPrefix.mouseUp.on([this](int b, int s, float x, float y) { fgPrefix_mouseUp(b, s, x, y); });
    fgRefDes.mouseUp.on([this](int b, int s, float x, float y) { fgRefDes_mouseUp(b, s, x, y); });
    fgPrefix.keyDown.on([this](int& k, int s) { fgPrefix_keyDown(k, s); });
    fgRefDes.keyDown.on([this](int& k, int s) { fgRefDes_keyDown(k, s); });
    fgPrefix.changeEdit.on([this] { fgPrefix_editChanged(); });
    fgRefDes.changeEdit.on([this] { fgRefDes_editChanged(); });
    cmdCreatePackage.click.on([this] { cmdCreatePackage_Click(); });
    cmdRenamePackage.click.on([this] { cmdRenamePackage_Click(); });
    cmdLandPatternEditor.click.on([this] { cmdLandPatternEditor_Click(); });
}

// Any text other than exactly "Ref Des" selects the prefix grid, so the combo entry and this
// literal must stay the same.
ui::Grid& frmStepAssignPackages::activeGrid() { return cboGroupBy.text() == "Ref Des" ? fgRefDes : fgPrefix; }

// Keeps exactly one of the two grids visible and enabled; the find box goes with the Ref Des grid.
void frmStepAssignPackages::cboGroupBy_Click() {
    const bool refDes = cboGroupBy.text() == "Ref Des";
    fgPrefix.setEnabled(!refDes);
    fgPrefix.setVisible(!refDes);
    fgRefDes.setEnabled(refDes);
    fgRefDes.setVisible(refDes);
    lblFind.setVisible(refDes);
    txtFind.setEnabled(refDes);
    txtFind.setVisible(refDes);
    if (refDes) {
        txtFind.setFocus();
        // Called directly because swapping the grids does not move the current row of either.
        // Without these calls the package details and the buttons would still describe the grid
        // just hidden.
        fgRefDes_rowSelected();
        fgRefDes_selectionChanged();
    } else {
        fgPrefix_rowSelected();
        fgPrefix_selectionChanged();
    }
}

void frmStepAssignPackages::fgPrefix_rowSelected() { rowSelected(fgPrefix); }
void frmStepAssignPackages::fgRefDes_rowSelected() { rowSelected(fgRefDes); }

// Shows what the current row stands for: nothing when there is no data row, the package when the
// cell names one, otherwise the land pattern with the row's family. The details grid is not
// redrawn until the end, so the intermediate states do not flicker.
void frmStepAssignPackages::rowSelected(ui::Grid& grid) {
    if (!isLoaded()) return;
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.clearSelection();
    vx.setDrawing(false);
    fgPackageDetails.setRedraw(false);
    const int r = grid.row();
    // Undo history belongs to one row's package, so it is emptied before the new package is shown.
    // Otherwise an undo could bring back a state of the package left behind.
    resetPackageUndo();
    if (r < 1) {
        clearScratchGeometry();
        resetPackageDetailsGrid();
    } else if (namesPackage(grid.text(r, colPackage))) {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        displayPackage(grid.text(r, colGeoNum), grid.text(r, colPackage));
        showPackagePinLayer(true);
        cmdSelectAllPins_Click();
        const auto& packages = objectRef(project().colPackages(), "colPackages");
        // The package as first shown becomes the first undo entry. A name that the project does
        // not hold leaves the history empty.
        if (packages.Exists(grid.text(r, colPackage))) pushPackageUndo(packages.Item(grid.text(r, colPackage)));
        ui::services().setMousePointer(ui::MousePointer::Default);
    } else {
        DisplayLandPattern(grid.text(r, colGeoNum), grid.text(r, colFamily));
        showPackagePinLayer(true);
        cmdSelectAllPins_Click();
    }
    // Events waiting in the queue are handled here, so other handlers of this form can run before
    // the method ends.
    ui::pumpEvents();
    fgPackageDetails.setRedraw(true);
}

void frmStepAssignPackages::fgPrefix_selectionChanged() { selectionChanged(fgPrefix); }
void frmStepAssignPackages::fgRefDes_selectionChanged() { selectionChanged(fgRefDes); }

// Sets the create and rename buttons from the whole selection, but the land pattern editor's
// tooltip from the current row.
void frmStepAssignPackages::selectionChanged(ui::Grid& grid) {
    static const char* const kNotPossible = "Editing Not Possible - Unassign all Packages";
    if (grid.selectedCount() == 0) {
        cmdLandPatternEditor.setToolTipText(kNotPossible);
        cmdCreatePackage.setEnabled(false);
        cmdRenamePackage.setEnabled(false);
        return;
    }
    const bool prefixGrid = &grid == &fgPrefix;
    bool create = false;
    for (int r : grid.selectedRows()) {
        const std::string& package = grid.text(r, colPackage);
        // In the prefix grid a row counts only while it is unassigned. In the Ref Des grid a row
        // counts unless it is both checked and marked as having no package; a checked row with a
        // real package therefore enables the button, and so does an unchecked row with none. One
        // such row is enough.
        if (prefixGrid ? package == kNotAssigned : !(package == kNoPackage && grid.checked(r, colChkd))) {
            create = true;
            break;
        }
    }
    cmdCreatePackage.setEnabled(create);
    // Stays -1 unless exactly one row is selected, and the only > 0 test below then blocks
    // renaming. That test also keeps out the header row 0.
    const int only = grid.selectedCount() == 1 ? grid.selectedRow(0) : -1;
    cmdRenamePackage.setEnabled(only > 0 && namesPackage(grid.text(only, colPackage)) &&
                                !grid.checked(only, colChkd));
    const int r = grid.row();
    // Without a data row the pattern is treated as assigned, which avoids reading the header as if
    // it were a land pattern.
    const bool assigned = r < 1 || isLandPatternAssigned(grid.text(r, colLandPattern));
    cmdLandPatternEditor.setToolTipText(assigned ? kNotPossible : "Edit Selected Land Pattern");
}

void frmStepAssignPackages::txtFind_Change() { findRefDes(); }

void frmStepAssignPackages::txtFind_GotFocus() { mdlMain::selectAllText(txtFind); }

// Matches the start of the designator without regard to case: "r1" leaves R1, R10 and R100 visible
// but hides R2 and CR1. An empty search text shows every row. Rows are only hidden, so loops over
// rows(), such as the Finish checks and the summary counts, still include them.
void frmStepAssignPackages::findRefDes() {
    const std::string& find = txtFind.text();
    fgRefDes.setRedraw(false);
    for (int r = 1; r < fgRefDes.rows(); ++r) {
        const std::string& refDes = fgRefDes.text(r, colRefDes);
        const bool shown = refDes.size() >= find.size() &&
                           compat::equalsIgnoreCase(std::string_view(refDes).substr(0, find.size()), find);
        fgRefDes.setRowHidden(r, !shown);
    }
    fgRefDes.setRedraw(true);
}

void frmStepAssignPackages::fgPrefix_beforeCellChange(int oldRow, int, int newRow, int, bool&) {
    beforeCellChange(fgPrefix, oldRow, newRow);
}
void frmStepAssignPackages::fgRefDes_beforeCellChange(int oldRow, int, int newRow, int, bool&) {
    beforeCellChange(fgRefDes, oldRow, newRow);
}

// Runs before the current row moves, while the edits to the old row's pins can still be applied to
// its package.
void frmStepAssignPackages::beforeCellChange(ui::Grid& grid, int oldRow, int newRow) {
    // With no data row on one side there is nothing to ask, and the pending flag is left as it is.
    if (oldRow < 1 || newRow < 1) return;
    // Held as a copy, so the name stays intact if the grid's cells are rewritten while the
    // question is being handled.
    const std::string package = grid.text(oldRow, colPackage);
    if (namesPackage(package) && !grid.checked(oldRow, colChkd) && blnPendingPinChanges)
        askApplyPendingChanges(package);
    else
        blnPendingPinChanges = false;
}

void frmStepAssignPackages::fgPrefix_mouseUp(int button, int, float, float) { gridMouseUp(fgPrefix, button); }
void frmStepAssignPackages::fgRefDes_mouseUp(int button, int, float, float) { gridMouseUp(fgRefDes, button); }

// Opens the popup only for a right click (button 2) on a row that is part of the selection, and
// only if at least one selected row is unchecked. The return after the first such row keeps the
// menu from being shown more than once.
void frmStepAssignPackages::gridMouseUp(ui::Grid& grid, int button) {
    const int r = grid.mouseRow();
    if (r < 1 || !grid.isRowSelected(r) || button != 2) return;
    for (int s : grid.selectedRows()) {
        if (grid.checked(s, colChkd)) continue;
        mdiPlexora& main = mdiPlexora::instance();
        main.toolBar.setEnabled(true);
        main.toolBar.showPopup("ID_mnuPopUpAssignPackages");
        return;
    }
}

// Needs calling after a change to the check marks, packages or rows, since both the Finish button
// and the summary figures are worked out afresh here.
void frmStepAssignPackages::EnableFinishOnAllSelChecked() {
    int checked = 0, unchecked = 0;
    bool anyPackage = false;
    for (int r = 1; r < fgRefDes.rows(); ++r) {
        if (fgRefDes.checked(r, colChkd))
            ++checked;
        else
            ++unchecked;
        if (fgRefDes.text(r, colPackage) != kNoPackage) anyPackage = true;
    }
    // The anyPackage test matters for an empty grid, where unchecked is 0 as well: Finish stays
    // disabled. It also does so when every component is marked as having no package.
    cmdFinish.setEnabled(unchecked == 0 && anyPackage);
    ui::Form* side = frmProjSummary::sidePanel(kSidePanel);
    auto* summary = dynamic_cast<frmProjSummary*>(side);
    // The side panel may be absent or of another kind. The Finish button has been set by now, so
    // only the figures are skipped.
    if (!summary || !summary->fgSummary) return;
    ui::Grid& g = *summary->fgSummary;
    // The layout and labels are set up only when the grid does not have the expected size; later
    // calls just replace the figures in column 1.
    if (g.rows() != 5 || g.cols() != 2) {
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.setRows(5);
        g.setCols(2);
        g.setColWidth(0, 1545);
        g.setColWidth(1, 960);
        const char* labels[] = {"Land Patterns", "Packages", "Components", "Assigned", "Not Assigned"};
        for (int r = 0; r < 5; ++r) g.setText(r, 0, labels[r]);
    }
    // One is taken off for the header row. With 41 rows in fgRefDes the Components figure is 40,
    // and Assigned and Not Assigned add up to it.
    g.setText(0, 1, std::to_string(fgPrefix.rows() - 1));
    g.setText(1, 1, std::to_string(objectRef(project().colPackages(), "colPackages").Count()));
    g.setText(2, 1, std::to_string(fgRefDes.rows() - 1));
    g.setText(3, 1, std::to_string(checked));
    g.setText(4, 1, std::to_string(unchecked));
}

// Returns 0, 1 or 2, where 2 stands for two or more, so the result is not a true total. The
// optional outputs are filled from the first match, also when 2 is returned, and stay untouched
// when nothing matches. They identify a unique candidate only when the result is 1.
int frmStepAssignPackages::countCandidates(const ui::Grid& grid, int row, std::string* firstPackage,
                                           std::string* firstFamily) const {
    const auto& landPatterns = objectRef(currentBoard().colLandPatterns(), "colLandPatterns");
    const auto lp = landPatterns.Item(grid.text(row, colGeoNum));
    const std::string& name = grid.text(row, colLandPattern);
    const std::string& family = grid.text(row, colFamily);
    int count = 0;
    for (const auto& c : objectRef(lp->colPackageLibraries(), "colPackageLibraries")) {
        // Each filter applies only while its option is on. With both off, every library entry of
        // the land pattern is a candidate.
        if (blnMatchLandPatternName && c->strLandPatternName != name) continue;
        if (blnMatchFamily && c->strFamily != family) continue;
        if (++count == 1) {
            if (firstPackage) *firstPackage = c->strPackageName;
            if (firstFamily) *firstFamily = c->strFamily;
        } else {
            // Callers need not know more than that the choice is ambiguous, so with five matches
            // the loop ends at the second.
            return 2;
        }
    }
    return count;
}

// Colours the whole row, column 0 included, by the result of countCandidates: none, exactly one,
// or several.
void frmStepAssignPackages::paintRow(ui::Grid& grid, int row, int count) {
    const ui::Colour colour = count == 0 ? ui::colours::WindowBackground : count == 1 ? 0xC0FFC0 : 0xC0FFFF;
    grid.setCellBackColor(row, 0, row, grid.cols() - 1, colour);
}

// Recolours both grids. The colours depend on the two match options and on the land patterns'
// library entries, so they go stale when any of these change.
void frmStepAssignPackages::UpdateGridRowColorsBasedOnPackageLibrary() {
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    progress.show(ui::Modeless, &mdiPlexora::instance());
    progress.setCaption("Assign Packages");
    progress.ProgressBar.setMin(0);
    progress.ProgressBar.setMax(static_cast<float>(fgRefDes.rows() - 1));
    progress.ProgressBar.setValue(0);
    progress.lblMessage.setCaption("Updating Reference Designator Package Libraries...");
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    // Lets the progress window paint before the loops start, as they do not handle events
    // themselves.
    ui::pumpEvents();
    for (int r = 1; r < fgRefDes.rows(); ++r) {
        paintRow(fgRefDes, r, countCandidates(fgRefDes, r));
        progress.ProgressBar.setValue(static_cast<float>(r));
    }
    // The same bar serves the second pass, so its range is set again for the prefix grid, which
    // usually has a different number of rows.
    progress.ProgressBar.setMin(0);
    progress.ProgressBar.setMax(static_cast<float>(fgPrefix.rows() - 1));
    progress.lblMessage.setCaption("Updating Prefix Package Libraries...");
    progress.ProgressBar.setValue(0);
    for (int r = 1; r < fgPrefix.rows(); ++r) {
        paintRow(fgPrefix, r, countCandidates(fgPrefix, r));
        progress.ProgressBar.setValue(static_cast<float>(r));
    }
    progress.unload();
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// Looks up by the geometry number in the current row, not by the land pattern's name. The row is
// not checked, so callers must make sure a data row is current; row 0 would supply the header text
// as the key.
std::shared_ptr<clsLandPattern> frmStepAssignPackages::getSelectedRowLandPattern() {
    ui::Grid& g = activeGrid();
    return objectRef(currentBoard().colLandPatterns(), "colLandPatterns").Item(g.text(g.row(), colGeoNum));
}

// Needs a current data row whose cell names a package the project holds; the placeholder texts are
// not filtered out here.
std::shared_ptr<clsPackage> frmStepAssignPackages::getSelectedRowPackage() {
    ui::Grid& g = activeGrid();
    return objectRef(project().colPackages(), "colPackages").Item(g.text(g.row(), colPackage));
}

// False means only that the row has no package. landPattern and checked are filled in by then, and
// package keeps the value the caller gave it.
bool frmStepAssignPackages::getSelectedRowLandPatternAndPackage(std::shared_ptr<clsLandPattern>& landPattern,
                                                                std::shared_ptr<clsPackage>& package,
                                                                bool& checked) {
    ui::Grid& g = activeGrid();
    const int r = g.row();
    landPattern = getSelectedRowLandPattern();
    checked = g.checked(r, colChkd);
    const std::string& cell = g.text(r, colPackage);
    // This text can stand in the package column without being a package name, so it is ruled out
    // separately from namesPackage.
    if (cell == "Land Pattern Editor" || !namesPackage(cell)) return false;
    package = getSelectedRowPackage();
    return true;
}

// Starts a new collection instead of emptying the old one, and sets the position and the button to
// match, since all three describe the same history.
void frmStepAssignPackages::resetPackageUndo() {
    colPackageUndo = std::make_shared<colPackages>();
    intPackageUndoPosition = 0;
    cmdUndo.setEnabled(false);
}

void frmStepAssignPackages::clearPendingPackageUpdates() { dictPendingPackages = {}; }

// Counts from zero over all boards of the project, not just the current one: boards with 120 and
// 80 components give 200.
void frmStepAssignPackages::countProjectComponents() {
    lngProjectComponentCount = 0;
    for (const auto& b : objectRef(project().colBoards(), "colBoards"))
        lngProjectComponentCount += objectRef(b->colComponents(), "colComponents").Count();
}
