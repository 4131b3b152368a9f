#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "QtScenarioForms.h"
#include "TestSupport.h"
#include "ui/Forms.h"
#include "ui/Keys.h"
#include "ui/Layout.h"
#include "ui/qt/QtConvert.h"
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

    ui::qt::QtUiServices services;
    qtest::MainForm main;
    qtest::AllControlsForm all;
};

}  // namespace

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
    const std::string path = (twtest::binaryDir() / "ui_qt_screenshot.png").string();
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

namespace {
// A button and a grid placed far narrower than their texts.
class NarrowForm : public ui::Form {
public:
    ui::Button cmdAuto{*this, "cmdAuto", "Auto Step"};
    ui::Grid fgList{*this, "fgList"};
    NarrowForm() : Form("frmNarrow") {
        fgList.setCols(2);
        fgList.setHeaderTexts("Project Name\tDate Last Modified");
        fgList.setColWidth(0, 300);
        fgList.setColWidth(1, 300);
        namespace L = ui::layout;
        arrange(ui::WindowDecl{ui::WindowKind::Dialog, 3000, 3000},
                L::canvas({L::place(cmdAuto, 2400, 60, 300, 300), L::place(fgList, 60, 600, 1200, 1215)}));
    }
};
}  // namespace

TEST_F(QtLayer, PlacedControlsAreAtLeastAsWideAsTheirTexts) {
    NarrowForm f;
    f.show();
    f.fgList.addItem("A_PROJECT_WITH_A_LONG_NAME\t12/27/2026 6:38:10 PM");
    QTest::qWait(20);
    auto* button = qobject_cast<QPushButton*>(host().widgetOf(f.cmdAuto));
    ASSERT_NE(button, nullptr);
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance("Auto Step"));
    // the canvas grew to hold it
    EXPECT_LE(button->geometry().right(), button->parentWidget()->width());
    auto* view = qobject_cast<QTableView*>(host().widgetOf(f.fgList));
    ASSERT_NE(view, nullptr);
    for (const char* text : {"Date Last Modified", "A_PROJECT_WITH_A_LONG_NAME"}) {
        const int c = std::string(text) == "Date Last Modified" ? 1 : 0;
        EXPECT_GT(view->columnWidth(c), view->fontMetrics().horizontalAdvance(text)) << text;
        // the cell, which leaves the grid line out, holds the text and its margins
        if (c == 0) {
            const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
            EXPECT_LE(view->fontMetrics().horizontalAdvance(text) + margin,
                      view->visualRect(view->model()->index(0, 0)).width());
        }
        // the grid knows the width it is shown with
        EXPECT_EQ(f.fgList.colWidth(c), ui::qt::toTwips(view->columnWidth(c))) << text;
    }
    // as high as the rows its design showed (1215 twips: a header and four rows)
    EXPECT_GE(view->height(), view->horizontalHeader()->height() + 4 * view->verticalHeader()->defaultSectionSize());
    // a grid wider than its place scrolls: neither it nor its window grows
    const int width = view->width(), windowWidth = view->window()->width();
    f.fgList.setColWidth(0, 9000);
    QTest::qWait(20);
    EXPECT_EQ(view->width(), width);
    EXPECT_EQ(view->window()->width(), windowWidth);
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    f.unload();
}

TEST_F(QtLayer, AGridFittedBeforeItsWindowShowsHoldsItsHeaders) {
    NarrowForm f;
    ASSERT_NE(host().contentOf(f), nullptr);
    QCoreApplication::processEvents();  // the columns are fitted while the window is hidden
    f.show();
    QTest::qWait(20);
    auto* view = qobject_cast<QTableView*>(host().widgetOf(f.fgList));
    ASSERT_NE(view, nullptr);
    for (int c = 0; c < 2; ++c) EXPECT_GE(view->columnWidth(c), view->horizontalHeader()->sectionSizeHint(c)) << c;
    f.unload();
}

namespace {
// The frame's node at its place on a canvas, holding a canvas of its own.
ui::LayoutNode frameAt(ui::Frame& frame, ui::LayoutNode inner, bool scaled, int left, int top, int width, int height) {
    if (scaled) inner.scaleWithPane();
    frame.move(left, top, width, height);
    ui::LayoutNode n = ui::layout::frame(frame, std::move(inner));
    n.left = left;
    n.top = top;
    n.width = width;
    n.height = height;
    return n;
}

// A frame placed on a canvas holding a canvas of its own: the places inside
// count from the frame's corner, its border and caption included.
class FramedForm : public ui::Form {
public:
    ui::Frame fraBoards{*this, "fraBoards", "Place Boards"};
    ui::Button cmdAdd{*this, "cmdAdd", "Add Single Board"};  // designed narrower than its caption
    ui::Button cmdNext{*this, "cmdNext", "Next"};            // beside it
    ui::Button cmdOk{*this, "cmdOk", "OK"};
    explicit FramedForm(bool scaled) : Form("frmFramed") {
        namespace L = ui::layout;
        ui::LayoutNode inner = L::canvas({L::place(cmdAdd, 120, 300, 900, 400),
                                            L::place(cmdNext, 1200, 300, 900, 400), L::place(cmdOk, 1200, 1800, 1410, 400)});
        arrange(ui::WindowDecl{ui::WindowKind::Dialog, 5100, 2700},
                L::canvas({frameAt(fraBoards, std::move(inner), scaled, 60, 120, 4875, 2370)}));
    }
};
}  // namespace

TEST_F(QtLayer, ControlsInAFrameStandAtTheirDesignedPlacesAndFitTheirCaptions) {
    using ui::qt::toPixels;
    for (bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled canvas" : "fixed canvas");
        FramedForm f(scaled);
        f.show();
        QTest::qWait(20);
        auto* box = qobject_cast<QGroupBox*>(host().widgetOf(f.fraBoards));
        auto* ok = qobject_cast<QPushButton*>(host().widgetOf(f.cmdOk));
        auto* add = qobject_cast<QPushButton*>(host().widgetOf(f.cmdAdd));
        ASSERT_TRUE(box && ok && add);
        EXPECT_EQ(box->size(), QSize(toPixels(4875), toPixels(2370)));
        // neither moved by the box's margins nor squeezed into its inner area
        EXPECT_EQ(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()),
                  QRect(toPixels(1200), toPixels(1800), toPixels(1410), toPixels(400)));
        const QRect added(add->mapTo(box, QPoint(0, 0)), add->size());
        EXPECT_EQ(added.topLeft(), QPoint(toPixels(120), toPixels(300)));
        EXPECT_EQ(added.height(), toPixels(400));
        // the caption with the style's button margin on either side
        const int margin = add->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, add);
        EXPECT_GE(added.width(), add->fontMetrics().horizontalAdvance("Add Single Board") + 2 * margin);
        // the button beside it moved clear, and the frame holds both
        auto* next = host().widgetOf(f.cmdNext);
        const QRect nextShown(next->mapTo(box, QPoint(0, 0)), next->size());
        EXPECT_FALSE(added.intersects(nextShown));
        EXPECT_EQ(nextShown.y(), added.y());
        EXPECT_LE(nextShown.right(), box->width());
        f.unload();
    }
}

namespace {
// Two buttons side by side in a frame far narrower than their captions.
class NarrowFrameForm : public ui::Form {
public:
    ui::Frame fraRow{*this, "fraRow", "Row"};
    ui::Button cmdFirst{*this, "cmdFirst", "A first long caption"};
    ui::Button cmdSecond{*this, "cmdSecond", "A second long caption"};
    explicit NarrowFrameForm(bool scaled) : Form("frmNarrowFrame") {
        namespace L = ui::layout;
        ui::LayoutNode inner = L::canvas({L::place(cmdFirst, 120, 300, 600, 400), L::place(cmdSecond, 840, 300, 600, 400)});
        arrange(ui::WindowDecl{ui::WindowKind::Dialog, 1800, 1200},
                L::canvas({frameAt(fraRow, std::move(inner), scaled, 60, 60, 1560, 900)}));
    }
};
}  // namespace

TEST_F(QtLayer, AFrameGrowsToHoldWhatItsControlsNeed) {
    for (bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled canvas" : "fixed canvas");
        NarrowFrameForm f(scaled);
        // its content on its own, built while hidden, as a docked pane or a
        // screenshot shows it; one pass of events settles the frame
        QWidget* content = host().contentOf(f);
        content->resize(ui::qt::toPixels(1800), ui::qt::toPixels(1200));
        content->show();
        QCoreApplication::processEvents();
        QWidget* box = host().widgetOf(f.fraRow);
        QWidget* first = host().widgetOf(f.cmdFirst);
        QWidget* second = host().widgetOf(f.cmdSecond);
        ASSERT_TRUE(box && first && second);
        EXPECT_FALSE(first->geometry().intersects(second->geometry()));
        EXPECT_LE(second->mapTo(box, QPoint(second->width(), 0)).x(), box->width());
        // and the pane holds the frame
        EXPECT_LE(box->mapTo(content, QPoint(box->width(), 0)).x(), content->width());
        content->hide();
        f.unload();
    }
}

namespace {
// A dialog designed larger than any screen the tests run on, its button at
// the far corner.
class TallForm : public ui::Form {
public:
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    TallForm(ui::FormBorder border, ui::StartPosition start) : Form("frmTall") {
        ui::WindowDecl window{ui::WindowKind::Dialog, 24000, 24000};
        window.border = border;
        window.startPosition = start;
        window.left = window.top = 30000;
        namespace L = ui::layout;
        arrange(window, L::canvas({L::place(cmdOK, 22000, 23000, 1200, 375)}));
    }
};
}  // namespace

// A dialog larger than its screen fits the screen, frame and place included,
// and its body scrolls: the button at its far corner can be brought into sight.
// Its frame is that of the main window until it has its own, and its own when
// no other window shows one (the main window hidden).
TEST_F(QtLayer, ADialogLargerThanItsScreenFitsItAndItsBodyScrolls) {
    struct Case {
        const char* name;
        ui::FormBorder border;
        ui::StartPosition start;
        bool alone;
    };
    for (const Case& c : {Case{"fixed", ui::FormBorder::FixedDialog, ui::StartPosition::CenterOwner, false},
                          Case{"sizable", ui::FormBorder::Sizable, ui::StartPosition::CenterOwner, false},
                          Case{"placed beyond the screen", ui::FormBorder::Sizable, ui::StartPosition::Manual, false},
                          Case{"fixed, alone", ui::FormBorder::FixedDialog, ui::StartPosition::CenterOwner, true},
                          Case{"sizable, alone", ui::FormBorder::Sizable, ui::StartPosition::CenterOwner, true}}) {
        SCOPED_TRACE(c.name);
        QWidget* mainWindow = host().windowOf(main);
        mainWindow->setVisible(!c.alone);
        QCoreApplication::processEvents();
        TallForm f(c.border, c.start);
        f.show();
        QWidget* window = host().windowOf(f);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QRect screen = window->screen()->availableGeometry();
        ASSERT_LT(screen.height(), ui::qt::toPixels(24000));
        EXPECT_TRUE(screen.contains(window->frameGeometry()));
        QWidget* button = host().widgetOf(f.cmdOK);
        QScrollArea* body = nullptr;
        for (QWidget* p = button->parentWidget(); p && !body; p = p->parentWidget()) body = qobject_cast<QScrollArea*>(p);
        ASSERT_NE(body, nullptr);
        body->ensureWidgetVisible(button, 0, 0);
        QCoreApplication::processEvents();
        const QRect inWindow(button->mapTo(window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(body->geometry().contains(inWindow));
        f.unload();
        mainWindow->show();
        QCoreApplication::processEvents();
    }
}

namespace {
// A form docked in a pane, its button at the given height (twips) from its top.
class PaneForm : public ui::Form {
public:
    ui::Button cmdFinish{*this, "cmdFinish", "Finish"};
    PaneForm(const char* name, int buttonTop) : Form(name) {
        ui::WindowDecl window{ui::WindowKind::Dialog, 3000, buttonTop + 500};
        window.border = ui::FormBorder::None;
        namespace L = ui::layout;
        arrange(window, L::canvas({L::place(cmdFinish, 120, buttonTop, 1200, 375)}));
    }
};
}  // namespace

// The left column splits as its panes' heights say, whichever pane's form
// shows first, but the upper pane's form gets what it needs as far as the
// lower pane can give it down to its least (the lower form then scrolls), and
// the room the upper pane's form leaves unused goes to the lower's where that
// needs more: a step's buttons are in sight before its summary keeps more than
// its least, and a step's menu shows whole above its summary.
TEST_F(QtLayer, AColumnsPanesSplitAsTheirHeightsSayAndShareWhatTheirFormsLeave) {
    const int tall = 9000, middle = 4000, grid = 1500, low = 60;
    enum Upper { AllButTheLowerPanesLeast, AllButTheLowerFormsNeed, ItsFormsNeed };
    struct Case {
        const char* name;
        int upperButton, lowerButton;  // twips
        int upperHeight;               // pane 0's height, twips; pane 2 takes the rest
        Upper upper;                   // what pane 0 gets
    };
    for (const Case& c : {Case{"both forms need more than the column", tall, tall, 3000, AllButTheLowerPanesLeast},
                          Case{"a tall form above a grid taller than its pane's least", tall, grid, 3000,
                               AllButTheLowerPanesLeast},
                          Case{"a short form below a tall one", tall, low, 3000, AllButTheLowerFormsNeed},
                          Case{"a form that fits above one that needs more", middle, tall, 3000, ItsFormsNeed},
                          Case{"a tall form below a short one", low, tall, 6000, ItsFormsNeed}}) {
        SCOPED_TRACE(c.name);
        PaneForm upper("frmUpper", c.upperButton), lower("frmLower", c.lowerButton);
        main.SSSplitter.pane(0).setHeight(c.upperHeight);
        main.SSSplitter.pane(2).setHeight(0);
        // the upper form shows first, as the main window's panes fill
        main.SSSplitter.pane(0).setForm(upper);
        upper.show();
        QTest::qWait(20);
        main.SSSplitter.pane(2).setForm(lower);
        lower.show();
        QTest::qWait(20);
        QWidget* upperHolder = host().contentOf(upper)->parentWidget()->parentWidget();
        QWidget* lowerHolder = host().contentOf(lower)->parentWidget()->parentWidget();
        auto* column = qobject_cast<QSplitter*>(upperHolder->parentWidget()->parentWidget());
        ASSERT_NE(column, nullptr);
        ASSERT_EQ(column->sizes().size(), 2);
        const int total = column->sizes()[0] + column->sizes()[1];
        ASSERT_GT(total, ui::qt::toPixels(6000));
        // a pane's form needs what it takes whole, or the pane's least (its other forms' too)
        const auto need = [](QWidget* holder) {
            return std::max(holder->sizeHint().height(), holder->parentWidget()->minimumSizeHint().height());
        };
        const int least = lowerHolder->parentWidget()->minimumSizeHint().height();
        const int expected = c.upper == AllButTheLowerPanesLeast  ? total - least
                             : c.upper == AllButTheLowerFormsNeed ? total - need(lowerHolder)
                                                                  : need(upperHolder);
        if (c.upper == AllButTheLowerPanesLeast) {
            ASSERT_LT(least, need(lowerHolder));
        }
        EXPECT_NEAR(column->sizes()[0], expected, 2);  // as the splitter rounds what it is given
        lower.unload();
        upper.unload();
        QTest::qWait(20);
    }
}

// Every variable of the tests' CTest environment reaches them, not only the
// first (the leak suppressions and the build folder the pictures go to).
TEST(QtTestEnvironment, EveryVariableReachesTheTests) {
    if (!std::getenv("TW_SOURCE_DIR")) GTEST_SKIP() << "not started by CTest";
    const char* binary = std::getenv("TW_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(std::filesystem::path(binary), twtest::binaryDir());
    const char* lsan = std::getenv("LSAN_OPTIONS");
    ASSERT_NE(lsan, nullptr);
    EXPECT_NE(std::string(lsan).find("lsan.supp"), std::string::npos) << lsan;
}
