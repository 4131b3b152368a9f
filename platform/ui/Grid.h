#pragma once
// The editable, colourable grid of nearly every form. Rows and columns count from
// 0 and include the fixed (header) row and column; -1 means "none" for the current
// cell. Cell texts, cell data, row data, colours, alignment and the hidden and
// selected flags belong to the row and move with it when rows are sorted. Code
// actions raise events only where the forms rely on them (moving the current cell,
// changing the selection, editCell); user() is what a person does.

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Colour.h"
#include "ui/Control.h"
#include "ui/Font.h"
#include "ui/Keys.h"

namespace ui {

enum class SelectionMode { Free, ByRow, ListBox };
enum class Editable { None, KbdMouse };
enum class ColType { Text, Boolean, Date, Number };
enum class SortOrder {
    None, GenericAscending, GenericDescending, StringAscending, StringDescending, NumericAscending, NumericDescending,
};
enum class Alignment { LeftCenter = 1, CenterCenter = 4, RightCenter = 7 };
enum class AutoSearch { Off, FromCursor };

class Grid : public Control {
public:
    Grid(Form& form, std::string name);
    bool canFocus() const override { return true; }

    // structure
    int rows() const;
    void setRows(int n);
    int cols() const;
    void setCols(int n);
    int fixedRows() const;
    void setFixedRows(int n);
    int fixedCols() const;
    void setFixedCols(int n);
    const std::string& text(int r, int c) const;
    void setText(int r, int c, std::string_view text);
    bool checked(int r, int c) const;
    // A row of TAB-separated cells from column 0, inserted at index (-1 appends).
    void addItem(std::string_view tabText, int index = -1);
    void removeItem(int r);
    void clearData();
    void setHeaderTexts(std::string_view tabText);
    // "^Name|<Left|>Right": column count, header texts and alignments.
    void setFormatString(std::string_view format);
    const std::string& colKey(int c) const;
    void setColKey(int c, std::string key);
    int colIndex(std::string_view key) const;
    const std::any& cellData(int r, int c) const;
    void setCellData(int r, int c, std::any value);
    const std::any& rowData(int r) const;
    void setRowData(int r, std::any value);

    // column types and hidden rows and columns
    ColType colDataType(int c) const;
    void setColDataType(int c, ColType type);
    bool colHidden(int c) const;
    void setColHidden(int c, bool hidden);
    bool rowHidden(int r) const;
    void setRowHidden(int r, bool hidden);
    bool isRowVisible(int r) const { return !rowHidden(r); }

    // drop-down lists of the cell editor
    const std::string& colComboList(int c) const;
    void setColComboList(int c, std::string list);
    const std::string& comboList() const;
    void setComboList(std::string list);
    int comboIndex() const;
    int comboCount() const;
    const std::string& comboItem(int i) const;
    const std::string& comboData(int i) const;

    // current cell and selection
    int row() const;
    void setRow(int r);
    int col() const;
    void setCol(int c);
    void setRowCol(int r, int c);
    int rowSel() const;
    void setRowSel(int r);
    int colSel() const;
    void setColSel(int c);
    void select(int r1, int c1, int r2, int c2);
    SelectionMode selectionMode() const;
    void setSelectionMode(SelectionMode mode);
    // Ascending row numbers (Decision).
    std::vector<int> selectedRows() const;
    int selectedCount() const;
    int selectedRow(int n) const;
    bool isRowSelected(int r) const;
    void setRowSelected(int r, bool on);
    void clearSelection();
    int mouseRow() const;
    int mouseCol() const;
    // The last press was on the current cell (not on the blank area below the
    // rows, a header or another cell): only such a press edits the cell.
    bool mouseOnCurrentCell() const;
    int topRow() const;
    void setTopRow(int r);
    void showCell(int r, int c);

    // editing
    Editable editable() const;
    void setEditable(Editable e);
    // No editor open: starts an edit of the current cell (a check cell toggles);
    // an editor open: commits it.
    void editCell();
    // Commits the open edit; false when ValidateEdit cancelled and the editor stays.
    bool finishEditing();
    void cancelEditing();
    bool editing() const;
    const std::string& editText() const;
    void setEditText(std::string text);
    int editSelStart() const;
    void setEditSelStart(int start);
    int editSelLength() const;
    void setEditSelLength(int length);
    int editRow() const;
    int editCol() const;
    // The open editor offers a list; pick-only when no free text is allowed.
    bool editorHasList() const;
    bool editorPickOnly() const;
    bool editorListDropped() const;

    // search and sort
    int findRow(std::string_view text, int startRow, int col, bool caseSensitive = false, bool fullMatch = true) const;
    // Rows r1..r2 (default: every data row) by keyCols in order (default: every column).
    void sort(SortOrder order, int r1 = -1, int r2 = -1, std::vector<int> keyCols = {});
    bool userSort() const;
    void setUserSort(bool on);
    AutoSearch autoSearch() const;
    void setAutoSearch(AutoSearch mode);
    double autoSearchDelay() const;
    void setAutoSearchDelay(double seconds);

    // appearance
    Colour backColor() const;
    void setBackColor(Colour c);
    Colour foreColor() const;
    void setForeColor(Colour c);
    Colour foreColorFixed() const;
    void setForeColorFixed(Colour c);
    Colour backColorFixed() const;
    void setBackColorFixed(Colour c);
    // A cell never given a colour reads the grid's (Decision).
    Colour cellBackColor(int r, int c) const;
    void setCellBackColor(int r, int c, Colour colour) { setCellBackColor(r, c, r, c, colour); }
    void setCellBackColor(int r1, int c1, int r2, int c2, Colour colour);
    Colour cellForeColor(int r, int c) const;
    void setCellForeColor(int r, int c, Colour colour) { setCellForeColor(r, c, r, c, colour); }
    void setCellForeColor(int r1, int c1, int r2, int c2, Colour colour);
    bool cellHasBackColor(int r, int c) const;
    bool cellHasForeColor(int r, int c) const;
    Alignment colAlignment(int c) const;
    void setColAlignment(int c, Alignment a);
    Alignment cellAlignment(int r, int c) const;
    void setCellAlignment(int r1, int c1, int r2, int c2, Alignment a);
    Alignment fixedAlignment(int c) const;
    void setFixedAlignment(int c, Alignment a);
    int colWidth(int c) const;
    void setColWidth(int c, int twips);
    int rowHeight(int r) const;
    // Widths of columns c1..c2 fitted to their texts (UiServices::textWidth).
    void autoSize(int c1, int c2 = -1);
    bool redraw() const;
    void setRedraw(bool on);
    bool displayFlag(const std::string& name) const;
    void setDisplayFlag(const std::string& name, bool on);
    const Font& font() const;
    void setFont(Font f);

    // events
    Event<int, int, int, int, bool&> beforeRowColChange;
    Event<> rowColChange;
    Event<> enterCell;
    Event<int, int, int, int, bool&> beforeSelChange;
    Event<> selChange;
    Event<> click;
    Event<> dblClick;
    Event<int, int, float, float> mouseDown;
    Event<int, int, float, float> mouseUp;
    Event<int, int, float, float> mouseMove;
    Event<int&, int> keyDown;
    Event<int&, int> keyUp;
    Event<int&> keyPress;
    Event<int, int, bool&> beforeEdit;
    Event<> changeEdit;
    Event<int, int, int&, int> keyDownEdit;
    Event<int, int, int&, int> keyUpEdit;
    Event<int, int, int&> keyPressEdit;
    Event<int, int, bool&> comboCloseUp;
    Event<int, int, bool&> validateEdit;
    Event<int, int> afterEdit;
    Event<int, SortOrder&> beforeSort;
    Event<int, SortOrder> afterSort;

    // What a person does. Cells are given by row and column (-1: outside any
    // cell); x and y are twips in the grid (negative: the cell's centre). Each
    // returns false when the grid takes no input now.
    class User {
    public:
        explicit User(Grid& g) : g_(g) {}
        bool press(int r, int c, int button = 1, int shift = 0, float x = -1, float y = -1);
        bool release(int r, int c, int button = 1, int shift = 0, float x = -1, float y = -1);
        bool doubleClick(int r, int c, int shift = 0, float x = -1, float y = -1);
        // A press and its release.
        bool click(int r, int c, int shift = 0);
        // button 1: a drag with the left button held.
        bool move(int r, int c, int button = 0, int shift = 0, float x = -1, float y = -1);
        // One key stroke: ch is the character it types (0 for none).
        bool key(int keyCode, int shift = 0, char32_t ch = 0);
        // Types each character of a UTF-8 text.
        bool type(std::string_view text);
        // Picks entry i of the open editor's list.
        bool pick(int i);
        bool dismissList();
        bool dropList();
        // A key the editor widget makes itself (a line editor's edit, caret
        // move or selection), in two halves around the widget's edit, which
        // reaches the grid as replaceEditText and editSelectionMoved:
        // KeyDownEdit and, for a character, KeyPressEdit (keyCode and ch
        // become what the handlers left); then KeyUpEdit, unless the first
        // half gave KeyTaken::None (no editor, or a handler closed it).
        KeyTaken editorKeyStart(int& keyCode, int shift, char32_t& ch);
        void editorKeyEnd(int keyCode, int shift);
        // The editor's text was changed by other means than the grid's own
        // keys (a paste, the widget's edit): ChangeEdit, with the caret at the
        // end or with the selection the editor shows (characters; a length < 0
        // puts the caret at the end).
        bool replaceEditText(const std::string& text, int selStart = 0, int selLength = -1);
        // The editor's caret or selection moved (characters).
        void editSelectionMoved(int start, int length);
        void scrolled(int topRow);
        void columnResized(int c, int twips);

    private:
        Grid& g_;
    };
    User& user() { return user_; }

private:
    struct Cell {
        std::string text;
        Colour back = 0;
        Colour fore = 0;
        uint8_t flags = 0;  // HasBack, HasFore
        uint8_t align = 0;  // 0: the column's
    };
    struct Row {
        std::vector<Cell> cells;
        std::vector<std::any> cellData;  // empty until a cell of the row holds data
        std::any rowData;
        bool hidden = false;
        bool selected = false;
    };
    struct Column {
        std::string key;
        ColType type = ColType::Text;
        bool hidden = false;
        int width = 960;
        Alignment align = Alignment::LeftCenter;
        Alignment fixedAlign = Alignment::LeftCenter;
        std::string comboList;
    };
    struct State {
        std::vector<Row> rows;
        std::vector<Column> columns;
        int fixedRows = 1;
        int fixedCols = 0;
        int row = -1, col = -1;
        int rowSel = -1, colSel = -1;
        int anchor = -1;
        uint64_t flagsVersion = 0;
        SelectionMode mode = SelectionMode::Free;
        Editable editable = Editable::None;
        bool userSort = false;
        AutoSearch autoSearch = AutoSearch::Off;
        double autoSearchDelay = 1.0;
        bool redraw = true;
        int topRow = 0;
        Colour backColor = 0x80000005;
        Colour foreColor = 0x80000008;
        Colour foreColorFixed = 0x80000012;
        Colour backColorFixed = 0x8000000F;
        std::string comboList;
        std::map<std::string, bool> displayFlags;
        Font font;
        int lastSortCol = -1;
        bool lastSortAscending = false;
    };
    struct ComboEntry {
        std::string text;
        std::string data;
    };
    struct Editor {
        bool open = false;
        bool toggle = false;
        int row = -1, col = -1;
        std::string text;
        int selStart = 0, selLength = 0;
        int comboIndex = -1;
        std::vector<ComboEntry> entries;
        bool hasList = false;
        bool pickOnly = false;
        bool dropped = false;
    };
    // How the selection follows a move of the current cell.
    enum class Follow { Collapse, Corner, ListPlain, ListCtrl, ListShift, ListCtrlShift, ListAll };
    struct SelSnap {
        int row, col, rowSel, colSel;
        uint64_t flagsVersion;
    };

    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override {
        s_ = declared_;
        ed_ = Editor{};
    }

    void checkRow(int r) const;
    void checkCol(int c) const;
    void checkCell(int r, int c) const { checkRow(r); checkCol(c); }
    template <class F>
    void forRange(int r1, int c1, int r2, int c2, F&& f);
    Row makeRow() const;
    std::string converted(int c, std::string_view text) const;
    bool isDataCell(int r, int c) const;
    bool reachable(int r, int c) const;
    void clampAfterRowChange();
    void closeEditorSilently();

    SelSnap snap() const { return {s_.row, s_.col, s_.rowSel, s_.colSel, s_.flagsVersion}; }
    bool moveTo(int r, int c, Follow follow, int cornerRow = -1, int cornerCol = -1);
    void applySelection(const SelSnap& before, Follow follow, int cornerRow, int cornerCol, int flagRow = -2);
    std::vector<std::pair<int, bool>> plannedFlags(Follow follow, int r) const;
    bool commit();
    bool startEdit(const std::optional<std::string>& typed);
    bool toggle();
    void closeList();
    bool editorKey(int keyCode, int shift, char32_t ch);
    KeyTaken editorKeyStart(int& keyCode, int shift, char32_t& ch);
    void navigate(int keyCode, int shift);
    void selectAllRows();
    void typeAhead(char32_t ch);
    void headerSort(int c);
    int nextVisibleRow(int from, int step) const;
    int nextVisibleCol(int from, int step) const;
    float cellX(int c) const;
    float cellY(int r) const;

    State s_;
    State declared_;
    Editor ed_;
    bool committing_ = false;
    int editStarts_ = 0;
    int mouseRow_ = -1, mouseCol_ = -1;
    bool pressSeen_ = false;
    bool dblRelease_ = false;
    bool dragging_ = false;
    int dragRow_ = -1, dragCol_ = -1;
    int pressShift_ = 0;
    std::string typed_;
    double typedAt_ = 0;
    User user_{*this};
};

}  // namespace ui
