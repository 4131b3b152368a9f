// The form and its summary pane on the subtype world through the Qt layer on
// the offscreen platform: a widget for every visible control and a screenshot
// that is not blank.

#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QtCellLists.h"
#include "QtKeys.h"
#include "QtShots.h"
#include "SubtypeStepFixture.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "steps/componentteststatus/frmBoardOptComponentTestStatus.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/Control.h"
#include "ui/Grid.h"
#include "ui/qt/QtUiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/qt/VxView.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

using steps_test::checkShown;

// Opens the form from Subtype Components with a row current, the form and its
// summary pane hidden and in windows of their own.
frmBoardOptComponentTestStatus* openForm(steps_test::SubtypeWorld& w, frmProjSummary*& side) {
    frmStepSubtypeComponents& step = w.openStep();
    frmBoardOptComponentTestStatus::registerStep();
    step.cmdSetCompTestStatus.user().click();
    auto* form = dynamic_cast<frmBoardOptComponentTestStatus*>(ShellForms::loaded(frmBoardOptComponentTestStatus::kName));
    if (!form) return nullptr;
    form->fgCompTestStatus().user().click(2, 1);
    side = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(frmBoardOptComponentTestStatus::kSidePanel));
    if (!side) return nullptr;
    form->hide();
    side->hide();
    mdiPlexora::instance().splitter.pane(0).setForm(frmPlexoraControlPanel::instance());  // a window of its own
    mdiPlexora::instance().splitter.pane(2).setForm(frmPlexoraControlPanel::instance());
    return form;
}

TEST(TestStatusOnScreen, TheFormAndItsSummary) {
    steps_test::SubtypeWorld w;
    frmProjSummary* side = nullptr;
    frmBoardOptComponentTestStatus* form = openForm(w, side);
    ASSERT_NE(form, nullptr);
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        form->show(ui::Modeless);
        checkShown(services, *form, "test_status_screenshot.png");
        // a status's list opens at the row's status and keeps it closed without
        // a move (the status first made the list's second)
        ui::Grid& g = form->fgCompTestStatus();
        g.user().click(2, frmBoardOptComponentTestStatus::colStatus);
        if (!g.editing()) g.user().click(2, frmBoardOptComponentTestStatus::colStatus);
        ASSERT_GT(g.comboCount(), 1);
        g.user().pick(1);
        ASSERT_FALSE(g.editing());
        QCoreApplication::processEvents();
        const std::string status = g.text(2, frmBoardOptComponentTestStatus::colStatus);
        steps_test::expectCellsListKeepsTheValue(services.host(), g, 2, frmBoardOptComponentTestStatus::colStatus);
        EXPECT_EQ(g.text(2, frmBoardOptComponentTestStatus::colStatus), status);
        form->hide();
        side->show(ui::Modeless);
        checkShown(services, *side, "test_status_summary_screenshot.png");
        side->hide();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmBoardOptComponentTestStatus::kName);
    ui::setServices(previous);
}

// With a row's Status cell current, clicks on the blank area below the rows
// and on the Status header open no list and change no row; a click on the
// current Status cell opens its list.
TEST(TestStatusOnScreen, ClicksBesideTheCurrentStatusOpenNoList) {
    steps_test::SubtypeWorld w;
    frmProjSummary* side = nullptr;
    frmBoardOptComponentTestStatus* form = openForm(w, side);
    ASSERT_NE(form, nullptr);
    steps_test::ScopedQtServices qt;
    form->show(ui::Modeless);
    QCoreApplication::processEvents();
    ui::Grid& g = form->fgCompTestStatus();
    const int status = frmBoardOptComponentTestStatus::colStatus;
    steps_test::expectClicksBesideTheCellChangeNothing(qt.services.host(), g, 2, status);
    steps_test::clickCellOnScreen(qt.services.host(), g, 2, status);
    EXPECT_TRUE(g.editing());
    if (g.editing()) g.cancelEditing();
    form->hide();
    QCoreApplication::processEvents();
    ShellForms::unload(frmBoardOptComponentTestStatus::kName);
}

// One Shift click on the view's widget marks the component under it in the
// document, and the form paints that row "Marked".
TEST(TestStatusOnScreen, AShiftClickOnTheViewMarksAComponent) {
    steps_test::SubtypeWorld w;
    frmStepSubtypeComponents& step = w.openStep();
    frmBoardOptComponentTestStatus::registerStep();
    step.cmdSetCompTestStatus.user().click();
    auto* form = dynamic_cast<frmBoardOptComponentTestStatus*>(ShellForms::loaded(frmBoardOptComponentTestStatus::kName));
    ASSERT_NE(form, nullptr);
    // U1 drawn alone as a 40 x 40 component insert at (100, 100) on a board of its own.
    vxeditor::VxControl& vx = w.sandbox().viewer();
    int16_t board = 0, part = 0;
    int32_t u1 = 0, file = 0;
    ASSERT_EQ(vx.addGeometry("BOARD2", 0, 1, board), 0);
    ASSERT_EQ(vx.addGeometry("PART", 0, 2, part), 0);
    ASSERT_EQ(vx.addRectangle(part, 0, 40, 0, 40, 0, 0, false, u1), 0);
    ASSERT_EQ(vx.addInsert(board, part, "U1", 3, 100, 100, 0, 0, 0, u1), 0);
    for (auto& f : vx.document().files) f->shown = false;
    ASSERT_EQ(vx.addFile("BOARD2", true, 0, 0, 1, 0, false, 9, board, file), 0);
    vx.document().display.classShown[0] = true;  // the hand-drawn rectangle's class and layer
    if (auto* layer = vx.document().layer(vx.document().layerUsed(0, false))) layer->on = true;

    const std::unique_ptr<vxeditor::VxView> shown = steps_test::shownView(800, 600);
    vxeditor::VxView& view = *shown;
    vx.document().display.viewport.fit(vxeditor::VxBox{0, 300, 0, 250, false}, 5);
    double px = 0, py = 0;
    vx.document().display.viewport.toScreen(120, 120, px, py);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))));
    EXPECT_EQ(vx.document().display.marked, std::vector<int32_t>{u1});
    ui::Grid& g = form->fgCompTestStatus();
    const int row = g.findRow("U1", 1, frmBoardOptComponentTestStatus::colRefDes);
    ASSERT_GT(row, 0);
    EXPECT_EQ(g.cellBackColor(row, frmBoardOptComponentTestStatus::colRefDes), ui::rgb(128, 128, 255));
    ShellForms::unload(frmBoardOptComponentTestStatus::kName);
}

}  // namespace
