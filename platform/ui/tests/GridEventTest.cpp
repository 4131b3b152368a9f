/*
 * Checks which events a grid raises, in what order and with what arguments, for simulated mouse
 * and keyboard input and for calls from code. The fixture's log records each event as text such as
 * "fg.MouseDown(1,0)", and hooks set on the log let a case cancel an event, swallow a key or call
 * back into the grid. The tables build a new form and grid for each case, while the single tests
 * follow the editor, the pick list, check cells and row selection through several steps. Unless a
 * case moves it, the current cell is (1, 0), which decides whether a press moves or edits.
 */
#include <functional>

#include "GridFixture.h"
#include "ui/Keys.h"

using ui::keys::Return;
namespace keys = ui::keys;


namespace {

// Lets a table make a complete fixture per case as a local variable. The using lines make the
// protected members public, and SetUp has to be called by hand, since the framework calls it only
// on fixtures it creates itself.
struct Fresh : GridFixture {
    // Pure virtual in the test base class, so without this body no Fresh object could be created.
    void TestBody() override {}
    using GridFixture::SetUp;
    using GridFixture::form;
    using GridFixture::g;
    using GridFixture::log;
};

// Sets the flag that the event hands over by pointer, so it may be hooked only to events that
// carry one. For BeforeRowColChange and ValidateEdit a set flag means cancel.
void cancelIt(ui::test::EventLog::Args& a) { *a.flag = true; }

}  // namespace

// ---- what a person does

TEST(GridUserEvents, PressKeyPickAndEditSequences) {
    using L = ui::test::EventLog;
    // prepare may be null, and the events it raises are not counted: the loop clears the log
    // between prepare and act. expected must match the whole log, so an extra event fails the case
    // just as a missing one does.
    struct Case {
        const char* name;
        std::function<void(Fresh&)> prepare;
        std::function<void(Fresh&)> act;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"press on another cell moves, selects, enters, then MouseDown; release clicks", nullptr,
         [](Fresh& f) {
             // The change events carry the old cell and then the new one, (1,0) to (2,0). The
             // mouse events carry the button and the shift mask instead of a cell, so
             // "MouseDown(1,0)" means left button, no shift key, whatever cell was pressed.
             f.g.user().press(2, 0);
             f.g.user().release(2, 0);
         },
         {"fg.BeforeRowColChange(1,0,2,0)", "fg.RowColChange()", "fg.BeforeSelChange(1,0,2,0)", "fg.SelChange()",
          "fg.EnterCell()", "fg.MouseDown(1,0)", "fg.MouseUp(1,0)", "fg.Click()"}},
        {"press on the current cell starts an edit after MouseDown", nullptr,
         [](Fresh& f) {
             // This is already the current cell, so no move or selection events come and the press
             // goes on to open the editor. The release still brings Click with the editor open.
             f.g.user().press(1, 0);
             f.g.user().release(1, 0);
         },
         {"fg.MouseDown(1,0)", "fg.BeforeEdit(1,0)", "fg.MouseUp(1,0)", "fg.Click()"}},
        {"BeforeRowColChange cancelled: no move, MouseDown still comes",
         [](Fresh& f) { f.log.on("BeforeRowColChange", cancelIt); },
         [](Fresh& f) { f.g.user().press(2, 0); },
         {"fg.BeforeRowColChange(1,0,2,0)", "fg.MouseDown(1,0)"}},
        {"a MouseDown handler opening the editor suppresses the grid's own edit",
         [](Fresh& f) { f.log.on("MouseDown", [&f](L::Args&) { f.g.editCell(); }); },
         [](Fresh& f) { f.g.user().press(1, 0); },
         {"fg.MouseDown(1,0)", "fg.BeforeEdit(1,0)"}},
        {"right press: no move, no Click", nullptr,
         [](Fresh& f) {
             // The right button is reported as 2. Row 3 was pressed, yet no change event follows:
             // the current cell stays where it was.
             f.g.user().press(3, 0, ui::mouseButton::Right);
             f.g.user().release(3, 0, ui::mouseButton::Right);
         },
         {"fg.MouseDown(2,0)", "fg.MouseUp(2,0)"}},
        {"header press with userSort sorts between BeforeSort and AfterSort",
         [](Fresh& f) { f.g.setUserSort(true); },
         [](Fresh& f) {
             // The sort runs within the press, before MouseUp. These two sort events belong to the
             // user's sort; sort() called from code raises neither, as CodeMovesRaiseOncePerChange
             // shows.
             f.g.user().press(0, 0);
             f.g.user().release(0, 0);
         },
         {"fg.MouseDown(1,0)", "fg.BeforeSort(0,GenericAscending)", "fg.AfterSort(0,GenericAscending)",
          "fg.MouseUp(1,0)", "fg.Click()"}},
        {"header press without userSort only reports the mouse", nullptr, [](Fresh& f) { f.g.user().press(0, 1); },
         {"fg.MouseDown(1,0)"}},
        {"double click on the current cell: DblClick, edit; release without Click", nullptr,
         [](Fresh& f) {
             // DblClick takes the place of MouseDown here, and the release that follows brings
             // MouseUp but no Click.
             f.g.user().doubleClick(1, 0);
             f.g.user().release(1, 0);
         },
         {"fg.DblClick()", "fg.BeforeEdit(1,0)", "fg.MouseUp(1,0)"}},
        {"typing a character starts an edit with it, then ChangeEdit", nullptr,
         [](Fresh& f) { f.g.user().key('X', 0, U'x'); },
         {"fg.KeyDown(88,0)", "fg.KeyPress(120)", "fg.BeforeEdit(1,0)", "fg.ChangeEdit()", "fg.KeyUp(88,0)"}},
        {"a key swallowed in KeyDown only brings KeyUp",
         [](Fresh& f) { f.log.on("KeyDown", [](L::Args& a) { *a.code = 0; }); },
         [](Fresh& f) { f.g.user().key('X', 0, U'x'); }, {"fg.KeyDown(88,0)", "fg.KeyUp(88,0)"}},
        {"arrow down moves the current cell", nullptr, [](Fresh& f) { f.g.user().key(keys::Down); },
         {"fg.KeyDown(40,0)", "fg.BeforeRowColChange(1,0,2,0)", "fg.RowColChange()", "fg.BeforeSelChange(1,0,2,0)",
          "fg.SelChange()", "fg.EnterCell()", "fg.KeyUp(40,0)"}},
        {"F2, a character and Enter: edit, change, commit", nullptr,
         [](Fresh& f) {
             // F2 has no character, so no KeyPress comes, and its KeyUp still goes to the grid
             // although the editor is open by then. Later keys arrive as the Edit events, with the
             // cell in front: 'Y' is key 89 and character 121. Enter commits on its KeyPressEdit,
             // and with the editor closed no KeyUpEdit follows.
             f.g.user().key(keys::F2);
             f.g.user().key('Y', 0, U'y');
             f.g.user().key(Return, 0, U'\r');
         },
         {"fg.KeyDown(113,0)", "fg.BeforeEdit(1,0)", "fg.KeyUp(113,0)", "fg.KeyDownEdit(1,0,89,0)",
          "fg.KeyPressEdit(1,0,121)", "fg.ChangeEdit()", "fg.KeyUpEdit(1,0,89,0)", "fg.KeyDownEdit(1,0,13,0)",
          "fg.KeyPressEdit(1,0,13)", "fg.ValidateEdit(1,0)", "fg.AfterEdit(1,0)"}},
        {"validate with cancel on a press elsewhere: nothing else happens",
         [](Fresh& f) {
             f.g.editCell();
             f.g.user().type("abc");
             // Hooked after the typing, so it meets only the validation that the press on row 2
             // brings about.
             f.log.on("ValidateEdit", [&f](L::Args& a) {
                 *a.flag = true;
                 // Replacing the editor's text from code raises no ChangeEdit, which is why
                 // ValidateEdit stands alone in the expected list.
                 f.g.setEditText("kept");
             });
         },
         [](Fresh& f) { f.g.user().press(2, 0); }, {"fg.ValidateEdit(1,0)"}},
        {"a press elsewhere commits the open editor first",
         [](Fresh& f) { f.g.editCell(); },
         [](Fresh& f) { f.g.user().press(2, 0); },
         {"fg.ValidateEdit(1,0)", "fg.AfterEdit(1,0)", "fg.BeforeRowColChange(1,0,2,0)", "fg.RowColChange()",
          "fg.BeforeSelChange(1,0,2,0)", "fg.SelChange()", "fg.EnterCell()", "fg.MouseDown(1,0)"}},
        {"a press inside the open editor raises nothing of the grid", [](Fresh& f) { f.g.editCell(); },
         [](Fresh& f) { f.g.user().press(1, 0); }, {}},
        {"Escape closes the editor without events", [](Fresh& f) { f.g.editCell(); },
         [](Fresh& f) { f.g.user().key(keys::Escape, 0, U'\x1b'); },
         {"fg.KeyDownEdit(1,0,27,0)", "fg.KeyPressEdit(1,0,27)"}},
        {"a check cell toggles on a press through the edit sequence", nullptr,
         [](Fresh& f) { f.g.user().press(2, 2); },
         {"fg.BeforeRowColChange(1,0,2,2)", "fg.RowColChange()", "fg.BeforeSelChange(1,0,2,2)", "fg.SelChange()",
          "fg.EnterCell()", "fg.MouseDown(1,0)", "fg.BeforeEdit(2,2)", "fg.ValidateEdit(2,2)", "fg.AfterEdit(2,2)"}},
        {"Space toggles the current check cell", [](Fresh& f) { f.g.setRowCol(1, 2); },
         [](Fresh& f) { f.g.user().key(keys::Space, 0, U' '); },
         {"fg.KeyDown(32,0)", "fg.KeyPress(32)", "fg.BeforeEdit(1,2)", "fg.ValidateEdit(1,2)", "fg.AfterEdit(1,2)",
          "fg.KeyUp(32,0)"}},
        {"a pick changes the editor and closes the list, without committing",
         [](Fresh& f) {
             // Column 1 has the pick list, so editCell opens the editor with its list dropped.
             // pick counts entries from 0.
             f.g.setRowCol(1, 1);
             f.g.editCell();
         },
         [](Fresh& f) { f.g.user().pick(1); }, {"fg.ChangeEdit()", "fg.ComboCloseUp(1,1)"}},
        {"finishEdit set in ComboCloseUp commits the pick",
         [](Fresh& f) {
             f.g.setRowCol(1, 1);
             f.g.editCell();
             // In this event a set flag means "finish the edit", not "cancel". Without it the pick
             // would stay in the editor, as in the case before.
             f.log.on("ComboCloseUp", [](L::Args& a) { *a.flag = true; });
         },
         [](Fresh& f) { f.g.user().pick(2); },
         {"fg.ChangeEdit()", "fg.ComboCloseUp(1,1)", "fg.ValidateEdit(1,1)", "fg.AfterEdit(1,1)"}},
        {"editCell from ChangeEdit takes the pick over; the closed list raises nothing more",
         [](Fresh& f) {
             f.g.setRowCol(1, 1);
             f.g.editCell();
             // editCell with an editor open commits it and opens no new one, so the handler ends
             // the edit from inside the pick. The list is gone when the pick resumes, and
             // ComboCloseUp must not come.
             f.log.on("ChangeEdit", [&f](L::Args&) { f.g.editCell(); });
         },
         [](Fresh& f) { f.g.user().pick(0); }, {"fg.ChangeEdit()", "fg.ValidateEdit(1,1)", "fg.AfterEdit(1,1)"}},
        {"the list dismissed without a pick", [](Fresh& f) {
             // Closing the list without a choice leaves the text alone, so ComboCloseUp comes
             // without a ChangeEdit before it.
             f.g.setRowCol(1, 1);
             f.g.editCell();
         },
         [](Fresh& f) { f.g.user().dismissList(); }, {"fg.ComboCloseUp(1,1)"}},
        {"ListBox: Ctrl+press adds the row", [](Fresh& f) {
             // The click makes (2, 0) current before recording starts, so the Ctrl press is seen
             // as a move from row 2 to row 3. The 2 in "MouseDown(1,2)" is the Ctrl mask.
             f.g.setSelectionMode(ui::SelectionMode::ListBox);
             f.g.user().click(2, 0);
         },
         [](Fresh& f) { f.g.user().press(3, 0, 1, ui::shiftMask::Ctrl); },
         {"fg.BeforeRowColChange(2,0,3,0)", "fg.RowColChange()", "fg.BeforeSelChange(2,0,3,0)", "fg.SelChange()",
          "fg.EnterCell()", "fg.MouseDown(1,2)"}},
        {"Free: Shift+press moves only the far corner", nullptr,
         [](Fresh& f) { f.g.user().press(3, 1, 1, ui::shiftMask::Shift); },
         {"fg.BeforeSelChange(1,0,3,1)", "fg.SelChange()", "fg.MouseDown(1,1)"}},
        {"dragging extends the range once per new cell", [](Fresh& f) { f.g.user().press(1, 0); f.g.cancelEditing(); },
         [](Fresh& f) {
             // MouseMove comes for every move, the selection events only when the pointer enters a
             // new cell. The second move stays on (2, 0) and brings MouseMove alone. The selection
             // events carry the old and new far corner: (1,0) to (2,0), then (2,0) to (3,1).
             f.g.user().move(2, 0, 1);
             f.g.user().move(2, 0, 1);
             f.g.user().move(3, 1, 1);
         },
         {"fg.MouseMove(1,0)", "fg.BeforeSelChange(1,0,2,0)", "fg.SelChange()", "fg.MouseMove(1,0)",
          "fg.MouseMove(1,0)", "fg.BeforeSelChange(2,0,3,1)", "fg.SelChange()"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form and grid per case, so neither hooks nor an editor left open can reach the
        // next one.
        Fresh f;
        f.SetUp();
        if (c.prepare) c.prepare(f);
        f.log.clear();
        c.act(f);
        EXPECT_EQ(f.log.entries(), c.expected);
        // The hooks hold references to f, so they are dropped while f still exists.
        f.log.clearHooks();
    }
}

// A refused ValidateEdit must keep the editor open with the text the handler put there, whether
// the commit was asked for by code or by a press on another cell. The cell keeps "r1c0" until a
// validation passes.
TEST_F(GridFixture, RefusedValidationKeepsEditorAndItsText) {
    g.editCell();
    g.user().type("abc");
    log.on("ValidateEdit", [this](ui::test::EventLog::Args& a) {
        *a.flag = true;
        g.setEditText("old");
    });
    EXPECT_FALSE(g.finishEditing());
    EXPECT_TRUE(g.editing());
    EXPECT_EQ(g.editText(), "old");
    // The press has to commit the editor before it can move. The hook refuses again, so the
    // current row stays 1.
    g.user().press(3, 0);
    EXPECT_EQ(g.row(), 1);
    EXPECT_TRUE(g.editing());
    EXPECT_EQ(g.text(1, 0), "r1c0");
    // With the handler gone the same text is accepted, and only now does "old" reach the cell.
    log.clearHooks();
    EXPECT_TRUE(g.finishEditing());
    EXPECT_EQ(g.text(1, 0), "old");
}

TEST_F(GridFixture, PickCarriesDataAndDoesNotWriteTheCell) {
    g.setRowCol(1, 1);
    // This list takes the place of the column's "A|B|C". The part from "#" to ";" is the entry's
    // data and is not shown; the "|" at the end adds no fifth entry, and the repeated "--" counts
    // twice.
    g.setComboList("#12;Round|#7;Square|--|--|");
    g.editCell();
    ASSERT_TRUE(g.editorListDropped());
    EXPECT_EQ(g.comboCount(), 4);
    EXPECT_EQ(g.comboItem(2), "--");
    g.user().pick(1);
    EXPECT_EQ(g.editText(), "Square");
    EXPECT_EQ(g.comboIndex(), 1);
    EXPECT_EQ(g.comboData(g.comboIndex()), "7");
    // The pick has changed only the editor. The second editCell below commits it, and then the
    // cell reads "Square".
    EXPECT_EQ(g.text(1, 1), "");
    g.editCell();
    EXPECT_EQ(g.text(1, 1), "Square");
}

// A cell's list opens with the cell's value as its current entry (by a click,
// F2 or a double click); closed without a pick, the cell keeps its value. A
// value the list does not offer, or a typed start, has no current entry.
TEST(GridUserEvents, ACellsListOpensAtTheCellsValue) {
    enum Opened { Click, F2, DoubleClick, Typed };
    struct Case {
        const char* name;
        std::string list, value;
        Opened opened;
        int current;
        std::string data;  // the current entry's data
    };
    // current is the index of the cell's value in the list, counted from 0: "C" in "A|B|C" is 2.
    // -1 means no current entry. A leading "|" makes the editor accept typed text and is not an
    // entry itself, so "C" is still 2 in "|A|B|C".
    const std::vector<Case> cases = {
        {"pick-only, a click", "A|B|C", "C", Click, 2, ""},
        {"pick-only, F2", "A|B|C", "B", F2, 1, ""},
        {"pick-only, a double click", "A|B|C", "B", DoubleClick, 1, ""},
        {"pick-only, the first entry", "A|B|C", "A", F2, 0, ""},
        {"pick-only, a value not in the list", "A|B|C", "D", Click, -1, ""},
        {"pick-only, an empty cell", "A|B|C", "", F2, -1, ""},
        {"entries carrying data", "#12;Round|#7;Square", "Square", Click, 1, "7"},
        {"editable, F2", "|A|B|C", "C", F2, 2, ""},
        {"editable, a value not in the list", "|A|B|C", "Q", F2, -1, ""},
        {"editable, a typed start", "|A|B|C", "B", Typed, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh f;
        f.SetUp();
        ui::Grid& g = f.g;
        g.setColComboList(1, c.list);
        g.setText(2, 1, c.value);
        int closes = 0;
        // Setting finish makes the close commit the editor. The cell's value therefore has to
        // survive a real commit, even "D", which the list does not offer, and the empty text.
        g.comboCloseUp.on([&](int, int, bool& finish) {
            ++closes;
            finish = true;
        });
        // Makes the cell current first, because a click on another cell would only move there and
        // open nothing.
        g.setRowCol(2, 1);
        switch (c.opened) {
            case Click: g.user().click(2, 1); break;
            case F2: g.user().key(keys::F2); break;
            case DoubleClick: g.user().doubleClick(2, 1); break;
            case Typed: g.user().key('B', 0, U'B'); break;
        }
        ASSERT_TRUE(g.editing());
        EXPECT_EQ(g.comboIndex(), c.current);
        // EXPECT_EQ does not stop the test, so after a wrong index the entry is not read at all.
        if (c.current >= 0 && g.comboIndex() == c.current) {
            EXPECT_EQ(g.comboItem(g.comboIndex()), c.value);
            EXPECT_EQ(g.comboData(g.comboIndex()), c.data);
        }
        // A typed start leaves the list closed even when the typed "B" is one of its entries, so
        // there is nothing to dismiss and the case ends here.
        if (c.opened == Typed) {
            EXPECT_FALSE(g.editorListDropped());
            continue;
        }
        ASSERT_TRUE(g.editorListDropped());
        ASSERT_TRUE(g.user().dismissList());
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(g.editing());
        EXPECT_EQ(g.text(2, 1), c.value);
        f.log.clearHooks();
    }
}

// A check column stores its own form of whatever is written. A number other than zero reads "-1",
// so "-5" and "2.5" are ticked; "True" counts in upper or mixed case; other words read "0". Empty
// stays empty and is not the same as unticked.
TEST_F(GridFixture, CheckCellsReadMinusOneZeroOrEmpty) {
    struct Case {
        const char* written;
        const char* read;
    } cases[] = {{"1", "-1"}, {"0", "0"}, {"True", "-1"}, {"false", "0"}, {"", ""}, {"-5", "-1"},
                 {"2.5", "-1"}, {"abc", "0"}, {"TRUE", "-1"}};
    for (auto& c : cases) {
        g.setText(3, 2, c.written);
        EXPECT_EQ(g.text(3, 2), c.read) << c.written;
    }
    // toggles through the edit sequence: empty and unticked become -1, ticked 0
    struct Toggle {
        const char* before;
        const char* after;
    } toggles[] = {{"", "-1"}, {"0", "-1"}, {"-1", "0"}};
    for (auto& t : toggles) {
        g.setText(3, 2, t.before);
        g.setRowCol(3, 2);
        // On a check cell editCell toggles the value and finishes in the same call, so no editor
        // is left open.
        g.editCell();
        EXPECT_FALSE(g.editing());
        EXPECT_EQ(g.text(3, 2), t.after) << t.before;
    }
    // The toggle passes through ValidateEdit like a typed edit, so cancelling there leaves the
    // cell at "0".
    log.on("ValidateEdit", cancelIt);
    g.setText(3, 2, "0");
    g.editCell();
    EXPECT_EQ(g.text(3, 2), "0");
}

// Calls from code raise events only for a real change of the current cell, the selection or the
// editor. SetUp leaves the log empty, so what is compared comes from act alone. Moving to row -1
// brings the change events but no EnterCell, as there is no cell to enter.
TEST(GridCodeEvents, CodeMovesRaiseOncePerChange) {
    struct Case {
        const char* name;
        std::function<void(ui::Grid&)> act;
        std::vector<std::string> expected;
    } cases[] = {
        {"same cell", [](ui::Grid& g) { g.setRowCol(1, 0); }, {}},
        {"row -1", [](ui::Grid& g) { g.setRow(-1); },
         {"fg.BeforeRowColChange(1,0,-1,0)", "fg.RowColChange()", "fg.BeforeSelChange(1,0,-1,0)", "fg.SelChange()"}},
        {"select a range", [](ui::Grid& g) { g.select(1, 0, 3, 2); }, {"fg.BeforeSelChange(1,0,3,2)", "fg.SelChange()"}},
        {"row flag twice", [](ui::Grid& g) {
             // Only a row flag changes, so the event carries the same corner twice, (1,0) and
             // (1,0). The second call finds the flag already set and raises nothing.
             g.setRowSelected(2, true);
             g.setRowSelected(2, true);
         },
         {"fg.BeforeSelChange(1,0,1,0)", "fg.SelChange()"}},
        {"clear selection when nothing is selected", [](ui::Grid& g) { g.clearSelection(); }, {}},
        {"data changes raise nothing", [](ui::Grid& g) {
             g.setText(1, 0, "x");
             g.addItem("a\tb");
             // addItem made a fifth row, so 4 is the row just added. The current row lies above it
             // and does not move.
             g.removeItem(4);
             g.setCellBackColor(1, 0, 255);
             g.sort(ui::SortOrder::StringAscending);
             g.setColHidden(1, true);
             g.setRows(6);
             g.setRedraw(false);
         },
         {}},
        {"editCell with an editor open commits", [](ui::Grid& g) {
             g.editCell();
             g.editCell();
         },
         {"fg.BeforeEdit(1,0)", "fg.ValidateEdit(1,0)", "fg.AfterEdit(1,0)"}},
        {"cancelEditing raises nothing", [](ui::Grid& g) {
             g.editCell();
             // Text set from code and then dropped by cancelEditing raises neither ChangeEdit nor
             // ValidateEdit.
             g.setEditText("zz");
             g.cancelEditing();
         },
         {"fg.BeforeEdit(1,0)"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh f;
        f.SetUp();
        c.act(f.g);
        EXPECT_EQ(f.log.entries(), c.expected);
    }
}

TEST_F(GridFixture, CodeMoveIsStoppedByRefusedValidation) {
    g.editCell();
    log.clear();
    log.on("ValidateEdit", cancelIt);
    // Moving the current row has to commit the open editor first. The refusal stops the move
    // before BeforeRowColChange, so that event is not in the log.
    g.setRow(3);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"fg.ValidateEdit(1,0)"}));
}

TEST_F(GridFixture, ListBoxSelectionAndSelectedRows) {
    g.setRows(8);
    g.setSelectionMode(ui::SelectionMode::ListBox);
    g.user().click(2, 0);
    // Shift selects from the row clicked before up to this one, rows 2 to 4.
    g.user().click(4, 0, ui::shiftMask::Shift);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{2, 3, 4}));
    // Ctrl flips a single row and leaves the others: row 6 joins, and row 3, selected until now,
    // drops out.
    g.user().click(6, 0, ui::shiftMask::Ctrl);
    g.user().click(3, 0, ui::shiftMask::Ctrl);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(g.selectedCount(), 3);
    // The argument counts through the selected rows from 0 and is not a row number: in 2, 4, 6 the
    // entry at 2 is row 6.
    EXPECT_EQ(g.selectedRow(2), 6);
    g.setRowHidden(4, true);  // hiding does not deselect
    EXPECT_TRUE(g.isRowSelected(4));
    g.setRow(7);  // a code move keeps the row flags
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{2, 4, 6}));
    g.user().press(5, 0, ui::mouseButton::Right);  // right press does not select
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{2, 4, 6}));
    // A click without a shift key replaces the whole selection, the hidden row 4 included.
    g.user().click(1, 0);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{1}));
}
