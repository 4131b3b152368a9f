// The Define Panel step: the board grid, its fill, pending rows, events, the
// enabling of the placing controls and the board count of the side panel.
// A row is an existing instance exactly when its hidden column 6 holds the
// board's geometry number; rows and records are matched by Board ID, so a sort
// or a new row left pending never ties a row to another instance.
#include <algorithm>
#include "steps/panelization/frmStepPanelization.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "steps/panelization/PanelFormLayout.h"
#include "steps/panelization/mdlPanelAnchors.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "compat/KeyedHash.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Keys.h"
#include "ui/Toolbar.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

namespace {

clsProject& project() { return objectRef(gProject, "gProject"); }

// The rotation shown for a record: whole degrees (halves to even) in [0, 360).
std::string rotationText(float rotation) {
    // A value that is not finite would pass through fmod as NaN, so it is shown as 0 instead.
    if (!std::isfinite(rotation)) return "0";
    // Rounding comes before the reduction, so 359.6 becomes 360 and then 0, not 360. The remainder
    // keeps the sign of the input: -90 stays -90 here and the loop below lifts it to 270, while
    // 450 gives 90.
    double a = std::fmod(std::nearbyint(static_cast<double>(rotation)), 360.0);
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;
    return mdlPanelAnchors::angleText(a);
}

}  // namespace

// Sets the fixed shape of the grid and connects its events. Nine columns are made but six headers
// given, as the last three are hidden and carry the geometry number, the insert's id and the hash
// text for the code. The handlers are added to the events, so a second call would add them again.
void frmStepPanelization::setUpGrid() {
    ui::Grid& g = fgBoardInfo;
    g.setCols(9);
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setHeaderTexts("Board ID\tBoard Name\tXLoc\tYLoc\tRotation\tFlip");
    g.setColDataType(colFlip, ui::ColType::Boolean);
    g.setColComboList(colRotation, "0|90|180|270");
    for (int c : {colGeometry, colInsert, colHash}) g.setColHidden(c, true);
    g.setSelectionMode(ui::SelectionMode::ListBox);
    g.setUserSort(true);
    g.validateEdit.on([this](int r, int c, bool& cancel) { fgBoardInfo_ValidateEdit(r, c, cancel); });
    g.afterEdit.on([this](int r, int c) { fgBoardInfo_AfterEdit(r, c); });
    // A pick from a cell's list commits it.
    g.comboCloseUp.on([](int, int c, bool& finish) { finish = c == colRotation || c == colBoardName; });
    g.keyDown.on([this](int& key, int shift) { fgBoardInfo_KeyDown(key, shift); });
    g.mouseDown.on([this](int button, int shift, float x, float y) { fgBoardInfo_MouseDown(button, shift, x, y); });
    g.selChange.on([this] { fgBoardInfo_SelChange(); });
    g.beforeSort.on([this](int c, ui::SortOrder& order) { fgBoardInfo_BeforeSort(c, order); });
}

// Also answers false for the header and for row numbers outside the grid, so callers can pass the
// current row without checking it first.
bool frmStepPanelization::isExistingRow(int r) {
    return r >= 1 && r < fgBoardInfo.rows() && !fgBoardInfo.text(r, colGeometry).empty();
}

// Null for a new row, for an existing row whose Board ID matches no record, and when no panel is
// chosen; callers have to test the result.
std::shared_ptr<clsBoardInstance> frmStepPanelization::recordOfRow(int r) {
    if (!objPanel || !isExistingRow(r)) return nullptr;
    colBoardInstances& instances = objectRef(objPanel->colBoardInstances(), "colBoardInstances");
    return instances.find(fgBoardInfo.text(r, colBoardId));
}

// The colour is the pending state itself, not just a sign of it: hasPendingBoardRows reads it back
// from the cells. Painting a row in another colour would make it count as applied.
void frmStepPanelization::markRowPending(int r) {
    fgBoardInfo.setCellBackColor(r, 0, r, fgBoardInfo.cols() - 1, BRIGHT_YELLOW);
}

// Rebuilds the rows from the panel's records. Cutting the grid to its header discards the former
// rows, and with them new rows and edits not yet applied. Without a panel just the header remains.
void frmStepPanelization::fillBoardGrid() {
    ui::Grid& g = fgBoardInfo;
    g.setRedraw(false);
    g.setRows(1);
    g.setHeaderTexts("Board ID\tBoard Name\tXLoc\tYLoc\tRotation\tFlip");
    if (objPanel) {
        const colBoards& boards = objectRef(project().colBoards(), "colBoards");
        // Board names by geometry number, looked up once per board; null for no board.
        std::unordered_map<int32_t, const std::string*, compat::KeyedHash> nameOfGeometry;
        std::string row;  // one row's tab-separated texts, its buffer kept from row to row
        for (const auto& instance : objectRef(objPanel->colBoardInstances(), "colBoardInstances")) {
            const std::string key = std::to_string(instance->intGeometrynumber);
            auto known = nameOfGeometry.find(instance->intGeometrynumber);
            // A board that is missing is stored as null too, so its absence is also looked up
            // once. The map points at the names inside the board objects, which is sound as long
            // as the boards stay unchanged during the fill.
            if (known == nameOfGeometry.end())
                known = nameOfGeometry
                            .emplace(instance->intGeometrynumber,
                                     boards.Exists(key) ? &boards.Item(key)->strName : nullptr)
                            .first;
            // An instance whose board is not in the project gets no row, so the grid can have
            // fewer rows than the panel has instances.
            if (!known->second) continue;
            // Mirror values 0 and 2 show as not flipped; other values, such as 1, show as flipped.
            const char* flip = instance->intMirror == 0 || instance->intMirror == 2 ? "0" : "1";
            row.assign(instance->strReferenceName).append("\t").append(*known->second).append("\t");
            row.append(mdlFormatData::formatPageUnitsProjectUnits(instance->sglX)).append("\t");
            row.append(mdlFormatData::formatPageUnitsProjectUnits(instance->sglY)).append("\t");
            row.append(rotationText(instance->sglRotation)).append("\t").append(flip).append("\t");
            // Filling the geometry column is what makes isExistingRow true for this row. The order
            // of the texts must match the column constants.
            row.append(key).append("\t").append(std::to_string(instance->lngBoardId)).append("\t");
            row.append(PanelFormLayout::trimBlanks(instance->strRTFHashDirectories));
            g.addItem(row);
        }
    }
    g.autoSize(0, colFlip);
    g.setRedraw(true);
}

// Looks at the name column alone, which is enough because markRowPending colours a row across its
// full width.
bool frmStepPanelization::hasPendingBoardRows() {
    for (int r = 1; r < fgBoardInfo.rows(); ++r)
        if (fgBoardInfo.cellBackColor(r, colBoardName) == BRIGHT_YELLOW) return true;
    return false;
}

// Derives the enabled state from the current fields and grid, so it can be called after a change
// of any of them. It also resets the grid's editability, which a caller wanting another setting
// must apply afterwards.
void frmStepPanelization::refreshPlaceBoardsState() {
    const bool on = objPanel && !blnPipSensorLocked && blnFormActive && fraOrientation.enabled() &&
                    cboPanel.listCount() > 0;
    fraPlaceBoards.setEnabled(on);
    fgBoardInfo.setEditable(on ? ui::Editable::KbdMouse : ui::Editable::None);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdAddBoards, &cmdDeleteBoards, &cmdApply,
                                                              &cmdEditBoardName, &cmdBrdOffset, &cmdAddBoardArray})
        c->setEnabled(on);
    fgBoardInfo.setForeColor(on ? ui::colours::Black : ui::colours::ButtonFace);
    const bool rows = fgBoardInfo.rows() > 1;
    // Finishing takes a valid panel size, no dual panel width finding, at least one board row and
    // no pending row. Closing needs just a board row and no lock.
    cmdFinish.setEnabled(validatePanelSize(false) && !checkDualPanelWidth(false) && rows && !hasPendingBoardRows());
    cmdClose.setEnabled(rows && !blnCloseLocked_);
}

void frmStepPanelization::refreshBoardCountSummary() {
    // made here when the step fills it before its side panel is docked
    auto* summary = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(kSidePanel));
    // With no side panel or no grid in it there is nowhere to show the counts, so the call does
    // nothing.
    if (!summary || !summary->fgSummary) return;
    ui::Grid& s = *summary->fgSummary;
    s.setDisplayFlag("gridLines", false);
    s.setForeColorFixed(ui::rgb(0, 0, 255));
    s.setCols(2);
    s.setRows(1);
    s.setFixedRows(1);
    s.setHeaderTexts("Board Name\tBoard Count");
    // Board names in the order they first appear, each with its count.
    std::vector<std::pair<std::string, int>> counts;
    // Counts what the grid shows, so rows not yet applied are included. Names A, B, A give A 2 and
    // B 1, and a total of 3. A plain list is searched for each row because a map would lose the
    // order of first appearance.
    for (int r = 1; r < fgBoardInfo.rows(); ++r) {
        const std::string& name = fgBoardInfo.text(r, colBoardName);
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
        if (it == counts.end())
            counts.emplace_back(name, 1);
        else
            ++it->second;
    }
    for (const auto& [name, count] : counts) s.addItem(name + "\t" + std::to_string(count));
    // The total is the row count without the header, so it equals the sum of the counts above it.
    s.addItem("Total Boards\t" + std::to_string(fgBoardInfo.rows() - 1));
    s.setCellBackColor(s.rows() - 1, 0, s.rows() - 1, 1, ui::colours::ButtonFace);
    s.setCellAlignment(0, 0, s.rows() - 1, 1, ui::Alignment::LeftCenter);
    s.autoSize(0, 1);
}

// ---- events

void frmStepPanelization::fgBoardInfo_ValidateEdit(int row, int col, bool& cancel) {
    ui::Grid& g = fgBoardInfo;
    if (row < 1) return;
    if (col == colBoardId) {
        // An unchanged id skips the rename. Otherwise renameBoardId decides, and its refusal
        // cancels the edit.
        if (g.editText() != g.text(row, col)) cancel = !renameBoardId(row, g.editText());
        return;
    }
    if (col != colXLoc && col != colYLoc) return;
    const std::string text = g.editText();
    std::string message;
    // The text is tested for being a number before its value is read. Zero passes; -0.5 gets the
    // second message.
    if (!isNumber(text))
        message = "Board location must be numeric.";
    else if (number(text) < 0)
        message = "Board location must contain positive values.";
    if (message.empty()) return;
    mdlMain::showMessageBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::defaultTitle);
    // The cell's former text goes back into the editor, so the refused value is not left there to
    // be entered again.
    g.setEditText(g.text(row, col));
    cancel = true;
}

void frmStepPanelization::fgBoardInfo_AfterEdit(int row, int col) {
    ui::Grid& g = fgBoardInfo;
    if (row < 1) return;
    // The list was set by the mouse handler for one new row but belongs to the whole column, so it
    // is emptied once the edit is over.
    g.setColComboList(colBoardName, "");
    const auto record = recordOfRow(row);
    // A new row has no record to compare with, so it is neither coloured nor followed by a refresh
    // here.
    if (g.text(row, colBoardId).empty() || !record) return;
    switch (col) {
        case colXLoc:
            // The comparison is between texts in the same format as the fill used, so confirming
            // the shown value leaves the row unmarked even when the record holds more decimals.
            // Typing the old value back later does not take the mark off.
            if (mdlFormatData::formatPageUnitsProjectUnits(record->sglX) != g.text(row, col)) markRowPending(row);
            break;
        case colYLoc:
            if (mdlFormatData::formatPageUnitsProjectUnits(record->sglY) != g.text(row, col)) markRowPending(row);
            break;
        case colRotation:
            if (g.text(row, col).empty()) g.setText(row, col, "0");
            if (compat::generalNumberText(record->sglRotation) != g.text(row, col)) markRowPending(row);
            break;
        case colFlip:
            // The row was already marked by the mouse press on the flip cell, so just the new
            // state is noted.
            blnFlipEdited = g.checked(row, col);
            break;
        default:
            break;
    }
    refreshPlaceBoardsState();
}

void frmStepPanelization::fgBoardInfo_KeyDown(int& keyCode, int shift) {
    (void)shift;
    // 46 is the key code of Delete; it acts on the selected rows in the same way as the delete
    // button.
    if (keyCode == 46 && fgBoardInfo.selectedCount() > 0) cmdDeleteBoards_Click();
}

// Decides what a press may edit. In an existing row the location, rotation and id open for
// editing, a press on Flip marks the row pending, and the board name stays closed. In a new row
// the name opens with a list of the project's boards. The second button opens the edit menu for
// the selection.
void frmStepPanelization::fgBoardInfo_MouseDown(int button, int shift, float x, float y) {
    (void)shift, (void)x, (void)y;
    ui::Grid& g = fgBoardInfo;
    const int r = g.row(), c = g.col();
    // only a press on the current cell edits it: one on the blank area below
    // the rows or on a header leaves the current cell as it is
    const bool onCurrent = g.mouseOnCurrentCell();
    // The selection must also be that single cell, so dragging over or extending a range does not
    // open an editor.
    if (button == 1 && onCurrent && g.rowSel() == r && g.colSel() == c && r >= 1) {
        if (isExistingRow(r)) {
            if (c == colFlip) {
                markRowPending(r);
            } else if (c != colBoardName) {
                g.setEditable(ui::Editable::KbdMouse);
                g.editCell();
            }
            g.setColComboList(colBoardName, "");
        } else if (c == colBoardName) {
            // Names are joined with a bar after each one, so boards A and B give "A|B|".
            std::string list;
            for (const auto& b : objectRef(project().colBoards(), "colBoards")) list += b->strName + "|";
            g.setColComboList(colBoardName, list);
            g.setEditable(ui::Editable::KbdMouse);
            g.editCell();
        } else if (c != colFlip) {
            g.setEditable(ui::Editable::KbdMouse);
            g.editCell();
        }
    } else if (button == 2 && g.selectedCount() > 0) {
        const std::vector<int> selected = g.selectedRows();
        // When the header is the sole selected row there is no board for the menu to act on.
        if (selected.size() == 1 && selected.front() == 0) return;
        mdiPlexora& main = mdiPlexora::instance();
        main.toolBar.setEnabled(true);
        main.toolBar.showPopup("ID_Edit");
    }
    // Has to run before the next test: it sets the grid's editability for the whole form, and
    // would undo the lock on the board name if it came last.
    refreshPlaceBoardsState();
    // An existing instance's board is not changed in the grid.
    if (isExistingRow(r) && c == colBoardName) g.setEditable(ui::Editable::None);
}

void frmStepPanelization::highlightSelectedRows() {
    if (!objPanel) return;
    vxeditor::VxControl& vx = vxeditor::instance();
    // New rows and the header have no record and are passed over, so a mixed selection still
    // colours the boards that exist.
    for (const int r : fgBoardInfo.selectedRows())
        if (const auto record = recordOfRow(r))
            vx.setEntityColour(static_cast<int16_t>(objPanel->intGeometrynumber), record->lngBoardId, true, 255, 255,
                               255);  // 23
}

void frmStepPanelization::fgBoardInfo_SelChange() {
    if (!blnFormActive) return;
    // The local lasts until the method returns, so the clearing and the new colours fall within
    // the same pause.
    RedrawPause pause(*this);
    vxeditor::VxControl& vx = vxeditor::instance();
    // The former selection and colours go first; otherwise boards that are no longer selected
    // would stay highlighted beside the new ones.
    vx.clearSelection();      // 180
    vx.clearInsertColours();  // 30
    highlightSelectedRows();
}

void frmStepPanelization::fgBoardInfo_BeforeSort(int col, ui::SortOrder& order) {
    // By every column from the left; the grid's own stable sort on Board ID keeps that order.
    if (col != colBoardId || fgBoardInfo.rows() <= 2) return;
    fgBoardInfo.sort(order, 1, fgBoardInfo.rows() - 1);
}
