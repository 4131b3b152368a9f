// Keys and picks on the screen: a cell editor's pick whose handler rebuilds the
// grid, the keys each control keeps and those that reach its form (Enter,
// Escape, Tab, the tab-page keys), message boxes answered by one click or by
// Escape, a grid's current row kept in sight, and every edit of a text box
// reaching its model.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QtScenarioForms.h"
#include "ui/Forms.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtFormHost.h"
#include "ui/qt/QtGridAdapter.h"
#include "ui/qt/QtGridView.h"
#include "ui/qt/QtUiServices.h"

namespace {

using Strings = std::vector<std::string>;
namespace L = ui::layout;

// A header row and `rows` parts: a name, a pick-only package list and an
// editable land-pattern list.
void fillParts(ui::Grid& g, int rows) {
    g.setCols(3);
    g.setRows(1);
    g.setHeaderTexts("Name\tPackage\tLand Pattern");
    g.setColComboList(1, "Not Assigned|SOIC8|QFP44");
    g.setColComboList(2, "|LP1|LP2");  // editable
    g.setEditable(ui::Editable::KbdMouse);
    for (int r = 1; r <= rows; ++r) g.addItem("R" + std::to_string(r) + "\tSOIC8\tLP1");
}

// A dialog with a control of every kind that takes keys, a default OK and a
// cancel Cancel, as the program's dialogs have them; the buttons log their clicks.
class KeysForm : public ui::Form {
public:
    ui::Combo cboShape{*this, "cboShape"};
    ui::Grid fgRows{*this, "fgRows"};
    ui::List lstPins{*this, "lstPins"};
    ui::Tree SSTree1{*this, "SSTree1"};
    ui::Slider sldSpeed{*this, "sldSpeed"};
    ui::Check chkSingle{*this, "chkSingle", "Single view"};
    ui::Tabs tabPages{*this, "tabPages", {"General", "Machine", "Units"}};
    ui::Text txtGeneral{*this, "txtGeneral"};
    ui::Text txtMachine{*this, "txtMachine"};
    ui::Text txtUnits{*this, "txtUnits"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};
    ui::Text txtName{*this, "txtName"};
    ui::Text txtNotes{*this, "txtNotes"};
    Strings clicks;

    KeysForm() : Form("frmKeys") {
        cmdOK.setDefaultButton(true);
        cmdCancel.setCancelButton(true);
        cmdOK.click.on([this] { clicks.push_back("OK"); });
        cmdCancel.click.on([this] { clicks.push_back("Cancel"); });
        txtNotes.setMultiLine(true);
        arrange(ui::WindowDecl{ui::WindowKind::Dialog, 9000, 7000},
                L::column({L::row({L::item(cboShape), L::item(chkSingle), L::item(sldSpeed)}),
                           L::row({L::item(fgRows).stretch(2), L::item(lstPins), L::item(SSTree1)}).stretch(2),
                           L::tabPages(tabPages, {L::item(txtGeneral), L::item(txtMachine), L::item(txtUnits)}),
                           L::row({L::spacer(), L::item(cmdOK), L::item(cmdCancel)}), L::item(txtName), L::item(txtNotes)}));
    }

    void fill(int rows = 4) {
        for (const char* s : {"Rectangle", "Round"}) cboShape.addItem(s);
        cboShape.setListIndex(0);
        fillParts(fgRows, rows);
        for (const char* p : {"Pin 1", "Pin 2", "Pin 3"}) lstPins.addItem(p);
        auto fam = SSTree1.nodes().add(nullptr, "FAM", "Family", "Family");
        SSTree1.nodes().add(fam, "A", "Subtype A", "Subtype");
        sldSpeed.setMax(10);
        sldSpeed.setValue(5);
    }
};

class QtKeys : public ::testing::Test {
protected:
    void SetUp() override { ui::setServices(&services); }
    void TearDown() override {
        for (ui::Form* f : ui::Forms::loaded())
            if (f->isLoaded()) f->unload();
        settle();
        ui::setServices(nullptr);
    }
    static void settle() {
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows the form as a modeless dialog with keys going to it.
    void showActive(ui::Form& f) {
        f.show();
        QWidget* w = host().windowOf(f);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QCoreApplication::processEvents();
    }
    ui::qt::QtFormHost& host() { return services.host(); }
    QWidget* widget(const ui::Control& c) { return host().widgetOf(c); }
    ui::qt::QtGridAdapter& grid(ui::Grid& g) { return *static_cast<ui::qt::QtGridAdapter*>(host().adapterOf(g)); }
    QPoint cell(ui::Grid& g, int r, int c) { return grid(g).view()->visualRect(grid(g).indexOf(r, c)).center(); }

    ui::qt::QtUiServices services;
};

}  // namespace

// A cell editor's pick or commit whose handler rebuilds the grid (and lets
// pending events run, as a step's handler does) leaves the editor to be
// destroyed after its own signal or key has returned.
TEST_F(QtKeys, ACellEditWhoseHandlerRebuildsTheGridLeavesTheEditorAlive) {
    enum How { FromList, Keys };
    struct Case {
        const char* name;
        int col;
        How how;
        int entry;          // FromList: the entry picked
        const char* keys;   // Keys: typed into the editor before Enter
        const char* event;  // the handler that rebuilds the grid
        std::string result;
    };
    const std::vector<Case> cases = {
        {"a pick-only list, ChangeEdit", 1, FromList, 0, "", "ChangeEdit", "Not Assigned"},
        {"a pick-only list, ComboCloseUp", 1, FromList, 0, "", "ComboCloseUp", "Not Assigned"},
        {"an editable list, ChangeEdit", 2, FromList, 1, "", "ChangeEdit", "LP2"},
        {"a line editor's Enter, AfterEdit", 0, Keys, 0, "X", "AfterEdit", "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeysForm f;
        f.fill();
        showActive(f);
        ui::Grid& g = f.fgRows;
        Strings seen;
        // as Assign Packages takes a pick: the editor closed, the rows loaded again
        auto rebuild = [&] {
            const std::string value = g.editing() ? g.editText() : g.text(1, c.col);
            seen.push_back(value);
            g.cancelEditing();
            ui::pumpEvents();
            g.setRows(1);
            g.addItem("R1\t" + value + "\tLP1");
            g.addItem("R2\tSOIC8\tLP1");
            ui::pumpEvents();
        };
        const std::string event = c.event;
        if (event == "ChangeEdit") g.changeEdit.on(rebuild);
        if (event == "ComboCloseUp") g.comboCloseUp.on([&](int, int, bool&) { rebuild(); });
        if (event == "AfterEdit") g.afterEdit.on([&](int, int) { rebuild(); });
        g.setFocus();
        g.setRowCol(1, c.col);
        QTest::mouseClick(grid(g).view()->viewport(), Qt::LeftButton, {}, cell(g, 1, c.col));
        QTest::qWait(20);
        QWidget* editor = grid(g).editorWidget();
        ASSERT_NE(editor, nullptr);
        // each last key pressed only: its release goes to where the focus is then
        if (c.how == FromList) {
            auto* combo = qobject_cast<QComboBox*>(editor);
            ASSERT_NE(combo, nullptr);
            combo->showPopup();
            ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 2000));
            QTest::qWait(QApplication::doubleClickInterval() + 100);  // the list ignores the opening click
            QAbstractItemView* v = combo->view();
            QTest::mousePress(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(c.entry, 0)).center());
            QTest::keyPress(v, Qt::Key_Return);
        } else {
            QTest::keyClicks(editor, c.keys);
            QTest::keyPress(editor, Qt::Key_Return);
        }
        settle();
        EXPECT_EQ(seen, Strings{c.result});
        EXPECT_EQ(g.rows(), 3);
        EXPECT_EQ(g.text(1, 1), c.result);
        f.unload();
        settle();
    }
}

// A cell's list opens with the cell's value current: Enter, Escape or a click
// away without a move leaves the cell as it was (as a form commits the list
// on its close), and the arrows step from the value. A value the list does not
// offer has no current entry and is kept too.
TEST_F(QtKeys, ACellsListOpensAtTheCellsValue) {
    enum Opened { ByClick, ByF2, ByF4 };
    enum Closed { Enter, Escape, ClickAway, DownEnter, UpEnter };
    struct Case {
        const char* name;
        int col;
        std::string value;
        Opened opened;
        Closed closed;
        int current;  // the entry current when the list shows, -1 none
        std::string result;
    };
    const std::vector<Case> cases = {
        {"pick-only, opened by a click, Enter", 1, "QFP44", ByClick, Enter, 2, "QFP44"},
        {"pick-only, opened by a click, a click away", 1, "QFP44", ByClick, ClickAway, 2, "QFP44"},
        {"pick-only, opened by a click, Escape", 1, "SOIC8", ByClick, Escape, 1, "SOIC8"},
        {"pick-only, opened by F2, Enter", 1, "SOIC8", ByF2, Enter, 1, "SOIC8"},
        {"pick-only, opened by F2, Down and Enter", 1, "SOIC8", ByF2, DownEnter, 1, "QFP44"},
        {"pick-only, opened by a click, Up and Enter", 1, "QFP44", ByClick, UpEnter, 2, "SOIC8"},
        {"pick-only, reopened by F4, Enter", 1, "QFP44", ByF4, Enter, 2, "QFP44"},
        {"pick-only, a value not in the list, Enter", 1, "BGA100", ByClick, Enter, -1, "BGA100"},
        {"pick-only, a value not in the list, a click away", 1, "BGA100", ByF2, ClickAway, -1, "BGA100"},
        {"pick-only, a value not in the list, Down and Enter", 1, "BGA100", ByClick, DownEnter, -1, "Not Assigned"},
        {"editable, opened by a click, Enter", 2, "LP2", ByClick, Enter, 1, "LP2"},
        {"editable, opened by F2, Up and Enter", 2, "LP2", ByF2, UpEnter, 1, "LP1"},
        {"editable, a value not in the list, Enter", 2, "LP9", ByClick, Enter, -1, "LP9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeysForm f;
        f.fill();
        showActive(f);
        ui::Grid& g = f.fgRows;
        g.setText(1, c.col, c.value);
        // as the program's grids commit their lists (the list reopened by F4
        // closes once without)
        bool commitOnClose = c.opened != ByF4;
        g.comboCloseUp.on([&](int, int, bool& finish) { finish = commitOnClose; });
        int edits = 0;
        g.afterEdit.on([&](int, int) { ++edits; });
        g.setFocus();
        g.setRowCol(1, c.col);
        QTableView* view = grid(g).view();
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        if (c.opened == ByClick) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(g, 1, c.col));
        } else {
            QTest::keyClick(view, Qt::Key_F2);
        }
        QTest::qWait(20);
        auto* combo = qobject_cast<QComboBox*>(grid(g).editorWidget());
        ASSERT_NE(combo, nullptr);
        const QPointer<QAbstractItemView> list = combo->view();  // goes with the editor
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
        if (c.opened == ByF4) {
            QTest::keyClick(list, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 2000));
            QTest::qWait(20);
            ASSERT_TRUE(g.editing());  // the list closed, the editor stays
            commitOnClose = true;
            QTest::keyClick(combo, Qt::Key_F4);
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
        }
        QTest::qWait(QApplication::doubleClickInterval() + 100);  // the list ignores the opening click
        EXPECT_EQ(combo->currentIndex(), c.current);
        EXPECT_EQ(list->currentIndex().row(), c.current);
        EXPECT_EQ(g.comboIndex(), c.current);
        switch (c.closed) {
            case Enter: QTest::keyClick(list, Qt::Key_Return); break;
            case Escape: QTest::keyClick(list, Qt::Key_Escape); break;
            case DownEnter:
            case UpEnter:
                QTest::keyClick(list, c.closed == DownEnter ? Qt::Key_Down : Qt::Key_Up);
                QTest::keyClick(list, Qt::Key_Return);
                break;
            case ClickAway: {
                // a press outside the list closes it; the press goes no further
                QWidget* popup = QApplication::activePopupWidget();
                ASSERT_NE(popup, nullptr);
                const QPoint away = popup->mapFromGlobal(view->viewport()->mapToGlobal(cell(g, 3, 0)));
                QTest::mouseClick(popup, Qt::LeftButton, {}, away);
                break;
            }
        }
        settle();
        EXPECT_TRUE(!list || !list->isVisible());
        EXPECT_EQ(g.text(1, c.col), c.result);
        EXPECT_FALSE(g.editing());
        EXPECT_EQ(edits, 1);
        f.unload();
        settle();
    }
}

namespace {

// The parts alone in a dialog, their three columns as wide as a case sets them.
class ColumnsForm : public ui::Form {
public:
    ui::Grid fgCols{*this, "fgCols"};
    ColumnsForm() : Form("frmColumns") {
        fillParts(fgCols, 3);
        arrange(ui::WindowDecl{ui::WindowKind::Dialog, 7500, 3000}, L::item(fgCols));
    }
};

}  // namespace

// A cell's list opened on a cell the grid shows, whole or cut by its left or
// right edge, leaves the grid where it was sideways (its first column as far
// in sight as before), open and after its close; a cell wholly out of sight,
// opened by the form, is brought into it.
TEST_F(QtKeys, OpeningACellsListLeavesTheGridWhereItIsSideways) {
    enum Opened { ByClick, ByF2, ByTheForm };
    struct Case {
        const char* name;
        double widths[3];  // of the columns, in parts of the grid's visible width
        bool scrolledRight;  // the grid scrolled as far right as it goes first
        int col;
        Opened opened;
        bool scrolls;  // the grid moves to bring the cell into sight
    };
    const std::vector<Case> cases = {
        {"pick-only, cut by the right edge, a click", {0.5, 0.8, 0.3}, false, 1, ByClick, false},
        {"pick-only, cut by the right edge, F2", {0.5, 0.8, 0.3}, false, 1, ByF2, false},
        {"editable, cut by the right edge, a click", {0.6, 0.3, 0.6}, false, 2, ByClick, false},
        {"pick-only, cut by the left edge, a click", {0.5, 0.8, 0.3}, true, 1, ByClick, false},
        {"pick-only, whole, scrolled right, a click", {0.6, 0.3, 0.6}, true, 1, ByClick, false},
        {"pick-only, whole, F2", {0.3, 0.4, 0.6}, false, 1, ByF2, false},
        {"editable, out of sight, opened by the form", {0.5, 0.8, 0.3}, false, 2, ByTheForm, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnsForm f;
        showActive(f);
        ui::Grid& g = f.fgCols;
        QTableView* view = grid(g).view();
        const int shown = view->viewport()->width();
        ASSERT_GT(shown, 400);
        for (int col = 0; col < 3; ++col)
            g.setColWidth(col, ui::qt::toTwips(static_cast<int>(c.widths[col] * shown)));
        settle();
        QScrollBar* across = view->horizontalScrollBar();
        ASSERT_GT(across->maximum(), 0);
        across->setValue(c.scrolledRight ? across->maximum() : 0);
        settle();
        const int value = across->value();
        const QModelIndex first = grid(g).indexOf(1, 0), target = grid(g).indexOf(1, c.col);
        const int firstLeft = view->visualRect(first).left();
        const QRect seen = view->visualRect(target).intersected(view->viewport()->rect());
        ASSERT_EQ(seen.isEmpty(), c.opened == ByTheForm);
        g.setFocus();
        g.setRowCol(1, c.col);
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        if (c.opened == ByClick)
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, seen.center());
        else if (c.opened == ByF2)
            QTest::keyClick(view, Qt::Key_F2);
        else
            g.editCell();
        QTest::qWait(20);
        auto* combo = qobject_cast<QComboBox*>(grid(g).editorWidget());
        ASSERT_NE(combo, nullptr);
        const QPointer<QAbstractItemView> list = combo->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        if (c.scrolls) {
            EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(target))) << "the cell is not in sight";
        } else {
            EXPECT_EQ(across->value(), value) << "the list open";
            EXPECT_EQ(view->visualRect(first).left(), firstLeft) << "the list open";
        }
        QTest::keyClick(list, Qt::Key_Escape);
        settle();
        if (g.editing()) {
            QTest::keyClick(grid(g).editorWidget(), Qt::Key_Escape);
            settle();
        }
        EXPECT_FALSE(g.editing());
        if (!c.scrolls) {
            EXPECT_EQ(across->value(), value) << "the list closed";
            EXPECT_EQ(view->visualRect(first).left(), firstLeft) << "the list closed";
        }
        f.unload();
        settle();
    }
}

namespace {

using ControlOf = ui::Control& (*)(KeysForm&);
struct KeyedControl {
    const char* name;
    ControlOf control;
    const char* enter = "OK";  // the button Enter presses, null where Enter stays in the control
};
const std::vector<KeyedControl> kKeyedControls = {
    {"drop-down list", [](KeysForm& f) -> ui::Control& { return f.cboShape; }},
    {"grid", [](KeysForm& f) -> ui::Control& { return f.fgRows; }},
    {"list", [](KeysForm& f) -> ui::Control& { return f.lstPins; }},
    {"tree", [](KeysForm& f) -> ui::Control& { return f.SSTree1; }},
    {"slider", [](KeysForm& f) -> ui::Control& { return f.sldSpeed; }},
    {"check box", [](KeysForm& f) -> ui::Control& { return f.chkSingle; }},
    {"tab bar", [](KeysForm& f) -> ui::Control& { return f.tabPages; }},
    {"text box", [](KeysForm& f) -> ui::Control& { return f.txtName; }},
    {"multi-line box", [](KeysForm& f) -> ui::Control& { return f.txtNotes; }, nullptr},
    {"button", [](KeysForm& f) -> ui::Control& { return f.cmdCancel; }, "Cancel"},
};

}  // namespace

// Enter and Escape press the form's default and cancel buttons from every
// control that has no use of its own for them (Enter on a button presses that
// button), and Tab leaves every control:
// in a dialog, in a form docked in the main window, and in a modal dialog
// opened from a docked form.
TEST_F(QtKeys, EnterEscapeAndTabReachTheFormFromEveryControl) {
    enum Shown { Dialog, Docked, ModalFromDocked };
    qtest::MainForm main;
    main.show();
    qtest::ModalForm step;  // a docked form the modal dialog is opened from
    main.SSSplitter.pane(1).setForm(step);
    step.show();
    for (Shown shown : {Dialog, Docked, ModalFromDocked}) {
        for (const KeyedControl& k : kKeyedControls) {
            SCOPED_TRACE(std::string(k.name) + (shown == Dialog ? " in a dialog" : shown == Docked ? " docked" : " in a modal dialog"));
            KeysForm f;
            f.fill();
            auto keys = [&] {
                ui::Control& c = k.control(f);
                for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab}) {
                    c.setFocus();
                    QCoreApplication::processEvents();
                    QWidget* focus = QApplication::focusWidget();
                    ASSERT_NE(focus, nullptr);
                    ASSERT_TRUE(focus == widget(c) || widget(c)->isAncestorOf(focus)) << focus->metaObject()->className();
                    f.clicks.clear();
                    // the release goes where the press left the focus, as a person's key's does
                    QTest::keyPress(focus, key);
                    QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : focus, key);
                    QCoreApplication::processEvents();
                    if (key == Qt::Key_Tab) {
                        EXPECT_NE(ui::Forms::focused(), &c) << "Tab";
                        EXPECT_NE(QApplication::focusWidget(), focus) << "Tab";
                    } else if (key == Qt::Key_Escape || k.enter) {
                        EXPECT_EQ(f.clicks, Strings{key == Qt::Key_Escape ? "Cancel" : k.enter});
                    } else {
                        EXPECT_EQ(f.clicks, Strings{}) << "Enter left the control";
                    }
                }
            };
            if (shown == Dialog) {
                showActive(f);
                keys();
            } else if (shown == Docked) {
                main.SSSplitter.pane(0).setForm(f);
                showActive(main);
                f.show();
                QCoreApplication::processEvents();
                keys();
            } else {
                QTimer::singleShot(0, [&] {
                    QWidget* w = host().windowOf(f);
                    if (w && QTest::qWaitForWindowActive(w)) keys();
                    else ADD_FAILURE() << "the modal dialog is not active";
                    f.hide();
                });
                f.show(ui::Modal, &step);
            }
            f.unload();
            settle();
        }
    }
}

// A button's KeyUp comes of a key pressed and released on it; a key whose
// press went to another window (which its press may have closed, the focus
// coming back to the button) raises none at its release, nor do the
// auto-repeats that reach the button while it is held.
TEST_F(QtKeys, AButtonsKeyUpTakesItsOwnPressOnly) {
    struct Case {
        const char* name;
        bool pressedHere;
        int repeats;
        int keyUps;
    };
    for (const Case& c : {Case{"pressed on the button", true, 0, 1}, Case{"pressed in another window", false, 0, 0},
                          Case{"held on the button", true, 3, 1}, Case{"held since a press in another window", false, 3, 0}}) {
        SCOPED_TRACE(c.name);
        KeysForm f, other;
        f.fill();
        showActive(other);
        showActive(f);
        int keyUps = 0;
        f.cmdOK.keyUp.on([&](int&, int) { ++keyUps; });
        f.cmdOK.setFocus();
        QCoreApplication::processEvents();
        QWidget* button = widget(f.cmdOK);
        ASSERT_EQ(QApplication::focusWidget(), button);
        QTest::keyPress(c.pressedHere ? button : widget(other.txtName), Qt::Key_X);
        // a held key repeats as a release and a press, both marked as repeats
        for (int i = 0; i < c.repeats; ++i)
            for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent repeat(type, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
                QApplication::sendEvent(button, &repeat);
            }
        QTest::keyRelease(button, Qt::Key_X);
        QCoreApplication::processEvents();
        EXPECT_EQ(keyUps, c.keyUps);
        other.unload();
        f.unload();
        settle();
    }
}

// Keys that move a grid's current cell bring it into sight.
TEST_F(QtKeys, KeysThatMoveTheCurrentRowScrollToIt) {
    KeysForm f;
    f.fill(80);
    showActive(f);
    ui::Grid& g = f.fgRows;
    g.setFocus();
    g.setRowCol(1, 0);
    QTableView* view = grid(g).view();
    auto inSight = [&] {
        const QRect r = view->visualRect(grid(g).indexOf(g.row(), 0));
        return r.isValid() && r.top() >= 0 && r.bottom() < view->viewport()->height();
    };
    struct Step {
        Qt::Key key;
        int times;
    };
    for (Step s : std::vector<Step>{{Qt::Key_Down, 40}, {Qt::Key_PageDown, 2}, {Qt::Key_Up, 55}, {Qt::Key_PageDown, 3}}) {
        for (int i = 0; i < s.times; ++i) QTest::keyClick(view, s.key);
        QCoreApplication::processEvents();
        EXPECT_TRUE(inSight()) << "row " << g.row() << " after key " << s.key;
        EXPECT_EQ(g.topRow(), view->rowAt(0) + 1);  // the grid knows where it is scrolled to
    }
    EXPECT_GT(g.row(), 20);
}

// Ctrl+A selects every visible row of a grid in each selection mode, through
// the model (its selection event fires) and on screen.
TEST_F(QtKeys, CtrlASelectsEveryRowOfAGrid) {
    struct Case {
        ui::SelectionMode mode;
        int colSel;  // where the range's far corner lies
    };
    for (Case c : std::vector<Case>{{ui::SelectionMode::Free, 2}, {ui::SelectionMode::ByRow, 1},
                                    {ui::SelectionMode::ListBox, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        KeysForm f;
        f.fill(6);
        ui::Grid& g = f.fgRows;
        g.setSelectionMode(c.mode);
        g.setRowHidden(6, true);
        showActive(f);
        g.setFocus();
        g.setRowCol(3, 1);
        int events = 0;
        g.selChange.on([&] { ++events; });
        QTableView* view = grid(g).view();
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(g.selectedRows(), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_GE(events, 1);
        EXPECT_FALSE(g.editing());
        if (c.mode != ui::SelectionMode::ListBox) {
            EXPECT_EQ(g.colSel(), c.colSel);
        }
        for (int r = 1; r <= 5; ++r) EXPECT_TRUE(view->selectionModel()->isRowSelected(r - 1, {})) << "row " << r;
    }
}

// A tab control changes from the keyboard as Qt's tab widgets do: Ctrl+Tab and
// Ctrl+PgDn the next tab, Ctrl+Shift+Tab and Ctrl+PgUp the one before, round,
// from a control on the page; Left and Right on the focused bar, not round.
// Each goes through the model (Click with the tab left).
TEST_F(QtKeys, TabsChangeFromTheKeyboard) {
    KeysForm f;
    f.fill();
    showActive(f);
    std::vector<int> left;
    f.tabPages.click.on([&](int previous) { left.push_back(previous); });
    ui::Text* pageText[] = {&f.txtGeneral, &f.txtMachine, &f.txtUnits};
    struct Step {
        const char* name;
        bool onBar;  // else on the text box of the page shown
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int tab;  // shown after the key
    };
    const std::vector<Step> steps = {
        {"Ctrl+Tab", false, Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+PgDn", false, Qt::Key_PageDown, Qt::ControlModifier, 2},
        {"Ctrl+Tab on the last tab", false, Qt::Key_Tab, Qt::ControlModifier, 0},
        {"Ctrl+Shift+Tab on the first tab", false, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {"Ctrl+PgUp", false, Qt::Key_PageUp, Qt::ControlModifier, 1},
        {"Ctrl+Shift+Tab as Key_Tab", false, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {"Ctrl+Tab on the bar", true, Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Right on the bar", true, Qt::Key_Right, {}, 2},
        {"Right on the bar at the last tab", true, Qt::Key_Right, {}, 2},
        {"Left on the bar", true, Qt::Key_Left, {}, 1},
    };
    auto* tabs = qobject_cast<QTabWidget*>(widget(f.tabPages));
    ASSERT_NE(tabs, nullptr);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const int before = f.tabPages.tab();
        if (s.onBar)
            f.tabPages.setFocus();
        else
            pageText[before]->setFocus();
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus == tabs->tabBar(), s.onBar);
        left.clear();
        QTest::keyClick(focus, s.key, s.modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.tabPages.tab(), s.tab);
        EXPECT_EQ(tabs->currentIndex(), s.tab);
        EXPECT_EQ(left, s.tab == before ? std::vector<int>{} : std::vector<int>{before});
    }
    EXPECT_TRUE(f.clicks.empty());
}

namespace {

// Runs `act` on the message box once it shows, then asks the services for the
// box; a box still open two seconds later is counted as unanswered and closed
// by clicks on its last button (as many as it takes).
ui::MsgResult answerBox(ui::MsgButtons buttons, const std::function<void(QMessageBox&)>& act, bool& leftOpen) {
    leftOpen = false;
    QObject guard;
    QTimer::singleShot(2000, &guard, [&leftOpen] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        leftOpen = box;
        for (int i = 0; i < 5 && box && box->isVisible(); ++i) box->buttons().back()->click();
    });
    QTimer::singleShot(0, &guard, [&act] {
        QMessageBox* box = nullptr;
        if (!QTest::qWaitFor([&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); }, 1000))
            return;
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        act(*box);
    });
    return ui::services().messageBox("Would you like Tracewise to load this panel?", buttons, ui::MsgIcon::Question);
}

QAbstractButton* buttonOf(QMessageBox& box, QMessageBox::StandardButton b) { return box.button(b); }

// A press and release through the box's window, as a person's click arrives.
void clickThroughWindow(QMessageBox& box, QMessageBox::StandardButton b) {
    QAbstractButton* button = buttonOf(box, b);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, button->mapTo(&box, button->rect().center()));
}

}  // namespace

// Escape answers a message box with its Cancel, or No where it has no Cancel
// (Ok where Ok is all it has); one click on a button answers it.
TEST_F(QtKeys, MessageBoxesAnswerEscapeAndOneClick) {
    using B = ui::MsgButtons;
    using R = ui::MsgResult;
    using Q = QMessageBox;
    struct Case {
        const char* name;
        B buttons;
        std::function<void(QMessageBox&)> act;
        R answer;
    };
    auto escape = [](QMessageBox& box) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Escape); };
    auto click = [](Q::StandardButton b) { return [b](QMessageBox& box) { clickThroughWindow(box, b); }; };
    const std::vector<Case> cases = {
        {"Escape on Yes/No", B::YesNo, escape, R::No},
        {"Escape on Yes/No/Cancel", B::YesNoCancel, escape, R::Cancel},
        {"Escape on OK/Cancel", B::OkCancel, escape, R::Cancel},
        {"Escape on OK", B::Ok, escape, R::Ok},
        {"a click on Yes", B::YesNo, click(Q::Yes), R::Yes},
        {"a click on No", B::YesNo, click(Q::No), R::No},
        {"a click on No of Yes/No/Cancel", B::YesNoCancel, click(Q::No), R::No},
        {"a click on OK", B::OkCancel, click(Q::Ok), R::Ok},
    };
    qtest::MainForm main;
    showActive(main);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool leftOpen = false;
        const R answer = answerBox(c.buttons, c.act, leftOpen);
        EXPECT_FALSE(leftOpen);
        if (!leftOpen) {
            EXPECT_EQ(static_cast<int>(answer), static_cast<int>(c.answer));
        }
    }
}

namespace {

// A text box's widget: its text as the model keeps it ("\r\n" breaks of a
// multi-line box), its selection in the model's characters.
struct Shown {
    std::string text;
    int selStart = 0, selLength = 0;
};

Shown shownIn(QWidget* editor) {
    Shown s;
    int start = 0, end = 0;
    // characters before a place, a break two of them
    auto model = [](const QString& t, int place) {
        const QString before = t.left(place);
        return static_cast<int>(before.toUcs4().size() + before.count(QChar('\n')));
    };
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const QString t = line->text();
        s.text = t.toStdString();
        start = model(t, line->hasSelectedText() ? line->selectionStart() : line->cursorPosition());
        end = line->hasSelectedText() ? model(t, line->selectionEnd()) : start;
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        const QString t = plain->toPlainText();
        const QTextCursor c = plain->textCursor();
        start = model(t, c.selectionStart());
        end = model(t, c.selectionEnd());
        s.text = QString(t).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString();
    }
    s.selStart = start;
    s.selLength = end - start;
    return s;
}

// One key: the character it types, or a key with its modifiers; and its name.
void press(QWidget* w, char typed, Qt::Key key, Qt::KeyboardModifiers mods) {
    if (typed)
        QTest::keyClick(w, typed);
    else
        QTest::keyClick(w, key, mods);
}
std::string keyName(char typed, Qt::Key key, Qt::KeyboardModifiers mods) {
    return typed ? std::string(1, typed) : QKeySequence(key | mods).toString().toStdString();
}

// An editor shows the text and selection expected (a reference box's).
void expectShown(const Shown& shown, const Shown& expected) {
    EXPECT_EQ(shown.text, expected.text);
    EXPECT_EQ(shown.selStart, expected.selStart);
    EXPECT_EQ(shown.selLength, expected.selLength);
}

// The grid's open editor holds what its widget shows.
void expectHeld(ui::Grid& g, const Shown& shown) {
    EXPECT_EQ(g.editText(), shown.text);
    EXPECT_EQ(g.editSelStart(), shown.selStart);
    EXPECT_EQ(g.editSelLength(), shown.selLength);
}

// Where the mouse goes in an editor (a multi-line box's viewport), and the
// point of a place in its text (UTF-16 places).
QWidget* mouseTarget(QWidget* editor) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) return plain->viewport();
    return editor;
}

QPoint pointOf(QWidget* editor, int place) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        QTextCursor c(plain->document());
        c.setPosition(place);
        return plain->cursorRect(c).center();
    }
    auto* line = qobject_cast<QLineEdit*>(editor);
    const int y = line->height() / 2;
    for (int x = 0; x < line->width(); ++x)
        if (line->cursorPositionAt(QPoint(x, y)) == place) return {x, y};
    ADD_FAILURE() << "no point of place " << place;
    return {};
}

void drag(QWidget* editor, int from, int to) {
    QWidget* target = mouseTarget(editor);
    const QPoint a = pointOf(editor, from), b = pointOf(editor, to);
    QTest::mousePress(target, Qt::LeftButton, {}, a);
    QMouseEvent move(QEvent::MouseMove, b, target->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QTest::mouseRelease(target, Qt::LeftButton, {}, b);
}

// Opens the editor's own context menu at a place and triggers its entry.
void fromContextMenu(QWidget* editor, int place, const QString& entry) {
    QWidget* target = mouseTarget(editor);
    const QPoint p = pointOf(editor, place);
    QContextMenuEvent open(QContextMenuEvent::Mouse, p, target->mapToGlobal(p));
    QApplication::sendEvent(target, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction* found = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().remove(QChar('&')).startsWith(entry)) found = a;
    ASSERT_NE(found, nullptr) << entry.toStdString();
    ASSERT_TRUE(found->isEnabled()) << entry.toStdString();
    found->trigger();
    menu->close();
    // the window comes back to the front as the menu goes
    editor->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor->window()));
}

void dropText(QWidget* editor, int place, const QString& text) {
    QWidget* target = mouseTarget(editor);
    const QPoint p = pointOf(editor, place);
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted()) << "the drop is refused";
    QDragMoveEvent move(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

}  // namespace

// Every way the widget edits a text box, or moves its caret or selection,
// reaches the model, in a one-line and in a multi-line box: the model's text
// and selection are the widget's afterwards, and a letter typed next goes
// where the widget shows the caret.
TEST_F(QtKeys, EveryEditOfATextBoxReachesTheModel) {
    using Act = std::function<void(QWidget*)>;
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
        return [k, m](QWidget* e) { QTest::keyClick(e, k, m); };
    };
    auto typed = [](const char* s) { return [s](QWidget* e) { QTest::keyClicks(e, s); }; };
    auto click = [](int place) {
        return [place](QWidget* e) { QTest::mouseClick(mouseTarget(e), Qt::LeftButton, {}, pointOf(e, place)); };
    };
    auto clipboard = [](const char* s) { return [s](QWidget*) { QApplication::clipboard()->setText(s); }; };
    struct Case {
        const char* name;
        std::vector<Act> acts;
        std::string line;   // the one-line box's text after, from "Top side"
        std::string lines;  // the multi-line box's, from "Top side\r\nBottom"
    };
    const std::vector<Case> cases = {
        {"a click, then a letter", {click(0), typed("X")}, "XTop side", "XTop side\r\nBottom"},
        {"a drag, then a letter", {[](QWidget* e) { drag(e, 4, 8); }, typed("Z")}, "Top Z", "Top Z\r\nBottom"},
        {"select all at the end, then a letter", {key(Qt::Key_End, Qt::ControlModifier), key(Qt::Key_A, Qt::ControlModifier), typed("Z")}, "Z", "Z"},
        {"select all, then Delete", {key(Qt::Key_A, Qt::ControlModifier), key(Qt::Key_Delete)}, "", ""},
        {"a paste inside the text", {clipboard("red "), click(4), key(Qt::Key_V, Qt::ControlModifier), typed("X")},
         "Top red Xside", "Top red Xside\r\nBottom"},
        {"a cut of a selection", {[](QWidget* e) { drag(e, 0, 4); }, key(Qt::Key_X, Qt::ControlModifier), typed("X")},
         "Xside", "Xside\r\nBottom"},
        {"an undo of a paste", {clipboard("red "), click(4), key(Qt::Key_V, Qt::ControlModifier), key(Qt::Key_Z, Qt::ControlModifier)},
         "Top side", "Top side\r\nBottom"},
        {"the context menu's Delete",
         {[](QWidget* e) { drag(e, 0, 4); }, [](QWidget* e) { fromContextMenu(e, 2, "Delete"); }}, "side", "side\r\nBottom"},
        {"the context menu's Select All, then a letter",
         {[](QWidget* e) { fromContextMenu(e, 2, "Select All"); }, typed("Z")}, "Z", "Z"},
        {"a paste of a character beyond U+FFFF, then a letter",
         {clipboard("\U0001F600"), click(4), key(Qt::Key_V, Qt::ControlModifier), typed("X")}, "Top \U0001F600Xside",
         "Top \U0001F600Xside\r\nBottom"},
        {"the context menu's Paste", {clipboard("red "), click(4), [](QWidget* e) { fromContextMenu(e, 4, "Paste"); }},
         "Top red side", "Top red side\r\nBottom"},
        {"a drop of text", {[](QWidget* e) { dropText(e, 4, "dropped "); }, typed("X")}, "Top dropped Xside",
         "Top dropped Xside\r\nBottom"},
        // the widget's own caret keys: Down moves a line in a multi-line box
        {"a click, Down, then a letter", {click(1), key(Qt::Key_Down), typed("X")}, "TXop side", "Top side\r\nBXottom"},
        {"Backspace at the start of a line (the end of a one-line box)",
         {[&](QWidget* e) { click(qobject_cast<QLineEdit*>(e) ? 8 : 9)(e); }, key(Qt::Key_Backspace)}, "Top sid",
         "Top sideBottom"},
        {"Delete at the end of a line", {click(8), key(Qt::Key_Delete)}, "Top side", "Top sideBottom"},
    };
    KeysForm f;
    f.fill();
    showActive(f);
    for (ui::Text* box : {&f.txtName, &f.txtNotes}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(box->name() + ": " + c.name);
            box->setText(box->multiLine() ? "Top side\r\nBottom" : "Top side");
            box->setFocus();
            QCoreApplication::processEvents();
            QWidget* editor = widget(*box);
            ASSERT_EQ(QApplication::focusWidget(), editor);
            // clicks far enough apart not to make a double click
            QTest::qWait(QApplication::doubleClickInterval() + 20);
            for (const Act& act : c.acts) {
                act(editor);
                QCoreApplication::processEvents();
                const Shown shown = shownIn(editor);
                EXPECT_EQ(box->text(), shown.text);
                EXPECT_EQ(box->selStart(), shown.selStart);
                EXPECT_EQ(box->selLength(), shown.selLength);
            }
            EXPECT_EQ(box->text(), box->multiLine() ? c.lines : c.line);
        }
    }
}

// Typed text is undone and redone as in a Qt box of the same kind, mixed with a
// paste and a cut: after every key the widget's text and selection are the
// reference box's, the model's text and selection are the widget's, and the
// model tells one change for each step that changed the text. Ctrl+Y and
// Ctrl+Shift+Z both redo.
TEST_F(QtKeys, TypedTextIsUndoneAndRedoneAsInAQtBox) {
    using Act = std::function<void(QWidget*)>;
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
        return [k, m](QWidget* e) { QTest::keyClick(e, k, m); };
    };
    auto letter = [](char c) { return [c](QWidget* e) { QTest::keyClick(e, c); }; };
    struct Step {
        std::string name;
        Act act;
        Act reference;  // where the reference box takes another key (Ctrl+Y is no redo on X11)
        bool linesOnly = false;  // Enter presses the form's OK in a one-line box
    };
    std::vector<Step> steps;
    auto type = [&](const char* s) {
        for (const char* p = s; *p; ++p) steps.push_back({std::string("typed ") + *p, letter(*p), nullptr});
    };
    auto undo = [&] { steps.push_back({"Ctrl+Z", key(Qt::Key_Z, Qt::ControlModifier), nullptr}); };
    auto redoY = [&] {
        steps.push_back({"Ctrl+Y", key(Qt::Key_Y, Qt::ControlModifier), key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)});
    };
    auto redoShiftZ = [&] { steps.push_back({"Ctrl+Shift+Z", key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier), nullptr}); };
    type("Top side");
    steps.push_back({"Backspace", key(Qt::Key_Backspace), nullptr});
    type("e");
    steps.push_back({"a click at 4", [](QWidget* e) { QTest::mouseClick(mouseTarget(e), Qt::LeftButton, {}, pointOf(e, 4)); }, nullptr});
    steps.push_back({"a paste", [](QWidget* e) {
                         QApplication::clipboard()->setText("red ");
                         QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
                     }, nullptr});
    type("X");
    steps.push_back({"a drag over 0-4", [](QWidget* e) { drag(e, 0, 4); }, nullptr});
    steps.push_back({"a cut", key(Qt::Key_X, Qt::ControlModifier), nullptr});
    type("ab");
    steps.push_back({"Enter", key(Qt::Key_Return), nullptr, true});
    type("cd");
    for (int i = 0; i < 8; ++i) undo();
    redoY();
    redoShiftZ();
    redoY();
    undo();
    type("Q");  // a new edit after an undo leaves nothing to redo
    redoY();
    undo();
    undo();
    redoShiftZ();

    KeysForm f;
    f.fill();
    for (ui::Text* box : {&f.txtName, &f.txtNotes}) {
        SCOPED_TRACE(box->name());
        QWidget* reference = box->multiLine() ? static_cast<QWidget*>(new QPlainTextEdit) : new QLineEdit;
        reference->resize(400, 120);
        reference->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(reference));
        showActive(f);
        box->setText("");
        box->setFocus();
        QCoreApplication::processEvents();
        QWidget* editor = widget(*box);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        int changes = 0;
        box->change.on([&] { ++changes; });
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        for (const Step& s : steps) {
            if (s.linesOnly && !box->multiLine()) continue;
            SCOPED_TRACE(s.name);
            const std::string before = box->text();
            changes = 0;
            s.act(editor);
            (s.reference ? s.reference : s.act)(reference);
            QCoreApplication::processEvents();
            const Shown shown = shownIn(editor), expected = shownIn(reference);
            EXPECT_EQ(shown.text, expected.text);
            EXPECT_EQ(shown.selStart, expected.selStart);
            EXPECT_EQ(shown.selLength, expected.selLength);
            EXPECT_EQ(box->text(), shown.text);
            EXPECT_EQ(box->selStart(), shown.selStart);
            EXPECT_EQ(box->selLength(), shown.selLength);
            EXPECT_EQ(changes, box->text() != before ? 1 : 0);
        }
        box->change.clear();
        delete reference;
    }
}

// A key a handler changes (capitals) or swallows (digits) shows what the model
// keeps, and undo and redo step through what was shown, the model following.
TEST_F(QtKeys, KeysAHandlerChangesAreUndoneAsShown) {
    KeysForm f;
    f.fill();
    showActive(f);
    for (ui::Text* box : {&f.txtName, &f.txtNotes}) {
        SCOPED_TRACE(box->name());
        box->setText("");
        box->keyPress.on([](int& ascii) {
            if (ascii >= '0' && ascii <= '9') ascii = 0;
            if (ascii >= 'a' && ascii <= 'z') ascii -= 'a' - 'A';
        });
        box->setFocus();
        QCoreApplication::processEvents();
        QWidget* editor = widget(*box);
        struct Step {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char* text;  // the box's text after
        };
        const std::vector<Step> steps = {
            {"a", Qt::Key_A, {}, "A"},
            {"1", Qt::Key_1, {}, "A"},
            {"b", Qt::Key_B, {}, "AB"},
            {"undo", Qt::Key_Z, Qt::ControlModifier, ""},
            {"redo", Qt::Key_Y, Qt::ControlModifier, "AB"},
            {"c", Qt::Key_C, {}, "ABC"},
            {"undo", Qt::Key_Z, Qt::ControlModifier, ""},  // one run of typing, as Qt keeps it
            {"redo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "ABC"},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            QTest::keyClick(editor, s.key, s.mods);
            QCoreApplication::processEvents();
            const Shown shown = shownIn(editor);
            EXPECT_EQ(shown.text, s.text);
            EXPECT_EQ(box->text(), shown.text);
            EXPECT_EQ(box->selStart(), shown.selStart);
            EXPECT_EQ(box->selLength(), shown.selLength);
        }
        box->keyPress.clear();
    }
}

namespace {

// A one-line box and two grids whose first data cell a case edits: a text
// column and a number column, as Set Project Options' Customer box and Define
// Panel's location cells are.
class EditorsForm : public ui::Form {
public:
    ui::Text txtCustomer{*this, "txtCustomer"};
    ui::Grid fgText{*this, "fgText"};
    ui::Grid fgNumber{*this, "fgNumber"};
    EditorsForm() : Form("frmEditors") {
        fgText.setCols(2);
        fgText.setRows(1);
        fgText.setHeaderTexts("Customer\tContact");
        fgText.addItem("\t");
        fgNumber.setCols(2);
        fgNumber.setRows(1);
        fgNumber.setHeaderTexts("X Location\tY Location");
        fgNumber.setColDataType(0, ui::ColType::Number);
        fgNumber.setColDataType(1, ui::ColType::Number);
        fgNumber.addItem("0\t0");
        for (ui::Grid* g : {&fgText, &fgNumber}) {
            g->setColWidth(0, 3000);
            g->setEditable(ui::Editable::KbdMouse);
        }
        arrange(ui::WindowDecl{ui::WindowKind::Dialog, 7500, 4500},
                L::column({L::item(txtCustomer), L::item(fgText).stretch(1), L::item(fgNumber).stretch(1)}));
    }
};

// One key as the model hears it: KeyDown, KeyPress for a character, the
// change when the text changed, KeyUp.
Strings heard(Qt::Key key, Qt::KeyboardModifiers mods, const QString& text, bool changed) {
    const QKeyEvent k(QEvent::KeyPress, key, mods, text);
    const std::string code = std::to_string(ui::qt::keyCode(k)), shift = std::to_string(ui::qt::shiftMask(mods));
    Strings s{"KeyDown " + code + " " + shift};
    if (const char32_t ch = ui::qt::keyChar(k)) s.push_back("KeyPress " + std::to_string(static_cast<int>(ch)));
    if (changed) s.push_back("Change");
    s.push_back("KeyUp " + code + " " + shift);
    return s;
}

}  // namespace

// Every caret and editing key answers in a one-line box and in the cell editor
// of a text grid and of a number grid as in a plain QLineEdit: Shift extends
// the selection, Ctrl moves by words, both select by words, Home and End,
// Backspace and Delete on a selection, Ctrl+Backspace and Ctrl+Delete, a cut
// and a paste, undo and redo. After every key the editor shows the reference
// box's text and selection, the model holds them, and the model heard the key
// as forms expect it (KeyDown, KeyPress, Change when the text changed, KeyUp).
TEST_F(QtKeys, CaretKeysAnswerInBoxesAndCellEditorsAsInAQtLineEdit) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        char typed = 0;  // the character it types
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, both = shift | ctrl;
    auto k = [](Qt::Key key, Qt::KeyboardModifiers mods = {}) { return Key{key, mods}; };
    auto typed = [](const char* s) {
        std::vector<Key> keys;
        for (const char* p = s; *p; ++p) keys.push_back({Qt::Key(QTest::asciiToKey(*p)), {}, *p});
        return keys;
    };
    auto join = [](std::initializer_list<std::vector<Key>> parts) {
        std::vector<Key> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    struct Case {
        const char* name;
        const char* start;  // the editor's text as it opens, all of it selected
        std::vector<Key> keys;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"typed, End, Shift+Home, a letter", "", join({typed("hello world"), {k(Qt::Key_End), k(Qt::Key_Home, shift)}, typed("Z")}),
         "Z"},
        {"Shift+Home, Shift+Left twice, Ctrl+Shift+Left", "",
         join({typed("hello"), {k(Qt::Key_Home, shift)}, typed("W"), {k(Qt::Key_Left, shift), k(Qt::Key_Left, shift)},
               typed("V"), {k(Qt::Key_End), k(Qt::Key_Left, both)}, typed("U")}),
         "U"},
        {"a number, End, Shift+Home, a digit", "4000.0", join({{k(Qt::Key_End), k(Qt::Key_Home, shift)}, typed("7")}), "7"},
        {"words: Ctrl and Shift on the arrows, Delete and Backspace on selections", "one two three",
         join({{k(Qt::Key_Home), k(Qt::Key_Right, ctrl), k(Qt::Key_Right, ctrl), k(Qt::Key_Right, shift),
                k(Qt::Key_Right, shift), k(Qt::Key_Delete), k(Qt::Key_Left, ctrl), k(Qt::Key_Right, both),
                k(Qt::Key_Backspace), k(Qt::Key_End, shift), k(Qt::Key_Left, shift)},
               typed("x"),
               {k(Qt::Key_Backspace, ctrl), k(Qt::Key_Home), k(Qt::Key_Delete, ctrl), k(Qt::Key_End), k(Qt::Key_Home, both),
                k(Qt::Key_Right, both)}}),
         ""},
        {"a cut of Shift+Home, a paste at the end, undo and redo", "hello world",
         join({{k(Qt::Key_Right), k(Qt::Key_Left, ctrl), k(Qt::Key_Home, shift), k(Qt::Key_X, ctrl), k(Qt::Key_End),
                k(Qt::Key_V, ctrl), k(Qt::Key_Left, shift), k(Qt::Key_Left, shift)},
               typed("Q"),
               {k(Qt::Key_Z, ctrl), k(Qt::Key_Z, ctrl), k(Qt::Key_Z, both), k(Qt::Key_End, shift)}}),
         ""},
    };
    EditorsForm f;
    showActive(f);
    QLineEdit reference;
    reference.resize(300, 30);
    reference.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));
    f.show();
    host().windowOf(f)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host().windowOf(f)));
    enum Where { Box, TextCell, NumberCell };
    for (Where where : {Box, TextCell, NumberCell}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(where == Box ? "box" : where == TextCell ? "text cell" : "number cell") + ": " + c.name);
            Strings events;
            auto log = [&](std::string e) { events.push_back(std::move(e)); };
            ui::Grid& g = where == TextCell ? f.fgText : f.fgNumber;
            QWidget* editor = nullptr;
            if (where == Box) {
                f.txtCustomer.setText(c.start);
                f.txtCustomer.setSelLength(static_cast<int>(std::string(c.start).size()));
                f.txtCustomer.setFocus();
                QCoreApplication::processEvents();
                editor = widget(f.txtCustomer);
                f.txtCustomer.keyDown.on([&](int& code, int s) { log("KeyDown " + std::to_string(code) + " " + std::to_string(s)); });
                f.txtCustomer.keyPress.on([&](int& a) { log("KeyPress " + std::to_string(a)); });
                f.txtCustomer.change.on([&] { log("Change"); });
                f.txtCustomer.keyUp.on([&](int& code, int s) { log("KeyUp " + std::to_string(code) + " " + std::to_string(s)); });
            } else {
                g.setText(1, 0, c.start);
                g.setFocus();
                g.setRowCol(1, 0);
                QTest::keyClick(grid(g).view(), Qt::Key_F2);
                QCoreApplication::processEvents();
                editor = grid(g).editorWidget();
                ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
                g.keyDownEdit.on([&](int, int, int& code, int s) { log("KeyDown " + std::to_string(code) + " " + std::to_string(s)); });
                g.keyPressEdit.on([&](int, int, int& a) { log("KeyPress " + std::to_string(a)); });
                g.changeEdit.on([&] { log("Change"); });
                g.keyUpEdit.on([&](int, int, int& code, int s) { log("KeyUp " + std::to_string(code) + " " + std::to_string(s)); });
            }
            ASSERT_EQ(QApplication::focusWidget(), editor);
            reference.setText(QString::fromUtf8(c.start));
            reference.selectAll();
            auto modelText = [&] { return where == Box ? f.txtCustomer.text() : g.editText(); };
            auto modelSel = [&] {
                return where == Box ? std::pair{f.txtCustomer.selStart(), f.txtCustomer.selLength()}
                                    : std::pair{g.editSelStart(), g.editSelLength()};
            };
            EXPECT_EQ(shownIn(editor).text, c.start);
            for (std::size_t i = 0; i < c.keys.size(); ++i) {
                const Key& key = c.keys[i];
                SCOPED_TRACE("key " + std::to_string(i + 1) + ": " + keyName(key.typed, key.key, key.mods));
                const std::string before = modelText();
                events.clear();
                for (QWidget* w : {editor, static_cast<QWidget*>(&reference)}) press(w, key.typed, key.key, key.mods);
                QCoreApplication::processEvents();
                const Shown shown = shownIn(editor);
                expectShown(shown, shownIn(&reference));
                EXPECT_EQ(modelText(), shown.text);
                EXPECT_EQ(modelSel(), std::pair(shown.selStart, shown.selLength));
                EXPECT_EQ(events, heard(key.key, key.mods, key.typed ? QString(QChar(key.typed)) : QString(), modelText() != before));
            }
            if (!c.result.empty()) {
                EXPECT_EQ(modelText(), c.result);
            }
            if (where == Box) {
                for (auto* e : {&f.txtCustomer.keyDown, &f.txtCustomer.keyUp}) e->clear();
                f.txtCustomer.keyPress.clear();
                f.txtCustomer.change.clear();
            } else {
                // the cell takes what the editor shows
                const std::string shown = shownIn(editor).text;
                QTest::keyClick(editor, Qt::Key_Return);
                settle();
                EXPECT_FALSE(g.editing());
                EXPECT_EQ(g.text(1, 0), shown);
                g.keyDownEdit.clear();
                g.keyUpEdit.clear();
                g.keyPressEdit.clear();
                g.changeEdit.clear();
            }
        }
    }
    f.unload();
    settle();
}

// A number cell's handlers, as a form filters a number: KeyPressEdit refuses
// a letter and KeyUpEdit cuts the text to one decimal and puts the selection
// back. The editor shows what the grid keeps after every key, ChangeEdit
// comes only of a key that changed the text, and the cell takes the last.
TEST_F(QtKeys, ACellEditorsHandlersRefuseAndRewriteKeysAsTheGridKeepsThem) {
    EditorsForm f;
    showActive(f);
    ui::Grid& g = f.fgNumber;
    Strings events;
    g.keyPressEdit.on([&](int, int, int& ascii) {
        events.push_back("KeyPress " + std::to_string(ascii));
        if (ascii >= 32 && !(ascii >= '0' && ascii <= '9') && ascii != '.') ascii = 0;
    });
    g.changeEdit.on([&] { events.push_back("Change"); });
    g.keyUpEdit.on([&](int, int, int& code, int) {
        events.push_back("KeyUp " + std::to_string(code));
        const int start = g.editSelStart(), length = g.editSelLength();
        const std::string t = g.editText();
        const std::size_t dot = t.find('.');
        if (dot != std::string::npos && t.size() > dot + 2) g.setEditText(t.substr(0, dot + 2));
        g.setEditSelStart(start);
        g.setEditSelLength(length);
    });
    g.setText(1, 0, "12");
    g.setFocus();
    g.setRowCol(1, 0);
    QTest::keyClick(grid(g).view(), Qt::Key_F2);
    QCoreApplication::processEvents();
    QWidget* editor = grid(g).editorWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    struct Step {
        char typed;  // or a key
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::string text;
        int selStart, selLength;
        Strings events;
    };
    const std::vector<Step> steps = {
        {'a', {}, {}, "12", 0, 2, {"KeyPress 97", "KeyUp 65"}},
        {'3', {}, {}, "3", 1, 0, {"KeyPress 51", "Change", "KeyUp 51"}},
        {'.', {}, {}, "3.", 2, 0, {"KeyPress 46", "Change", "KeyUp 190"}},
        {'4', {}, {}, "3.4", 3, 0, {"KeyPress 52", "Change", "KeyUp 52"}},
        {'5', {}, {}, "3.4", 3, 0, {"KeyPress 53", "Change", "KeyUp 53"}},
        {0, Qt::Key_Left, Qt::ShiftModifier, "3.4", 2, 1, {"KeyUp 37"}},
        {0, Qt::Key_Home, Qt::ShiftModifier, "3.4", 0, 3, {"KeyUp 36"}},
        {'9', {}, {}, "9", 1, 0, {"KeyPress 57", "Change", "KeyUp 57"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(keyName(s.typed, s.key, s.mods));
        events.clear();
        press(editor, s.typed, s.key, s.mods);
        QCoreApplication::processEvents();
        const Shown shown = shownIn(editor);
        expectShown(shown, {s.text, s.selStart, s.selLength});
        expectHeld(g, shown);
        EXPECT_EQ(events, s.events);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(g.text(1, 0), "9");
    f.unload();
    settle();
}

// The line of an editable list cell answers the caret keys as a Qt line edit
// once its list is closed: what is typed replaces what Shift selected, and the
// grid's text and selection are the line's.
TEST_F(QtKeys, AnEditableListCellsLineAnswersShiftAndCtrl) {
    KeysForm f;
    f.fill();
    showActive(f);
    ui::Grid& g = f.fgRows;
    g.setFocus();
    g.setRowCol(1, 2);
    QTest::keyClick(grid(g).view(), Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(grid(g).editorWidget());
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->lineEdit(), nullptr);
    const QPointer<QAbstractItemView> list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    QTest::keyClick(list, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 2000));
    settle();
    ASSERT_TRUE(g.editing());
    QLineEdit reference;
    reference.setText("LP1");
    reference.selectAll();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        char typed;
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    for (const Key& k : std::vector<Key>{{Qt::Key_End, {}, 0},
                                         {Qt::Key_Home, shift, 0},
                                         {Qt::Key_A, {}, 'x'},
                                         {Qt::Key_Space, {}, ' '},
                                         {Qt::Key_A, {}, 'y'},
                                         {Qt::Key_Left, ctrl | shift, 0},
                                         {Qt::Key_A, {}, 'Z'},
                                         {Qt::Key_Home, {}, 0},
                                         {Qt::Key_Delete, ctrl, 0}}) {
        SCOPED_TRACE(keyName(k.typed, k.key, k.mods));
        for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(&reference)}) press(w, k.typed, k.key, k.mods);
        QCoreApplication::processEvents();
        const Shown shown = shownIn(combo->lineEdit());
        expectShown(shown, shownIn(&reference));
        expectHeld(g, shown);
    }
    EXPECT_EQ(g.editText(), "Z");
    QTest::keyClick(combo, Qt::Key_Return);
    settle();
    EXPECT_EQ(g.text(1, 2), "Z");
    f.unload();
    settle();
}
