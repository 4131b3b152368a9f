/*
 * Runs the Inspection Zones step: it fills a package grid and a zone grid from the current board's
 * inspection families, shows the zones of one surface at a time and highlights the selected zone
 * in the graphic view. Form_Load takes a snapshot of the families before anything can be edited,
 * and the grids are then built from the live model. The zone grid's current row drives the rest:
 * rowHandling turns it into the selected zone name, the highlight and the state of the zone
 * buttons. On leaving, storeProcess drops the snapshot, while restoreProcess uses it to undo the
 * drawing and the model.
 */
#include "steps/inspectionzones/frmBoardOptSetInspectionZones.h"

#include <algorithm>

#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlTimeReport.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "model/mdlModelRefs.h"
#include "lifecycle/mdlSaveLoadSnapshots.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "steps/inspectionzones/frmBoardOptSetInspectionZones.Detail.h"
#include "steps/inspectionzones/frmDialogInspectionZone.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";

// Design widths (twips) below which the layout does not let a column shrink.
constexpr int kPackageWidths[] = {1410, 945, 825, 615, 735, 960, 960};
constexpr int kZoneWidths[] = {1260, 1455, 600, 600, 600, 960, 1140, 960};

// Sizes each column to its text, then raises those narrower than their entry in widths. With a
// minimum of 945, a column fitted to 700 becomes 945 and one fitted to 1600 stays as it is. The
// rows must be in the grid already, or the fit sees only the headings. The loop stops at the
// shorter of count and the grid's columns.
void fitColumns(ui::Grid& grid, const int* widths, int count) {
    if (grid.rows() == 0) return;
    grid.autoSize(0, grid.cols() - 1);
    for (int c = 0; c < count && c < grid.cols(); ++c)
        if (grid.colWidth(c) < widths[c]) grid.setColWidth(c, widths[c]);
}

}  // namespace

// Registers both forms under their names. The dialog needs its entry too, because
// frmDialogInspectionZone::instance() fetches it from ShellForms by name.
void frmBoardOptSetInspectionZones::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmBoardOptSetInspectionZones>(); });
    ShellForms::registerForm(frmDialogInspectionZone::kName, [] { return std::make_unique<frmDialogInspectionZone>(); });
}

frmBoardOptSetInspectionZones::frmBoardOptSetInspectionZones()
    : OptionProcessForm({kName, kSidePanel, "cmdSetBoardInspectionZones", frmBoardOptControl::kName, kLogName,
                         "Inspection Zones"}) {
    cboSurface.setStyle(ui::ComboStyle::DropDownList);
    cboSurface.addItem("Top");
    cboSurface.addItem("Bottom");
    cboSurface.click.on([this] { cboSurface_Click(); });
    cmdCreate.click.on([this] { cmdCreate_Click(); });
    cmdDelete.click.on([this] { cmdDelete_Click(); });
    cmdEdit.click.on([this] { cmdEdit_Click(); });
    cmdAddZone.click.on([this] { cmdAddZone_Click(); });
    cmdMoveZone.click.on([this] { cmdMoveZone_Click(); });
    cmdDeleteZone.click.on([this] { cmdDeleteZone_Click(); });
    cmdApply.click.on([this] { cmdApply_Click(); });
    fgInspectionPackage.rowColChange.on([] {});
    // Each change of the current cell runs rowHandling, so the highlight and the zone buttons
    // follow the keyboard as well as the mouse.
    fgInspectionZone.rowColChange.on([this] { rowHandling(); });
    fgInspectionZone.setEditable(ui::Editable::KbdMouse);
    fgInspectionZone.mouseDown.on([this](int, int, float, float) { zoneGridMouseDown(); });
    // The name column is left out: a double click there opens no editor.
    fgInspectionZone.dblClick.on([this] {
        if (fgInspectionZone.col() != zcName) fgInspectionZone.editCell();
    });
    fgInspectionZone.validateEdit.on([this](int r, int c, bool& cancel) { fgInspectionZone_ValidateEdit(r, c, cancel); });
    // A pick from a cell's list commits it.
    fgInspectionZone.comboCloseUp.on([](int, int c, bool& finish) {
        finish = c == zcBrightness || c == zcIntegration || c == zcPackage;
    });
    mnuPopup.addItem("mnuPopupAddZone", "Add Zone");
    mnuPopup.addItem("mnuPopupDeleteZone", "Delete Zone");
    mnuPopup.addItem("mnuPopupMoveZone", "Move Zone");
    mnuPopup.setVisible(false);
    layOut();
}

frmBoardOptSetInspectionZones::~frmBoardOptSetInspectionZones() = default;

// The frames hold their controls in boxes, so that a caption is never covered
// and a label keeps its height however short the pane is; the title keeps 290
// twips, the label 255, the combo 315 and the buttons 400; the zone buttons
// go two to a row, so "Delete Zone" has its room.
void frmBoardOptSetInspectionZones::layOut() {
    styleTitle(lblSetInspectionZones);
    // The equal stretch gives the buttons of one row the same share of its width.
    const auto button = [](ui::Control& c) { return L::item(c).fixedHeight(400).stretch(1); };
    arrange(dockedWindow(),
            L::column({
                L::item(lblSetInspectionZones).fixedHeight(290),
                // the zone grid wide enough for its columns beside its scroll bar
                // (the pane grows to it), the package grid as wide
                L::frame(fraPackages, L::column({L::item(fgInspectionPackage).minWidth(7140).stretch(1),
                                                 L::row({button(cmdDelete), button(cmdEdit), button(cmdCreate)})}))
                    .stretch(2),
                L::frame(fraZones,
                         L::column({L::row({L::item(lblSurface).fixedHeight(255).stretch(1),
                                            L::item(cboSurface).fixedHeight(315).stretch(1)}),
                                    L::item(fgInspectionZone).minWidth(7140).stretch(1),
                                    L::row({button(cmdAddZone), button(cmdMoveZone)}),
                                    L::row({button(cmdDeleteZone), button(cmdApply)})}))
                    .stretch(3),
                L::row({L::spacer(), button(cmdFinish), L::spacer(), button(cmdCancel), L::spacer()}),
            }));
}

// Looks the board up by strCurrentBoard on each call and keeps no reference, so the result follows
// a change of the current board.
clsBoard& frmBoardOptSetInspectionZones::board() const {
    clsProject& p = objectRef(gProject, "gProject");
    return objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

void frmBoardOptSetInspectionZones::reportError(const char* procedure, int32_t number, const std::string& description) {
    ui::services().messageBox("Error#: " + std::to_string(number) + "\r" + description, ui::MsgButtons::Ok,
                              ui::MsgIcon::None, std::string("Error: ") + procedure);
}

// Runs body and turns an exception into a message box and a false result. A compat::Error keeps
// its own number, while another std::exception is reported as number 5. Nothing is rolled back:
// what body did before it threw stays done. An early return inside body counts as success.
bool frmBoardOptSetInspectionZones::trapped(const char* procedure, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const compat::Error& e) {
        reportError(procedure, e.number, e.description);
    } catch (const std::exception& e) {
        reportError(procedure, 5, e.what());
    }
    return false;
}

void frmBoardOptSetInspectionZones::Form_Load() {
    std::string log = kLogName;
    mdlTimeReport::writeTimeReport(log, std::string("Start Inspection Zones Form Load") + kCrLf, true);
    // LoadPackageAndZoneInfoToGrid appends to this list, so it has to be empty before the grids
    // are filled.
    strPackageList_.clear();
    strSelectedZone_.clear();
    blnAddZoneMode_ = blnMoveZoneMode_ = false;
    // Taken before the user can touch a package or zone, so that Cancel has the state from before
    // the first edit.
    mdlSaveLoad::backupInspectionFamilies(backup_);
    LoadPackageAndZoneInfoToGrid();
    cmdFinish.setEnabled(false);
    cboSurface.setListIndex(0);
    // The load has just added the zones of both surfaces; this call hides those that are not on
    // Top and switches the view to match.
    cboSurface_Click();
    mdlTimeReport::writeTimeReport(log, std::string("End Inspection Zones Form Load") + kCrLf + kCrLf, false);
}

void frmBoardOptSetInspectionZones::Form_Unload(int& cancel) {
    (void)cancel;
    // The snapshot is not kept beyond the form. After storeProcess the pointer is already empty
    // and this does nothing.
    backup_.reset();
}

void frmBoardOptSetInspectionZones::Form_GotFocus() { activate(); }

// Builds one tab-separated row whose fields must stay in the order of PackageCol, hidden columns
// included. A 50 by 20 rectangle shows size "50x20" and hole "--"; a PTH circle of diameter 60
// with a 30 hole shows "60" and "30". The exact test for "PTH" works because the caller passes the
// spelling from listedFamily, not the model's own.
void frmBoardOptSetInspectionZones::addPackageRow(const std::string& family, const clsInspectionPackage& pk) {
    // The sizes as Create shows what was typed: no trailing zeros.
    std::string size, hole = "--";
    if (pk.strShape == "Rectangle") {
        size = zones_detail::displayNumber(pk.dblLength) + "x" + zones_detail::displayNumber(pk.dblWidth());
    } else {
        size = zones_detail::displayNumber(pk.dblDiameter());
        if (family == "PTH") hole = zones_detail::displayNumber(pk.dblHoleSize);
    }
    fgInspectionPackage.addItem(pk.strName + "\t" + family + "\t" + pk.strShape + "\t" + size + "\t" + hole + "\t" +
                                std::to_string(pk.intGeometrynumber) + "\t" + std::to_string(pk.lngDataPosition));
}

// Rebuilds both grids from the model. After an error it returns -1 at once, so the grids keep the
// rows added so far and the sorting, button states and column widths below are skipped. The grids
// are emptied here but strPackageList_ is not: a caller that fills them again has to clear it
// first, or the names appear twice.
int frmBoardOptSetInspectionZones::LoadPackageAndZoneInfoToGrid() {
    fgInspectionPackage.clearData();
    // Row 0 holds the headings, so one row means no data, and data starts at row 1.
    fgInspectionPackage.setRows(1);
    fgInspectionZone.clearData();
    fgInspectionZone.setRows(1);
    fgInspectionPackage.setFixedCols(0);
    fgInspectionZone.setFixedCols(0);
    fgInspectionPackage.setFormatString("^Package|^Family|^Shape|^Size|^Hole Dia");
    // The format string names five columns; this adds the two that are hidden next.
    fgInspectionPackage.setCols(kPackageCols);
    fgInspectionPackage.setColHidden(pcGeometry, true);
    fgInspectionPackage.setColHidden(pcDataPosition, true);
    // The three empty headings stand for the surface, data position and family columns, which
    // keeps Brightness and Integration at their ZoneCol positions.
    fgInspectionZone.setFormatString("^Name|^Package|^Rot|^X|^Y||||Brightness|Integration");
    // Hidden, but still read from code: cboSurface_Click filters the rows by the text in
    // zcSurface.
    for (int c : {zcSurface, zcDataPosition, zcFamily}) fgInspectionZone.setColHidden(c, true);
    fgInspectionZone.setColComboList(zcBrightness, "0|1|2|3|4|5|6|7");
    fgInspectionZone.setColComboList(zcIntegration, "1|2|3|4");
    const bool ok = trapped("LoadPackageAndZoneInfoToGrid", [&] {
        const auto& families = board().colInspectionFamilies();
        // A board without families is no error: trapped still returns true, and the code below
        // switches off the buttons that need a row.
        if (!families) return;
        for (const auto& family : *families) {
            if (!family->colInspectionPackages()) continue;
            // As the package dialog lists it, which Create shows.
            const std::string shownFamily = frmDialogInspectionZone::listedFamily(family->strName);
            for (const auto& pk : *family->colInspectionPackages()) {
                addPackageRow(shownFamily, *pk);
                // Joined with "|", the form setColComboList takes, such as "IZ_PTH_1|IZ_PTH_2";
                // the zone grid offers it as the choices for a zone's package.
                strPackageList_ += (strPackageList_.empty() ? "" : "|") + pk->strName;
                if (!pk->colInspectionZones()) continue;
                for (const auto& z : *pk->colInspectionZones()) {
                    fgInspectionZone.addItem(z->strName + "\t" + pk->strName + "\t" + std::to_string(z->intRotation) +
                                             "\t" + zones_detail::displayNumber(z->dblXLocation) + "\t" +
                                             zones_detail::displayNumber(z->dblYLocation) + "\t" + z->strSurface + "\t" +
                                             std::to_string(z->lngDataPosition) + "\t" + shownFamily + "\t" +
                                             std::to_string(z->intContrast) + "\t" +
                                             std::to_string(z->intIntegrations));
                }
            }
        }
    });
    if (!ok) return -1;
    if (fgInspectionPackage.rows() > 1) {
        fgInspectionPackage.sort(ui::SortOrder::GenericAscending);
        // The heading counts as a row, so with three packages rows() is 4 and the last one is row
        // 3.
        const int last = fgInspectionPackage.rows() - 1;
        fgInspectionPackage.select(last, 0, last, fgInspectionPackage.cols() - 1);
    } else {
        // Without a package there is nothing to delete, edit or place. Create stays available, as
        // the way to get a first one.
        cmdDelete.setEnabled(false);
        cmdEdit.setEnabled(false);
        cmdAddZone.setEnabled(false);
    }
    if (fgInspectionZone.rows() > 1) {
        fgInspectionZone.sort(ui::SortOrder::GenericAscending);
    } else {
        cmdDeleteZone.setEnabled(false);
        cmdMoveZone.setEnabled(false);
    }
    // Rows fresh from the model hold no pending edit.
    cmdApply.setEnabled(false);
    formatPackageGrid();
    formatZoneGrid();
    return 0;
}

void frmBoardOptSetInspectionZones::formatPackageGrid() { fitColumns(fgInspectionPackage, kPackageWidths, 7); }

void frmBoardOptSetInspectionZones::formatZoneGrid() { fitColumns(fgInspectionZone, kZoneWidths, 8); }

// Filters by hiding rows, not removing them, so zones on the other surface stay in the grid and
// their row numbers do not change.
void frmBoardOptSetInspectionZones::cboSurface_Click() {
    trapped("cboSurface_Click", [&] {
        const std::string surface = cboSurface.text();
        for (int r = 1; r < fgInspectionZone.rows(); ++r)
            fgInspectionZone.setRowHidden(r, fgInspectionZone.text(r, zcSurface) != surface);
        ViewStateCalls::applyFormView(kName, "BR", surface == "Top" ? "T" : "B", true);
        ui::pumpEvents();
        vxeditor::instance().redraw();
        // The current row may just have been hidden. Dropping it sends rowHandling into its else
        // branch, which clears the selected zone and disables Delete Zone and Move Zone, so
        // neither acts on a zone the user cannot see.
        fgInspectionZone.setRow(-1);
        rowHandling();
    });
}

// Brings the selected zone, the highlight and the zone buttons into line with the current row. Row
// -1 (none) and row 0 (the headings) both clear the selection.
void frmBoardOptSetInspectionZones::rowHandling() {
    const int r = fgInspectionZone.row();
    if (r > 0 && r < fgInspectionZone.rows()) {
        // A hidden row belongs to the other surface; the selection and the buttons stay as they
        // were.
        if (fgInspectionZone.rowHidden(r)) return;
        vxeditor::VxControl& vx = vxeditor::instance();
        // The previous highlight goes first, otherwise the zones picked one after another would
        // all stay marked.
        vx.clearSelection();
        vx.clearInsertColours();
        strSelectedZone_ = fgInspectionZone.text(r, zcName);
        vx.highlightInserts(strSelectedZone_, true, 255, 255, 255);
        cmdDeleteZone.setEnabled(true);
        cmdMoveZone.setEnabled(true);
    } else {
        strSelectedZone_.clear();
        cmdDeleteZone.setEnabled(false);
        cmdMoveZone.setEnabled(false);
    }
}

void frmBoardOptSetInspectionZones::zoneGridMouseDown() {
    ui::Grid& g = fgInspectionZone;
    // A press outside the current cell, such as on the empty area below the rows, deselects the
    // zone.
    if (!g.mouseOnCurrentCell()) {
        g.setRow(-1);
        return;
    }
    rowHandling();
    const int r = g.row(), c = g.col();
    if (r < 1) return;
    if (c == zcBrightness || c == zcIntegration) {
        g.editCell();
    } else if (c == zcPackage) {
        // Set at each click, not once at load like the brightness and integration lists, because
        // the set of packages changes while the form is open.
        g.setColComboList(zcPackage, strPackageList_);
        g.editCell();
    }
}

bool frmBoardOptSetInspectionZones::checkFinish() { return applyPendingRows(); }

// Makes the step's changes final. They are already in the model, so only the snapshot is dropped,
// the save flag raised and the subtype structure updated. Without an application object the flag
// is skipped and the rest still runs.
void frmBoardOptSetInspectionZones::storeProcess() {
    backup_.reset();
    if (g_clsPlexora) g_clsPlexora->blnSave = true;
    mdlBoardProcesses::updateSubtypeStructure();
}

void frmBoardOptSetInspectionZones::restoreProcess() {
    // Has to come before the restore: the redraw works from the differences between the snapshot
    // and the changed board, and those are gone once the families are put back.
    ResetGraphicPanel();
    mdlSaveLoad::restoreInspectionFamilies(backup_);
}
