/*
 * Drives one grid through its code interface and through simulated keys and presses, then compares
 * what it reads back: error numbers, cell texts, row order, colours, widths and editor text. Each
 * test starts from the fixture's form, with header row 0, data rows 1 to 3 and the current cell at
 * (1, 0). Tables of cases run against that same grid, so what one case leaves behind is what the
 * next one meets, unless the loop resets it first.
 */
#include <string>

#include "GridFixture.h"
#include "compat/Error.h"
#include "compat/LocaleSymbols.h"
#include "ui/Colour.h"
#include "ui/Keys.h"

namespace {

// Turns the outcome of a call into a number. 0 stands for "nothing thrown", so it cannot serve as
// an expected error; an exception of another type passes through and fails the test.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const compat::Error& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

// The cases share one grid, so a refused call must leave it with its four rows for the cases after
// it. An index outside the grid gives 9, a value or row the grid will not accept gives 380:
// removeItem(7) is past the end, while removeItem(0) names a row that exists but is fixed.
TEST_F(GridFixture, BadIndexesRaiseTheRuntimeNumbers) {
    struct Case {
        const char* name;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"row past the end", [&] { (void)g.text(4, 0); }, 9},
        {"negative column", [&] { (void)g.text(1, -1); }, 9},
        {"set row past the end", [&] { g.setRow(4); }, 9},
        {"set column below -1", [&] { g.setCol(-2); }, 9},
        {"cell colour outside", [&] { g.setCellBackColor(1, 0, 9, 0, 0); }, 9},
        {"insert position", [&] { g.addItem("x", 9); }, 9},
        {"remove past the end", [&] { g.removeItem(7); }, 9},
        {"remove the header row", [&] { g.removeItem(0); }, 380},
        {"two fixed rows", [&] { g.setFixedRows(2); }, 380},
        {"negative rows", [&] { g.setRows(-1); }, 380},
        {"list entry with no editor", [&] { (void)g.comboItem(0); }, 9},
        {"selected row n", [&] { (void)g.selectedRow(5); }, 9},
        {"press outside", [&] { g.user().press(9, 0); }, 9},
    };
    for (auto& c : cases) EXPECT_EQ(errorNumber(c.call), c.number) << c.name;
}

TEST_F(GridFixture, RowsAndCellsFromTabText) {
    // Only the data rows go. The header stays, and so does the check type of column 2, which the
    // reads below depend on.
    g.clearData();
    EXPECT_EQ(g.rows(), 1);
    g.addItem("a\tb\tc\textra");
    g.addItem("only");
    // Inserting at 1 pushes the earlier rows down: "a" is now row 2 and "only" row 3. The empty
    // middle field still takes up column 1, so the "1" lands in the check column and reads "-1".
    g.addItem("first\t\t1", 1);
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(1, 0), "first");
    EXPECT_EQ(g.text(1, 2), "-1");
    EXPECT_EQ(g.text(2, 2), "0");  // "c" in a check column reads unticked
    EXPECT_EQ(g.text(3, 1), "");
    // The header of a check column keeps its title, however it is set.
    EXPECT_EQ(g.text(0, 2), "Chkd");
    g.setText(0, 2, "Flip");
    EXPECT_EQ(g.text(0, 2), "Flip");
    // Each "|" starts a new column, so five fields make five columns and the empty fourth one gets
    // an empty title. A leading "^" centres the column and ">" aligns it right; neither becomes
    // part of the title.
    g.setFormatString("^Name|<Pack|>Rot||Brightness");
    EXPECT_EQ(g.cols(), 5);
    EXPECT_EQ(g.text(0, 3), "");
    EXPECT_EQ(g.text(0, 4), "Brightness");
    EXPECT_EQ(g.colAlignment(0), ui::Alignment::CenterCenter);
    EXPECT_EQ(g.colAlignment(2), ui::Alignment::RightCenter);
    g.setColKey(4, "bright");
    EXPECT_EQ(g.colIndex("bright"), 4);
    EXPECT_EQ(g.colIndex("none"), -1);
}

// A removal above the current row lowers its number by one (4 becomes 3), one below leaves it
// alone. When the current row itself goes, the number stays and the next row slides into it,
// except at the end, where 5 falls back to 4.
TEST_F(GridFixture, RemovingRowsMovesTheCurrentRow) {
    g.setRows(6);
    struct Case {
        int current, removed, after;
    } cases[] = {{4, 2, 3}, {2, 2, 2}, {2, 4, 2}, {5, 5, 4}};
    for (auto& c : cases) {
        // Puts back the row that the previous case removed.
        g.setRows(6);
        g.setRow(c.current);
        g.removeItem(c.removed);
        EXPECT_EQ(g.row(), c.after) << c.current << " " << c.removed;
    }
    // With only the header left there is no data row to be current, so the row becomes -1 and not
    // 0.
    g.setRow(1);
    while (g.rows() > 1) g.removeItem(g.rows() - 1);
    EXPECT_EQ(g.row(), -1);
}

TEST_F(GridFixture, SortMovesWholeRowsStably) {
    g.clearData();
    g.setCols(3);
    // The fixture made column 2 a check column, where "x" or "y" would read back as "0". As text
    // it can name the rows.
    g.setColDataType(2, ui::ColType::Text);
    const char* rows[] = {"b\t10\tx", "a\t9\ty", "B\t10\tz", "c\t-1\tw"};
    for (auto* r : rows) g.addItem(r);
    // Tags every row with data, cell data and a colour taken from its old position, so that the
    // checks can tell whether these travelled with the texts.
    for (int r = 1; r <= 4; ++r) {
        g.setRowData(r, std::string(g.text(r, 2)));
        g.setCellData(r, 1, r * 100);
        g.setCellBackColor(r, 0, static_cast<ui::Colour>(r));
    }
    g.setRowHidden(2, true);
    g.setSelectionMode(ui::SelectionMode::ListBox);
    g.setRowSelected(3, true);
    g.setRow(2);
    // The generic order compares column 1 as numbers: as text, "10" would come before "9".
    g.sort(ui::SortOrder::GenericAscending, -1, -1, {1});
    std::vector<std::string> order;
    for (int r = 1; r <= 4; ++r) order.push_back(g.text(r, 2));
    EXPECT_EQ(order, (std::vector<std::string>{"w", "y", "x", "z"}));  // -1, 9, 10, 10 (stable)
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(std::any_cast<std::string>(g.rowData(r)), g.text(r, 2));
    }
    EXPECT_EQ(std::any_cast<int>(g.cellData(2, 1)), 200);  // "y" came from row 2
    EXPECT_EQ(g.cellBackColor(2, 0), 2u);
    EXPECT_TRUE(g.rowHidden(2));
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{4}));  // "z" was selected
    EXPECT_EQ(g.row(), 2);  // the current cell keeps its numbers
    // successive stable sorts build a multi-key order: column 0 without case, then column 1
    g.sort(ui::SortOrder::NumericDescending, -1, -1, {1});
    // The numeric sort left x, z, y, w. Sorting that by column 0 gives a, b, B, c, and the equal b
    // and B stay in the order x, z.
    g.sort(ui::SortOrder::StringAscending, -1, -1, {0});
    order.clear();
    for (int r = 1; r <= 4; ++r) order.push_back(g.text(r, 2));
    EXPECT_EQ(order, (std::vector<std::string>{"y", "x", "z", "w"}));
    g.sort(ui::SortOrder::StringDescending, -1, -1, {0});
    EXPECT_EQ(g.text(1, 0), "c");
    EXPECT_EQ(g.text(2, 0), "b");  // b and B keep their order descending too
    EXPECT_EQ(g.text(3, 0), "B");
}

// A Date column sorts by time in the user's date layout as well as in the
// program's own forms; other texts come after the dates.
TEST_F(GridFixture, DateColumnsSortByTimeInTheRegionalLayout) {
    struct Case {
        compat::LocaleSymbols symbols;
        std::vector<const char*> cells;  // in the expected ascending order
    };
    compat::LocaleSymbols german;
    german.decimal = ",";
    german.group = ".";
    german.shortDatePattern = "dd.MM.yyyy";
    german.longTimePattern = "HH:mm:ss";
    compat::LocaleSymbols british = compat::LocaleSymbols::englishUS();
    british.shortDatePattern = "dd/MM/yyyy";
    british.longTimePattern = "HH:mm:ss";
    // Text order would fail here. The German list starts with April 2023, though "02.02.2024" is
    // the smaller text, and the British "02/01/2024" is 2 January, so it precedes "01/02/2024", 1
    // February.
    const Case cases[] = {
        {german, {"03.04.2023 09:00:00", "12.01.2024 08:00:00", "12.01.2024 17:30:00", "02.02.2024 00:00:00", "n/a"}},
        {british, {"02/01/2024 10:00:00", "01/02/2024 09:00:00", "01/02/2024 09:00:05", "n/a"}},
        {compat::LocaleSymbols::englishUS(), {"1/02/2024 9:00:00 AM", "1/02/2024 1:00:00 PM", "2/01/2024 8:00:00 AM"}},
    };
    for (const Case& c : cases) {
        compat::ScopedLocaleSymbols scoped(c.symbols);
        g.clearData();
        g.setCols(1);
        g.setColDataType(0, ui::ColType::Date);
        // Rows go in last to first, so the sort has real work to do and "n/a" has to travel from
        // the top to the bottom.
        for (auto it = c.cells.rbegin(); it != c.cells.rend(); ++it) g.addItem(*it);
        g.sort(ui::SortOrder::GenericAscending);
        for (std::size_t i = 0; i < c.cells.size(); ++i) EXPECT_EQ(g.text(static_cast<int>(i) + 1, 0), c.cells[i]);
    }
}

TEST_F(GridFixture, HiddenRowsAndColumnsStillCount) {
    g.setRowHidden(2, true);
    g.setColHidden(0, true);
    EXPECT_EQ(g.rows(), 4);
    EXPECT_FALSE(g.isRowVisible(2));
    EXPECT_EQ(g.findRow("r2c0", 1, 0), 2);
    // The last two arguments ask for case and for a full match. With both off, "R3" finds "r3c0"
    // by its beginning; with case on it finds nothing and gives -1.
    EXPECT_EQ(g.findRow("R3", 1, 0, false, false), 3);
    EXPECT_EQ(g.findRow("R3", 1, 0, true, false), -1);
    EXPECT_EQ(g.colWidth(0), 960);
    g.setRowCol(1, 1);
    g.user().key(ui::keys::Down);  // the user cannot reach hidden rows
    EXPECT_EQ(g.row(), 3);
    // Column 0 is hidden, so there is nowhere to go on the left and the current column stays 1.
    g.user().key(ui::keys::Left);
    EXPECT_EQ(g.col(), 1);
    EXPECT_FALSE(g.user().press(2, 1));
}

TEST_F(GridFixture, ColoursReadBackExactly) {
    EXPECT_EQ(ui::colours::BrightYellow, 10092543u);
    g.setBackColor(ui::colours::WindowBackground);
    // The value comes back with its high bit, not resolved to a plain colour.
    EXPECT_EQ(g.cellBackColor(1, 0), 0x80000005u);  // never set: the grid's colour
    // Fills the block from (1, 0) to (2, 1); the far corner is included.
    g.setCellBackColor(1, 0, 2, 1, ui::colours::Red);
    g.setCellBackColor(3, 0, ui::colours::ButtonFace);
    g.setCellForeColor(3, 1, ui::colours::BrightYellow);
    EXPECT_EQ(g.cellBackColor(2, 1), 255u);
    EXPECT_EQ(g.cellBackColor(3, 0), 0x8000000Fu);
    EXPECT_EQ(g.cellForeColor(3, 1), 10092543u);
    // Cells without a colour of their own follow the grid's new colour, such as (3, 2), while (1,
    // 0) keeps its red.
    g.setBackColor(0x123456);
    EXPECT_EQ(g.cellBackColor(3, 2), 0x123456u);
    EXPECT_EQ(g.cellBackColor(1, 0), 255u);
}

TEST_F(GridFixture, EmptyGridAndHeaderOnlyGrid) {
    g.clearData();
    EXPECT_EQ(g.row(), -1);
    EXPECT_TRUE(g.user().key(ui::keys::Down));
    EXPECT_TRUE(g.user().press(0, 1));
    g.sort(ui::SortOrder::GenericAscending);
    g.editCell();
    EXPECT_FALSE(g.editing());
    EXPECT_TRUE(g.selectedRows().empty());
    // The header is given up first, then the last row, which leaves a grid with no rows at all.
    // Keys and searches must still return normally on it.
    g.setFixedRows(0);
    g.setRows(0);
    EXPECT_EQ(g.rows(), 0);
    EXPECT_TRUE(g.user().key(ui::keys::Down, 0));
    EXPECT_EQ(g.findRow("x", 0, 0), -1);
}

TEST_F(GridFixture, TextsOfAnyLengthAndUtf8) {
    std::string longText(100000, 'w');
    g.setText(1, 0, longText);
    EXPECT_EQ(g.text(1, 0).size(), 100000u);
    g.setText(2, 0, "Größe 日本");
    g.setRowCol(2, 0);
    g.user().key(ui::keys::F2);
    g.user().key(ui::keys::End);
    // Back removes one whole character, not one byte. The text goes from 8 characters to 7 and
    // back to 8, which is also where the caret stands, although the UTF-8 form is 14 bytes long.
    g.user().key(ui::keys::Back, 0, U'\b');
    g.user().key('X', 0, U'語');
    EXPECT_EQ(g.editText(), "Größe 日語");
    EXPECT_EQ(g.editSelStart(), 8);
    g.finishEditing();
    EXPECT_EQ(g.text(2, 0), "Größe 日語");
    g.autoSize(0);  // 100 twips per character plus 60 and the margin
    EXPECT_EQ(g.colWidth(0), 100000 * 100 + 60 + 120);
}
