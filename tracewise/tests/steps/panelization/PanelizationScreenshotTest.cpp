// The five forms of the Define Panel step shown through the Qt layer on the
// fixture's project; each screenshot is saved and must not be blank.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

#include "PanelStepFixture.h"
#include "QtCellLists.h"
#include "QtShots.h"
#include "TestSupport.h"
#include "app/ShellForms.h"
#include "steps/panelization/DialogCreateNewPanel.h"
#include "steps/panelization/frmDialogEditBoardNames.h"
#include "steps/panelization/frmDialogSetBoardOffset.h"
#include "steps/panelization/frmStepPanelization.h"
#include "steps/panelization/frmStepPanelizationAddBoards.h"
#include "ui/Grid.h"
#include "ui/qt/QtFormHost.h"
#include "ui/qt/QtGridAdapter.h"
#include "ui/qt/QtGridView.h"

namespace {

// Draws the form's arrangement at its designed size; the number of colours seen
// (up to 3) after the picture is saved under the build folder.
int shoot(ui::Form& form, const std::string& file) {
    ui::qt::QtFormHost host;
    QWidget* w = host.contentOf(form);
    if (!w) return 0;
    w->resize(form.window().designedWidth / 15, form.window().designedHeight / 15);
    w->show();
    QCoreApplication::processEvents();
    steps_test::expectControlsClear(host, form);
    const QImage shot = w->grab().toImage();
    const std::string path = (twtest::binaryDir() / file).string();
    EXPECT_TRUE(shot.save(QString::fromStdString(path))) << path;
    QSet<QRgb> seen;
    for (int y = 0; y < shot.height() && seen.size() < 3; ++y)
        for (int x = 0; x < shot.width() && seen.size() < 3; ++x) seen.insert(shot.pixel(x, y));
    w->hide();
    return static_cast<int>(seen.size());
}

TEST(PanelizationScreenshots, TheStep) {
    PanelStepFixture f;
    frmStepPanelization* s = f.open();
    ASSERT_NE(s, nullptr);
    EXPECT_GT(shoot(*s, "panelization_step.png"), 1);
}

// The board grid's Rotation and a new row's Board Name lists open at the
// row's values on the screen: closed without a move they keep them, and Apply
// leaves the board where it was; the arrows step from the value.
TEST(PanelizationScreenshots, TheBoardGridsListsOpenAtTheirValues) {
    using S = frmStepPanelization;
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    typeCell(g, rowOf(g, "B1"), S::colRotation, "180");
    s->cmdApply.user().click();
    const std::string placed = f.insertOf("B1");
    ASSERT_NE(placed.find(" 180 "), std::string::npos) << placed;
    ui::qt::QtFormHost host;
    QWidget* w = host.contentOf(*s);
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    steps_test::expectCellsListKeepsTheValue(host, g, rowOf(g, "B1"), S::colRotation);
    EXPECT_EQ(g.text(rowOf(g, "B1"), S::colRotation), "180");
    s->cmdApply.user().click();
    EXPECT_EQ(f.insertOf("B1"), placed);
    EXPECT_EQ(steps_test::stepInCellsList(host, g, rowOf(g, "B1"), S::colRotation), "270");
    s->cmdApply.user().click();
    EXPECT_NE(f.insertOf("B1").find(" 270 "), std::string::npos) << f.insertOf("B1");
    // a new row's Board Name (an existing row's has no list)
    s->cmdAddBoards.user().click();
    const int added = g.rows() - 1;
    typeCell(g, added, S::colBoardName, "B");
    ASSERT_EQ(g.text(added, S::colBoardName), "B");
    steps_test::expectCellsListKeepsTheValue(host, g, added, S::colBoardName, false);  // opened by the mouse only
    EXPECT_EQ(g.text(added, S::colBoardName), "B");
    w->hide();
}

// At the step's designed size the board grid shows its columns whole beside
// its scroll bar, with rows as the sample board's: no sideways scrolling.
TEST(PanelizationScreenshots, TheBoardGridHoldsItsColumnsAtTheDesignedSize) {
    using S = frmStepPanelization;
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    for (int i = 1; i <= 30; ++i)
        g.addItem("Board_" + std::to_string(i) + "\tDEMO_BOARD\t4000.0\t3000.0\t180\t0");
    ui::qt::QtFormHost host;
    QWidget* w = host.contentOf(*s);
    ASSERT_NE(w, nullptr);
    w->resize(s->window().designedWidth / 15, s->window().designedHeight / 15);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(50);
    auto* adapter = static_cast<ui::qt::QtGridAdapter*>(host.adapterOf(g));
    ASSERT_NE(adapter, nullptr);
    QTableView* view = adapter->view();
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_LE(view->horizontalHeader()->length(), view->viewport()->width());
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    const std::string path = (twtest::binaryDir() / "panelization_board_grid_columns.png").string();
    EXPECT_TRUE(w->grab().toImage().save(QString::fromStdString(path))) << path;
    w->hide();
}

// The step shown at its designed size through the Qt layer with its window
// active, a board's name long enough that the board grid cuts the Rotation
// column at its right edge, and the grid at its left.
class CutBoardGrid : public ::testing::Test {
protected:
    using S = frmStepPanelization;
    void SetUp() override {
        s = f.open();
        ASSERT_NE(s, nullptr);
        w = host.contentOf(*s);
        ASSERT_NE(w, nullptr);
        w->resize(s->window().designedWidth / 15, s->window().designedHeight / 15);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        adapter = static_cast<ui::qt::QtGridAdapter*>(host.adapterOf(g()));
        ASSERT_NE(adapter, nullptr);
        view = adapter->view();
        row = rowOf(g(), "B1");
        // the Board Name column widened until the grid's edge halves the Rotation column
        const QRect name = cell(row, S::colBoardName), before = cell(row, S::colRotation);
        const int widen = view->viewport()->width() - before.width() / 2 - before.left();
        g().setColWidth(S::colBoardName, (name.width() + widen) * 15);
        QTest::qWait(20);
        shown = view->viewport()->rect();
        boardId = cell(row, S::colBoardId);
        ASSERT_EQ(across()->value(), 0);
        ASSERT_TRUE(shown.contains(boardId));
        // the grid cuts the Rotation cell: the case where the grid scrolled sideways
        const QRect rotation = cell(row, S::colRotation);
        ASSERT_TRUE(rotation.intersects(shown) && !shown.contains(rotation)) << rotation.left() << " " << shown.width();
    }
    void TearDown() override {
        if (w) w->hide();
    }
    ui::Grid& g() { return s->fgBoardInfo; }
    QScrollBar* across() { return view->horizontalScrollBar(); }
    QRect cell(int r, int c) { return view->visualRect(adapter->indexOf(r, c)); }
    // The grid where it was sideways, the Board ID column whole in sight.
    void expectBoardIdInSight(const std::string& when) {
        EXPECT_EQ(across()->value(), 0) << when;
        const QRect now = cell(row, S::colBoardId);
        EXPECT_EQ(now.left(), boardId.left()) << when;
        EXPECT_TRUE(shown.contains(now)) << when << ": the Board ID column from " << now.left() << " to " << now.right();
    }
    // Waits out the double-click time, so that the next click is a click of its own.
    static void pauseBetweenClicks() { QTest::qWait(QApplication::doubleClickInterval() + 20); }

    PanelStepFixture f;
    S* s = nullptr;
    ui::qt::QtFormHost host;
    QWidget* w = nullptr;
    ui::qt::QtGridAdapter* adapter = nullptr;
    QTableView* view = nullptr;
    int row = 0;
    QRect shown, boardId;
};

// A click on a board's Rotation cell cut by the grid's edge opens the list
// where the grid is: it does not scroll sideways, and the Board ID column
// stays whole in sight with the list open and after its close. The screenshot
// shows the list open.
TEST_F(CutBoardGrid, TheRotationListOpensWithTheBoardIdInSight) {
    pauseBetweenClicks();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(row, S::colRotation).intersected(shown).center());
    QTest::qWait(20);
    auto* combo = qobject_cast<QComboBox*>(adapter->editorWidget());
    ASSERT_NE(combo, nullptr);
    const QPointer<QAbstractItemView> list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    expectBoardIdInSight("the list open");
    EXPECT_EQ(combo->currentText().toStdString(), g().text(row, S::colRotation));
    // the step with its list over it, as the screen shows them
    QImage shot = w->grab().toImage();
    {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QPainter paint(&shot);
        paint.drawPixmap(w->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    }
    const std::string path = (twtest::binaryDir() / "panelization_rotation_list.png").string();
    EXPECT_TRUE(shot.save(QString::fromStdString(path))) << path;
    QTest::keyClick(list, Qt::Key_Escape);
    QTest::qWait(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(g().editing());
    expectBoardIdInSight("the list closed");
    EXPECT_EQ(g().text(row, S::colRotation), "90");
}

// Two clicks on the blank area below the grid's rows, with a board's cell
// current (a list's, a number's, the Flip check's), open no editor or list,
// pick nothing and mark nothing: every cell of every row reads and is
// coloured as before, and the current cell stays where it was.
TEST_F(CutBoardGrid, ClicksBelowTheRowsChangeNothing) {
    const QPoint blank(shown.width() / 3, shown.height() - 10);
    ASSERT_FALSE(view->indexAt(blank).isValid());
    const auto snapshot = [&] {
        std::vector<std::string> cells;
        for (int r = 1; r < g().rows(); ++r)
            for (int c = 0; c < g().cols(); ++c)
                cells.push_back(g().text(r, c) + "|" + std::to_string(g().cellBackColor(r, c)));
        return cells;
    };
    for (int c : {S::colRotation, S::colXLoc, S::colFlip}) {
        SCOPED_TRACE("current column " + std::to_string(c));
        g().setRow(row);
        g().setCol(c);
        const std::vector<std::string> before = snapshot();
        for (int click = 0; click < 2; ++click) {
            pauseBetweenClicks();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, blank);
            QTest::qWait(20);
            EXPECT_FALSE(g().editing()) << "click " << click + 1;
            EXPECT_EQ(adapter->editorWidget(), nullptr) << "click " << click + 1;
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "click " << click + 1;
        }
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(g().row(), row);
        EXPECT_EQ(g().col(), c);
        expectBoardIdInSight("after the clicks");
    }
}

// Up and Down from a board's Rotation cell cut by the grid's edge move the
// current row and keep the grid where it is sideways, the Board ID column in
// sight; Right onto the Flip column, wholly out of sight, brings it into sight.
TEST_F(CutBoardGrid, UpAndDownKeepTheGridsSidewaysPlace) {
    const int other = rowOf(g(), "A1");
    g().setRow(row);
    g().setCol(S::colRotation);
    view->setFocus();
    QTest::qWait(20);
    ASSERT_EQ(across()->value(), 0);
    for (auto [key, to] : {std::pair{Qt::Key_Up, other}, {Qt::Key_Down, row}}) {
        SCOPED_TRACE(key == Qt::Key_Up ? "Up" : "Down");
        QTest::keyClick(view, key);
        QTest::qWait(20);
        EXPECT_EQ(g().row(), to);
        EXPECT_EQ(g().col(), S::colRotation);
        EXPECT_FALSE(g().editing());
        expectBoardIdInSight("after the key");
    }
    QTest::keyClick(view, Qt::Key_Right);
    QTest::qWait(20);
    ASSERT_EQ(g().col(), S::colFlip);
    EXPECT_TRUE(shown.contains(cell(row, S::colFlip))) << "the Flip cell from " << cell(row, S::colFlip).left();
}

TEST(PanelizationScreenshots, CreateNewPanel) {
    PanelStepFixture f;
    frmStepPanelization* s = f.open();
    ASSERT_NE(s, nullptr);
    int colours = 0;
    f.box.ui().onModal(DialogCreateNewPanel::kName, [&colours](ui::Form& d) {
        colours = shoot(d, "panelization_create_new_panel.png");
        static_cast<DialogCreateNewPanel&>(d).cmdCancel.user().click();
    });
    s->cmdCreateNewPanel.user().click();
    EXPECT_GT(colours, 1);
}

TEST(PanelizationScreenshots, EditBoardNames) {
    PanelStepFixture f;
    frmStepPanelization* s = f.open();
    ASSERT_NE(s, nullptr);
    int colours = 0;
    f.box.ui().onModal(frmDialogEditBoardNames::kName, [&colours](ui::Form& d) {
        colours = shoot(d, "panelization_edit_board_names.png");
        static_cast<frmDialogEditBoardNames&>(d).CancelButton.user().click();
    });
    s->cmdEditBoardName.user().click();
    EXPECT_GT(colours, 1);
}

TEST(PanelizationScreenshots, SetBoardOffset) {
    PanelStepFixture f;
    frmStepPanelization* s = f.open();
    ASSERT_NE(s, nullptr);
    int colours = 0;
    s->fgBoardInfo.setRowSelected(1, true);
    f.box.ui().onModal(frmDialogSetBoardOffset::kName, [&colours](ui::Form& d) {
        colours = shoot(d, "panelization_set_board_offset.png");
        static_cast<frmDialogSetBoardOffset&>(d).CancelButton.user().click();
    });
    s->cmdBrdOffset.user().click();
    EXPECT_GT(colours, 1);
}

TEST(PanelizationScreenshots, AddBoardArray) {
    PanelStepFixture f;
    frmStepPanelization* s = f.open();
    ASSERT_NE(s, nullptr);
    auto* a = f.openArray(false);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(shoot(*a, "panelization_add_board_array.png"), 1);
}

}  // namespace
