/*
 * Holds the cells, columns and look of an editable table in s_ and reports changes through notify.
 * A typical setter calls use(), checks its indexes, changes s_ and then notifies; changes to the
 * number of rows or columns also notify beforehand, while the old shape still stands. Two rules
 * tie the methods together. Each row has exactly as many cells as there are columns, and the row
 * numbers kept apart from the rows (current row, selection corner, anchor, open editor) are
 * shifted or clamped when addItem, removeItem or setRows would leave them pointing elsewhere.
 */
#include "ui/Grid.h"

#include <algorithm>
#include <charconv>

#include "compat/Text.h"
#include "ui/Errors.h"
#include "ui/UiServices.h"

namespace ui {

namespace {

// Bits of Cell::flags. A bit of its own marks a colour as set, because 0, the default of the
// colour fields, is also a value a caller may give.
constexpr uint8_t HasBack = 1;
constexpr uint8_t HasFore = 2;
constexpr int DefaultRowHeight = 240;
const std::string emptyText;
// cellData returns a reference, so a row that holds no data needs an object that outlives the
// call.
const std::any emptyAny;

// Gives one field more than there are separators, so the result is never empty: "a||b" gives "a",
// "" and "b", and an empty text gives one empty field. The fields are views into s, which must
// outlive them.
std::vector<std::string_view> splitFields(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t p = s.find(sep, start);
        if (p == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, p - start));
        start = p + 1;
    }
}

// A Boolean cell keeps "-1" (ticked), "0" (not ticked) or "" (never written).
std::string checkText(std::string_view text) {
    if (text.empty()) return {};
    if (compat::equalsIgnoreCase(text, "True")) return "-1";
    // Blanks around a number are ignored, but the rest must parse to its end: " 2 " gives "-1" and
    // "0.0" gives "0", while "2x" stops before the x and falls through to "0".
    std::size_t b = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    if (b != std::string_view::npos) {
        std::string_view t = text.substr(b, e - b + 1);
        double v = 0;
        auto res = std::from_chars(t.data(), t.data() + t.size(), v);
        if (res.ec == std::errc() && res.ptr == t.data() + t.size()) return v != 0 ? "-1" : "0";
    }
    return "0";
}

}  // namespace

Grid::Grid(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Grid) {
    // With the default of one fixed row this makes a header and one data row. The rows are sized
    // by hand to match the two columns.
    s_.columns.resize(2);
    s_.rows.resize(2);
    for (auto& r : s_.rows) r.cells.resize(2);
}

void Grid::checkRow(int r) const {
    checkIndex(name(), "row", r, 0, static_cast<long long>(s_.rows.size()));
}

void Grid::checkCol(int c) const {
    checkIndex(name(), "column", c, 0, static_cast<long long>(s_.columns.size()));
}

// New rows are built here so that they have a cell for each column; the accessors index cells by
// column without a further check. cellData stays empty until setCellData needs it.
Grid::Row Grid::makeRow() const {
    Row r;
    r.cells.resize(s_.columns.size());
    return r;
}

// Only Boolean columns change what is stored; the other types keep the text as given. The caller
// must have checked c.
std::string Grid::converted(int c, std::string_view text) const {
    if (s_.columns[c].type == ColType::Boolean) return checkText(text);
    return std::string(text);
}

// Tests both ends of the range, so it can be asked about any numbers, including -1 for "no cell",
// which fails against the fixed counts.
bool Grid::isDataCell(int r, int c) const {
    return r >= s_.fixedRows && c >= s_.fixedCols && r < static_cast<int>(s_.rows.size()) &&
           c < static_cast<int>(s_.columns.size());
}

bool Grid::reachable(int r, int c) const {
    return isDataCell(r, c) && !s_.rows[r].hidden && !s_.columns[c].hidden;
}

// After rows went away: the current row, the far corner and the editor follow.
void Grid::clampAfterRowChange() {
    // A row number past the end goes to the last data row, or to -1 when only the header is left.
    // With one fixed row and current row 5, cutting to 3 rows gives 2 and cutting to 1 row gives
    // -1.
    int n = static_cast<int>(s_.rows.size());
    auto clamp = [&](int& r) {
        if (r >= n) r = n > s_.fixedRows ? n - 1 : (n > 0 && r < s_.fixedRows ? r : -1);
    };
    clamp(s_.row);
    clamp(s_.rowSel);
    if (s_.anchor >= n) s_.anchor = -1;
    if (s_.topRow >= n) s_.topRow = std::max(0, n - 1);
    if (ed_.open && ed_.row >= n) closeEditorSilently();
}

// ---- structure

int Grid::rows() const { use(); return static_cast<int>(s_.rows.size()); }
int Grid::cols() const { use(); return static_cast<int>(s_.columns.size()); }
int Grid::fixedRows() const { use(); return s_.fixedRows; }
int Grid::fixedCols() const { use(); return s_.fixedCols; }

void Grid::setRows(int n) {
    use();
    if (n < 0 || n < s_.fixedRows) raiseError(errInvalidValue, name(), "rows " + std::to_string(n));
    if (n == static_cast<int>(s_.rows.size())) return;
    notify(ChangeKind::LayoutAboutToChange);
    if (n < static_cast<int>(s_.rows.size())) {
        s_.rows.resize(n);
        // Raised on any cut, without looking whether a selected row was among those removed;
        // SelSnap compares selections by this number as well as by position.
        ++s_.flagsVersion;
    } else {
        s_.rows.reserve(n);
        while (static_cast<int>(s_.rows.size()) < n) s_.rows.push_back(makeRow());
    }
    clampAfterRowChange();
    notify(ChangeKind::LayoutChanged);
}

void Grid::setCols(int n) {
    use();
    if (n < 0 || n < s_.fixedCols) raiseError(errInvalidValue, name(), "cols " + std::to_string(n));
    if (n == static_cast<int>(s_.columns.size())) return;
    notify(ChangeKind::LayoutAboutToChange);
    s_.columns.resize(n);
    // cellData is either empty or as long as the columns, so only rows that already hold data are
    // resized.
    for (auto& r : s_.rows) {
        r.cells.resize(n);
        if (!r.cellData.empty()) r.cellData.resize(n);
    }
    // Unlike rows, a column number past the end goes to the last column even when that one is
    // fixed: cutting to 2 columns turns 4 into 1. A value of -1 is left alone.
    auto clamp = [&](int& c) {
        if (c >= n) c = n > 0 ? n - 1 : -1;
    };
    clamp(s_.col);
    clamp(s_.colSel);
    if (ed_.open && ed_.col >= n) closeEditorSilently();
    notify(ChangeKind::LayoutChanged);
}

void Grid::setFixedRows(int n) {
    use();
    if (n < 0 || n > 1) raiseError(errInvalidValue, name(), "fixedRows " + std::to_string(n));
    if (n == s_.fixedRows) return;
    notify(ChangeKind::LayoutAboutToChange);
    s_.fixedRows = n;
    while (static_cast<int>(s_.rows.size()) < n) s_.rows.push_back(makeRow());
    // A data row that turns into the header gives up its selected flag.
    for (int r = 0; r < n; ++r) s_.rows[r].selected = false;
    notify(ChangeKind::LayoutChanged);
}

void Grid::setFixedCols(int n) {
    use();
    if (n < 0 || n > 1) raiseError(errInvalidValue, name(), "fixedCols " + std::to_string(n));
    if (n == s_.fixedCols) return;
    notify(ChangeKind::LayoutAboutToChange);
    s_.fixedCols = n;
    // Reached only by a grid without columns, since n is at most 1. setCols also gives each
    // existing row the new cell.
    if (static_cast<int>(s_.columns.size()) < n) setCols(n);
    notify(ChangeKind::LayoutChanged);
}

// The reference points into the row's own storage, so copy the text before changing the cell or
// adding or removing rows.
const std::string& Grid::text(int r, int c) const {
    use();
    checkCell(r, c);
    return s_.rows[r].cells[c].text;
}

void Grid::setText(int r, int c, std::string_view text) {
    use();
    checkCell(r, c);
    // A header cell holds its title whatever the column's type.
    s_.rows[r].cells[c].text = r < s_.fixedRows ? std::string(text) : converted(c, text);
    notify(ChangeKind::Cells, r, c, r, c);
}

// Relies on checkText storing a tick as "-1". The column's type is not asked, so a text cell
// holding exactly "-1" also reads as checked.
bool Grid::checked(int r, int c) const { return text(r, c) == "-1"; }

void Grid::addItem(std::string_view tabText, int index) {
    use();
    int n = static_cast<int>(s_.rows.size());
    if (index == -1) index = n;
    // The bound is n + 1 because index n, the place after the last row, is valid here.
    checkIndex(name(), "row", index, 0, n + 1);
    Row row = makeRow();
    // The fields one by one from column 0; those beyond the last column are dropped.
    std::size_t start = 0;
    // Cells without a field stay empty: "a<TAB>b" in three columns leaves the third one "", which
    // in a Boolean column means never written.
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const std::size_t tab = tabText.find('\t', start);
        const std::string_view field = tabText.substr(start, tab == std::string_view::npos ? tab : tab - start);
        if (s_.columns[c].type == ColType::Boolean)
            row.cells[c].text = checkText(field);
        else
            row.cells[c].text.assign(field);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    notify(ChangeKind::RowsAboutToInsert, index, 1);
    s_.rows.insert(s_.rows.begin() + index, std::move(row));
    // Rows from index on move down by one, and the numbers follow so that they keep naming the
    // same rows: an insert at 2 turns current row 3 into 4, while -1 stays. An append moves no
    // row, hence the test below.
    auto shift = [&](int& r) {
        if (r >= index) ++r;
    };
    if (index < n) {
        shift(s_.row);
        shift(s_.rowSel);
        if (s_.anchor >= index) ++s_.anchor;
        if (ed_.open && ed_.row >= index) ++ed_.row;
    }
    notify(ChangeKind::RowsInserted, index, 1);
}

void Grid::removeItem(int r) {
    use();
    checkRow(r);
    if (r < s_.fixedRows) raiseError(errInvalidValue, name(), "a fixed row cannot be removed");
    // Closed before the erase, while ed_.row still names the row being edited. An editor on a
    // later row stays open and is renumbered below.
    if (ed_.open && ed_.row == r) closeEditorSilently();
    notify(ChangeKind::RowsAboutToRemove, r, 1);
    if (s_.rows[r].selected) ++s_.flagsVersion;
    s_.rows.erase(s_.rows.begin() + r);
    // A current row equal to r keeps its number and so lands on the row that followed. If r was
    // the last row, clampAfterRowChange then moves it up: removing row 4 of 0 to 4 leaves 3.
    auto shift = [&](int& v) {
        if (v > r) --v;
    };
    shift(s_.row);
    shift(s_.rowSel);
    // Must come before the shift: an anchor at r + 1 becomes r there, and testing afterwards would
    // drop a valid anchor.
    if (s_.anchor == r) s_.anchor = -1;
    shift(s_.anchor);
    if (ed_.open) shift(ed_.row);
    clampAfterRowChange();
    notify(ChangeKind::RowsRemoved, r, 1);
}

// Goes through setRows, so the cut also clamps the current row and closes an editor on a removed
// row; the columns and header stay.
void Grid::clearData() { setRows(s_.fixedRows); }

void Grid::setHeaderTexts(std::string_view tabText) {
    use();
    if (s_.rows.empty()) raiseError(errSubscript, name(), "no header row");
    auto fields = splitFields(tabText, '\t');
    // Surplus fields are ignored, and columns beyond the last field keep their titles. The texts
    // go in unconverted, even for a Boolean column.
    for (std::size_t c = 0; c < fields.size() && c < s_.columns.size(); ++c)
        s_.rows[0].cells[c].text = std::string(fields[c]);
    notify(ChangeKind::Cells, 0, 0, 0, static_cast<int>(s_.columns.size()) - 1);
}

void Grid::setFormatString(std::string_view format) {
    use();
    auto items = splitFields(format, '|');
    // The column count follows the format in both directions, so a shorter format drops columns
    // together with their cells. An empty format still yields one item and thus one column.
    setCols(std::max(static_cast<int>(items.size()), s_.fixedCols));
    if (s_.rows.empty()) setRows(1);
    for (std::size_t c = 0; c < items.size(); ++c) {
        std::string_view t = items[c];
        // Only the first character counts as a mark, and it aligns both the data cells and the
        // header. An item without a mark keeps the alignment the column already has.
        if (!t.empty() && (t[0] == '^' || t[0] == '<' || t[0] == '>')) {
            Alignment a = t[0] == '^' ? Alignment::CenterCenter : t[0] == '<' ? Alignment::LeftCenter : Alignment::RightCenter;
            s_.columns[c].align = a;
            s_.columns[c].fixedAlign = a;
            t.remove_prefix(1);
        }
        s_.rows[0].cells[c].text = std::string(t);
    }
    notify(ChangeKind::Columns);
    notify(ChangeKind::Cells, 0, 0, 0, static_cast<int>(s_.columns.size()) - 1);
}

const std::string& Grid::colKey(int c) const { use(); checkCol(c); return s_.columns[c].key; }
void Grid::setColKey(int c, std::string key) { use(); checkCol(c); s_.columns[c].key = std::move(key); }

// The comparison is case-sensitive and the first match wins. An empty key finds the first column
// that has no key; -1 means no match.
int Grid::colIndex(std::string_view key) const {
    use();
    for (std::size_t c = 0; c < s_.columns.size(); ++c)
        if (s_.columns[c].key == key) return static_cast<int>(c);
    return -1;
}

const std::any& Grid::cellData(int r, int c) const {
    use();
    checkCell(r, c);
    const Row& row = s_.rows[r];
    return row.cellData.empty() ? emptyAny : row.cellData[c];
}

void Grid::setCellData(int r, int c, std::any value) {
    use();
    checkCell(r, c);
    Row& row = s_.rows[r];
    // The first value given to a row makes room for all its columns, which spares rows without
    // data the storage.
    if (row.cellData.empty()) row.cellData.resize(s_.columns.size());
    row.cellData[c] = std::move(value);
}

const std::any& Grid::rowData(int r) const { use(); checkRow(r); return s_.rows[r].rowData; }
void Grid::setRowData(int r, std::any value) { use(); checkRow(r); s_.rows[r].rowData = std::move(value); }

// ---- column types, hidden rows and columns

ColType Grid::colDataType(int c) const { use(); checkCol(c); return s_.columns[c].type; }

void Grid::setColDataType(int c, ColType type) {
    use();
    checkCol(c);
    if (s_.columns[c].type == type) return;
    s_.columns[c].type = type;
    // Rewrites the existing data cells to the form checked() reads, so "5" becomes "-1" and "abc"
    // becomes "0". The earlier texts are lost: a later change back to another type leaves them as
    // they are then.
    if (type == ColType::Boolean) {
        for (int r = s_.fixedRows; r < static_cast<int>(s_.rows.size()); ++r)
            s_.rows[r].cells[c].text = checkText(s_.rows[r].cells[c].text);
    }
    notify(ChangeKind::Columns);
}

bool Grid::colHidden(int c) const { use(); checkCol(c); return s_.columns[c].hidden; }

void Grid::setColHidden(int c, bool hidden) {
    use();
    checkCol(c);
    if (s_.columns[c].hidden == hidden) return;
    s_.columns[c].hidden = hidden;
    notify(ChangeKind::Columns);
}

bool Grid::rowHidden(int r) const { use(); checkRow(r); return s_.rows[r].hidden; }

void Grid::setRowHidden(int r, bool hidden) {
    use();
    checkRow(r);
    if (s_.rows[r].hidden == hidden) return;
    s_.rows[r].hidden = hidden;
    notify(ChangeKind::RowFlags, r, r);
}

// ---- lists

const std::string& Grid::colComboList(int c) const { use(); checkCol(c); return s_.columns[c].comboList; }
void Grid::setColComboList(int c, std::string list) { use(); checkCol(c); s_.columns[c].comboList = std::move(list); }
const std::string& Grid::comboList() const { use(); return s_.comboList; }
void Grid::setComboList(std::string list) { use(); s_.comboList = std::move(list); }
// The list entries belong to the open editor, not to the column; with no editor open the index is
// -1 and the count 0.
int Grid::comboIndex() const { use(); return ed_.open ? ed_.comboIndex : -1; }
int Grid::comboCount() const { use(); return ed_.open ? static_cast<int>(ed_.entries.size()) : 0; }

const std::string& Grid::comboItem(int i) const {
    use();
    // With no editor open comboCount() is 0, so every index fails this check.
    checkIndex(name(), "list entry", i, 0, comboCount());
    return ed_.entries[i].text;
}

const std::string& Grid::comboData(int i) const {
    use();
    checkIndex(name(), "list entry", i, 0, comboCount());
    return ed_.entries[i].data;
}

// ---- appearance

Colour Grid::backColor() const { use(); return s_.backColor; }
void Grid::setBackColor(Colour c) { use(); s_.backColor = c; notifyContent(); }
Colour Grid::foreColor() const { use(); return s_.foreColor; }
void Grid::setForeColor(Colour c) { use(); s_.foreColor = c; notifyContent(); }
Colour Grid::foreColorFixed() const { use(); return s_.foreColorFixed; }
void Grid::setForeColorFixed(Colour c) { use(); s_.foreColorFixed = c; notifyContent(); }
Colour Grid::backColorFixed() const { use(); return s_.backColorFixed; }
void Grid::setBackColorFixed(Colour c) { use(); s_.backColorFixed = c; notifyContent(); }

Colour Grid::cellBackColor(int r, int c) const {
    use();
    checkCell(r, c);
    const Cell& cell = s_.rows[r].cells[c];
    // The grid's colour is looked up at each read, so cells without their own colour follow a
    // later setBackColor.
    return (cell.flags & HasBack) ? cell.back : s_.backColor;
}

Colour Grid::cellForeColor(int r, int c) const {
    use();
    checkCell(r, c);
    const Cell& cell = s_.rows[r].cells[c];
    return (cell.flags & HasFore) ? cell.fore : s_.foreColor;
}

bool Grid::cellHasBackColor(int r, int c) const { use(); checkCell(r, c); return s_.rows[r].cells[c].flags & HasBack; }
bool Grid::cellHasForeColor(int r, int c) const { use(); checkCell(r, c); return s_.rows[r].cells[c].flags & HasFore; }

// Applies f to each cell of a block whose corners may come in any order: rows 4 to 2 are walked as
// 2 to 4. Both corners are checked before the first write, so a bad one leaves the cells
// untouched, and the whole block gives a single notification.
template <class F>
void Grid::forRange(int r1, int c1, int r2, int c2, F&& f) {
    use();
    checkCell(r1, c1);
    checkCell(r2, c2);
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) f(s_.rows[r].cells[c]);
    notify(ChangeKind::Cells, r1, c1, r2, c2);
}

void Grid::setCellBackColor(int r1, int c1, int r2, int c2, Colour colour) {
    forRange(r1, c1, r2, c2, [colour](Cell& cell) {
        cell.back = colour;
        cell.flags |= HasBack;
    });
}

void Grid::setCellForeColor(int r1, int c1, int r2, int c2, Colour colour) {
    forRange(r1, c1, r2, c2, [colour](Cell& cell) {
        cell.fore = colour;
        cell.flags |= HasFore;
    });
}

Alignment Grid::colAlignment(int c) const { use(); checkCol(c); return s_.columns[c].align; }
void Grid::setColAlignment(int c, Alignment a) { use(); checkCol(c); s_.columns[c].align = a; notify(ChangeKind::Columns); }
Alignment Grid::fixedAlignment(int c) const { use(); checkCol(c); return s_.columns[c].fixedAlign; }
void Grid::setFixedAlignment(int c, Alignment a) { use(); checkCol(c); s_.columns[c].fixedAlign = a; notify(ChangeKind::Columns); }

Alignment Grid::cellAlignment(int r, int c) const {
    use();
    checkCell(r, c);
    uint8_t a = s_.rows[r].cells[c].align;
    // The Alignment values start at 1, which leaves 0 free to mean that the cell follows its
    // column, by the header's alignment in a fixed row and the data alignment elsewhere.
    if (a) return static_cast<Alignment>(a);
    return r < s_.fixedRows ? s_.columns[c].fixedAlign : s_.columns[c].align;
}

void Grid::setCellAlignment(int r1, int c1, int r2, int c2, Alignment a) {
    forRange(r1, c1, r2, c2, [a](Cell& cell) { cell.align = static_cast<uint8_t>(a); });
}

int Grid::colWidth(int c) const { use(); checkCol(c); return s_.columns[c].width; }

void Grid::setColWidth(int c, int twips) {
    use();
    checkCol(c);
    if (twips < 0) raiseError(errInvalidValue, name(), "column width " + std::to_string(twips));
    s_.columns[c].width = twips;
    notify(ChangeKind::Columns);
}

// All rows share one height, and cellY computes with the same constant; r is still checked so that
// a bad row raises an error.
int Grid::rowHeight(int r) const { use(); checkRow(r); return DefaultRowHeight; }

void Grid::autoSize(int c1, int c2) {
    use();
    if (c2 < 0) c2 = c1;
    checkCol(c1);
    checkCol(c2);
    if (c1 > c2) std::swap(c1, c2);
    UiServices& ui = services();
    // One pass over the rows for all the columns.
    std::vector<int> widest(static_cast<size_t>(c2 - c1 + 1), 0);
    // Fixed and hidden rows are measured too, so a long title can decide the width.
    for (const Row& r : s_.rows)
        for (int c = c1; c <= c2; ++c) widest[c - c1] = std::max(widest[c - c1], ui.textWidth(s_.font, r.cells[c].text));
    // The margin is added even to a column of empty texts: a widest text of 900 gives 1020, and
    // one of 0 gives 120.
    for (int c = c1; c <= c2; ++c) s_.columns[c].width = widest[c - c1] + 120;
    notify(ChangeKind::Columns);
}

bool Grid::redraw() const { use(); return s_.redraw; }

void Grid::setRedraw(bool on) {
    use();
    if (s_.redraw == on) return;
    s_.redraw = on;
    notify(ChangeKind::Redraw, on ? 1 : 0);
}

bool Grid::displayFlag(const std::string& name) const {
    use();
    // Looked up with find, so asking for a name that was never set gives false and does not add it
    // to the map.
    auto it = s_.displayFlags.find(name);
    return it != s_.displayFlags.end() && it->second;
}

void Grid::setDisplayFlag(const std::string& name, bool on) { use(); s_.displayFlags[name] = on; }
const Font& Grid::font() const { use(); return s_.font; }
void Grid::setFont(Font f) { use(); s_.font = std::move(f); notifyContent(); }

int Grid::topRow() const { use(); return s_.topRow; }

void Grid::setTopRow(int r) {
    use();
    checkRow(r);
    s_.topRow = r;
    notify(ChangeKind::Scroll, r, -1);
}

void Grid::showCell(int r, int c) {
    use();
    checkCell(r, c);
    // Only asks for the cell to be scrolled to; s_.topRow is not changed here, unlike in
    // setTopRow, which passes -1 for the column.
    notify(ChangeKind::Scroll, r, c);
}

// The centre of column c in twips from the grid's left edge, skipping hidden columns before it:
// with two columns of 960, column 1 gives 960 + 480 = 1440. A negative c gives 0, and one past the
// end gives the full visible width.
float Grid::cellX(int c) const {
    float x = 0;
    for (int i = 0; i < c && i < static_cast<int>(s_.columns.size()); ++i)
        if (!s_.columns[i].hidden) x += static_cast<float>(s_.columns[i].width);
    if (c >= 0 && c < static_cast<int>(s_.columns.size())) x += static_cast<float>(s_.columns[c].width) / 2;
    return x;
}

float Grid::cellY(int r) const {
    if (r < 0) return 0;
    int fixed = std::min(r, s_.fixedRows);
    // Scrolling moves only the data rows, and topRow may be 0 while a header exists, hence the
    // inner max. With one fixed row and topRow 3, row 5 has 1 fixed and 2 shown rows above it, so
    // y is 3 * 240 + 120 = 840. A row scrolled off the top gets the place of the first shown one.
    int shown = std::max(0, r - std::max(s_.topRow, s_.fixedRows));
    return static_cast<float>((fixed + shown) * DefaultRowHeight + DefaultRowHeight / 2);
}

}  // namespace ui
