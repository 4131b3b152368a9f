// Set Board Thickness Point on the steps' fixture through the Qt layer on the
// offscreen platform: every visible control has its widget and the saved
// screenshot is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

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

TEST(BoardThicknessOnScreen, TheFormShowsWithAScreenshot) {
    steps_test::StepsWorld w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        OptionMenuForm::registerMenus();
        Form::registerStep();
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        cp.cmdBoardOptionalProcesses.setEnabled(true);
        cp.fraBoardProcesses.setEnabled(true);
        clsBoard& b = w.board();
        if (!b.clsBoardThicknessPoints()) b.clsBoardThicknessPoints(std::make_shared<clsBoardThicknessPoints>());
        b.clsBoardThicknessPoints()->colBoardThicknessGroups(std::make_shared<colBoardThicknessGroups>());
        ASSERT_TRUE(cp.cmdBoardOptionalProcesses.user().click());
        auto& menu = ShellForms::get<frmBoardOptControl>(frmBoardOptControl::kName);
        ASSERT_TRUE(OptionProcessForm::openProcess(menu, Form::kName, "Set Board Thickness Point"));
        Form& form = ShellForms::get<Form>(Form::kName);
        form.show(ui::Modeless);
        // The form docks into the main window's side pane: show that window.
        QWidget* content = services.host().contentOf(form);
        ASSERT_NE(content, nullptr);
        content->window()->show();
        QCoreApplication::processEvents();
        steps_test::checkShown(services, form, "board_thickness_screenshot.png");
        steps_test::expectHeadersFit(services, form.fgBoardThicknessPoints);
        steps_test::expectCaptionsClear(services, form);
        ShellForms::unload(Form::kName);
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

}  // namespace
