// Grid: what a person does (mouse, keys, picks), turned into the grid's event order.
#include <algorithm>
#include <chrono>

#include "ui/EditKeys.h"
#include "ui/Errors.h"
#include "ui/Forms.h"
#include "ui/Grid.h"
#include "ui/Keys.h"
#include "ui/TextOrder.h"
#include "ui/Utf8.h"

namespace ui {

namespace {
// Visible rows that PageUp and PageDown step over, whatever the height of the grid on screen.
constexpr int PageRows = 10;

double nowSeconds() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set; its values are good only for
    // differences.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// The row from itself is not tried, so callers start just outside the data rows: fixedRows - 1
// with step 1 finds the first visible one, the row count with step -1 the last. The result is
// never a fixed row; -1 means none.
int Grid::nextVisibleRow(int from, int step) const {
    int n = static_cast<int>(s_.rows.size());
    for (int r = from + step; r >= s_.fixedRows && r < n; r += step)
        if (!s_.rows[r].hidden) return r;
    return -1;
}

int Grid::nextVisibleCol(int from, int step) const {
    int n = static_cast<int>(s_.columns.size());
    for (int c = from + step; c >= s_.fixedCols && c < n; c += step)
        if (!s_.columns[c].hidden) return c;
    return -1;
}

// Arrows, pages, Home, End and Tab move the current cell (Shift extends the range
// in Free and ByRow; in ListBox the new row is selected alone, Ctrl moves only);
// Ctrl+A selects every row.
void Grid::navigate(int keyCode, int shift) {
    bool shiftHeld = shift & shiftMask::Shift;
    bool ctrl = shift & shiftMask::Ctrl;
    if (keyCode == 'A' && ctrl && !shiftHeld && !(shift & shiftMask::Alt)) {
        selectAllRows();
        return;
    }
    // With Tab, Shift means backwards and so does not extend.
    bool extend = shiftHeld && s_.mode != SelectionMode::ListBox && keyCode != keys::Tab;
    // Extending starts from the corner, not the current cell: with row 2 and rowSel 4, Shift+Down
    // gives rowSel 5 and row stays 2.
    int r = extend ? s_.rowSel : s_.row;
    int c = extend ? s_.colSel : s_.col;
    if (r < s_.fixedRows || c < s_.fixedCols) {
        // From outside the data cells the key only enters the grid at its first visible data cell;
        // its own direction is not applied.
        r = nextVisibleRow(s_.fixedRows - 1, 1);
        c = nextVisibleCol(s_.fixedCols - 1, 1);
        if (r < 0 || c < 0) return;
    } else {
        auto stepRow = [&](int step, int times) {
            for (int i = 0; i < times; ++i) {
                int n = nextVisibleRow(r, step);
                // Steps that find no further visible row are dropped, so PageDown near the end
                // stops at the last one.
                if (n < 0) break;
                r = n;
            }
        };
        auto stepCol = [&](int step) {
            int n = nextVisibleCol(c, step);
            if (n >= 0) c = n;
        };
        switch (keyCode) {
            case keys::Up: stepRow(-1, 1); break;
            case keys::Down: stepRow(1, 1); break;
            case keys::PageUp: stepRow(-1, PageRows); break;
            case keys::PageDown: stepRow(1, PageRows); break;
            case keys::Left: stepCol(-1); break;
            case keys::Right: stepCol(1); break;
            case keys::Home: {
                int first = nextVisibleCol(s_.fixedCols - 1, 1);
                if (first >= 0) c = first;
                if (ctrl) r = std::max(r, nextVisibleRow(s_.fixedRows - 1, 1));
                break;
            }
            case keys::End: {
                int last = nextVisibleCol(static_cast<int>(s_.columns.size()), -1);
                if (last >= 0) c = last;
                break;
            }
            case keys::Tab: {
                int step = shiftHeld ? -1 : 1;
                int n = nextVisibleCol(c, step);
                if (n >= 0) {
                    c = n;
                } else {
                    // Past the last column Tab goes on at the first column of the next visible
                    // row, and Shift+Tab the other way round. At the very end r and c stay as they
                    // are, and no event follows.
                    int nr = nextVisibleRow(r, step);
                    if (nr >= 0) {
                        r = nr;
                        c = step > 0 ? nextVisibleCol(s_.fixedCols - 1, 1)
                                     : nextVisibleCol(static_cast<int>(s_.columns.size()), -1);
                    }
                }
                break;
            }
            default: return;
        }
    }
    if (extend) {
        if (r == s_.rowSel && c == s_.colSel) return;
        // The current cell stays, so there is no commit and no BeforeRowColChange, just the
        // selection events.
        applySelection(snap(), Follow::Corner, r, c);
        return;
    }
    if (r == s_.row && c == s_.col) return;
    Follow follow = Follow::Collapse;
    // With Ctrl the move stays at Collapse, which changes neither the row flags nor the anchor.
    if (s_.mode == SelectionMode::ListBox && !ctrl) follow = Follow::ListPlain;
    moveTo(r, c, follow);
}

// Ctrl+A: every visible data row selected, as a click on the first and a
// Shift+click on the last would select them (in Free across every column).
void Grid::selectAllRows() {
    const int first = nextVisibleRow(s_.fixedRows - 1, 1);
    const int last = nextVisibleRow(static_cast<int>(s_.rows.size()), -1);
    int c1 = s_.col >= s_.fixedCols ? s_.col : nextVisibleCol(s_.fixedCols - 1, 1);
    // If there is a first visible row there is a last one too, so last needs no check.
    if (first < 0 || c1 < 0) return;
    if (s_.mode == SelectionMode::ListBox) {
        // In a ListBox the flags alone carry the selection, so the current cell can stay. Hidden
        // rows are switched off.
        applySelection(snap(), Follow::ListAll, -1, -1);
        return;
    }
    int c2 = c1;
    if (s_.mode == SelectionMode::Free) {
        c1 = nextVisibleCol(s_.fixedCols - 1, 1);
        c2 = nextVisibleCol(static_cast<int>(s_.columns.size()), -1);
    }
    // This moves the current cell to the first row, so a refused commit or a cancelled
    // BeforeRowColChange leaves the selection as it was.
    moveTo(first, c1, Follow::Corner, last, c2);
}

// Type-ahead: the typed characters so far, from the current row down, in the
// current column; forgotten after the delay.
void Grid::typeAhead(char32_t ch) {
    double now = nowSeconds();
    // With a delay of 2, "b" and then "e" within two seconds look for "be"; after a longer pause
    // "e" starts afresh.
    if (now - typedAt_ > s_.autoSearchDelay) typed_.clear();
    typedAt_ = now;
    utf8::append(typed_, ch);
    int c = s_.col >= s_.fixedCols ? s_.col : nextVisibleCol(s_.fixedCols - 1, 1);
    if (c < 0) return;
    std::string key = caselessKey(typed_);
    int n = static_cast<int>(s_.rows.size());
    // The current row is tried first, so typing on stays on a row that still matches.
    int start = std::max(s_.row, s_.fixedRows);
    for (int i = 0; i < n - s_.fixedRows; ++i) {
        // Runs through every data row once and wraps at the end: with one fixed row, six rows in
        // all and start 4, the order is 4, 5, 1, 2, 3. Without data rows the loop does not run, so
        // the remainder is never taken by 0.
        int r = s_.fixedRows + (start - s_.fixedRows + i) % (n - s_.fixedRows);
        if (s_.rows[r].hidden) continue;
        if (caselessKey(s_.rows[r].cells[c].text).compare(0, key.size(), key) == 0) {
            if (r != s_.row || c != s_.col)
                moveTo(r, c, s_.mode == SelectionMode::ListBox ? Follow::ListPlain : Follow::Collapse);
            // A match on the current cell ends the search as well, without a move or an event.
            return;
        }
    }
}

void Grid::headerSort(int c) {
    SortOrder order =
        (s_.lastSortCol == c && s_.lastSortAscending) ? SortOrder::GenericDescending : SortOrder::GenericAscending;
    beforeSort.raise(c, order);
    // The handler may replace the order or set None; then nothing is sorted and the next click on
    // the header offers the same direction again.
    if (order == SortOrder::None) return;
    // The sort is stable, so rows equal in this column keep the order of an earlier sort by
    // another one.
    sort(order, -1, -1, {c});
    s_.lastSortCol = c;
    // Recorded from the order the handler left, so the next click reverses what was really done.
    s_.lastSortAscending = order == SortOrder::GenericAscending || order == SortOrder::StringAscending ||
                           order == SortOrder::NumericAscending;
    afterSort.raise(c, order);
}

// ---- the user face

bool Grid::User::press(int r, int c, int button, int shift, float x, float y) {
    Grid& g = g_;
    if (!g.acceptsInput()) return false;
    int nr = static_cast<int>(g.s_.rows.size()), nc = static_cast<int>(g.s_.columns.size());
    // -1 is let through for a press that meets no row or no column.
    if (r >= nr || c >= nc || r < -1 || c < -1) raiseError(errSubscript, g.name(), "press outside the grid");
    if (r >= 0 && c >= 0 && (g.s_.rows[r].hidden || g.s_.columns[c].hidden)) return false;
    // A negative coordinate means the caller has none; the cell's own position takes its place.
    if (x < 0) x = g.cellX(c);
    if (y < 0) y = g.cellY(r);
    // If the focus cannot move here the press counts for nothing, and as pressSeen_ is not set, a
    // release without an earlier press is ignored too.
    if (!g.hasFocus() && !Forms::moveFocus(g)) return false;
    g.pressSeen_ = true;
    g.dblRelease_ = false;
    // The other buttons neither commit the editor nor move the current cell.
    if (button != mouseButton::Left) {
        g.mouseRow_ = r;
        g.mouseCol_ = c;
        g.mouseDown.raise(button, shift, x, y);
        return true;
    }
    if (g.ed_.open) {
        if (r == g.ed_.row && c == g.ed_.col) return true;  // goes to the editor
        if (!g.commit()) {
            // The refused commit keeps the editor; clearing this makes release() raise neither
            // MouseUp nor Click.
            g.pressSeen_ = false;
            return true;
        }
    }
    g.mouseRow_ = r;
    g.mouseCol_ = c;
    // Kept for move(): a drag goes by the keys held at the press, not by those held later.
    g.pressShift_ = shift;
    if (r < 0 || c < 0 || !g.isDataCell(r, c)) {
        g.mouseDown.raise(button, shift, x, y);
        if (g.s_.userSort && r >= 0 && r < g.s_.fixedRows && c >= g.s_.fixedCols) g.headerSort(c);
        return true;
    }
    // Must be read before moveTo(), after which the pressed cell would look current each time.
    bool wasCurrent = r == g.s_.row && c == g.s_.col;
    bool shiftHeld = shift & shiftMask::Shift, ctrl = shift & shiftMask::Ctrl;
    if (g.s_.mode != SelectionMode::ListBox && shiftHeld) {
        // Shift+press stretches the range to the pressed cell; the current cell stays.
        if (r != g.s_.rowSel || c != g.s_.colSel) g.applySelection(g.snap(), Follow::Corner, r, c);
    } else {
        Follow follow = Follow::Collapse;
        if (g.s_.mode == SelectionMode::ListBox)
            follow = shiftHeld ? (ctrl ? Follow::ListCtrlShift : Follow::ListShift) : ctrl ? Follow::ListCtrl : Follow::ListPlain;
        g.moveTo(r, c, follow);
    }
    // startEdit() and toggle() count up editStarts_. If the MouseDown handler began an edit, the
    // count differs even when that edit is already over, and the press does not begin a second
    // one.
    int startsBefore = g.editStarts_;
    g.mouseDown.raise(button, shift, x, y);
    if (g.s_.editable == Editable::KbdMouse && !g.ed_.open && g.editStarts_ == startsBefore && r == g.s_.row &&
        c == g.s_.col) {
        // A check cell toggles at the first press, while another cell must already have been
        // current for its editor to open. If moveTo() was refused, the test of the current cell
        // above prevents both.
        if (g.s_.columns[c].type == ColType::Boolean)
            g.toggle();
        else if (wasCurrent)
            g.startEdit(std::nullopt);
    }
    g.dragging_ = true;
    g.dragRow_ = r;
    g.dragCol_ = c;
    return true;
}

bool Grid::User::release(int r, int c, int button, int shift, float x, float y) {
    Grid& g = g_;
    if (!g.pressSeen_) return false;
    // Cleared before the input check, so a release that arrives while input is blocked still ends
    // the drag.
    g.pressSeen_ = false;
    g.dragging_ = false;
    if (!g.acceptsInput()) return false;
    if (x < 0) x = g.cellX(c);
    if (y < 0) y = g.cellY(r);
    g.mouseRow_ = r;
    g.mouseCol_ = c;
    g.mouseUp.raise(button, shift, x, y);
    // The release after a double click raises MouseUp but no second Click.
    bool afterDouble = g.dblRelease_;
    g.dblRelease_ = false;
    if (button == mouseButton::Left && !afterDouble) g.click.raise();
    return true;
}

bool Grid::User::doubleClick(int r, int c, int shift, float x, float y) {
    Grid& g = g_;
    if (!g.acceptsInput()) return false;
    (void)shift;
    (void)x;
    (void)y;
    // Stands in for a press, so that the release which follows is accepted.
    g.pressSeen_ = true;
    g.dblRelease_ = true;
    g.mouseRow_ = r;
    g.mouseCol_ = c;
    // A double click inside the open editor belongs to the editor and raises no DblClick.
    if (g.ed_.open && r == g.ed_.row && c == g.ed_.col) return true;
    g.dblClick.raise();
    // Tested after DblClick, whose handler may have opened an editor or moved the current cell.
    if (g.s_.editable == Editable::KbdMouse && !g.ed_.open && r == g.s_.row && c == g.s_.col && g.isDataCell(r, c))
        g.startEdit(std::nullopt);
    return true;
}

// Also false when a refused commit stopped the press, as release() then finds no press to answer.
bool Grid::User::click(int r, int c, int shift) {
    if (!press(r, c, mouseButton::Left, shift)) return false;
    return release(r, c, mouseButton::Left, shift);
}

bool Grid::User::move(int r, int c, int button, int shift, float x, float y) {
    Grid& g = g_;
    if (!g.acceptsInput()) return false;
    if (x < 0) x = g.cellX(c);
    if (y < 0) y = g.cellY(r);
    g.mouseRow_ = r;
    g.mouseCol_ = c;
    g.mouseMove.raise(button, shift, x, y);
    if (button != mouseButton::Left || !g.dragging_ || g.ed_.open || !g.reachable(r, c)) return true;
    // One selection step for each cell entered; movement within a cell raises only MouseMove.
    if (r == g.dragRow_ && c == g.dragCol_) return true;
    g.dragRow_ = r;
    g.dragCol_ = c;
    // In a ListBox the current cell stays and the row under the pointer goes in as the flag row.
    // Without Ctrl a shrinking drag deselects the rows it leaves; with Ctrl they stay selected.
    if (g.s_.mode == SelectionMode::ListBox) {
        // the span runs from the anchor to the row under the pointer
        g.applySelection(g.snap(), (g.pressShift_ & shiftMask::Ctrl) ? Follow::ListCtrlShift : Follow::ListShift, -1, -1, r);
    } else {
        g.applySelection(g.snap(), Follow::Corner, r, c);
    }
    return true;
}

bool Grid::User::key(int keyCode, int shift, char32_t ch) {
    Grid& g = g_;
    if (!g.acceptsInput()) return false;
    if (!g.hasFocus() && !Forms::moveFocus(g)) return false;
    if (g.ed_.open) return g.editorKey(keyCode, shift, ch);
    // The handlers may change this copy; KeyUp below reports the key that was really pressed.
    int code = keyCode;
    g.keyDown.raise(code, shift);
    // A handler swallows the key by setting 0. If it opened an editor, the key must not act on the
    // grid as well.
    bool acts = code != 0 && !g.ed_.open;
    if (acts && ch != 0) {
        int ascii = static_cast<int>(ch);
        g.keyPress.raise(ascii);
        acts = ascii != 0 && !g.ed_.open;
        if (acts) {
            // isDataCell() comes first, as without a current cell the column may be -1 and must
            // not be used as an index.
            bool onCheck = g.isDataCell(g.s_.row, g.s_.col) && g.s_.columns[g.s_.col].type == ColType::Boolean;
            if (code == keys::Space && onCheck) {
                // In a grid that is not editable, Space on a check cell is still used up here and
                // starts no search.
                if (g.s_.editable == Editable::KbdMouse) g.toggle();
            } else if (ascii >= 32) {
                // Type-ahead comes before editing: with it on, typing does not open the editor,
                // and F2 or the mouse is needed.
                if (g.s_.autoSearch == AutoSearch::FromCursor) {
                    g.typeAhead(static_cast<char32_t>(ascii));
                } else if (g.s_.editable == Editable::KbdMouse && !onCheck) {
                    std::string t;
                    utf8::append(t, static_cast<char32_t>(ascii));
                    // The character, as KeyPress left it, becomes the new text in place of the
                    // cell's own; startEdit() keeps the cell's text if the list is pick-only.
                    g.startEdit(t);
                }
            }
        }
    } else if (acts) {
        if (code == keys::F2) {
            if (g.s_.editable == Editable::KbdMouse) g.startEdit(std::nullopt);
        } else {
            g.navigate(code, shift);
        }
    }
    int up = keyCode;
    // Raised for swallowed keys too, and also when the key has just opened an editor.
    g.keyUp.raise(up, shift);
    return true;
}

bool Grid::User::type(std::string_view text) {
    std::size_t pos = 0;
    bool ok = true;
    while (pos < text.size()) {
        char32_t ch = utf8::decode(text, pos);
        // key() stands before ok so that it runs for each character, even after one was refused.
        ok = key(editKeys::codeOf(ch), 0, ch) && ok;
    }
    return ok;
}

bool Grid::User::pick(int i) {
    Grid& g = g_;
    if (!g.acceptsInput() || !g.ed_.open || !g.ed_.hasList) return false;
    checkIndex(g.name(), "list entry", i, 0, static_cast<long long>(g.ed_.entries.size()));
    // Kept to tell a real change: picking the entry already shown raises no ChangeEdit, but the
    // list still closes with ComboCloseUp.
    std::string before = g.ed_.text;
    g.ed_.text = g.ed_.entries[i].text;
    g.ed_.comboIndex = i;
    g.ed_.selStart = 0;
    g.ed_.selLength = static_cast<int>(utf8::length(g.ed_.text));
    g.notify(ChangeKind::EditorText);
    if (g.ed_.text != before) g.changeEdit.raise();
    // A ChangeEdit handler may have closed the editor; closeList() then does nothing.
    g.closeList();
    return true;
}

bool Grid::User::dismissList() {
    Grid& g = g_;
    if (!g.acceptsInput() || !g.ed_.open || !g.ed_.dropped) return false;
    // The text stays as it was; ComboCloseUp is raised and its handler may still ask for a commit.
    g.closeList();
    return true;
}

bool Grid::User::dropList() {
    Grid& g = g_;
    if (!g.acceptsInput() || !g.ed_.open || !g.ed_.hasList || g.ed_.dropped) return false;
    g.ed_.dropped = true;
    g.notify(ChangeKind::EditorList, 1);
    return true;
}

// Raises the events of a key but does not carry out its action, which is left to the caller when
// the result is Acts; key() does both.
KeyTaken Grid::User::editorKeyStart(int& keyCode, int shift, char32_t& ch) {
    Grid& g = g_;
    if (!g.acceptsInput() || !g.ed_.open) return KeyTaken::None;
    if (!g.hasFocus() && !Forms::moveFocus(g)) return KeyTaken::None;
    return g.editorKeyStart(keyCode, shift, ch);
}

void Grid::User::editorKeyEnd(int keyCode, int shift) {
    Grid& g = g_;
    // A key that closed the editor gets no KeyUpEdit, the same rule as in editorKey().
    if (g.ed_.open) g.keyUpEdit.raise(g.ed_.row, g.ed_.col, keyCode, shift);
}

bool Grid::User::replaceEditText(const std::string& text, int selStart, int selLength) {
    Grid& g = g_;
    if (!g.acceptsInput() || !g.ed_.open || g.ed_.pickOnly) return false;
    const bool changed = text != g.ed_.text;
    if (!changed && selLength < 0) return true;
    const int len = static_cast<int>(utf8::length(text));
    // A negative length means no selection was given: the caret goes to the end of the text.
    if (selLength < 0) {
        selStart = len;
        selLength = 0;
    }
    g.ed_.text = text;
    // The start is limited first because the room for the length depends on it: in a text of 5
    // characters, start 3 and length 9 become 3 and 2. Both count characters, not bytes.
    g.ed_.selStart = std::clamp(selStart, 0, len);
    g.ed_.selLength = std::clamp(selLength, 0, len - g.ed_.selStart);
    if (!changed) return true;
    // Text that was typed no longer stands for a list entry, even if it reads like one. The state
    // is complete before ChangeEdit, as the handler may read or change it.
    g.ed_.comboIndex = -1;
    g.changeEdit.raise();
    return true;
}

// Takes over the selection without a notification, unlike setEditSelStart() and
// setEditSelLength().
void Grid::User::editSelectionMoved(int start, int length) {
    Grid& g = g_;
    if (!g.ed_.open) return;
    const int len = static_cast<int>(utf8::length(g.ed_.text));
    g.ed_.selStart = std::clamp(start, 0, len);
    g.ed_.selLength = std::clamp(length, 0, len - g.ed_.selStart);
}

void Grid::User::scrolled(int topRow) {
    // Just records the position, with no event or notification; a row outside the grid is ignored.
    if (topRow >= 0 && topRow < static_cast<int>(g_.s_.rows.size())) g_.s_.topRow = topRow;
}

void Grid::User::columnResized(int c, int twips) {
    // A width of 0 is accepted; a negative one or an unknown column is ignored.
    if (c >= 0 && c < static_cast<int>(g_.s_.columns.size()) && twips >= 0) g_.s_.columns[c].width = twips;
}

}  // namespace ui
