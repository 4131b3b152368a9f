// The Define Panel step: board instances: Add Single Board, Apply, Delete,
// Board Offset, Board Names, the way into Add Board Array and the Board ID rename.
#include "steps/panelization/frmStepPanelization.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "app/mdlFormatDataNumbers.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/KeyedHash.h"
#include "compat/LocaleSymbols.h"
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
#include "steps/panelization/frmDialogEditBoardNames.h"
#include "steps/panelization/frmDialogSetBoardOffset.h"
#include "steps/panelization/frmStepPanelizationAddBoards.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

namespace {

clsProject& project() { return objectRef(gProject, "gProject"); }

// Shows a plain notice with an OK button and no icon. Inside the row loop of applyBoardRows it
// comes up once for each refused row, unlike the deferred message there.
void box(const std::string& text) {
    mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
}

// A page-unit value the records (singles) and the viewer can hold.
bool fitsSingle(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

// True when `text` is plainly within `allowed` decimals: an optional "-", at
// most 15 digits, at most `allowed` of them after the decimal symbol, and a
// value that the 15-digit text shows in fixed notation (at least 1, or 0.0001
// with at most four decimals). Such a text never has more decimals shown than
// typed; any other text is left to the full check.
bool plainlyWithinDecimals(std::string_view text, const std::string& decimal, int32_t allowed) {
    // Only a leading minus is stepped over. A plus sign, a space, an exponent or a grouping mark
    // ends the scan with false, which costs no more than the full check.
    size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    int digits = 0, decimals = 0;
    // `whole` records a non-zero digit before the decimal symbol, so the value is at least 1. With
    // "." as the symbol and two decimals allowed, "12.50" counts four digits and two decimals and
    // passes.
    bool whole = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            if (point)
                ++decimals;
            else if (c != '0')
                whole = true;
        } else if (!point && !decimal.empty() && text.compare(i, decimal.size(), decimal) == 0) {
            point = true;
            // The symbol may be longer than one character; the loop's own increment steps over its
            // last one. A second symbol finds `point` already set and ends in the false branch.
            i += decimal.size() - 1;
        } else {
            return false;
        }
    }
    // "0.00001" has five decimals and no whole part, so it goes to the full check even where five
    // decimals are allowed.
    return digits > 0 && digits <= 15 && decimals <= allowed && (whole || decimals <= 4);
}

// The decimal-places check of a coordinate cell, whose text parsed as `value`:
// the message comes as the full check gives it.
bool exceedsDecimals(const std::string& text, double value, const std::string& decimal, int32_t allowed) {
    // The cheap text scan runs first, and the places of the parsed value are counted only when it
    // can't decide. Either one passing ends the check without a message.
    if (plainlyWithinDecimals(text, decimal, allowed) || mdlFormatData::countDecimalPlaces(value) <= allowed)
        return false;
    // The full check gets a copy, so the caller's text stays as it was typed.
    std::string probe = text;
    return mdlFormatData::exceedsDecimalPlaces(probe, true);
}

}  // namespace

// Adds a grid row only. The insert in the viewer and the instance record are made later by
// applyBoardRows, so a row deleted before that leaves nothing behind in the model.
void frmStepPanelization::cmdAddBoards_Click() {
    ui::Grid& g = fgBoardInfo;
    const colBoards& boards = objectRef(project().colBoards(), "colBoards");
    // With a single board in the project its name is filled in at once. Otherwise the name stays
    // empty, and applyBoardRows refuses the row until a board is chosen.
    const std::string boardName = boards.Count() == 1 ? boards.Item(1)->strName : std::string();
    // Row 0 is the header, so the row count is also the number of the next board: three boards
    // make four rows and suggest Board_4. If Board_4 is in the grid already, the loop below tries
    // Board_5 and so on.
    int n = g.rows();
    const auto taken = [&g](const std::string& id) {
        for (int r = 1; r < g.rows(); ++r)
            if (g.text(r, colBoardId) == id) return true;
        return false;
    };
    while (taken("Board_" + std::to_string(n))) ++n;
    const std::string zero = mdlFormatData::formatDecimals(0, -1);
    g.addItem("Board_" + std::to_string(n) + "\t" + boardName + "\t" + zero + "\t" + zero + "\t0\t");
    const int r = g.rows() - 1;
    markRowPending(r);
    g.setRowSelected(r, true);
    refreshPlaceBoardsState();
}

// Does nothing at all when no row is pending, so the viewer, the selection and the moved flags
// stay untouched.
void frmStepPanelization::cmdApply_Click() {
    if (!hasPendingBoardRows()) return;
    RedrawPause pause(*this);
    applyBoardRows();
}

void frmStepPanelization::applyBoardRows() { applyBoardRows(true); }

// Takes the rows in two stages: a new row first gets its insert and record, then each yellow row
// is checked and placed. A refused row is skipped with `continue` and the others still go through.
// `rowRecords`, when given, keeps the records found by row number, so it must not outlive a row
// removal, which shifts the rows, or a rename, which replaces the record object.
void frmStepPanelization::applyBoardRows(bool blnWriteLocations,
                                         std::vector<std::shared_ptr<clsBoardInstance>>* rowRecords) {
    if (!objPanel) return;
    RedrawPause pause(*this);
    ui::Grid& g = fgBoardInfo;
    vxeditor::VxControl& vx = vxeditor::instance();
    const colBoards& boards = objectRef(project().colBoards(), "colBoards");
    colBoardInstances& instances = objectRef(objPanel->colBoardInstances(), "colBoardInstances");
    const int16_t panelGeometry = static_cast<int16_t>(objPanel->intGeometrynumber);
    const std::string& decimal = compat::localeSymbols().decimal;
    const int32_t allowed = project().intDecimalPlaces;
    // Boards by geometry number, looked up once per board.
    std::unordered_map<int32_t, std::shared_ptr<clsBoard>, compat::KeyedHash> boardOfGeometry;
    // Holds the negative-location message until the loop is over, so it is shown once however many
    // rows have the error.
    std::string deferred;
    bool moved = false;
    // Made at the first location converted, so that a pass placing nothing asks the viewer nothing.
    std::optional<mdlFormatData::ProjectUnitsToPageUnits> toPage;
    for (int r = 1; r < g.rows(); ++r) {
        if (!isExistingRow(r)) {
            const std::string id = g.text(r, colBoardId);
            const std::string name = g.text(r, colBoardName);
            std::shared_ptr<clsBoard> board;
            // The grid holds only the board's name, so the board is found by comparing names, and
            // the first match wins.
            for (const auto& b : boards)
                if (b->strName == name) {
                    board = b;
                    break;
                }
            if (id.empty()) {
                box("Please enter board instance name.");
                continue;
            }
            // A name that is no board of the project is refused as an empty one.
            if (name.empty() || !board) {
                box("Please associate board with this instance.");
                continue;
            }
            // The ID is the key of the collection. Of two new rows with the same ID, the first is
            // added and the second is refused here.
            if (instances.Exists(id)) {
                box("A board instance already exists with " + id + " name. Please enter a different name.");
                continue;
            }
            // The insert is made in the viewer first, and the record is added only when that
            // succeeds, so no record is left without an insert. It starts at location zero,
            // unrotated and unmirrored; the second stage moves it to the typed place.
            int32_t insert = 0;
            if (vx.addInsert(panelGeometry, static_cast<int16_t>(board->intGeometrynumber), id, 6, 0, 0, 0, 0, -1,
                             insert) != 0) {  // 144
                box("Error creating board instance.");
                continue;
            }
            const auto added = instances.Add(id, insert, board->intGeometrynumber, 0, 0, 0, 0, id);
            // The hidden cells are filled before the coordinates are checked. If the coordinates
            // are then refused, the instance remains and the row stays yellow, to be placed by a
            // later pass without a second insert.
            g.setText(r, colGeometry, std::to_string(added->intGeometrynumber));
            g.setText(r, colInsert, std::to_string(added->lngBoardId));
        }
        // Yellow is the mark of a row still to be placed. Rows of another colour keep their
        // location, rotation and mirror.
        if (g.cellBackColor(r, colBoardName) != BRIGHT_YELLOW) continue;
        // The row is an existing one here: made so above when it was new.
        std::shared_ptr<clsBoardInstance> record;
        if (rowRecords && r < static_cast<int>(rowRecords->size())) record = (*rowRecords)[r];
        if (!record) {
            record = instances.find(g.text(r, colBoardId));
            if (rowRecords) {
                if (r >= static_cast<int>(rowRecords->size())) rowRecords->resize(static_cast<size_t>(r) + 1);
                (*rowRecords)[r] = record;
            }
        }
        if (!record) continue;
        // Brings the old rotation into the range from 0 up to but not including 360: -90 becomes
        // 270 and 450 becomes 90. A rotation that isn't finite counts as 0.
        double r0 = std::isfinite(record->sglRotation) ? std::fmod(record->sglRotation, 360.0) : 0;
        if (r0 < 0) r0 += 360;
        const int32_t m0 = record->intMirror;
        const std::string xs = g.text(r, colXLoc), ys = g.text(r, colYLoc);
        double xv = 0, yv = 0;
        const bool numeric = compat::tryParseRegionalNumber(xs, xv) && compat::tryParseRegionalNumber(ys, yv);
        if (!toPage) toPage.emplace();
        const double xPage = (*toPage)(xv);
        const double yPage = (*toPage)(yv);
        // The page-unit values are tested as well as the text, because the location is later
        // narrowed to a single in the record. A number too large for that gets the same message as
        // text that isn't a number.
        if (!numeric || !fitsSingle(xPage) || !fitsSingle(yPage)) {
            box("X and Y coordinates must be numeric.");
            continue;
        }
        // The full check has already shown its message when this skips the row. Y isn't checked
        // once X has failed, so a row gives at most one such message.
        if (exceedsDecimals(xs, xv, decimal, allowed) || exceedsDecimals(ys, yv, decimal, allowed)) continue;
        // Only the typed location is tested here. The location after a turn or flip may still be
        // negative, which the colouring at the end of the row handles.
        if (xv < 0 || yv < 0) {
            deferred = "Board locations must contain positive values.";
            continue;
        }
        // The cells are written once, below, with the place the board takes.
        const std::string& turn = g.text(r, colRotation);
        const double r1 = turn.empty() ? 0 : number(turn);
        // The Flip box stands for mirror 3 when ticked and 0 when not, so a record holding another
        // mirror value gets one of these two once its row is applied.
        const int32_t m1 = g.checked(r, colFlip) ? 3 : 0;
        auto known = boardOfGeometry.find(record->intGeometrynumber);
        if (known == boardOfGeometry.end()) {
            const std::string boardKey = std::to_string(record->intGeometrynumber);
            // A geometry number with no board is stored as null, so it isn't looked up again, and
            // its instances are placed with zero width and height.
            known = boardOfGeometry
                        .emplace(record->intGeometrynumber, boards.Exists(boardKey) ? boards.Item(boardKey) : nullptr)
                        .first;
        }
        const std::shared_ptr<clsBoard>& placed = known->second;
        const double W = placed ? placed->dblXExtent : 0, H = placed ? placed->dblYExtent : 0;
        double ax = 0, ay = 0, x1 = 0, y1 = 0;
        // The typed location is read under the old rotation and mirror, which the record still
        // holds, to find the anchor. The new rotation and mirror then turn that anchor into the
        // location to store. Updating the record before this point would lose the old orientation.
        getBoardAnchorPt(r0, static_cast<int16_t>(m0), xPage, yPage, W, H, ax, ay);
        getRotationShiftCoord(r1, static_cast<int16_t>(m1), ax, ay, W, H, x1, y1);
        // The insert of the row's own record (its Board ID), as hidden columns 6 and 7 name it.
        const auto boardGeometry = static_cast<int16_t>(record->intGeometrynumber);
        vx.mirrorInsert(boardGeometry, record->lngBoardId, static_cast<int16_t>(m1));  // 141
        vx.rotateInsert(boardGeometry, record->lngBoardId, r1);                       // 140
        // The move comes last because x1 and y1 were worked out for the board as already mirrored
        // and turned.
        vx.moveInsert(boardGeometry, record->lngBoardId, x1, y1);                     // 139
        record->sglX = static_cast<float>(x1);
        record->sglY = static_cast<float>(y1);
        // When this is false the cells keep the typed text while the record and the viewer take
        // the new location, so the two can differ after a turn or flip.
        if (blnWriteLocations) {
            g.setText(r, colXLoc, mdlFormatData::formatPageUnitsProjectUnits(x1));
            g.setText(r, colYLoc, mdlFormatData::formatPageUnitsProjectUnits(y1));
        }
        // The comparison must come before the record takes the new values. It is made in single
        // precision, since a typed 0.1 as a double would never equal its stored single. The
        // runtime folder names survive a pure move and are cleared when rotation or mirror
        // changes.
        if (static_cast<float>(r1) == record->sglRotation && m1 == record->intMirror)
            record->strRTFHashDirectories = g.text(r, colHash);
        else
            record->strRTFHashDirectories.clear();
        record->sglRotation = static_cast<float>(r1);
        record->intMirror = m1;
        moved = true;
        // A board that ends left of or below zero has been placed and stored all the same, but its
        // row stays yellow and so is still pending.
        g.setCellBackColor(r, 0, r, g.cols() - 1, x1 < 0 || y1 < 0 ? BRIGHT_YELLOW : ui::colours::WindowBackground);
    }
    // Set only when at least one row was really placed. Finish reads this flag by panel name and
    // then drops the panel's alignment groups.
    if (moved) dictPanelsMoved.Set(panelName(), true);
    vx.clearInsertColours();  // 30
    highlightSelectedRows();
    enablePanelControls();
    g.clearSelection();
    if (!deferred.empty())
        mdlMain::showMessageBox(deferred, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::defaultTitle);
    refreshBoardCountSummary();
    dictPanelsFlipped.Set(panelName(), blnFlipEdited);
}

// Removes the selected rows together with their inserts and records, after a confirmation. It
// takes effect at once, without Apply.
void frmStepPanelization::cmdDeleteBoards_Click() {
    ui::Grid& g = fgBoardInfo;
    if (g.selectedCount() == 0) {
        box("Please select at least one board to be deleted.");
        return;
    }
    if (mdlMain::showMessageBox("Are you sure?", ui::MsgButtons::YesNo, ui::MsgIcon::None, ui::defaultTitle) !=
        ui::MsgResult::Yes)
        return;
    RedrawPause pause(*this);
    std::vector<int> rows = g.selectedRows();
    // Highest row first, because removing a row shifts those below it. With rows 2 and 5 chosen,
    // removing 2 first would turn 5 into 4.
    std::sort(rows.rbegin(), rows.rend());
    for (const int r : rows) {
        if (r < 1) continue;
        // A row without an insert number was never applied, so only its grid line has to go.
        if (objPanel && !g.text(r, colInsert).empty()) {
            vxeditor::instance().deleteEntity(static_cast<int16_t>(objPanel->intGeometrynumber),
                                              static_cast<int32_t>(number(g.text(r, colInsert))));  // 156
            colBoardInstances& instances = objectRef(objPanel->colBoardInstances(), "colBoardInstances");
            if (instances.Exists(g.text(r, colBoardId))) instances.Remove(g.text(r, colBoardId));
        }
        g.removeItem(r);
    }
    refreshBoardCountSummary();
    refreshPlaceBoardsState();
}

// Changes only the text of the location cells and marks the rows pending; boards move when the
// rows are applied. A cell of 2.5 with an offset of 1.25 becomes 3.75. An offset that makes a
// location negative is accepted here and refused by applyBoardRows.
void frmStepPanelization::cmdBrdOffset_Click() {
    ui::Grid& g = fgBoardInfo;
    if (g.selectedCount() == 0) {
        box("Please select the boards you wish to offset.");
        return;
    }
    double dx = 0, dy = 0;
    if (!frmDialogSetBoardOffset::getOffset(*this, dx, dy)) return;
    RedrawPause pause(*this);
    for (const int r : g.selectedRows()) {
        if (r < 1) continue;
        g.setText(r, colXLoc, compat::regionalNumberText(number(g.text(r, colXLoc)) + dx));
        g.setText(r, colYLoc, compat::regionalNumberText(number(g.text(r, colYLoc)) + dy));
        markRowPending(r);
    }
    refreshPlaceBoardsState();
}

void frmStepPanelization::rebuildBoardNameList() {
    const colBoards& boards = objectRef(project().colBoards(), "colBoards");
    // With no boards the column keeps the list it had.
    if (boards.Count() == 0) return;
    std::string list;
    // The names are joined with a bar and none in front, as in "A|B", which is the form the grid's
    // drop-down list takes.
    for (const auto& b : boards) list += (list.empty() ? "" : "|") + b->strName;
    fgBoardInfo.setColComboList(colBoardName, list);
}

void frmStepPanelization::cmdEditBoardName_Click() {
    compat::OrderedDictionary<std::string> changed;
    if (!frmDialogEditBoardNames::getNewBoardNames(*this, changed, false)) return;
    // `changed` is keyed by the old name. Each cell is looked up once, so swapping two names
    // works: a cell changed from A to B isn't then changed back by the entry for B.
    for (int r = 1; r < fgBoardInfo.rows(); ++r)
        if (const std::string* now = changed.Find(fgBoardInfo.text(r, colBoardName)))
            fgBoardInfo.setText(r, colBoardName, *now);
    rebuildBoardNameList();
}

// Optionally clears the grid, then swaps this form for the Add Board Array form. The inner block
// ends the redraw pause before the forms change and events are pumped. Answering No keeps the
// boards and still opens the form.
void frmStepPanelization::cmdAddBoardArray_Click() {
    {
        RedrawPause pause(*this);
        ui::Grid& g = fgBoardInfo;
        if (g.rows() > 1 &&
            mdlMain::showMessageBox("Do you want to clear existing boards?", ui::MsgButtons::YesNo, ui::MsgIcon::None,
                                    "Add Board Array") == ui::MsgResult::Yes) {
            // Row 1 is removed until only the header is left; the next row moves up into its place
            // each time.
            while (g.rows() > 1) {
                if (objPanel && !g.text(1, colInsert).empty()) {
                    vxeditor::instance().deleteEntity(static_cast<int16_t>(objPanel->intGeometrynumber),
                                                      static_cast<int32_t>(number(g.text(1, colInsert))));  // 156
                    colBoardInstances& instances = objectRef(objPanel->colBoardInstances(), "colBoardInstances");
                    if (instances.Exists(g.text(1, colBoardId))) instances.Remove(g.text(1, colBoardId));
                }
                g.removeItem(1);
            }
            refreshBoardCountSummary();
        }
        g.setRow(0);
    }
    hide();
    mdiPlexora& main = mdiPlexora::instance();
    auto& addBoards = static_cast<frmStepPanelizationAddBoards&>(ShellForms::get(frmStepPanelizationAddBoards::kName));
    main.splitter.pane(0).setForm(addBoards);
    addBoards.show();
    mdlMain::showRichTextPane(false);
    ui::pumpEvents();
    ShellForms::unload("frmProjSummaryPlexoraControlPanel");
    if (ui::Form* side = frmProjSummary::sidePanel(kSidePanel)) {
        main.splitter.pane(2).setForm(*side);
        side->show();
    }
    // The events pumped above may have closed the form, so it is checked again before its button
    // takes the focus.
    if (addBoards.isLoaded() && addBoards.cmdCancel.visible()) addBoards.cmdCancel.setFocus();
}

// Empties the collection before it is read again from the project, so instances added since don't
// linger, then refills the grid from the result.
void frmStepPanelization::discardPendingRows() {
    if (!objPanel) return;
    colBoardInstances& instances = objectRef(objPanel->colBoardInstances(), "colBoardInstances");
    instances.Clear();
    project().GetBoardInstances(*objPanel);
    fillBoardGrid();
}

// Returns true when the typed ID may stand in the cell. A taken or empty ID puts the old text back
// into the editor and returns false.
bool frmStepPanelization::renameBoardId(int r, const std::string& newText) {
    ui::Grid& g = fgBoardInfo;
    if (!objPanel) return false;
    colBoardInstances& instances = objectRef(objPanel->colBoardInstances(), "colBoardInstances");
    if (instances.Exists(newText)) {
        g.setEditText(g.text(r, colBoardId));
        mdlMain::showMessageBox("The requested board ID already exists.  Please enter a different ID name.",
                                ui::MsgButtons::Ok, ui::MsgIcon::None, "Board ID Already Used");
        return false;
    }
    if (newText.empty()) {
        g.setEditText(g.text(r, colBoardId));
        return false;
    }
    const std::string old = g.text(r, colBoardId);
    // A row not yet applied has no insert or record to rename. Its text is accepted as it is, and
    // applyBoardRows checks the ID when it adds the instance.
    if (!isExistingRow(r) || !instances.Exists(old)) return true;
    const auto record = instances.Item(old);
    // The viewer is renamed first. If it refuses, the collection hasn't been touched and both
    // still hold the old ID.
    if (vxeditor::instance().renameInsert(static_cast<int16_t>(record->intGeometrynumber), record->lngBoardId,
                                          newText) != 0)  // 181
        return false;
    // The ID is the collection's key, so a rename means removing the record and adding a new one
    // with the same insert number. `record` shares ownership of the old object, which keeps it
    // alive to be copied from below.
    instances.Remove(old);
    // The sensor side, the test flag and the runtime folder names stay with the instance.
    const auto renamed = instances.Add(newText, record->lngBoardId, record->intGeometrynumber, record->sglX,
                                       record->sglY, record->sglRotation, record->intMirror, newText);
    renamed->strPipSensor = record->strPipSensor;
    renamed->blnTested = record->blnTested;
    renamed->strRTFHashDirectories = record->strRTFHashDirectories;
    markRowPending(r);
    return true;
}
