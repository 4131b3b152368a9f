// Set Board Thickness Point on the steps' fixture through the Qt layer on the
// offscreen platform: every visible control has its widget and the saved
// screenshot is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include "QtCellLists.h"
#include "QtKeys.h"
#include "QtShots.h"
#include "StepsFixture.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "steps/boardthickness/frmBoardOptSetBoardThicknessPoint.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "ui/qt/QtUiServices.h"

namespace {

using Form = frmBoardOptSetBoardThicknessPoint;

// Opens the form from the board's option menu, without groups, and shows the
// main window it docks into; null when it does not open.
Form* openShown(steps_test::StepsWorld& w, ui::qt::QtUiServices& services) {
    OptionMenuForm::registerMenus();
    Form::registerStep();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    cp.cmdBoardOptionalProcesses.setEnabled(true);
    cp.fraBoardProcesses.setEnabled(true);
    clsBoard& b = w.board();
    if (!b.clsBoardThicknessPoints()) b.clsBoardThicknessPoints(std::make_shared<clsBoardThicknessPoints>());
    b.clsBoardThicknessPoints()->colBoardThicknessGroups(std::make_shared<colBoardThicknessGroups>());
    if (!cp.cmdBoardOptionalProcesses.user().click()) return nullptr;
    auto& menu = ShellForms::get<frmBoardOptControl>(frmBoardOptControl::kName);
    if (!OptionProcessForm::openProcess(menu, Form::kName, "Set Board Thickness Point")) return nullptr;
    Form& form = ShellForms::get<Form>(Form::kName);
    form.show(ui::Modeless);
    QWidget* content = services.host().contentOf(form);
    if (!content) return nullptr;
    content->window()->show();
    QCoreApplication::processEvents();
    return &form;
}

TEST(BoardThicknessOnScreen, TheFormShowsWithAScreenshot) {
    steps_test::StepsWorld w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        Form* shown = openShown(w, services);
        ASSERT_NE(shown, nullptr);
        Form& form = *shown;
        steps_test::checkShown(services, form, "board_thickness_screenshot.png");
        steps_test::expectHeadersFit(services, form.fgBoardThicknessPoints);
        steps_test::expectCaptionsClear(services, form);
        ShellForms::unload(Form::kName);
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

// With a group's thickness cell current, clicks on the blank area below the
// rows and on its header open no editor and change no row; a click on the
// cell from another opens its editor.
TEST(BoardThicknessOnScreen, ClicksBesideTheCurrentThicknessEditNothing) {
    steps_test::StepsWorld w;
    steps_test::ScopedQtServices qt;
    {
        Form* form = openShown(w, qt.services);
        ASSERT_NE(form, nullptr);
        ui::Grid& g = form->fgBoardThicknessPoints;
        if (g.rows() < 2) form->cmdAddGroup.user().click();
        ASSERT_GE(g.rows(), 2);
        steps_test::expectClicksBesideTheCellChangeNothing(qt.services.host(), g, 1, 3);
        // from the group's component cell, as a person comes to it
        g.setRowCol(1, 0);
        steps_test::clickCellOnScreen(qt.services.host(), g, 1, 3);
        EXPECT_TRUE(g.editing());
        if (g.editing()) g.cancelEditing();
        ShellForms::unload(Form::kName);
        QCoreApplication::processEvents();
    }
}

}  // namespace
