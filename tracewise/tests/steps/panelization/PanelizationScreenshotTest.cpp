// The five forms of the Define Panel step shown through the Qt layer on the
// fixture's project; each screenshot is saved and must not be blank.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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

// A click on a board's Rotation cell, which the board grid cuts at its right
// edge at the step's designed size, opens the list where the grid is: it does
// not scroll sideways, and the Board ID column stays whole in sight with the
// list open and after its close. The screenshot shows the list open.
TEST(PanelizationScreenshots, TheRotationListOpensWithTheBoardIdInSight) {
    using S = frmStepPanelization;
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    ui::qt::QtFormHost host;
    QWidget* w = host.contentOf(*s);
    ASSERT_NE(w, nullptr);
    w->resize(s->window().designedWidth / 15, s->window().designedHeight / 15);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::qWait(20);
    auto* adapter = static_cast<ui::qt::QtGridAdapter*>(host.adapterOf(g));
    ASSERT_NE(adapter, nullptr);
    QTableView* view = adapter->view();
    QScrollBar* across = view->horizontalScrollBar();
    const QRect shown = view->viewport()->rect();
    const int row = rowOf(g, "B1");
    const QRect boardId = view->visualRect(adapter->indexOf(row, S::colBoardId));
    const QRect rotation = view->visualRect(adapter->indexOf(row, S::colRotation));
    ASSERT_EQ(across->value(), 0);
    ASSERT_TRUE(shown.contains(boardId));
    // the grid cuts the Rotation cell: the case where opening its list scrolled
    ASSERT_TRUE(rotation.intersects(shown) && !shown.contains(rotation)) << rotation.left() << " " << shown.width();
    auto boardIdInSight = [&](const char* when) {
        EXPECT_EQ(across->value(), 0) << when;
        const QRect now = view->visualRect(adapter->indexOf(row, S::colBoardId));
        EXPECT_EQ(now.left(), boardId.left()) << when;
        EXPECT_TRUE(shown.contains(now)) << when << ": the Board ID column from " << now.left() << " to " << now.right();
    };
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rotation.intersected(shown).center());
    QTest::qWait(20);
    auto* combo = qobject_cast<QComboBox*>(adapter->editorWidget());
    ASSERT_NE(combo, nullptr);
    const QPointer<QAbstractItemView> list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    boardIdInSight("the list open");
    EXPECT_EQ(combo->currentText().toStdString(), g.text(row, S::colRotation));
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
    EXPECT_FALSE(g.editing());
    boardIdInSight("the list closed");
    EXPECT_EQ(g.text(row, S::colRotation), "90");
    w->hide();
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
