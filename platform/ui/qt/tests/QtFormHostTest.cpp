#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "QtScenarioForms.h"
#include "TestSupport.h"
#include "ui/Forms.h"
#include "ui/Keys.h"
#include "ui/qt/QtFormHost.h"
#include "ui/qt/QtGridAdapter.h"
#include "ui/qt/QtGridView.h"
#include "ui/qt/QtTreeAdapter.h"
#include "ui/qt/QtTreeModel.h"
#include "ui/qt/QtTreeView.h"
#include "ui/qt/QtUiServices.h"
#include "ui/testing/EventLog.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace {

using Strings = std::vector<std::string>;
using ui::test::EventLog;

void attachAll(EventLog& log, qtest::AllControlsForm& f) {
    log.attach(f.fgTest);
    log.attach(f.SSTree1);
    log.attach(f.txtName);
    log.attach(f.cmdOK);
}

class QtLayer : public ::testing::Test {
protected:
    void SetUp() override {
        ui::setServices(&services);
        main.show();
        main.SSSplitter.pane(0).setForm(all);
        all.fill();
        all.show();
        QWidget* w = host().windowOf(main);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        all.unload();
        main.unload();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setServices(nullptr);
    }

    ui::qt::QtFormHost& host() { return services.host(); }
    ui::qt::QtGridAdapter& grid() { return *static_cast<ui::qt::QtGridAdapter*>(host().adapterOf(all.fgTest)); }
    void clickCell(int r, int c, Qt::KeyboardModifiers m = {}) {
        auto* view = grid().view();
        QRect rect = view->visualRect(grid().indexOf(r, c));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, m, rect.center());
    }
    void clickNode(const std::string& key, Qt::KeyboardModifiers m = {}) {
        auto& adapter = *static_cast<ui::qt::QtTreeAdapter*>(host().adapterOf(all.SSTree1));
        QModelIndex idx = adapter.model()->indexOf(all.SSTree1.nodes().item(key).get());
        QTest::mouseClick(adapter.view()->viewport(), Qt::LeftButton, m, adapter.view()->visualRect(idx).center());
    }

    ui::qt::QtUiServices services;
    qtest::MainForm main;
    qtest::AllControlsForm all;
};

// One user action, done once on the screen and once on the model alone: both
// must raise exactly the expected events.
struct Scenario {
    const char* name;
    std::function<void(qtest::AllControlsForm&, EventLog&)> prepare;
    std::function<void(QtLayer&)> onScreen;
    std::function<void(qtest::AllControlsForm&)> inModel;
    Strings expected;
    std::function<void(qtest::AllControlsForm&)> check;
};

}  // namespace

class QtScenarios : public QtLayer {
public:
    void TestBody() override {}
    using QtLayer::all;
    using QtLayer::clickCell;
    using QtLayer::clickNode;
    using QtLayer::grid;
    using QtLayer::services;
    using QtLayer::SetUp;
    using QtLayer::TearDown;
};

TEST(QtLayerEvents, ScreenAndModelRaiseTheSameSequences) {
    Strings typedAb{"fgTest.MouseDown(1,0)",          "fgTest.BeforeEdit(1,0)",    "fgTest.MouseUp(1,0)",
                    "fgTest.Click()",                 "fgTest.KeyDownEdit(1,0,65,0)", "fgTest.KeyPressEdit(1,0,97)",
                    "fgTest.ChangeEdit()",            "fgTest.KeyUpEdit(1,0,65,0)",   "fgTest.KeyDownEdit(1,0,66,0)",
                    "fgTest.KeyPressEdit(1,0,98)",    "fgTest.ChangeEdit()",          "fgTest.KeyUpEdit(1,0,66,0)",
                    "fgTest.KeyDownEdit(1,0,13,0)",   "fgTest.KeyPressEdit(1,0,13)",  "fgTest.ValidateEdit(1,0)"};
    Strings accepted = typedAb;
    accepted.push_back("fgTest.AfterEdit(1,0)");
    Strings refused = typedAb;
    refused.push_back("fgTest.KeyUpEdit(1,0,13,0)");
    auto onGrid = [](int r, int c) {
        return [r, c](qtest::AllControlsForm& f, EventLog&) {
            f.fgTest.setFocus();
            f.fgTest.setRowCol(r, c);
        };
    };
    auto typeOnScreen = [](QtLayer& t) {
        auto& s = static_cast<QtScenarios&>(t);
        s.clickCell(1, 0);
        QWidget* editor = s.grid().editorWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "ab");
        QTest::keyClick(editor, Qt::Key_Return);
    };
    auto typeInModel = [](qtest::AllControlsForm& f) {
        f.fgTest.user().press(1, 0);
        f.fgTest.user().release(1, 0);
        f.fgTest.user().type("ab");
        f.fgTest.user().key(ui::keys::Return, 0, U'\r');
    };
    std::vector<Scenario> scenarios = {
        {"a button click", [](qtest::AllControlsForm& f, EventLog&) { f.txtName.setFocus(); },
         [](QtLayer& t) {
             auto& s = static_cast<QtScenarios&>(t);
             QTest::mouseClick(s.services.host().widgetOf(s.all.cmdOK), Qt::LeftButton);
         },
         [](qtest::AllControlsForm& f) { f.cmdOK.user().click(); },
         {"txtName.Validate()", "txtName.LostFocus()", "cmdOK.GotFocus()", "cmdOK.Click()"}, nullptr},
        {"a grid cell edited and accepted", onGrid(1, 0), typeOnScreen, typeInModel, accepted,
         [](qtest::AllControlsForm& f) { EXPECT_EQ(f.fgTest.text(1, 0), "ab"); }},
        {"a grid cell edited and refused by ValidateEdit",
         [](qtest::AllControlsForm& f, EventLog& log) {
             f.fgTest.setFocus();
             f.fgTest.setRowCol(1, 0);
             log.on("ValidateEdit", [&f](EventLog::Args& a) {
                 *a.flag = true;
                 f.fgTest.setEditText("old");
             });
         },
         typeOnScreen, typeInModel, refused,
         [](qtest::AllControlsForm& f) {
             EXPECT_TRUE(f.fgTest.editing());
             EXPECT_EQ(f.fgTest.editText(), "old");
         }},
        {"a drop-down entry picked", onGrid(1, 1),
         [](QtLayer& t) {
             auto& s = static_cast<QtScenarios&>(t);
             s.clickCell(1, 1);
             auto* combo = qobject_cast<QComboBox*>(s.grid().editorWidget());
             ASSERT_NE(combo, nullptr);
             ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 2000));
             QTest::qWait(QApplication::doubleClickInterval() + 100);  // the list ignores the opening click
             QAbstractItemView* v = combo->view();
             QPoint at = v->visualRect(v->model()->index(1, 0)).center();
             // pressed on the entry, taken with Enter (the offscreen platform drops the
             // release of a click into an open list)
             QTest::mousePress(v->viewport(), Qt::LeftButton, {}, at);
             ASSERT_EQ(v->currentIndex().row(), 1);
             QTest::keyClick(v, Qt::Key_Return);
         },
         [](qtest::AllControlsForm& f) {
             f.fgTest.user().press(1, 1);
             f.fgTest.user().release(1, 1);
             f.fgTest.user().pick(1);
         },
         {"fgTest.MouseDown(1,0)", "fgTest.BeforeEdit(1,1)", "fgTest.MouseUp(1,0)", "fgTest.Click()",
          "fgTest.ChangeEdit()", "fgTest.ComboCloseUp(1,1)"},
         [](qtest::AllControlsForm& f) {
             EXPECT_TRUE(f.fgTest.editing());
             EXPECT_EQ(f.fgTest.editText(), "B");
             EXPECT_EQ(f.fgTest.text(1, 1), "");
         }},
        {"a check cell toggled", onGrid(1, 0), [](QtLayer& t) { static_cast<QtScenarios&>(t).clickCell(2, 2); },
         [](qtest::AllControlsForm& f) {
             f.fgTest.user().press(2, 2);
             f.fgTest.user().release(2, 2);
         },
         {"fgTest.BeforeRowColChange(1,0,2,2)", "fgTest.RowColChange()", "fgTest.BeforeSelChange(1,0,2,2)",
          "fgTest.SelChange()", "fgTest.EnterCell()", "fgTest.MouseDown(1,0)", "fgTest.BeforeEdit(2,2)",
          "fgTest.ValidateEdit(2,2)", "fgTest.AfterEdit(2,2)", "fgTest.MouseUp(1,0)", "fgTest.Click()"},
         [](qtest::AllControlsForm& f) { EXPECT_EQ(f.fgTest.text(2, 2), "-1"); }},
        {"two tree nodes selected with Ctrl", [](qtest::AllControlsForm& f, EventLog&) { f.SSTree1.setFocus(); },
         [](QtLayer& t) {
             auto& s = static_cast<QtScenarios&>(t);
             s.clickNode("A");
             s.clickNode("C", Qt::ControlModifier);
         },
         [](qtest::AllControlsForm& f) {
             f.SSTree1.user().press(f.SSTree1.nodes().item("A"));
             f.SSTree1.user().press(f.SSTree1.nodes().item("C"), 1, ui::shiftMask::Ctrl);
         },
         {"SSTree1.MouseDown(1,0)", "SSTree1.BeforeNodeClick(A)", "SSTree1.NodeClick(A)", "SSTree1.MouseDown(1,2)",
          "SSTree1.BeforeNodeClick(C)", "SSTree1.NodeClick(C)"},
         [](qtest::AllControlsForm& f) {
             ASSERT_EQ(f.SSTree1.selectedNodes().count(), 2);
             EXPECT_EQ(f.SSTree1.selectedNodes().item(1)->key(), "A");
             EXPECT_EQ(f.SSTree1.selectedNodes().item(2)->key(), "C");
         }},
    };
    for (auto& s : scenarios) {
        SCOPED_TRACE(s.name);
        {  // the model alone, under the scripted services
            ui::test::ScopedScriptedUi scripted;
            qtest::AllControlsForm f;
            f.fill();
            f.show();
            EventLog log;
            attachAll(log, f);
            s.prepare(f, log);
            log.clear();
            s.inModel(f);
            EXPECT_EQ(log.entries(), s.expected) << "model";
            if (s.check) s.check(f);
        }
        {  // on the screen
            QtScenarios t;
            t.SetUp();
            EventLog log;
            attachAll(log, t.all);
            s.prepare(t.all, log);
            QCoreApplication::processEvents();
            log.clear();
            s.onScreen(t);
            QTest::qWait(50);
            EXPECT_EQ(log.entries(), s.expected) << "screen";
            if (s.check) s.check(t.all);
            t.TearDown();
        }
    }
}

TEST_F(QtLayer, PopupToolReturnsAfterTheEntrysClick) {
    auto& bar = main.SSActiveToolBars;
    Strings order;
    bar.toolClick.on([&](ui::Tool& tool) { order.push_back("ToolClick " + tool.id()); });
    auto& tools = bar.tools();
    tools.add("ID_Subtype", ui::ToolType::Popup);
    for (const char* e : {"Subtype A", "Subtype B"}) {
        tools.add(e, ui::ToolType::Button, e);
        tools.item("ID_Subtype").menu().add(e, ui::ToolType::Button);
    }
    auto pick = [&](const QString& caption) {
        QTimer::singleShot(50, [caption] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* a : menu->actions())
                if (a->text() == caption) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        });
    };
    pick("Subtype B");
    order.push_back("returned " + bar.showPopup("ID_Subtype"));
    QTimer::singleShot(50, [] {
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    });
    order.push_back("returned " + bar.showPopup("ID_Subtype"));
    EXPECT_EQ(order, (Strings{"ToolClick Subtype B", "returned Subtype B", "ToolClick ID_Subtype", "returned "}));
}

TEST_F(QtLayer, CheckCaptionStandsWhereItsAlignmentSays) {
    QWidget* box = host().widgetOf(all.chkAdd);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->layoutDirection(), Qt::LeftToRight);
    all.chkAdd.setAlignment(ui::CheckAlignment::CaptionLeft);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
    // The click still reaches the model whichever side the box is on.
    ASSERT_EQ(all.chkAdd.value(), 1);
    qobject_cast<QAbstractButton*>(box)->click();
    EXPECT_EQ(all.chkAdd.value(), 0);
}

TEST_F(QtLayer, ScreenshotShowsEveryControl) {
    twtest::TempDir dir;
    QImage tick(16, 16, QImage::Format_RGB32);
    tick.fill(Qt::white);
    for (int i = 2; i < 14; ++i) tick.setPixel(i, i, qRgb(0, 128, 0));
    tick.save(QString::fromStdString((dir / "checkmrk.png").string()));
    all.imgCheck.loadPicture((dir / "checkmrk.png").string());
    twtest::writeFileBytes(dir / "help.html", "<html><body><h1>Instant help</h1><p>Assign Packages</p></body></html>");
    all.webHelp.navigate((dir / "help.html").string());
    QWidget* window = host().windowOf(main);
    window->resize(1400, 1000);
    QTest::qWait(100);
    QImage shot = window->grab().toImage();
    const char* binary = std::getenv("TW_BINARY_DIR");
    std::string path = std::string(binary ? binary : ".") + "/ui_qt_screenshot.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(path)));
    auto coloursIn = [&](QRect r) {
        QSet<QRgb> seen;
        r = r.intersected(shot.rect());
        for (int y = r.top(); y <= r.bottom() && seen.size() < 3; ++y)
            for (int x = r.left(); x <= r.right() && seen.size() < 3; ++x) seen.insert(shot.pixel(x, y));
        return seen.size();
    };
    EXPECT_GT(coloursIn(shot.rect()), 1);
    for (ui::Control* c : all.controls()) {
        QWidget* w = host().widgetOf(*c);
        if (!w || !w->isVisible()) continue;
        QRect area(w->mapTo(window, QPoint(0, 0)), w->size());
        EXPECT_GT(coloursIn(area), 1) << c->name() << " is not drawn";
    }
}

TEST_F(QtLayer, FormsShowAsTheirDeclaredWindows) {
    qtest::MdiForm mdi;
    qtest::DockForm dock;
    qtest::ModalForm modal;
    mdi.show();
    dock.show();
    auto* sub = qobject_cast<QMdiSubWindow*>(host().windowOf(mdi));
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(sub->mdiArea(), nullptr);
    EXPECT_EQ(sub->mdiArea()->window(), host().mainWindow());
    auto* pane = qobject_cast<QDockWidget*>(host().windowOf(dock));
    ASSERT_NE(pane, nullptr);
    EXPECT_NE(host().mainWindow()->dockWidgetArea(pane), Qt::NoDockWidgetArea);
    bool wasModal = false;
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<QDialog*>(host().windowOf(modal));
        wasModal = dialog && dialog->isVisible() && dialog->isModal() && QApplication::activeModalWidget() == dialog;
        QTest::mouseClick(host().widgetOf(modal.cmdOK), Qt::LeftButton);
    });
    modal.show(ui::Modal, &main);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(modal.visible());
    EXPECT_TRUE(modal.isLoaded());
    // a hidden form keeps its widgets; a pane's earlier form stays alive until unloaded
    QPointer<QWidget> allWidget = host().widgetOf(all.fgTest);
    qtest::ModalForm other;
    main.SSSplitter.pane(0).setForm(other);
    other.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(all.visible());
    EXPECT_FALSE(allWidget.isNull());
    modal.unload();
    other.unload();
    mdi.unload();
    dock.unload();
}
