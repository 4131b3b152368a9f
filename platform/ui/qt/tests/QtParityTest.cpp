// One table of user actions, each done twice: once with real input on the
// widgets of the Qt layer (QTest presses, clicks, double clicks, keys, typing,
// focus changes, the viewer's mouse), once on the controls' user faces under
// the scripted services. Both runs must log the same events in the same order,
// and the table together must raise every event the controls and forms define.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>

#include "QtScenarioForms.h"
#include "ui/Forms.h"
#include "ui/Keys.h"
#include "ui/ScriptedUi.h"
#include "ui/qt/QtFormHost.h"
#include "ui/qt/QtGridAdapter.h"
#include "ui/qt/QtGridView.h"
#include "ui/qt/QtHostAdapter.h"
#include "ui/qt/QtToolbarAdapter.h"
#include "ui/qt/QtTreeAdapter.h"
#include "ui/qt/QtTreeModel.h"
#include "ui/qt/QtTreeView.h"
#include "ui/qt/QtUiServices.h"
#include "ui/qt/QtUpDownAdapter.h"
#include "ui/testing/EventLog.h"
#include "ui/testing/ScopedScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/qt/VxView.h"

namespace {

using Strings = std::vector<std::string>;
using ui::test::EventLog;
namespace keys = ui::keys;
// Shift states for the controls' user faces. The viewer's own calls further down pass plain
// numbers instead, 1 for Shift.
constexpr int kShift = ui::shiftMask::Shift;
constexpr int kCtrl = ui::shiftMask::Ctrl;

// The forms of one run: the main window with the control form docked in pane 0,
// the viewer in pane 1 and a modeless dialog; every event goes into one log.
struct Rig {
    // Members are destroyed in reverse order, log first and main last, so stop() must have run by
    // then. Both owners call it in their destructors.
    qtest::MainForm main;
    qtest::AllControlsForm all;
    qtest::ViewerForm viewerForm;
    qtest::DialogForm dialog;
    // Shared because the Qt view gets its own pointer to it in the screen run. In the model run no
    // view exists and the actions call this control directly.
    std::shared_ptr<vxeditor::VxControl> viewer = std::make_shared<vxeditor::VxControl>();
    EventLog log;

    // Needs the services installed first, since it shows forms. The forms are docked before they
    // are filled and shown. The log is attached after that, and the form log set last, so that the
    // set-up itself leaves few entries; the test clears the log again before each action.
    void start() {
        main.show();
        main.SSSplitter.pane(0).setForm(all);
        main.SSSplitter.pane(1).setForm(viewerForm);
        all.fill();
        all.show();
        viewerForm.show();
        dialog.show();
        // Gives both runs the same starting focus. Actions without a prepare step depend on it,
        // because their first click then takes the focus away from the grid in both logs.
        all.fgTest.setFocus();
        {
            EventLog* l = &log;
            l->attach(all.fgTest);
            l->attach(all.SSTree1);
            l->attach(all.lstPins);
            l->attach(all.cboGroupBy);
            l->attach(all.cmdOK);
            l->attach(all.chkAdd);
            l->attach(all.optBoard);
            l->attach(all.optPanel);
            l->attach(all.txtName);
            l->attach(all.udCount);
            l->attach(all.sldZoom);
            l->attach(all.tabMain);
            l->attach(all.lblCount);
            l->attach(all.fraLevel);
            // The popup menu is attached together with the names of the items to log; a choice
            // appears as mnuPopUpMenu.mnuDelete.Click.
            l->attach(all.mnuPopUpMenu, {"mnuMove", "mnuDelete"});
            l->attach(main.SSActiveToolBars);
            l->attach(dialog.txtValue);
            l->attach(dialog.cmdOK);
            l->attach(dialog.cmdCancel);
        }
        // The viewer is not attached like the controls, so its handlers are set by hand. They
        // capture this, which means a Rig must not be copied or moved once started. Mouse
        // positions and picked points are left out of the entries: the comparison covers buttons,
        // shift states and order, not coordinates.
        auto& e = viewer->events;
        e.mouseDown = [this](int16_t& b, int16_t& s, float&, float&) { log.add(mouse("MouseDown", b, s)); };
        e.mouseMove = [this](int16_t& b, int16_t& s, float&, float&) { log.add(mouse("MouseMove", b, s)); };
        e.mouseUp = [this](int16_t& b, int16_t& s, float&, float&) { log.add(mouse("MouseUp", b, s)); };
        e.key = [this](int16_t& k) { log.add("VXEditor.Key(" + std::to_string(k) + ")"); };
        e.reset = [this] { log.add("VXEditor.Reset()"); };
        e.markedSetChanged = [this] { log.add("VXEditor.MarkedSetChanged()"); };
        e.itemSelected = [this](std::string& k, std::string& v) { log.add("VXEditor.ItemSelected(" + k + "," + v + ")"); };
        e.pointPicked = [this](double&, double&) { log.add("VXEditor.PointPicked()"); };
        // The forms reach the log through this global pointer, so only one Rig can be started at a
        // time.
        qtest::g_formLog = &log;
    }
    // The global pointer is cleared first, so that unloading writes nothing through it and it
    // never outlives the log. The docked forms are unloaded before the main window that holds
    // them. The isLoaded() test matters after the close box action, which has already unloaded the
    // dialog.
    void stop() {
        qtest::g_formLog = nullptr;
        for (ui::Form* f : std::initializer_list<ui::Form*>{&dialog, &viewerForm, &all, &main})
            if (f->isLoaded()) f->unload();
    }
    // Builds an entry in the same shape as the attached controls: mouse("MouseDown", 1, 0) gives
    // "VXEditor.MouseDown(1,0)". The test cuts the name at the parenthesis, so the part before it
    // must match kEveryEvent exactly.
    static std::string mouse(const char* what, int b, int s) {
        return std::string("VXEditor.") + what + "(" + std::to_string(b) + "," + std::to_string(s) + ")";
    }
};

// The pixel size the viewer has on the screen; the model run is told the same.
QSize g_viewerSize;

// The run with real widgets. services is declared before rig and so is destroyed after it. The
// small helpers turn grid cells, tree keys and list entries into viewport points, because Qt's
// item views take their mouse input on the viewport and not on the view itself.
class Screen {
public:
    ui::qt::QtUiServices services;
    Rig rig;

    Screen() {
        // The services and the viewer's factory both have to be in place before rig.start(), which
        // shows the forms and thereby needs widgets for them.
        ui::setServices(&services);
        // The factory stays registered until the destructor removes it. A weak pointer keeps it
        // from prolonging the life of the viewer control.
        std::weak_ptr<vxeditor::VxControl> viewer = rig.viewer;
        ui::qt::registerHostWidgetFactory("VXEditor", [viewer](ui::Host&) -> QWidget* {
            return new vxeditor::VxView(viewer.lock());
        });
        rig.start();
        QWidget* w = host().windowOf(rig.main);
        // A fixed size that differs from the one in the resize action. That action goes to 1300 by
        // 950 pixels and tells the model 19500 by 14250, which is 15 form units to the pixel.
        w->resize(1400, 1000);
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor. After a failed wait the set-up therefore goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        // keys go to the active window, as they do for a person working in it
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        // Lets pending layout work finish before the viewer's size is read. The Model takes that
        // size from the global, so for each action the Screen has to be built first.
        QCoreApplication::processEvents();
        g_viewerSize = widget(rig.viewerForm.VXEditor)->size();
    }
    // The order matters: unload the forms, let Qt handle what that posted, and only then remove
    // the factory and the services, which widgets may still use while they go away. The services
    // member itself dies after this body, when nothing global points to it any longer.
    ~Screen() {
        rig.stop();
        QCoreApplication::processEvents();
        // Without a running event loop, processEvents() leaves deleteLater() requests waiting.
        // They are sent explicitly here, so that no widget of this run lives on into the next
        // action.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::qt::registerHostWidgetFactory("VXEditor", nullptr);
        ui::setServices(nullptr);
    }

    ui::qt::QtFormHost& host() { return services.host(); }
    QWidget* widget(const ui::Control& c) { return host().widgetOf(c); }
    // The cast is unchecked: it relies on the host giving fgTest a QtGridAdapter, and on the form
    // being loaded. The tree, toolbar and up-down casts rest on the same condition.
    ui::qt::QtGridAdapter& grid() { return *static_cast<ui::qt::QtGridAdapter*>(host().adapterOf(rig.all.fgTest)); }
    QPoint cell(int r, int c) { return grid().view()->visualRect(grid().indexOf(r, c)).center(); }
    // Sends both halves of a click, so its counterpart in the model is a press() followed by a
    // release() with the same button and shift state.
    void clickCell(int r, int c, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(grid().view()->viewport(), b, m, cell(r, c));
    }
    // c counts grid columns including the fixed ones, while the header's sections start after
    // them. With one fixed column, column 1 is section 0; with none, the numbers are equal. A
    // fixed column has no section here and cannot be clicked this way.
    void clickHeader(int c) {
        QHeaderView* h = grid().view()->horizontalHeader();
        int s = c - rig.all.fgTest.fixedCols();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(s) + h->sectionSize(s) / 2, h->height() / 2));
    }
    // Null while no edit is open, and a new edit may bring another widget. Callers therefore ask
    // again each time and check the result before typing.
    QWidget* editor() { return grid().editorWidget(); }
    ui::qt::QtTreeAdapter& tree() { return *static_cast<ui::qt::QtTreeAdapter*>(host().adapterOf(rig.all.SSTree1)); }
    // For the expand box the point lies 10 pixels left of the item's rectangle, because QTreeView
    // leaves the branch indentation out of visualRect(). An item starting at x = 40 gives x = 30,
    // at the middle of the row's height.
    QPoint node(const std::string& key, bool box = false) {
        QModelIndex idx = tree().model()->indexOf(rig.all.SSTree1.nodes().item(key).get());
        QRect r = tree().view()->visualRect(idx);
        return box ? QPoint(r.left() - 10, r.center().y()) : r.center();
    }
    void clickNode(const std::string& key, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(tree().view()->viewport(), b, m, node(key));
    }
    QListWidget* list() { return static_cast<QListWidget*>(widget(rig.all.lstPins)); }
    QPoint entry(int i) { return list()->visualItemRect(list()->item(i)).center(); }
    // A tool's action may sit on any of the bars, so each is asked for its button. The result is
    // nullptr when none of them shows the action.
    QWidget* toolButton(const std::string& id) {
        auto* a = static_cast<ui::qt::QtToolbarAdapter*>(host().adapterOf(rig.main.SSActiveToolBars));
        QAction* action = a->actionOf(id);
        for (QToolBar* bar : a->bars())
            if (QWidget* w = bar->widgetForAction(action)) return w;
        return nullptr;
    }
    // A person's double click: press, release, the second press as Qt's double
    // click, release (QTest's own double click on a widget sends only the third).
    static void doubleClick(QWidget* w, QPoint at, Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(w, Qt::LeftButton, m, at);
        QTest::mouseDClick(w, Qt::LeftButton, m, at);
        QTest::mouseRelease(w, Qt::LeftButton, m, at);
    }
    // The area of the form beside its controls: the margin of its outer column;
    // Shift and Ctrl held from before the first press.
    void doubleClickForm(Qt::KeyboardModifiers m) {
        QWidget* content = host().contentOf(rig.all);
        // The keys are sent as key events as well as in the mouse modifiers, so that code asking
        // for the current key state sees them held. The model run does the same with setKeyDown().
        for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control})
            if (m & (k == Qt::Key_Shift ? Qt::ShiftModifier : Qt::ControlModifier)) QTest::keyPress(content, k, m);
        doubleClick(content, QPoint(1, 1), m);
        // Released without modifiers, so that no held key carries over into the next action.
        for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control})
            if (m & (k == Qt::Key_Shift ? Qt::ShiftModifier : Qt::ControlModifier)) QTest::keyRelease(content, k, {});
    }
    QWidget* viewer() { return widget(rig.viewerForm.VXEditor); }
    // Chooses a caption in the next popup menu once it shows.
    static void chooseInPopup(const QString& caption) {
        // Must be called before the menu is opened: the timer then fires while popup() is showing
        // it. When no menu is up after 50 ms it does nothing. The caption is compared with the
        // action's whole text.
        QTimer::singleShot(50, [caption] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions())
                if (a->text() == caption) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        });
    }
};

// The run without widgets. scripted is declared before rig, so it exists when the forms are built
// and is still there when the destructor unloads them.
class Model {
public:
    ui::test::ScopedScriptedUi scripted;
    Rig rig;
    Model() {
        rig.start();
        // Stands in for the resize a real view would report. The size comes from the Screen built
        // just before for the same action.
        rig.viewer->viewResized(g_viewerSize.width(), g_viewerSize.height());
    }
    ~Model() { rig.stop(); }
    ui::ScriptedUi& ui() { return *scripted; }
};

// One row of the table. prepare and check may be null and are then skipped; onScreen and inModel
// are called without a test, so an action with nothing to do in the model needs an empty lambda.
struct Action {
    // Put into the failure trace, so it has to tell the rows apart.
    const char* name;
    std::function<void(Rig&)> prepare;  // on both runs, before the log starts
    std::function<void(Screen&)> onScreen;
    std::function<void(Model&)> inModel;
    // Looks at the resulting state, which equal logs alone would not prove. It runs after the
    // entries have been copied, so events it causes do not count.
    std::function<void(Rig&)> check = nullptr;  // on both runs, after the action
};

// Takes a function that finds the control instead of the control itself, because each run has its
// own Rig and the table is built before either exists.
auto focus(ui::Control& (*pick)(Rig&)) {
    return [pick](Rig& r) { pick(r).setFocus(); };
}

ui::Control& txtName(Rig& r) { return r.all.txtName; }
ui::Control& tree(Rig& r) { return r.all.SSTree1; }
ui::Control& pins(Rig& r) { return r.all.lstPins; }
ui::Control& combo(Rig& r) { return r.all.cboGroupBy; }

// The grid focused with (r, c) current.
std::function<void(Rig&)> onCell(int r, int c, std::function<void(Rig&)> more = nullptr) {
    // Rows count the header as row 0, so (1, 0) is the first row below it. more runs last, with
    // the cell already current, so a hook or setting it adds does not affect the move there.
    return [r, c, more](Rig& rig) {
        rig.all.fgTest.setFocus();
        rig.all.fgTest.setRowCol(r, c);
        if (more) more(rig);
    };
}

// Cell (1, 0) clicked into an edit, "ab" typed, Enter.
void typeAbOnScreen(Screen& s) {
    // onCell(1, 0) has made this cell current, and the click on it opens the edit. A failed ASSERT
    // leaves only this helper; the test still compares the two logs afterwards.
    s.clickCell(1, 0);
    ASSERT_NE(s.editor(), nullptr);
    QTest::keyClicks(s.editor(), "ab");
    QTest::keyClick(s.editor(), Qt::Key_Return);
}
// The counterpart of typeAbOnScreen(). key() takes the key code, the shift state and the
// character, here a carriage return for Enter.
void typeAbInModel(Model& m) {
    auto& u = m.rig.all.fgTest.user();
    u.press(1, 0);
    u.release(1, 0);
    u.type("ab");
    u.key(ui::keys::Return, 0, U'\r');
}

// Works on the combo box that the open grid edit uses. Its ASSERTs return from this function only,
// so the caller has to check the editor again.
void openList(Screen& s) {
    auto* combo = qobject_cast<QComboBox*>(s.editor());
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 2000));
    QTest::qWait(QApplication::doubleClickInterval() + 100);  // the list ignores the opening click
}

// Each row gets a fresh Screen and a fresh Model, so rows do not depend on one another and may be
// reordered. Within a row, the model calls must follow the order of the screen input, since the
// logs are compared entry by entry.
std::vector<Action> actions() {
    using R = Rig;
    using S = Screen;
    using M = Model;
    return {
        // ---- buttons, check boxes, options, labels, frames, focus
        {"a button click after a text box", focus(txtName),
         [](S& s) { QTest::mouseClick(s.widget(s.rig.all.cmdOK), Qt::LeftButton); },
         [](M& m) { m.rig.all.cmdOK.user().click(); }},
        {"a button click refused by the text box's Validate",
         [](R& r) {
             r.all.txtName.setFocus();
             // Setting the flag refuses to let the focus go. The check then finds it still in the
             // text box in both runs.
             r.log.on("txtName.Validate", [](EventLog::Args& a) { *a.flag = true; });
         },
         [](S& s) { QTest::mouseClick(s.widget(s.rig.all.cmdOK), Qt::LeftButton); },
         [](M& m) { m.rig.all.cmdOK.user().click(); },
         [](R& r) { EXPECT_TRUE(r.all.txtName.hasFocus()); }},
        {"a check box clicked", focus(txtName), [](S& s) { QTest::mouseClick(s.widget(s.rig.all.chkAdd), Qt::LeftButton); },
         [](M& m) { m.rig.all.chkAdd.user().click(); }, [](R& r) { EXPECT_EQ(r.all.chkAdd.value(), 0); }},
        {"an option clicked", focus(txtName),
         [](S& s) { QTest::mouseClick(s.widget(s.rig.all.optPanel), Qt::LeftButton); },
         [](M& m) { m.rig.all.optPanel.user().click(); }, [](R& r) { EXPECT_FALSE(r.all.optBoard.value()); }},
        {"a label clicked", nullptr, [](S& s) { QTest::mouseClick(s.widget(s.rig.all.lblCount), Qt::LeftButton); },
         [](M& m) { m.rig.all.lblCount.user().click(); }},
        {"a frame clicked beside its options", nullptr,
         [](S& s) {
             QWidget* f = s.widget(s.rig.all.fraLevel);
             // Three pixels in from the bottom right corner, away from the option buttons: a frame
             // of 200 by 100 is clicked at (197, 97).
             QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(f->width() - 3, f->height() - 3));
         },
         [](M& m) { m.rig.all.fraLevel.user().click(); }},
        {"Tab from the text box to the next control", focus(txtName),
         [](S& s) { QTest::keyClick(s.widget(s.rig.all.txtName), Qt::Key_Tab); },
         [](M& m) {
             // The model has no Tab key of its own here, so the loop finds the next control: the
             // first one after txtName that can take both focus and input. It sends no key to the
             // text box, so the screen run must log none for Tab either.
             bool after = false;
             for (ui::Control* c : m.rig.all.controls()) {
                 if (after && c->canFocus() && c->acceptsInput()) {
                     c->setFocus();
                     break;
                 }
                 // Set after the test above, so that txtName itself is not chosen. If no control
                 // follows that qualifies, the loop ends and the focus stays where it is.
                 after = after || c == &m.rig.all.txtName;
             }
         }},

        {"the focus moved by the mouse: grid, text box, combo, tree, list, grid", onCell(1, 0),
         [](S& s) {
             QTest::mouseClick(s.widget(s.rig.all.txtName), Qt::LeftButton);
             QTest::mouseClick(s.widget(s.rig.all.cboGroupBy), Qt::LeftButton);
             // The click on the combo opens its list, which would take the next click. The short
             // wait lets it appear, and it is closed before the tree is clicked.
             QTest::qWait(20);
             if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
             s.clickNode("B");
             QTest::mouseClick(s.list()->viewport(), Qt::LeftButton, {}, s.entry(1));
             s.clickCell(1, 0);
         },
         [](M& m) {
             auto& f = m.rig.all;
             f.txtName.setFocus();
             f.cboGroupBy.setFocus();
             f.SSTree1.user().press(f.SSTree1.nodes().item("B"));
             f.lstPins.user().press(1);
             f.fgTest.user().press(1, 0);
             f.fgTest.user().release(1, 0);
         }},
        {"back from the dialog to the docked form", [](R& r) { r.dialog.txtValue.setFocus(); },
         [](S& s) { QTest::mouseClick(s.widget(s.rig.all.cmdOK), Qt::LeftButton); },
         [](M& m) { m.rig.all.cmdOK.user().click(); }},

        // ---- text box
        {"typing into a text box", focus(txtName),
         [](S& s) {
             auto* edit = static_cast<QLineEdit*>(s.widget(s.rig.all.txtName));
             // Taking the focus may leave the text selected or the cursor elsewhere, so the cursor
             // is put at the end before typing.
             edit->setCursorPosition(edit->text().size());
             QTest::keyClicks(edit, "x#");
             QTest::keyClick(edit, Qt::Key_Backspace);
         },
         [](M& m) {
             // 6 is the length of "Board1", the end of the text. Typing "x#" gives "Board1x#", and
             // Backspace takes the "#" off again, which leaves "Board1x".
             m.rig.all.txtName.setSelStart(6);
             m.rig.all.txtName.user().type("x#");
             m.rig.all.txtName.user().key(keys::Back, 0, U'\b');
         },
         [](R& r) { EXPECT_EQ(r.all.txtName.text(), "Board1x"); }},
        {"a typed character swallowed by KeyPress",
         [](R& r) {
             r.all.txtName.setFocus();
             // Zeroing the character code in KeyPress drops the character, so the text must still
             // be "Board1" afterwards.
             r.log.on("txtName.KeyPress", [](EventLog::Args& a) { *a.code = 0; });
         },
         [](S& s) { QTest::keyClicks(s.widget(s.rig.all.txtName), "q"); }, [](M& m) { m.rig.all.txtName.user().type("q"); },
         [](R& r) { EXPECT_EQ(r.all.txtName.text(), "Board1"); }},

        // ---- list box
        {"list entries pressed: plain, Ctrl, Shift",
         [](R& r) {
             r.all.lstPins.setMultiSelect(ui::MultiSelect::Extended);
             r.all.lstPins.setFocus();
         },
         [](S& s) {
             QTest::mouseClick(s.list()->viewport(), Qt::LeftButton, {}, s.entry(0));
             QTest::mouseClick(s.list()->viewport(), Qt::LeftButton, Qt::ControlModifier, s.entry(2));
             QTest::mouseClick(s.list()->viewport(), Qt::LeftButton, Qt::ShiftModifier, s.entry(1));
         },
         [](M& m) {
             auto& u = m.rig.all.lstPins.user();
             u.press(0);
             u.press(2, 1, kCtrl);
             // Shift selects a range ending at entry 1. Whether it starts at entry 0 or 2 it holds
             // two entries, which is the count the check expects; adding the range to the earlier
             // selection of 0 and 2 would give three.
             u.press(1, 1, kShift);
         },
         [](R& r) { EXPECT_EQ(r.all.lstPins.selCount(), 2); }},
        {"a list entry pressed with the right button, then double-clicked", focus(pins),
         [](S& s) {
             QTest::mouseClick(s.list()->viewport(), Qt::RightButton, {}, s.entry(1));
             S::doubleClick(s.list()->viewport(), s.entry(2));
         },
         [](M& m) {
             // The second argument is the button, 2 for the right one. The list gets no release
             // calls, as it has no MouseUp among the events in kEveryEvent.
             m.rig.all.lstPins.user().press(1, 2);
             m.rig.all.lstPins.user().press(2);
             m.rig.all.lstPins.user().doubleClick(2);
         }},
        {"Down in a list", [](R& r) {
             r.all.lstPins.setFocus();
             // Starts from a known entry, so that Down has somewhere to go. Any event this raises
             // is cleared before the action.
             r.all.lstPins.setListIndex(0);
         },
         [](S& s) { QTest::keyClick(s.list(), Qt::Key_Down); }, [](M& m) { m.rig.all.lstPins.user().key(keys::Down); }},

        // ---- combo
        {"a character typed into a combo", focus(combo),
         [](S& s) { QTest::keyClicks(s.widget(s.rig.all.cboGroupBy), "r"); },
         [](M& m) { m.rig.all.cboGroupBy.user().key('R', 0, U'r'); },
         [](R& r) { EXPECT_EQ(r.all.cboGroupBy.listIndex(), 1); }},
        {"a combo entry picked from its list", focus(combo),
         [](S& s) {
             auto* c = static_cast<QComboBox*>(s.widget(s.rig.all.cboGroupBy));
             c->showPopup();
             ASSERT_TRUE(QTest::qWaitFor([&] { return c->view()->isVisible(); }, 2000));
             // The same wait as in openList(), which cannot be used here because it looks for the
             // grid's editor.
             QTest::qWait(QApplication::doubleClickInterval() + 100);
             QAbstractItemView* v = c->view();
             QTest::mousePress(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(1, 0)).center());
             QTest::keyClick(v, Qt::Key_Return);
         },
         [](M& m) { m.rig.all.cboGroupBy.user().pick(1); }},

        // ---- up-down, slider, tabs
        {"up-down arrows", nullptr,
         [](S& s) {
             auto* a = static_cast<ui::qt::QtUpDownAdapter*>(s.host().adapterOf(s.rig.all.udCount));
             QTest::mouseClick(a->upButton(), Qt::LeftButton);
             QTest::mouseClick(a->downButton(), Qt::LeftButton);
         },
         [](M& m) {
             m.rig.all.udCount.user().up();
             m.rig.all.udCount.user().down();
         }},
        {"slider moved with keys", nullptr,
         [](S& s) {
             QTest::keyClick(s.widget(s.rig.all.sldZoom), Qt::Key_Right);
             QTest::keyClick(s.widget(s.rig.all.sldZoom), Qt::Key_Left);
         },
         [](M& m) {
             m.rig.all.sldZoom.user().key(keys::Right);
             m.rig.all.sldZoom.user().key(keys::Left);
         }},
        {"another tab clicked", nullptr,
         [](S& s) {
             // The tabs belong to the widget's tab bar, and tabRect() is in that bar's
             // coordinates, so the click has to go there.
             auto* bar = static_cast<QTabWidget*>(s.widget(s.rig.all.tabMain))->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
         },
         [](M& m) { m.rig.all.tabMain.user().clickTab(1); }},

        // ---- toolbar and menus
        {"a tool and a two-state tool clicked", nullptr,
         [](S& s) {
             // The second tool keeps its state: one click takes ID_Sampling to 1, which the check
             // reads in both runs.
             QTest::mouseClick(s.toolButton("ID_Import"), Qt::LeftButton);
             QTest::mouseClick(s.toolButton("ID_Sampling"), Qt::LeftButton);
         },
         [](M& m) {
             m.rig.main.SSActiveToolBars.user().click("ID_Import");
             m.rig.main.SSActiveToolBars.user().click("ID_Sampling");
         },
         [](R& r) { EXPECT_EQ(r.main.SSActiveToolBars.tools().item("ID_Sampling").state(), 1); }},
        {"a form's popup menu item chosen", nullptr,
         [](S& s) {
             S::chooseInPopup("Delete");
             s.rig.all.mnuPopUpMenu.popup();
         },
         [](M& m) {
             // The answer has to be set before popup() asks for it. The model names the menu item,
             // while the screen run looks for its caption.
             m.ui().answerPopup("mnuDelete");
             m.rig.all.mnuPopUpMenu.popup();
         }},

        // ---- grid: presses
        {"a grid cell pressed", onCell(1, 0), [](S& s) { s.clickCell(2, 1); },
         [](M& m) {
             m.rig.all.fgTest.user().press(2, 1);
             m.rig.all.fgTest.user().release(2, 1);
         }},
        {"a grid cell pressed with Shift", onCell(1, 0), [](S& s) { s.clickCell(3, 1, Qt::ShiftModifier); },
         [](M& m) {
             m.rig.all.fgTest.user().press(3, 1, 1, kShift);
             m.rig.all.fgTest.user().release(3, 1, 1, kShift);
         }},
        {"list-box grid rows pressed with Ctrl and Shift",
         onCell(1, 0, [](R& r) { r.all.fgTest.setSelectionMode(ui::SelectionMode::ListBox); }),
         [](S& s) {
             s.clickCell(3, 0, Qt::ControlModifier);
             s.clickCell(2, 0, Qt::ShiftModifier);
         },
         [](M& m) {
             // Each release repeats the shift state of its press, because QTest sends the same
             // modifiers with both halves of a click.
             auto& u = m.rig.all.fgTest.user();
             u.press(3, 0, 1, kCtrl);
             u.release(3, 0, 1, kCtrl);
             u.press(2, 0, 1, kShift);
             u.release(2, 0, 1, kShift);
         }},
        {"a grid cell pressed with the right button", onCell(1, 0),
         [](S& s) { s.clickCell(2, 0, {}, Qt::RightButton); },
         [](M& m) {
             m.rig.all.fgTest.user().press(2, 0, 2);
             m.rig.all.fgTest.user().release(2, 0, 2);
         }},
        {"a grid cell double-clicked", onCell(1, 0, [](R& r) { r.all.fgTest.setEditable(ui::Editable::None); }),
         [](S& s) { S::doubleClick(s.grid().view()->viewport(), s.cell(2, 0)); },
         [](M& m) {
             // The second press arrives as the double click, so there is no second press() here,
             // but there are two releases.
             auto& u = m.rig.all.fgTest.user();
             u.press(2, 0);
             u.release(2, 0);
             u.doubleClick(2, 0);
             u.release(2, 0);
         }},
        {"a header pressed with user sorting on", onCell(1, 0, [](R& r) { r.all.fgTest.setUserSort(true); }),
         [](S& s) { s.clickHeader(0); },
         [](M& m) {
             // The header is row 0 of the grid, so this press matches clickHeader(0).
             m.rig.all.fgTest.user().press(0, 0);
             m.rig.all.fgTest.user().release(0, 0);
         }},
        {"the mouse moved over the grid", onCell(1, 0),
         [](S& s) { QTest::mouseMove(s.grid().view()->viewport(), s.cell(2, 1)); },
         [](M& m) { m.rig.all.fgTest.user().move(2, 1); }},

        // ---- grid: keys
        {"Down and Up in the grid", onCell(1, 0),
         [](S& s) {
             QTest::keyClick(s.grid().view(), Qt::Key_Down);
             // Given ShiftModifier, keyClick() also presses and releases the Shift key around the
             // arrow key. That is why the model sends Shift as a key of its own.
             QTest::keyClick(s.grid().view(), Qt::Key_Up, Qt::ShiftModifier);
         },
         [](M& m) {
             m.rig.all.fgTest.user().key(keys::Down);
             m.rig.all.fgTest.user().key(keys::Shift, kShift);  // Shift itself, pressed first
             m.rig.all.fgTest.user().key(keys::Up, kShift);
         }},
        {"a character typed on a cell starts an edit; Escape ends it", onCell(2, 0),
         [](S& s) {
             QTest::keyClicks(s.grid().view(), "z");
             // Gives the edit time to open. The first key goes to the view, the following one to
             // the editor, since that is where a person's keys would land.
             QTest::qWait(20);
             ASSERT_NE(s.editor(), nullptr);
             QTest::keyClick(s.editor(), Qt::Key_Escape);
         },
         [](M& m) {
             m.rig.all.fgTest.user().type("z");
             m.rig.all.fgTest.user().key(keys::Escape, 0, U'\x1b');
         },
         [](R& r) { EXPECT_FALSE(r.all.fgTest.editing()); }},
        {"F2 edits, Tab commits", onCell(3, 0),
         [](S& s) {
             QTest::keyClick(s.grid().view(), Qt::Key_F2);
             QTest::qWait(20);
             ASSERT_NE(s.editor(), nullptr);
             QTest::keyClick(s.editor(), Qt::Key_Tab);
         },
         [](M& m) {
             m.rig.all.fgTest.user().key(keys::F2);
             m.rig.all.fgTest.user().key(keys::Tab);
         }},
        {"Space on a check cell", onCell(1, 2), [](S& s) { QTest::keyClick(s.grid().view(), Qt::Key_Space); },
         [](M& m) { m.rig.all.fgTest.user().key(keys::Space, 0, U' '); },
         [](R& r) { EXPECT_EQ(r.all.fgTest.text(1, 2), "0"); }},
        {"a KeyDown swallowed in the grid",
         onCell(1, 0, [](R& r) { r.log.on("fgTest.KeyDown", [](EventLog::Args& a) { *a.code = 0; }); }),
         [](S& s) { QTest::keyClick(s.grid().view(), Qt::Key_Down); }, [](M& m) { m.rig.all.fgTest.user().key(keys::Down); },
         [](R& r) { EXPECT_EQ(r.all.fgTest.row(), 1); }},

        // ---- grid: editing
        {"a grid cell edited and accepted", onCell(1, 0),
         typeAbOnScreen, typeAbInModel,
         [](R& r) { EXPECT_EQ(r.all.fgTest.text(1, 0), "ab"); }},
        {"a grid cell edited and refused by ValidateEdit",
         onCell(1, 0,
                [](R& r) {
                    // The hook belongs to the log of the same Rig it refers to, so the reference
                    // stays valid as long as the hook. It refuses the edit and replaces its text
                    // while the event is still running.
                    r.log.on("fgTest.ValidateEdit", [&r](EventLog::Args& a) {
                        *a.flag = true;
                        r.all.fgTest.setEditText("old");
                    });
                }),
         typeAbOnScreen, typeAbInModel,
         [](R& r) {
             // Refusal keeps the edit open, and it shows the handler's "old" instead of the typed
             // "ab".
             EXPECT_TRUE(r.all.fgTest.editing());
             EXPECT_EQ(r.all.fgTest.editText(), "old");
         }},
        {"a drop-down entry picked", onCell(1, 1),
         [](S& s) {
             s.clickCell(1, 1);
             openList(s);
             auto* combo = qobject_cast<QComboBox*>(s.editor());
             ASSERT_NE(combo, nullptr);
             QAbstractItemView* v = combo->view();
             // pressed on the entry, taken with Enter (the offscreen platform drops the
             // release of a click into an open list)
             QTest::mousePress(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(1, 0)).center());
             QTest::keyClick(v, Qt::Key_Return);
         },
         [](M& m) {
             m.rig.all.fgTest.user().press(1, 1);
             m.rig.all.fgTest.user().release(1, 1);
             m.rig.all.fgTest.user().pick(1);
         },
         [](R& r) {
             // Picking an entry changes the text of the edit but does not accept it: entry 1,
             // counted from 0, is "B" and the cell is still being edited.
             EXPECT_TRUE(r.all.fgTest.editing());
             EXPECT_EQ(r.all.fgTest.editText(), "B");
         }},
        {"a check cell toggled by a press", onCell(1, 0), [](S& s) { s.clickCell(2, 2); },
         [](M& m) {
             // One press is enough to toggle a check cell. Its text is "-1" when on, as expected
             // here, and "0" when off, as after Space in the row above.
             m.rig.all.fgTest.user().press(2, 2);
             m.rig.all.fgTest.user().release(2, 2);
         },
         [](R& r) { EXPECT_EQ(r.all.fgTest.text(2, 2), "-1"); }},

        // ---- tree
        {"tree nodes pressed: plain, Ctrl, Shift", focus(tree),
         [](S& s) {
             s.clickNode("A");
             s.clickNode("C", Qt::ControlModifier);
             s.clickNode("B", Qt::ShiftModifier);
         },
         [](M& m) {
             auto& u = m.rig.all.SSTree1.user();
             auto& n = m.rig.all.SSTree1.nodes();
             // Nodes are looked up by key in both runs, so the rows do not depend on where a node
             // stands in the tree.
             u.press(n.item("A"));
             u.press(n.item("C"), 1, kCtrl);
             u.press(n.item("B"), 1, kShift);
         }},
        {"a tree node pressed with the right button, then Down", focus(tree),
         [](S& s) {
             s.clickNode("A");
             s.clickNode("B", {}, Qt::RightButton);
             QTest::keyClick(s.tree().view(), Qt::Key_Down);
         },
         [](M& m) {
             auto& u = m.rig.all.SSTree1.user();
             u.press(m.rig.all.SSTree1.nodes().item("A"));
             u.press(m.rig.all.SSTree1.nodes().item("B"), 2);
             u.key(keys::Down);
         }},
        {"a tree node's expand box pressed", focus(tree),
         [](S& s) { QTest::mouseClick(s.tree().view()->viewport(), Qt::LeftButton, {}, s.node("FAM", true)); },
         [](M& m) { m.rig.all.SSTree1.user().press(m.rig.all.SSTree1.nodes().item("FAM"), 1, 0, 0, 0, true); },
         [](R& r) { EXPECT_FALSE(r.all.SSTree1.nodes().item("FAM")->expanded()); }},

        // ---- forms
        {"a double click on the form's free area", nullptr, [](S& s) { s.doubleClickForm({}); },
         [](M& m) { m.rig.all.user().dblClick(); }},
        {"Ctrl + double click on the form's free area", nullptr, [](S& s) { s.doubleClickForm(Qt::ControlModifier); },
         [](M& m) {
             // Not set back afterwards, because the next action gets a new Model with its own
             // scripted services.
             m.ui().setKeyDown(ui::Key::Control, true);
             m.rig.all.user().dblClick();
         }},
        {"Shift + double click on the form's free area", nullptr, [](S& s) { s.doubleClickForm(Qt::ShiftModifier); },
         [](M& m) {
             m.ui().setKeyDown(ui::Key::Shift, true);
             m.rig.all.user().dblClick();
         }},
        {"a double click on a label is not the form's", nullptr,
         [](S& s) {
             // lblPage0 is not attached to the log, and the model does nothing. The screen log
             // must therefore stay empty, which shows that the double click does not reach the
             // form.
             QWidget* label = s.widget(s.rig.all.lblPage0);
             S::doubleClick(label, label->rect().center());
         },
         [](M&) {}},
        {"a button of another window clicked", focus(txtName),
         [](S& s) { QTest::mouseClick(s.widget(s.rig.dialog.cmdCancel), Qt::LeftButton); },
         [](M& m) { m.rig.dialog.cmdCancel.user().click(); }},
        {"Enter and Escape in a dialog", [](R& r) { r.dialog.txtValue.setFocus(); },
         [](S& s) {
             QTest::keyClick(s.widget(s.rig.dialog.txtValue), Qt::Key_Return);
             QTest::keyClick(s.widget(s.rig.dialog.txtValue), Qt::Key_Escape);
         },
         [](M& m) {
             // In the model, Enter and Escape go to the form and not to the text box, so the real
             // keys pressed in txtValue must show up as the same events.
             m.rig.dialog.user().enterKey();
             m.rig.dialog.user().escapeKey();
         }},
        {"the main window resized", nullptr, [](S& s) { s.host().windowOf(s.rig.main)->resize(1300, 950); },
         [](M& m) { m.rig.main.user().resized(19500, 14250); }},
        {"a dialog's close box", nullptr, [](S& s) { s.host().windowOf(s.rig.dialog)->close(); },
         [](M& m) { m.rig.dialog.user().close(); }, [](R& r) { EXPECT_FALSE(r.dialog.isLoaded()); }},

        // ---- the viewer
        {"the viewer clicked, Shift-clicked and right-clicked", nullptr,
         [](S& s) {
             QTest::mouseClick(s.viewer(), Qt::LeftButton, {}, QPoint(40, 30));
             QTest::mouseClick(s.viewer(), Qt::LeftButton, Qt::ShiftModifier, QPoint(40, 30));
             QTest::mouseClick(s.viewer(), Qt::RightButton, {}, QPoint(40, 30));
         },
         [](M& m) {
             auto& v = *m.rig.viewer;
             // The arguments are button, shift state, x and y: 1 is the left button and 2 the
             // right one, and a shift state of 1 is Shift.
             v.viewMouseDown(1, 0, 40, 30);
             v.viewMouseUp(1, 0, 40, 30);
             v.viewMouseDown(1, 1, 40, 30);
             v.viewMouseUp(1, 1, 40, 30);
             v.viewMouseDown(2, 0, 40, 30);
             v.viewMouseUp(2, 0, 40, 30);
         }},
        {"a drag over the viewer, then keys", nullptr,
         [](S& s) {
             QTest::mousePress(s.viewer(), Qt::LeftButton, {}, QPoint(20, 20));
             QTest::mouseMove(s.viewer(), QPoint(60, 50));
             QTest::mouseRelease(s.viewer(), Qt::LeftButton, {}, QPoint(60, 50));
             QTest::keyClick(s.viewer(), Qt::Key_Delete);
             QTest::keyClick(s.viewer(), Qt::Key_Escape);
         },
         [](M& m) {
             auto& v = *m.rig.viewer;
             v.viewMouseDown(1, 0, 20, 20);
             // Button 1 is still held during the move, so both logs must show MouseMove with the
             // left button.
             v.viewMouseMove(1, 0, 60, 50);
             v.viewMouseUp(1, 0, 60, 50);
             // Here the viewer takes plain key codes: 46 is the counterpart of Key_Delete and 27
             // of Key_Escape.
             v.viewKeyDown(46);
             v.viewKeyDown(27);
         }},
    };
}

// Every event of the controls and forms, as the log names them.
const Strings kEveryEvent = {
    "fgTest.BeforeRowColChange", "fgTest.RowColChange", "fgTest.EnterCell", "fgTest.BeforeSelChange",
    "fgTest.SelChange", "fgTest.Click", "fgTest.DblClick", "fgTest.MouseDown", "fgTest.MouseUp", "fgTest.MouseMove",
    "fgTest.KeyDown", "fgTest.KeyUp", "fgTest.KeyPress", "fgTest.BeforeEdit", "fgTest.ChangeEdit",
    "fgTest.KeyDownEdit", "fgTest.KeyUpEdit", "fgTest.KeyPressEdit", "fgTest.ComboCloseUp", "fgTest.ValidateEdit",
    "fgTest.AfterEdit", "fgTest.BeforeSort", "fgTest.AfterSort", "fgTest.GotFocus", "fgTest.LostFocus",
    "SSTree1.MouseDown", "SSTree1.BeforeNodeClick", "SSTree1.NodeClick", "SSTree1.GotFocus", "SSTree1.LostFocus",
    "lstPins.Click", "lstPins.DblClick", "lstPins.MouseDown", "lstPins.KeyDown", "lstPins.GotFocus",
    "lstPins.LostFocus", "cboGroupBy.Click", "cboGroupBy.KeyPress", "cboGroupBy.KeyUp", "cboGroupBy.GotFocus",
    "cboGroupBy.LostFocus", "cmdOK.Click", "cmdOK.GotFocus", "chkAdd.Click", "chkAdd.GotFocus", "optPanel.Click",
    "optPanel.GotFocus", "txtName.Change", "txtName.KeyDown", "txtName.KeyPress", "txtName.KeyUp", "txtName.Validate",
    "txtName.GotFocus", "txtName.LostFocus", "udCount.Change", "udCount.UpClick", "udCount.DownClick",
    "udCount.GotFocus", "sldZoom.Change", "tabMain.Click", "lblCount.Click", "fraLevel.Click", "mnuPopUpMenu.mnuDelete.Click",
    "SSActiveToolBars.ToolClick", "frmDialogValue.Activate", "frmDialogValue.GotFocus", "frmDialogValue.Unload",
    "frmAllControls.GotFocus", "frmAllControls.DblClick", "mdiPlexora.Resize", "VXEditor.MouseDown",
    "VXEditor.MouseMove", "VXEditor.MouseUp", "VXEditor.Key", "VXEditor.Reset",
};

}  // namespace

// The two runs are in scopes of their own, because the installed services and the form log are
// global and only one Rig can use them at a time.
TEST(QtLayerParity, EveryUserActionRaisesTheSameEventsOnTheScreenAsInTheModel) {
    std::set<std::string> raised;
    for (const Action& a : actions()) {
        SCOPED_TRACE(a.name);
        Strings inModel, onScreen;
        {
            Screen s;
            if (a.prepare) a.prepare(s.rig);
            // Events that prepare has left in the queue must be logged now, so that clear()
            // removes them and they are not taken for the action's.
            QCoreApplication::processEvents();
            s.rig.log.clear();
            a.onScreen(s);
            // Lets posted events and short timers started by the input reach the log before it is
            // copied.
            QTest::qWait(30);
            onScreen = s.rig.log.entries();
            if (a.check) a.check(s.rig);
            // Hooks must be gone before the forms are unloaded: one that refuses Validate or
            // zeroes a key would otherwise still act during the teardown.
            s.rig.log.clearHooks();
        }
        {
            Model m;
            if (a.prepare) a.prepare(m.rig);
            m.rig.log.clear();
            a.inModel(m);
            inModel = m.rig.log.entries();
            if (a.check) a.check(m.rig);
            m.rig.log.clearHooks();
        }
        EXPECT_EQ(onScreen, inModel);
        // Keeps only the name: "VXEditor.MouseDown(1,0)" becomes "VXEditor.MouseDown". An entry
        // without a parenthesis is kept whole. The model's log is enough, as the line above has
        // compared it with the screen's.
        for (const std::string& e : inModel) raised.insert(e.substr(0, e.find('(')));
    }
    // Checked after all actions, since no single row raises everything. Each name in the list
    // needs at least one action that raises it; an event raised but not listed is no failure.
    for (const std::string& e : kEveryEvent) EXPECT_TRUE(raised.count(e)) << e << " is raised by no action of the table";
}
