// The assignment grids: grouping switch, current row, selection, the Finish
// rule with the summary counts, row colours and the row accessors.
#include "steps/assignpackages/frmStepAssignPackages.h"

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
#include "shell/main/frmPlexoraProgressBar.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/NotBuilt.h"
#include "ui/Colour.h"
#include "ui/Forms.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

namespace {

clsProject& project() { return objectRef(gProject, "gProject"); }
clsBoard& currentBoard() {
    const clsProject& p = project();
    return objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

bool namesPackage(const std::string& cell) {
    return cell != frmStepAssignPackages::kNotAssigned && cell != frmStepAssignPackages::kNoPackage;
}

}  // namespace

ui::Grid& frmStepAssignPackages::activeGrid() { return cboGroupBy.text() == "Ref Des" ? fgRefDes : fgPrefix; }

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
        fgRefDes_rowSelected();
        fgRefDes_selectionChanged();
    } else {
        fgPrefix_rowSelected();
        fgPrefix_selectionChanged();
    }
}

void frmStepAssignPackages::fgPrefix_rowSelected() { rowSelected(fgPrefix); }
void frmStepAssignPackages::fgRefDes_rowSelected() { rowSelected(fgRefDes); }

void frmStepAssignPackages::rowSelected(ui::Grid& grid) {
    if (!isLoaded()) return;
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.clearSelection();
    vx.setDrawing(false);
    fgPackageDetails.setRedraw(false);
    const int r = grid.row();
    resetPackageUndo();
    if (r < 1) {
        clearScratchGeometry();
        resetPackageDetailsGrid();
    } else if (namesPackage(grid.text(r, colPackage))) {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        displayPackage(grid.text(r, colGeoNum), grid.text(r, colPackage));
        showPackagePinLayer();
        cmdSelectAllPins_Click();
        const auto& packages = objectRef(project().colPackages(), "colPackages");
        if (packages.Exists(grid.text(r, colPackage))) pushPackageUndo(packages.Item(grid.text(r, colPackage)));
        ui::services().setMousePointer(ui::MousePointer::Default);
    } else {
        DisplayLandPattern(grid.text(r, colGeoNum), grid.text(r, colFamily));
        showPackagePinLayer();
        cmdSelectAllPins_Click();
    }
    ui::pumpEvents();
    fgPackageDetails.setRedraw(true);
}

void frmStepAssignPackages::fgPrefix_selectionChanged() {
    assignPackagesNotBuilt::report("fgPrefix_selectionChanged");
}
void frmStepAssignPackages::fgRefDes_selectionChanged() {
    assignPackagesNotBuilt::report("fgRefDes_selectionChanged");
}
void frmStepAssignPackages::PopupMarkSelectedAsChecked() {
    assignPackagesNotBuilt::report("PopupMarkSelectedAsChecked");
}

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
    cmdFinish.setEnabled(unchecked == 0 && anyPackage);
    ui::Form* side = frmProjSummary::sidePanel(kSidePanel);
    auto* summary = dynamic_cast<frmProjSummary*>(side);
    if (!summary || !summary->fgSummary) return;
    ui::Grid& g = *summary->fgSummary;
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
    g.setText(0, 1, std::to_string(fgPrefix.rows() - 1));
    g.setText(1, 1, std::to_string(objectRef(project().colPackages(), "colPackages").Count()));
    g.setText(2, 1, std::to_string(fgRefDes.rows() - 1));
    g.setText(3, 1, std::to_string(checked));
    g.setText(4, 1, std::to_string(unchecked));
}

int frmStepAssignPackages::countCandidates(const ui::Grid& grid, int row, std::string* firstPackage,
                                           std::string* firstFamily) const {
    const auto& landPatterns = objectRef(currentBoard().colLandPatterns(), "colLandPatterns");
    const auto lp = landPatterns.Item(grid.text(row, colGeoNum));
    const std::string& name = grid.text(row, colLandPattern);
    const std::string& family = grid.text(row, colFamily);
    int count = 0;
    for (const auto& c : objectRef(lp->colPackageLibraries(), "colPackageLibraries")) {
        if (blnMatchLandPatternName && c->strLandPatternName != name) continue;
        if (blnMatchFamily && c->strFamily != family) continue;
        if (++count == 1) {
            if (firstPackage) *firstPackage = c->strPackageName;
            if (firstFamily) *firstFamily = c->strFamily;
        } else {
            return 2;
        }
    }
    return count;
}

void frmStepAssignPackages::paintRow(ui::Grid& grid, int row, int count) {
    const ui::Colour colour = count == 0 ? ui::colours::WindowBackground : count == 1 ? 0xC0FFC0 : 0xC0FFFF;
    grid.setCellBackColor(row, 0, row, grid.cols() - 1, colour);
}

void frmStepAssignPackages::UpdateGridRowColorsBasedOnPackageLibrary() {
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    progress.show(ui::Modeless, &mdiPlexora::instance());
    progress.setCaption("Assign Packages");
    progress.ProgressBar.setMin(0);
    progress.ProgressBar.setMax(static_cast<float>(fgRefDes.rows() - 1));
    progress.ProgressBar.setValue(0);
    progress.lblMessage.setCaption("Updating Reference Designator Package Libraries...");
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    ui::pumpEvents();
    for (int r = 1; r < fgRefDes.rows(); ++r) {
        paintRow(fgRefDes, r, countCandidates(fgRefDes, r));
        progress.ProgressBar.setValue(static_cast<float>(r));
    }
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

std::shared_ptr<clsLandPattern> frmStepAssignPackages::getSelectedRowLandPattern() {
    ui::Grid& g = activeGrid();
    return objectRef(currentBoard().colLandPatterns(), "colLandPatterns").Item(g.text(g.row(), colGeoNum));
}

std::shared_ptr<clsPackage> frmStepAssignPackages::getSelectedRowPackage() {
    ui::Grid& g = activeGrid();
    return objectRef(project().colPackages(), "colPackages").Item(g.text(g.row(), colPackage));
}

bool frmStepAssignPackages::getSelectedRowLandPatternAndPackage(std::shared_ptr<clsLandPattern>& landPattern,
                                                                std::shared_ptr<clsPackage>& package,
                                                                bool& checked) {
    ui::Grid& g = activeGrid();
    const int r = g.row();
    landPattern = getSelectedRowLandPattern();
    checked = g.checked(r, colChkd);
    const std::string& cell = g.text(r, colPackage);
    if (cell == "Land Pattern Editor" || !namesPackage(cell)) return false;
    package = getSelectedRowPackage();
    return true;
}

void frmStepAssignPackages::resetPackageUndo() {
    colPackageUndo = std::make_shared<colPackages>();
    intPackageUndoPosition = 0;
    cmdUndo.setEnabled(false);
}

bool frmStepAssignPackages::isLandPatternAssigned(const std::string& landPatternName) const {
    for (const ui::Grid* g : {&fgPrefix, &fgRefDes})
        for (int r = 1; r < g->rows(); ++r)
            if (g->text(r, colLandPattern) == landPatternName && g->text(r, colPackage) != kNotAssigned) return true;
    return false;
}

void frmStepAssignPackages::clearPendingPackageUpdates() { dictPendingPackages = {}; }

void frmStepAssignPackages::countProjectComponents() {
    lngProjectComponentCount = 0;
    for (const auto& b : objectRef(project().colBoards(), "colBoards"))
        lngProjectComponentCount += objectRef(b->colComponents(), "colComponents").Count();
}
