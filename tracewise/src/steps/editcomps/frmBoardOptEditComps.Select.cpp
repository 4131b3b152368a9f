// Selection: the grid's rows and the inserts' highlights kept in step, picks
// and windows in the CAD view, the find box, the buttons and the zone layers.
#include "steps/editcomps/frmBoardOptEditComps.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <vector>

#include "compat/Text.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "app/ShellForms.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "shell/viewstates/ComponentBox.h"
#include "shell/viewstates/mdlGraphicState.h"
#include "ui/Tool.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

// Stops at the maximum instead of running past it: with a maximum of 100, a value of 99 becomes
// 100 and then stays there.
void stepProgress() {
    if (!frmPlexoraProgressBar::isShown()) return;
    ui::Progress& bar = frmPlexoraProgressBar::instance().ProgressBar;
    bar.setValue(bar.max() > bar.value() ? bar.value() + 1 : bar.max());
}

// A missing main window or tool gives the same answer as a tool that is not pressed.
bool toolPressed(const char* id) {
    auto* main = dynamic_cast<mdiPlexora*>(ShellForms::loaded(mdiPlexora::kName));
    if (!main) return false;
    auto& tools = main->toolBar.tools();
    return tools.exists(id) && tools.item(id).state() == 1;
}

}  // namespace

// Top is asked first and wins if both tools are pressed. With neither pressed, or no main window,
// the result is "DualView", which callers treat as both sides.
std::string frmBoardOptEditComps::viewedSide() {
    if (toolPressed("ID_ViewSurfaceTop")) return "T";
    if (toolPressed("ID_ViewSurfaceBottom")) return "B";
    return "DualView";
}

void frmBoardOptEditComps::fgComps_SelChange() {
    if (gridEventsEnabled()) syncSelectionToViewer(false);
}

// Matches a prefix in any case, so typing "r1" may land on R10 if that row comes before R1.
// Clearing the box leaves the selection as it was.
void frmBoardOptEditComps::txtFindComp_Change() { gridFindRefDes(txtFindComp.text(), false, false); }

// The grid's selection is the wanted state and colSelected records which inserts are already
// highlighted. The first pass greys rows that are marked but no longer selected or now hidden, the
// second whitens rows that are selected but not yet marked. Rows already in step cost no call to
// the view, and drawing stays off until one redraw at the end.
void frmBoardOptEditComps::syncSelectionToViewer(bool showProgress) {
    setBusy(true);
    beginGridUpdate();
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setDrawing(false);
    ui::Grid& g = fgComps;
    for (int r = 1; r < g.rows(); ++r) {
        if (!isTrueValue(g.text(r, colSelected))) continue;
        if (showProgress) stepProgress();
        if (g.rowHidden(r) || !g.isRowSelected(r)) markRowUnselected(r);
    }
    // A list of its own is needed because markRowUnselected changes the grid's selection while the
    // loop runs.
    const std::vector<int> selected = g.selectedRows();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const int r = *it;
        if (r < 1 || r >= g.rows()) continue;
        if (showProgress) stepProgress();
        // A hidden row must not stay selected. It reaches markRowUnselected even when its mark is
        // already "0", since that method tests the selection and the mark separately.
        if (!isTrueValue(g.text(r, colSelected)) && !g.rowHidden(r))
            markRowSelected(r);
        else if (g.rowHidden(r))
            markRowUnselected(r);
    }
    updateButtons();
    vx.clearSelection();
    vx.setDrawing(true);
    vx.redraw();
    endGridUpdate();
    setBusy(false);
}

// Brings selection, mark and highlight together for one row. The view is called only when the mark
// changes, so repeating the call for the same row does no further work there.
void frmBoardOptEditComps::markRowSelected(int row) {
    if (row < 1 || row >= fgComps.rows() || fgComps.rowHidden(row)) return;
    beginGridUpdate();
    if (!fgComps.isRowSelected(row)) fgComps.setRowSelected(row, true);
    if (!isTrueValue(fgComps.text(row, colSelected))) {
        fgComps.setText(row, colSelected, "1");
        ocxHighlightRefDes(fgComps.text(row, colRefDes), false);
    }
    endGridUpdate();
}

// Accepts hidden rows, unlike markRowSelected, because syncSelectionToViewer relies on it to
// deselect them.
void frmBoardOptEditComps::markRowUnselected(int row) {
    if (row < 1 || row >= fgComps.rows()) return;
    beginGridUpdate();
    if (fgComps.isRowSelected(row)) fgComps.setRowSelected(row, false);
    if (isTrueValue(fgComps.text(row, colSelected))) {
        fgComps.setText(row, colSelected, "0");
        ocxHighlightRefDes(fgComps.text(row, colRefDes), true);
    }
    endGridUpdate();
}

void frmBoardOptEditComps::ocxHighlightRefDes(const std::string& name, bool unhighlight) {
    // The same value goes to red, green and blue, giving grey at 95 and white at 255.
    const int16_t v = unhighlight ? 95 : 255;
    vxeditor::instance().highlightInserts(name, !unhighlight, v, v, v);
}

// Changes the grid only; colSelected and the highlight follow through syncSelectionToViewer.
// Others are cleared without a sync, so the view is not first updated for an empty selection.
void frmBoardOptEditComps::gridSelectRow(int row, bool clearOthers) {
    if (row < 1 || row >= fgComps.rows()) return;
    if (clearOthers) gridClearSelection(false);
    fgComps.showCell(row, 0);
    fgComps.setRowSelected(row, true);
}

void frmBoardOptEditComps::gridDeselectRow(int row) {
    if (row < 1 || row >= fgComps.rows()) return;
    fgComps.setRowSelected(row, false);
}

// An empty selection returns before the sync, even when one was asked for.
void frmBoardOptEditComps::gridClearSelection(bool sync) {
    if (fgComps.selectedCount() == 0) return;
    beginGridUpdate();
    fgComps.clearSelection();
    endGridUpdate();
    if (sync) syncSelectionToViewer(false);
}

bool frmBoardOptEditComps::gridFindRefDes(const std::string& text, bool fullMatch, bool caseSensitive) {
    // An empty prefix would match the first row, so it is refused here.
    if (text.empty()) return false;
    const std::string want = caseSensitive ? text : compat::upperCase(text);
    for (int r = 1; r < fgComps.rows(); ++r) {
        const std::string name = caseSensitive ? fgComps.text(r, colRefDes) : compat::upperCase(fgComps.text(r, colRefDes));
        // The prefix test compares only the first characters of the name: "R1" finds "R10", while
        // "R10" does not find "R1". The first match in row order wins, and hidden rows are not
        // skipped.
        if (fullMatch ? name == want : name.compare(0, want.size(), want) == 0) {
            gridSelectRow(r, true);
            return true;
        }
    }
    return false;
}

void frmBoardOptEditComps::gridSetAutoSearch(int mode, double delay) {
    // Mode 0 turns the search off; any other number searches from the cursor.
    fgComps.setAutoSearch(mode == 0 ? ui::AutoSearch::Off : ui::AutoSearch::FromCursor);
    fgComps.setAutoSearchDelay(delay);
}

// Follows one pick in the CAD view. Without Ctrl the picked row replaces the selection, and a pick
// that matches no visible row clears it. With Ctrl the picked row is toggled, and a pick without a
// match changes nothing.
void frmBoardOptEditComps::handleSelectedItem(const std::string& keyword, const std::string& value, bool blnCTLDown) {
    if (blnInCallback) return;
    blnInCallback = true;
    int found = -1;
    if (compat::upperCase(keyword) == "COMPONENT" && !value.empty()) {
        const std::string want = compat::upperCase(value);
        for (int r = 1; r < fgComps.rows(); ++r)
            if (!fgComps.rowHidden(r) && compat::upperCase(fgComps.text(r, colRefDes)) == want) {
                found = r;
                break;
            }
        if (found > 0) {
            // Ctrl on a row that is already selected takes it out; otherwise it is added, and the
            // others are dropped only without Ctrl.
            if (blnCTLDown && fgComps.isRowSelected(found))
                gridDeselectRow(found);
            else
                gridSelectRow(found, !blnCTLDown);
        }
    }
    if (!blnCTLDown && fgComps.selectedCount() > 0 && found < 0) {
        gridClearSelection(false);
        syncSelectionToViewer(false);
    }
    blnInCallback = false;
}

namespace {

// The family in capitals is `upper`; ASCII names without a copy.
bool isFamily(const std::string& family, std::string_view upper) {
    // One byte above 127 is enough to take the copying way, where the comparison is exact, so
    // `upper` must be passed in capitals.
    for (const char ch : family)
        if (static_cast<unsigned char>(ch) & 0x80) return compat::upperCase(family) == upper;
    return compat::equalsIgnoreCase(family, upper);
}

}  // namespace

void frmBoardOptEditComps::handleWindowSelection(float sglRectLeftX, float sglRectTopY, float sglRectRightX,
                                                 float sglRectBotY, int16_t, int16_t, float, float, bool blnCTLDown) {
    if (fgComps.rows() <= 1) return;
    // A NaN corner would fail every comparison below and, without Ctrl, empty the whole selection.
    for (float v : {sglRectLeftX, sglRectTopY, sglRectRightX, sglRectBotY})
        if (!std::isfinite(v)) return;
    CornerPoint a{sglRectLeftX, sglRectTopY}, b{sglRectRightX, sglRectBotY};
    // The test for inside needs the low corner in a and the high one in b, whichever way the
    // window was dragged: (8, 2) and (3, 6) must become (3, 2) and (8, 6).
    mdlGraphicState::orderCorners(a, b);
    // Comes after the early returns, and nothing returns between setting the flag and clearing it
    // at the end, so it cannot stay set on a normal path.
    if (blnInCallback) return;
    blnInCallback = true;
    beginGridUpdate();
    const std::string side = viewedSide();
    const bool dualView = side == "DualView";
    bool changed = false;
    // What syncSelectionToViewer would do afterwards, gathered in the same
    // pass: rows to grey (in row order), rows to whiten (done last to first)
    // and hidden rows the window selected (deselected again).
    std::vector<int> unmark, mark, hiddenSelected;
    const int rows = fgComps.rows();
    // The selection as it was before this window, indexed by row, so that each row is looked up
    // directly while the loop changes the grid.
    std::vector<char> selectedNow(static_cast<size_t>(rows), 0);
    for (int r : fgComps.selectedRows())
        if (r > 0 && r < rows) selectedNow[static_cast<size_t>(r)] = 1;
    mark.reserve(static_cast<size_t>(rows));
    const int16_t boardGeom = boardGeometry();
    int firstShown = -1;
    for (int r = 1; r < rows; ++r) {
        const bool current = selectedNow[static_cast<size_t>(r)] != 0;
        bool wanted = false;
        // The pointer form of any_cast gives null instead of throwing when the cell holds no
        // component. Such a row keeps wanted at false and is deselected, with or without Ctrl.
        const auto* slot = std::any_cast<std::shared_ptr<clsComponent>>(&fgComps.cellData(r, colCompObject));
        if (const clsComponent* c = slot ? slot->get() : nullptr) {
            ComponentBox box;
            bool inside = false;
            if (mdlGraphicState::windowToBoardCoordinates(boardGeom, static_cast<int16_t>(c->intGeometrynumber),
                                                          c->lngDataPosition, box)) {
                // Takes the extremes of all corners, since in a rotated box no fixed corner is the
                // lowest or highest.
                double x0 = box.corners[0].x, x1 = x0, y0 = box.corners[0].y, y1 = y0;
                for (const CornerPoint& p : box.corners) {
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                }
                // The whole box must lie in the window, edges included: a box from 2 to 5 fits a
                // window from 2 to 5, but one starting at 1.9 does not.
                inside = x0 >= a.x && y0 >= a.y && x1 <= b.x && y1 <= b.y;
            }
            if (inside) {
                const std::string_view surface = std::string_view(c->strSurface).substr(0, 1);
                // Components on the side not being viewed are left out, except for these two
                // families, which are taken from either side.
                inside = dualView || compat::equalsIgnoreCase(surface, side) || isFamily(c->strFamily, "PTH") ||
                         isFamily(c->strFamily, "PRESSFITCONNECTOR");
            }
            // Without Ctrl the window replaces the selection. With Ctrl it flips the rows inside
            // and leaves those outside as they were.
            if (!blnCTLDown)
                wanted = inside;
            else
                wanted = inside ? !current : current;
        }
        if (wanted != current) {
            changed = true;
            fgComps.setRowSelected(r, wanted);
        }
        const bool hidden = fgComps.rowHidden(r);
        const bool marked = isTrueValue(fgComps.text(r, colSelected));
        if (hidden && wanted) hiddenSelected.push_back(r);
        // A hidden row loses its mark even if the window wanted it, so a highlight never remains
        // for a row the user cannot see in the grid.
        if (marked && (hidden || !wanted))
            unmark.push_back(r);
        else if (!marked && wanted && !hidden)
            mark.push_back(r);
        if (wanted && !hidden && firstShown < 0) firstShown = r;
    }
    // The gathered lists are applied only if at least one row's selection changed; otherwise the
    // view is not touched.
    if (changed) {
        // syncSelectionToViewer's work for the rows this window changed or found out of step.
        setBusy(true);
        vxeditor::VxControl& vx = vxeditor::instance();
        vx.setDrawing(false);
        for (int r : hiddenSelected) fgComps.setRowSelected(r, false);
        for (int r : unmark) {
            fgComps.setText(r, colSelected, "0");
            ocxHighlightRefDes(fgComps.text(r, colRefDes), true);
        }
        for (auto it = mark.rbegin(); it != mark.rend(); ++it) {
            fgComps.setText(*it, colSelected, "1");
            ocxHighlightRefDes(fgComps.text(*it, colRefDes), false);
        }
        updateButtons();
        vx.clearSelection();
        vx.setDrawing(true);
        vx.redraw();
        setBusy(false);
    }
    endGridUpdate();
    // Scrolls to the topmost visible row of the selection, once the grid update is closed.
    if (changed && firstShown > 0) fgComps.showCell(firstShown, 0);
    blnInCallback = false;
}

void frmBoardOptEditComps::updateButtons() {
    cmdCancel.setEnabled(true);
    cmdFinish.setEnabled(true);
    cmdCreate.setEnabled(true);
    cmdRenameComp.setEnabled(true);
    // Captions turn plural from two rows on. Delete and Move need at least one row, Rename exactly
    // one, which overrides the enabling above.
    const int n = fgComps.selectedCount();
    cmdDelete.setCaption(n >= 2 ? "Delete Components" : "Delete Component");
    cmdMove.setCaption(n >= 2 ? "Move Components" : "Move Component");
    cmdDelete.setEnabled(n > 0);
    cmdMove.setEnabled(n > 0);
    cmdRenameComp.setEnabled(n == 1);
}

void frmBoardOptEditComps::formatZoneLayers(bool grey, bool bySide) {
    if (!gProject) return;
    vxeditor::VxControl& vx = vxeditor::instance();
    const auto top = static_cast<int16_t>(gProject->intInspectionZoneTopLayerNumber);
    const auto bottom = static_cast<int16_t>(gProject->intInspectionZoneBottomLayerNumber);
    // Without bySide both layers stay hidden and only their colours are set.
    int16_t showTop = 0, showBottom = 0;
    if (bySide) {
        const std::string side = viewedSide();
        // Each layer is hidden only when the opposite side alone is viewed: "T" gives 1 and 0, "B"
        // gives 0 and 1, "DualView" gives 1 and 1.
        showTop = side != "B" ? 1 : 0;
        showBottom = side != "T" ? 1 : 0;
    }
    vx.setLayerShown(top, showTop);
    vx.setLayerShown(bottom, showBottom);
    if (grey) {
        vx.setLayerColour(top, 95, 95, 95);
        vx.setLayerColour(bottom, 95, 95, 95);
    } else {
        vx.setLayerColour(top, 0, 128, 0);
        vx.setLayerColour(bottom, 128, 0, 0);
    }
}
