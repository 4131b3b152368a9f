// Grid: the current cell, the selected range and the selected rows.
#include <algorithm>

#include "ui/Errors.h"
#include "ui/Grid.h"

namespace ui {

int Grid::row() const { use(); return s_.row; }
int Grid::col() const { use(); return s_.col; }
int Grid::rowSel() const { use(); return s_.rowSel; }
int Grid::colSel() const { use(); return s_.colSel; }
int Grid::mouseRow() const { use(); return mouseRow_; }
int Grid::mouseCol() const { use(); return mouseCol_; }
// Compares the cell last reported by the mouse handlers in Grid::User, which stays put until the
// next press, release, double click or move.
bool Grid::mouseOnCurrentCell() const { use(); return mouseRow_ == row() && mouseCol_ == col(); }
SelectionMode Grid::selectionMode() const { use(); return s_.mode; }

// Neither the range nor the row flags are converted: selectedRows() and isRowSelected() read the
// flags in ListBox and the range in the other modes.
void Grid::setSelectionMode(SelectionMode mode) {
    use();
    s_.mode = mode;
    notify(ChangeKind::Selection);
}

void Grid::setRow(int r) { setRowCol(r, s_.col); }
void Grid::setCol(int c) { setRowCol(s_.row, c); }

void Grid::setRowCol(int r, int c) {
    use();
    // -1 passes as "no current cell"; below that or past the last row is an error.
    checkIndex(name(), "row", r, -1, static_cast<long long>(s_.rows.size()));
    checkIndex(name(), "column", c, -1, static_cast<long long>(s_.columns.size()));
    // Naming the current cell again raises no event and keeps an extended range: with row 2 and
    // rowSel 5, setRow(2) leaves rows 2 to 5 selected.
    if (r == s_.row && c == s_.col) return;
    moveTo(r, c, Follow::Collapse);
}

// The current cell is passed on unchanged, so moveTo() neither commits an open editor nor raises
// BeforeRowColChange; just the corner of the range moves.
void Grid::setRowSel(int r) { select(s_.row, s_.col, r, s_.colSel); }
void Grid::setColSel(int c) { select(s_.row, s_.col, s_.rowSel, c); }

void Grid::select(int r1, int c1, int r2, int c2) {
    use();
    long long nr = static_cast<long long>(s_.rows.size()), nc = static_cast<long long>(s_.columns.size());
    // All four indexes are checked before anything moves, so a bad corner leaves the current cell
    // and the range untouched.
    checkIndex(name(), "row", r1, -1, nr);
    checkIndex(name(), "column", c1, -1, nc);
    checkIndex(name(), "row", r2, -1, nr);
    checkIndex(name(), "column", c2, -1, nc);
    moveTo(r1, c1, Follow::Corner, r2, c2);
}

// The whole move of the current cell: commit of an open editor (a refusal stops
// the move), BeforeRowColChange (cancel stops it), RowColChange, the selection
// following, EnterCell for a non-fixed cell.
bool Grid::moveTo(int r, int c, Follow follow, int cornerRow, int cornerCol) {
    bool moving = r != s_.row || c != s_.col;
    if (moving && ed_.open && !commit()) return false;
    // Taken after the commit, whose handlers may change the selection, and before the move, so
    // that BeforeSelChange reports the old range.
    SelSnap before = snap();
    if (moving) {
        bool cancel = false;
        beforeRowColChange.raise(s_.row, s_.col, r, c, cancel);
        if (cancel) return false;
        // The handler may have removed rows or columns. The casts keep the comparison signed: -1
        // must pass here, and as an unsigned value it would be refused.
        if (r >= static_cast<int>(s_.rows.size()) || c >= static_cast<int>(s_.columns.size())) return false;
        s_.row = r;
        s_.col = c;
        notify(ChangeKind::Current);
        rowColChange.raise();
    }
    applySelection(before, follow, cornerRow, cornerCol);
    // A handler above may have moved the current cell on; EnterCell is not raised for a cell that
    // has already been left.
    if (moving && isDataCell(r, c) && s_.row == r && s_.col == c) enterCell.raise();
    return true;
}

// Row flags a user action of a ListBox grid sets (row, new flag); only changes.
std::vector<std::pair<int, bool>> Grid::plannedFlags(Follow follow, int r) const {
    std::vector<std::pair<int, bool>> out;
    int n = static_cast<int>(s_.rows.size());
    auto want = [&](int i, bool on) {
        if (s_.rows[i].selected != on) out.emplace_back(i, on);
    };
    if (follow == Follow::ListAll) {
        for (int i = s_.fixedRows; i < n; ++i) want(i, !s_.rows[i].hidden);
        return out;
    }
    // A row outside the data rows plans nothing, so a move to a header or to -1 leaves the flags
    // alone.
    if (r < s_.fixedRows || r >= n) return out;
    // An anchor that no longer names a data row is replaced by r, which makes the span one row.
    // With anchor 6 and r 3 the span is rows 3 to 6.
    int a = s_.anchor >= s_.fixedRows && s_.anchor < n ? s_.anchor : r;
    int lo = std::min(a, r), hi = std::max(a, r);
    switch (follow) {
        case Follow::ListPlain:
            for (int i = s_.fixedRows; i < n; ++i) want(i, i == r);
            break;
        case Follow::ListCtrl:
            // A toggle is a change by nature, so the list is never empty here and BeforeSelChange
            // is raised even on the current cell.
            out.emplace_back(r, !s_.rows[r].selected);
            break;
        case Follow::ListShift:
            // Rows outside the span are switched off, while ListCtrlShift below only adds the span
            // to what is already selected.
            for (int i = s_.fixedRows; i < n; ++i) want(i, i >= lo && i <= hi && !s_.rows[i].hidden);
            break;
        case Follow::ListCtrlShift:
            for (int i = lo; i <= hi; ++i)
                if (!s_.rows[i].hidden) want(i, true);
            break;
        default:
            break;
    }
    return out;
}

void Grid::applySelection(const SelSnap& before, Follow follow, int cornerRow, int cornerCol, int flagRow) {
    int newRowSel = s_.row, newColSel = s_.col;
    if (follow == Follow::Corner) {
        newRowSel = cornerRow;
        newColSel = cornerCol;
    }
    // -2 stands for the current row; a drag in a ListBox passes the row under the pointer instead,
    // as the current cell stays where it was pressed.
    auto flags = plannedFlags(follow, flagRow == -2 ? s_.row : flagRow);
    // The current cell is compared too, because moveTo() has already changed it when this runs.
    bool rangeChanged = newRowSel != before.rowSel || newColSel != before.colSel || s_.row != before.row ||
                        s_.col != before.col;
    if (!rangeChanged && flags.empty()) return;
    bool cancel = false;
    beforeSelChange.raise(before.rowSel, before.colSel, newRowSel, newColSel, cancel);
    if (cancel) return;
    // Counted after BeforeSelChange, whose handler may have removed rows: the corner is cut back
    // to the last row, or to -1 in an empty grid, and flags planned for lost rows are skipped.
    int n = static_cast<int>(s_.rows.size());
    s_.rowSel = std::min(newRowSel, n - 1);
    s_.colSel = std::min(newColSel, static_cast<int>(s_.columns.size()) - 1);
    for (auto& [i, on] : flags)
        if (i < n) s_.rows[i].selected = on;
    if (!flags.empty()) ++s_.flagsVersion;
    // The Shift forms leave the anchor alone, so repeated Shift+clicks measure from the same row:
    // a click on 3, then Shift+click on 6 and on 5, ends with rows 3 to 5.
    if (follow == Follow::ListPlain || follow == Follow::ListCtrl) s_.anchor = s_.row;
    notify(ChangeKind::Selection);
    selChange.raise();
}

std::vector<int> Grid::selectedRows() const {
    use();
    std::vector<int> out;
    int n = static_cast<int>(s_.rows.size());
    if (s_.mode == SelectionMode::ListBox) {
        for (int r = s_.fixedRows; r < n; ++r)
            if (s_.rows[r].selected) out.push_back(r);
        return out;
    }
    if (s_.row < 0) return out;
    // The corner may lie above or below the current row: row 7 with rowSel 4 gives 4 to 7. Without
    // a corner the current row stands alone.
    int lo = std::min(s_.row, s_.rowSel < 0 ? s_.row : s_.rowSel);
    int hi = std::max(s_.row, s_.rowSel);
    // Fixed rows are cut off the range; hidden rows inside it are returned as well.
    for (int r = std::max(lo, s_.fixedRows); r <= hi && r < n; ++r) out.push_back(r);
    return out;
}

int Grid::selectedCount() const { return static_cast<int>(selectedRows().size()); }

// n counts within selectedRows(), it is not a grid row. The list is built anew on each call, so a
// long loop does better to fetch it once.
int Grid::selectedRow(int n) const {
    auto rows = selectedRows();
    checkIndex(name(), "selected row", n, 0, static_cast<long long>(rows.size()));
    return rows[n];
}

bool Grid::isRowSelected(int r) const {
    use();
    checkRow(r);
    if (r < s_.fixedRows) return false;
    if (s_.mode == SelectionMode::ListBox) return s_.rows[r].selected;
    if (s_.row < 0) return false;
    return r >= std::min(s_.row, s_.rowSel) && r <= std::max(s_.row, s_.rowSel);
}

void Grid::setRowSelected(int r, bool on) {
    use();
    checkRow(r);
    if (r < s_.fixedRows || s_.rows[r].selected == on) return;
    bool cancel = false;
    // Old and new range are the same here, as only a row flag changes.
    beforeSelChange.raise(s_.rowSel, s_.colSel, s_.rowSel, s_.colSel, cancel);
    if (cancel) return;
    s_.rows[r].selected = on;
    ++s_.flagsVersion;
    notify(ChangeKind::Selection);
    selChange.raise();
}

// Drops the row flags in whatever mode and shrinks the range to the current cell, which itself
// stays. Outside ListBox the current row therefore still counts as selected.
void Grid::clearSelection() {
    use();
    bool anyFlag = std::any_of(s_.rows.begin(), s_.rows.end(), [](const Row& r) { return r.selected; });
    if (!anyFlag && s_.rowSel == s_.row && s_.colSel == s_.col) return;
    bool cancel = false;
    beforeSelChange.raise(s_.rowSel, s_.colSel, s_.row, s_.col, cancel);
    if (cancel) return;
    for (Row& r : s_.rows) r.selected = false;
    ++s_.flagsVersion;
    s_.rowSel = s_.row;
    s_.colSel = s_.col;
    notify(ChangeKind::Selection);
    selChange.raise();
}

}  // namespace ui
