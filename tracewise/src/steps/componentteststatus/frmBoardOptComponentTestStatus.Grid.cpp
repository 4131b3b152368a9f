// Filters, views, the apply buttons, the grid's clicks and the marking of rows
// from the grid and from the CAD view.
#include <charconv>
#include <exception>
#include <string>

#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/mdlBoardProcessesAttributes.h"
#include "model/mdlModelRefs.h"
#include "shell/main/mdiPlexora.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "shell/viewstates/ComponentBox.h"
#include "shell/viewstates/mdlGraphicState.h"
#include "steps/componentteststatus/TestStatusRules.h"
#include "steps/componentteststatus/frmBoardOptComponentTestStatus.h"
#include "ui/BusyGuard.h"
#include "ui/Tool.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace cts = componentTestStatus;
using mdlModel::objectRef;
using F = frmBoardOptComponentTestStatus;

namespace {

// Asks for the shared viewer at each use, so the form keeps no reference of its own; it is the
// same instance that loading and unloading draw on.
vxeditor::VxControl& viewer() { return vxeditor::instance(); }

// Sets flag for the life of the guard.
struct Busy {
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag on every way out, early returns and exceptions included. It writes false
    // rather than the earlier value, so a caller has to test the flag before it builds a guard: a
    // nested guard would clear the flag while the outer one still needs it.
    ~Busy() { flag_ = false; }
    // Held by reference, so the flag must outlive the guard; the callers here pass members of the
    // form.
    bool& flag_;
};

// Looks the colour up in the project's colour tables instead of using a constant.
// GraphicPanelUpdateMarked calls this inside its try and before it paints a row, so a lookup that
// throws is logged there and leaves the grid's colours as they were.
ui::Colour markedColour() {
    const clsProject& p = objectRef(gProject, "gProject");
    const auto process = objectRef(p.colProcesses(), "colProcesses").Item("GraphicPanelSelectColor");
    const auto c = objectRef(objectRef(process, "clsProcess").colColors(), "colColors").Item("Marked");
    return static_cast<ui::Colour>(objectRef(c, "clsColor").lngHexColor());
}

}  // namespace

// ---- filters and views

void F::enableFilterControls(bool on) {
    // A list is usable only when its own filter is ticked. With on true and chkPackage unticked,
    // the check box is enabled and cboPackage stays disabled; with on false both are disabled, but
    // the tick itself is kept for the next time the Filtered view is chosen.
    const auto pair = [on](ui::Check& check, ui::Control& list) {
        check.setEnabled(on);
        list.setEnabled(on && check.value() == 1);
    };
    pair(chkCompPrefix, cboCompPrefix);
    chkSurface.setEnabled(on);
    optTop.setEnabled(on && chkSurface.value() == 1);
    optBottom.setEnabled(on && chkSurface.value() == 1);
    pair(chkPackage, cboPackage);
    chkAttribute.setEnabled(on);
    if (on && chkAttribute.value() == 1) {
        cboKeyword.setEnabled(true);
        // Index 0 is the empty entry that loadForm puts into this sorted list, so a value can be
        // chosen from index 1 on.
        if (cboKeyword.listIndex() > 0 && !cboKeyword.text().empty()) {
            lblValue.setEnabled(true);
            cboValue.setEnabled(true);
        }
    } else {
        cboKeyword.setEnabled(false);
        lblValue.setEnabled(false);
        cboValue.setEnabled(false);
    }
}

void F::enableFindControls(bool on) {
    lblFind.setEnabled(on);
    txtFind.setEnabled(on);
    txtFind.setBackColor(on ? ui::colours::WindowBackground : ui::colours::ButtonFace);
    // The box has to be enabled before it takes the focus. Its gotFocus handler then selects the
    // old search text, so that typing replaces it.
    if (on) txtFind.setFocus();
}

// Sets the controls for the chosen view, then runs one pass that decides the hidden flag of every
// data row anew, so views replace each other instead of adding up. Any text other than All,
// Filtered or Find reaches the last branch and is compared as a status name. Form_GotFocus calls
// this directly as well.
void F::cboView_Click() {
    const std::string view = cboView.text();
    if (view == "All") {
        enableFilterControls(false);
        enableFindControls(false);
        showAllRows();
    } else if (view == "Filtered") {
        enableFilterControls(true);
        enableFindControls(false);
        applyFilters();
    } else if (view == "Find") {
        enableFilterControls(false);
        enableFindControls(true);
        applyFind();
    } else {
        enableFilterControls(false);
        enableFindControls(false);
        applyStatusView();
    }
}

// Ticking the box while no keyword is chosen opens just the keyword list; applyFilters treats the
// attribute filter as off until there is a keyword.
void F::chkAttribute_Click() {
    const bool on = chkAttribute.value() == 1;
    cboKeyword.setEnabled(on);
    const bool keyword = on && !cboKeyword.text().empty();
    lblValue.setEnabled(keyword);
    cboValue.setEnabled(keyword);
    applyFilters();
}

void F::cboKeyword_Click() {
    // The old values belong to the previous keyword and must be gone before applyFilters reads
    // cboValue again.
    cboValue.clear();
    if (cboKeyword.text().empty()) {
        lblValue.setEnabled(false);
        cboValue.setEnabled(false);
        applyFilters();
        return;
    }
    lstSort.clear();
    for (const auto& v : cts::keywordValues(mdlBoardProcesses::glblStrComponentAttributes, cboKeyword.text())) cboValue.addItem(v);
    // A keyword without values still gets one empty entry, so the list enabled next has something
    // to pick.
    if (cboValue.listCount() == 0) cboValue.addItem("");
    lblValue.setEnabled(true);
    cboValue.setEnabled(true);
    applyFilters();
}

// Collects the settings once, then tests each data row against them. A ticked filter whose list is
// on the empty entry counts as off: with chkPackage ticked and cboPackage empty, packageOn is
// false, and if no other filter is on, every row is shown. Surface needs no such test, since its
// choice comes from option buttons and not from a list.
void F::applyFilters() {
    ui::Grid& g = fgCompTestStatusGrid;
    cts::FilterSettings f;
    f.prefixOn = chkCompPrefix.value() == 1 && !cboCompPrefix.text().empty();
    f.prefix = cboCompPrefix.text();
    f.surfaceOn = chkSurface.value() == 1;
    f.top = optTop.value();
    f.packageOn = chkPackage.value() == 1 && !cboPackage.text().empty();
    f.package = cboPackage.text();
    // itemData is read only when the index is valid. It holds the keyword's column in the
    // attribute table, stored by loadForm because the position in a sorted list does not tell the
    // column.
    f.attributeOn = chkAttribute.value() == 1 && !cboKeyword.text().empty() && cboKeyword.listIndex() >= 0;
    f.keywordColumn = f.attributeOn ? cboKeyword.itemData(cboKeyword.listIndex()) : 0;
    f.value = cboValue.text();
    const bool any = f.prefixOn || f.surfaceOn || f.packageOn || f.attributeOn;
    g.setRedraw(false);
    for (int r = 1; r < g.rows(); ++r) {
        if (!any) {
            g.setRowHidden(r, false);
            continue;
        }
        // The Attributes cell holds the attributeIndex that loadRows wrote, not the attribute
        // texts, so the attribute table is passed along with the row.
        const cts::RowFields row{g.text(r, colPrefix), g.text(r, colSurface), g.text(r, colPackage),
                                 g.text(r, colAttributes)};
        g.setRowHidden(r, !cts::rowPassesFilters(row, f, mdlBoardProcesses::glblStrComponentAttributes));
    }
    g.setRedraw(true);
    // The viewer follows the grid's hidden flags, so this has to wait until the loop has set them
    // all.
    syncViewerWithGrid();
}

// Runs on each change of txtFind as well as when the Find view is chosen. All rows are tested
// again each time, so a shorter search text can bring hidden rows back.
void F::applyFind() {
    ui::Grid& g = fgCompTestStatusGrid;
    g.setRedraw(false);
    for (int r = 1; r < g.rows(); ++r) g.setRowHidden(r, !cts::findMatches(g.text(r, colRefDes), txtFind.text()));
    g.setRedraw(true);
    syncViewerWithGrid();
}

void F::showAllRows() {
    ui::Grid& g = fgCompTestStatusGrid;
    g.setRedraw(false);
    for (int r = 1; r < g.rows(); ++r) g.setRowHidden(r, false);
    g.setRedraw(true);
    syncViewerWithGrid();
}

// Works on the statuses as they are now. Neither the apply buttons nor a cell edit runs it again:
// in the Tested view, rows set to "No Test" stay visible until a view is applied anew.
void F::applyStatusView() {
    ui::Grid& g = fgCompTestStatusGrid;
    g.setRedraw(false);
    for (int r = 1; r < g.rows(); ++r)
        g.setRowHidden(r, !cts::statusViewMatches(g.text(r, colStatus), cboView.text()));
    g.setRedraw(true);
    syncViewerWithGrid();
}

// Carries the grid's hidden flags over to the viewer, entity by entity, and writes the totals.
// Geometry and data position together address an entity; an empty strGeometryNumber counts as
// geometry 0.
void F::syncViewerWithGrid() {
    ui::Grid& g = fgCompTestStatusGrid;
    vxeditor::VxControl& v = viewer();
    const auto geometry = static_cast<int16_t>(std::stol(strGeometryNumber.empty() ? "0" : strGeometryNumber));
    // Drawing stays off while the entities change, so the user sees one redraw at the end instead
    // of one for each row.
    v.setDrawing(false);  // 31
    int shown = 0;
    for (int r = 1; r < g.rows(); ++r) {
        const std::string& text = g.text(r, colDataPosition);
        int32_t position = 0;
        // from_chars takes the plain numbers without an exception or a copy. What it refuses goes
        // to stol, which still accepts forms such as a leading blank or plus sign.
        if (std::from_chars(text.data(), text.data() + text.size(), position).ec != std::errc{})
            position = static_cast<int32_t>(std::stol(text));  // raises as before for a cell that is no number
        if (g.rowHidden(r)) {
            v.setEntityShown(geometry, position, false);  // 161
            // A row that goes out of sight must not stay marked, so its active mark is removed and
            // its component gets its status colour back.
            deactivateRow(r);
        } else {
            v.setEntityShown(geometry, position, true);  // 161
            ++shown;
        }
    }
    v.setDrawing(true);  // 31
    v.redraw();          // 6
    // Rows 0 and 1 are "Components in Board" and "Items in List". The header does not count: a
    // grid of 11 rows with 4 hidden gives 10 and 6.
    if (ui::Grid* s = summaryGrid()) {
        s->setText(0, 1, std::to_string(g.rows() - 1));
        s->setText(1, 1, std::to_string(shown));
    }
}

// ---- applying and counting

void F::colourByStatus(int row) {
    // The remembered colour is used only inside a marking pass, while passPalette is set. Outside
    // a pass the name is looked up each time, so a value left from an earlier pass does no harm.
    const std::string& status = fgCompTestStatusGrid.text(row, colStatus);
    // A pass meets the same few statuses over and over.
    if (!passPalette || passColour.empty() || status != passStatus) {
        passColour = cts::statusColourName(status);
        passStatus = status;
    }
    drawInColour(fgCompTestStatusGrid.text(row, colRefDes), passColour);
}

// Inside a marking pass the drawing goes through that pass's palette object; single changes, such
// as a cell edit, call setTestStatusColors directly. Both take the component by its reference
// designator.
void F::drawInColour(std::string_view referenceDesignator, std::string_view colourName) {
    if (passPalette)
        passPalette->apply(viewer(), referenceDesignator, colourName);
    else
        mdlBoardProcesses::setTestStatusColors(viewer(), referenceDesignator, colourName);
}

// The row numbers must match the label order in setupSummary: Tested, Not Tested, No Load, Sampled
// from row 2 on. Without a summary panel the counts are dropped.
void F::writeCounts(int tested, int noTest, int noLoad, int sampled) {
    ui::Grid* s = summaryGrid();
    if (!s) return;
    s->setText(2, 1, std::to_string(tested));
    s->setText(3, 1, std::to_string(noTest));
    s->setText(4, 1, std::to_string(noLoad));
    s->setText(5, 1, std::to_string(sampled));
}

// Counts hidden rows too, so these figures describe the whole list and do not change with the
// view.
void F::UpdateTestStatusCount() {
    cts::StatusCounts counts;
    ui::Grid& g = fgCompTestStatusGrid;
    for (int r = 1; r < g.rows(); ++r) counts.add(g.text(r, colStatus));
    writeCounts(counts.tested, counts.noTest, counts.noLoad, counts.sampled);
}

// Takes the rows from the grid's selection, not from the Active column. The status text must be
// written before colourByStatus, which reads it back from the cell.
void F::cmdApplyToActive_Click() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    ui::Grid& g = fgCompTestStatusGrid;
    g.setRedraw(false);
    viewer().setDrawing(false);  // 31
    for (int r : g.selectedRows()) {
        // Row 0 is the header, and a hidden row is passed over so that only rows the user can see
        // are changed.
        if (r < 1 || g.rowHidden(r)) continue;
        g.setText(r, colStatus, cboSetTo.text());
        colourByStatus(r);
    }
    g.setRedraw(true);
    viewer().setDrawing(true);  // 31
    viewer().redraw();          // 6
    UpdateTestStatusCount();
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// Sets the status of all visible rows, selected or not.
void F::cmdApplyToList_Click() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    ui::Grid& g = fgCompTestStatusGrid;
    g.setRedraw(false);
    viewer().setDrawing(false);  // 31
    cts::StatusCounts counts;
    for (int r = 1; r < g.rows(); ++r) {
        if (!g.rowHidden(r)) {
            g.setText(r, colStatus, cboSetTo.text());
            colourByStatus(r);
        }
        // Stands outside the visibility test, so hidden rows are counted with the status they keep
        // and no second pass over the grid is needed.
        counts.add(g.text(r, colStatus));
    }
    g.setRedraw(true);
    viewer().setDrawing(true);  // 31
    viewer().redraw();          // 6
    writeCounts(counts.tested, counts.noTest, counts.noLoad, counts.sampled);
    ui::services().setMousePointer(ui::MousePointer::Default);
}

void F::gridMouseUp(int button, int shift, float x, float y) {
    (void)shift, (void)x, (void)y;
    // markingPass changes the selection itself. The selChange handler tests the same flag, so such
    // a change cannot start another pass from inside this one.
    if (blnGridClickBusy) return;
    Busy busy(blnGridClickBusy);
    ui::Grid& g = fgCompTestStatusGrid;
    // The right button opens the popup over a reference designator and returns before markingPass,
    // so the marks stay as they are.
    if (button == 2) {
        if (g.mouseCol() == colRefDes && g.row() > 0) {
            ui::Toolbar& bar = mdiPlexora::instance().toolBar;
            bar.setEnabled(true);
            if (bar.tools().exists("ID_mnuPopupScreenControl")) bar.showPopup("ID_mnuPopupScreenControl");
        }
        return;
    }
    if (button != 1) return;
    markingPass();
    // An editor already open (the selection change opened it) stays open; a
    // release beside the current cell (the blank area below the rows, a header) opens none.
    if (!g.mouseOnCurrentCell()) return;
    // Only the status cell of a row that is still selected opens for editing; a click that has
    // just deselected the row does not.
    if (g.row() > 0 && g.col() == colStatus && g.isRowSelected(g.row()) && !g.editing()) g.editCell();
}

void F::markingPass() {
    // Brings the Active column and the drawing in line with the selection. A selected visible row
    // gets "X" and the Active colour; an unselected one loses the mark and takes its status
    // colour; a selected hidden one is treated likewise and is deselected as well.
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    ui::Grid& g = fgCompTestStatusGrid;
    g.setRedraw(false);
    mdlBoardProcesses::TestStatusPalette palette;
    passPalette = &palette;
    // The palette lives on this function's stack. The guard sets passPalette back to null even
    // when a row throws, and being declared after the palette it is destroyed first, so the
    // pointer never outlives its object.
    struct Reset {
        mdlBoardProcesses::TestStatusPalette*& p;
        ~Reset() { p = nullptr; }
    } reset{passPalette};
    // Makes the first status of this pass look up its colour afresh.
    passColour = {};
    for (int r = 1; r < g.rows(); ++r) {
        const bool selected = g.isRowSelected(r);
        if (!selected || g.rowHidden(r)) {
            if (!g.text(r, colActive).empty()) g.setText(r, colActive, "");
            colourByStatus(r);
            if (selected) g.setRowSelected(r, false);
        } else {
            if (g.text(r, colActive) != "X") g.setText(r, colActive, "X");
            drawInColour(g.text(r, colRefDes), "Active");
        }
    }
    g.setRedraw(true);
    viewer().setDrawing(true);  // 31
    viewer().redraw();          // 6
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// ---- marking rows

void F::markRow(int row) {
    // Marking touches three things that belong together: the "X" in the Active column, the drawn
    // colour and the grid's selection flag. clearRow is the counterpart.
    ui::Grid& g = fgCompTestStatusGrid;
    if (g.text(row, colActive) != "X") g.setText(row, colActive, "X");
    drawInColour(g.text(row, colRefDes), "Active");
    // Only a change: an unchanged flag leaves an open cell editor alone.
    if (!g.isRowSelected(row)) g.setRowSelected(row, true);
}

// With deselect false the selection flag is left to the caller, as in the Ctrl branch of
// handleItemSelected.
void F::clearRow(int row, bool deselect) {
    ui::Grid& g = fgCompTestStatusGrid;
    if (!g.text(row, colActive).empty()) g.setText(row, colActive, "");
    colourByStatus(row);
    if (deselect && g.isRowSelected(row)) g.setRowSelected(row, false);
}

void F::clearActiveRows() {
    viewer().clearSelection();  // 180
    ui::Grid& g = fgCompTestStatusGrid;
    // Either sign is enough, since the mark and the selection can differ for a while, for instance
    // when the user has just selected a row. Rows with neither are skipped and cost no drawing
    // call.
    for (int r = 1; r < g.rows(); ++r)
        if (!g.text(r, colActive).empty() || g.isRowSelected(r)) clearRow(r);
}

bool F::deactivateRow(int row) {
    // Refuses the header and any number past the last row: with 5 rows, 1 to 4 are accepted.
    if (row > fgCompTestStatusGrid.rows() - 1 || row <= 0) return false;
    clearRow(row);
    return true;
}

// True only when the component names a package and the project knows that package. A
// std::exception during the lookup also means false, so a name that cannot be resolved is simply
// passed over by the caller.
bool F::componentHasPackage(const std::string& referenceDesignator) const {
    try {
        const clsProject& p = objectRef(gProject, "gProject");
        const auto& board = objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
        const auto& component =
            objectRef(objectRef(board.colComponents(), "colComponents").Item(referenceDesignator), "clsComponent");
        return !component.strPackageName.empty() &&
               objectRef(p.colPackages(), "colPackages").Exists(component.strPackageName);
    } catch (const std::exception&) {
        return false;
    }
}

void F::handleItemSelected(const std::string& value, bool blnCtrlDown) {
    if (blnItemSelectedBusy) return;
    Busy busy(blnItemSelectedBusy);
    ui::Grid& g = fgCompTestStatusGrid;
    if (value.empty()) {
        // An empty value clears all marks, unless Ctrl is held, which keeps what has been gathered
        // so far.
        if (!blnCtrlDown) clearActiveRows();
        return;
    }
    const int row = g.findRow(value, 1, colRefDes, false, true);
    // A name without a row returns before anything is cleared, so the present marks survive.
    if (row < 1) return;
    if (blnCtrlDown) {
        viewer().clearSelection();  // 180
        // Read before the branch, because markRow sets the selection flag itself and the toggle
        // below needs the old state.
        const bool was = g.isRowSelected(row);
        if (was)
            clearRow(row, false);
        else
            markRow(row);
        g.setRowSelected(row, !was);
    } else {
        clearActiveRows();
        markRow(row);
    }
    // Set after a Ctrl click that unmarked the row too, so it names the component last picked,
    // which need not be a marked one.
    if (g_clsPlexora) g_clsPlexora->strActiveReferenceName = value;
}

void F::handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y, bool blnCtrlDown) {
    (void)Button, (void)Shift, (void)X, (void)Y, (void)blnCtrlDown;
}

// Fills result with the components whose extent passes the window test; the value tells whether
// the component may be selected on the side in view. The return value is true as soon as one lies
// inside, even if none is selectable. An exception is logged with a box, and entries found before
// it stay in result.
bool F::getCompsWithinRect(const clsBoard& board, CornerPoint corner1, CornerPoint corner4,
                           std::map<std::string, bool>& result) {
    result.clear();
    try {
        // The corners are copies, so ordering them here does not alter the caller's points.
        mdlGraphicState::orderCorners(corner1, corner4);
        std::string side = "DualView";
        ui::Toolbar& bar = mdiPlexora::instance().toolBar;
        const auto pressed = [&](const char* id) { return bar.tools().exists(id) && bar.tools().item(id).state() == 1; };
        if (pressed("ID_ViewSurfaceTop"))
            side = "T";
        else if (pressed("ID_ViewSurfaceBottom"))
            side = "B";
        // Window and components are compared in board coordinates; corners 0 and 3 of the box
        // serve as the opposite corners of a component.
        const cts::Extent window{corner1.x, corner1.y, corner4.x, corner4.y};
        for (const auto& c : objectRef(board.colComponents(), "colComponents")) {
            ComponentBox box;
            if (!mdlGraphicState::windowToBoardCoordinates(static_cast<int16_t>(board.intGeometrynumber),
                                                           static_cast<int16_t>(c->intGeometrynumber),
                                                           c->lngDataPosition, box))
                continue;  // the viewer finds nothing of it: not in the window
            const cts::Extent extent{box.corners[0].x, box.corners[0].y, box.corners[3].x, box.corners[3].y};
            if (cts::extentInsideWindow(extent, window))
                result[c->strReferenceName] = cts::componentSelectable(c->strSurface, c->strFamily, side);
        }
    } catch (const std::exception& e) {
        logError("getCompsWithinRect", e, true);
    }
    return !result.empty();
}

void F::handleWindowSelection(float sglStartX, float sglStartY, float sglEndX, float sglEndY, int16_t Button,
                              int16_t Shift, float mouse_x, float mouse_y, bool blnCTLDown) {
    (void)Button, (void)Shift, (void)mouse_x, (void)mouse_y;
    CornerPoint a{sglStartX, sglStartY}, b{sglEndX, sglEndY};
    mdlGraphicState::orderCorners(a, b);
    std::map<std::string, bool> inside;
    try {
        const clsProject& p = objectRef(gProject, "gProject");
        getCompsWithinRect(objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard"), a,
                           b, inside);
    } catch (const std::exception& e) {
        logError("handleWindowSelection", e, true);
        // Without a board there is nothing to compare, so the marks stay untouched.
        return;
    }
    ui::Grid& g = fgCompTestStatusGrid;
    for (int r = 1; r < g.rows(); ++r) {
        const auto it = inside.find(g.text(r, colRefDes));
        const bool in = it != inside.end();
        // The outcome depends on Ctrl, the row's visibility, its present selection and the window.
        // The map's value is read only when the name was found, since the end iterator must not be
        // dereferenced.
        const bool now = cts::selectionAfterWindow(blnCTLDown, g.rowHidden(r), g.isRowSelected(r), in,
                                                   in && it->second);
        if (now)
            markRow(r);
        else
            clearRow(r);
    }
}

void F::GraphicPanelUpdateMarked() {
    // A call that arrives while an update is running is dropped.
    if (blnUpdatingMarked) return;
    Busy busy(blnUpdatingMarked);
    try {
        ui::Grid& g = fgCompTestStatusGrid;
        vxeditor::VxControl& v = viewer();
        vxeditor::VxControl::IntList marked;
        const int16_t code = v.listMarked(marked);  // 132
        // With 0 the rows are painted from the viewer's marked list, and neither selection nor
        // Active column changes. With -9 the grid's selection decides instead. Any other code
        // leaves the grid as it is.
        if (code == 0) {
            const ui::Colour back = g.backColor();
            const ui::Colour mark = markedColour();
            // All rows go back to the plain colour first, so a row whose component is no longer
            // marked loses its highlight.
            for (int r = 1; r < g.rows(); ++r) g.setCellBackColor(r, 0, r, kColumns - 1, back);
            for (int32_t number : marked) {
                int16_t geometry = 0;
                int32_t position = 0;
                v.getEntityOfNumber(number, geometry, position);  // 133
                int16_t inserted = 0, mirror = 0, insertType = 0;
                float x = 0, y = 0, scale = 0, rotation = 0;
                std::string name;
                v.getInsert(geometry, position, inserted, x, y, scale, rotation, mirror, insertType, name);  // 59
                // The name is upper-cased for the test, so "r1_pkg" is skipped just as "R1_PKG"
                // is.
                if (name.empty() || compat::upperCase(name).find("_PKG") != std::string::npos ||
                    !componentHasPackage(name))
                    continue;
                const int row = g.findRow(name, 1, colRefDes, false, true);
                if (row > 0) g.setCellBackColor(row, 0, row, kColumns - 1, mark);
            }
        } else if (code == -9) {
            const ui::Colour back = g.backColor();
            for (int r = 1; r < g.rows(); ++r) {
                g.setCellBackColor(r, 0, r, kColumns - 1, back);
                if (g.isRowSelected(r)) {
                    g.setText(r, colActive, "X");
                    mdlBoardProcesses::setTestStatusColors(v, g.text(r, colRefDes), "Active");
                } else {
                    g.setText(r, colActive, "");
                    colourByStatus(r);
                }
            }
        }
    } catch (const std::exception& e) {
        logError("GraphicPanelUpdateMarked", e, true);
    }
}
