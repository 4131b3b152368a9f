// The board menu, the panel menu, Test as Single Board and the camera form
// with its exceptions through the Qt layer on the offscreen platform, on the
// camera fixture: every visible control has its widget and each saved
// screenshot is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "CameraWorld.h"
#include "QtShots.h"
#include "steps/optionmenus/OptionProcessForm.h"
#include "steps/optionmenus/frmPanelOptControl.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

void expectShown(ui::qt::QtUiServices& services, ui::Form& form, const std::string& file) {
    SCOPED_TRACE(form.name());
    QCoreApplication::processEvents();
    QWidget* window = services.host().contentOf(form);
    if (!window) window = services.host().windowOf(form);
    ASSERT_NE(window, nullptr);
    window->window()->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    for (ui::Control* c : form.controls()) {
        if (!c->visible()) continue;
        EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name();
    }
    EXPECT_GT(steps_test::savedScreenshotColours(*window, file), 2);
    steps_test::expectControlsClear(services.host(), form);
}

TEST(CameraOnScreen, TheMenusTestAsSingleBoardAndTheCameraFormShowWithScreenshots) {
    camera_test::CameraWorld w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        cp.show(ui::Modeless);
        ASSERT_TRUE(cp.cmdBoardOptionalProcesses.user().click());
        expectShown(services, w.menu(), "board_option_menu.png");

        frmBoardOptEditCameraFile& f = w.open();
        f.optFilterBoth.setValue(true);
        f.cboDevice.setText("U5");
        EXPECT_GT(f.fgCurrentExceptions.rows(), 4);
        expectShown(services, f, "camera_settings.png");
        ShellForms::unload(frmBoardOptEditCameraFile::kName);

        w.menu().exitMenu();
        cp.cmdPanelLevelOptionalProcesses.setEnabled(true);
        g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
        ASSERT_TRUE(cp.cmdPanelLevelOptionalProcesses.user().click());
        auto& panelMenu = dynamic_cast<frmPanelOptControl&>(ShellForms::get(frmPanelOptControl::kName));
        expectShown(services, panelMenu, "panel_option_menu.png");
        ASSERT_TRUE(OptionProcessForm::openProcess(panelMenu, "frmPanelOptExplodePanel", "Explode Panel"));
        expectShown(services, ShellForms::get("frmPanelOptExplodePanel"), "test_as_single_board.png");
        ShellForms::dropAll();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

}  // namespace
