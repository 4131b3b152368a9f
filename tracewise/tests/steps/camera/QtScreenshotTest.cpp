// The board menu, the panel menu, Test as Single Board and the camera form
// with its exceptions through the Qt layer on the offscreen platform, on the
// camera fixture: every visible control has its widget and each saved
// screenshot is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "CameraWorld.h"
#include "QtCellLists.h"
#include "QtShots.h"
#include "steps/optionmenus/OptionProcessForm.h"
#include "steps/optionmenus/frmPanelOptControl.h"
#include "model/clsSubtypePin.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

// The ASSERT for a missing window leaves only this function, and the caller carries on; the trace
// adds the form's name to a failure.
void expectShown(ui::qt::QtUiServices& services, ui::Form& form, const std::string& file) {
    SCOPED_TRACE(form.name());
    QCoreApplication::processEvents();
    // A form hosted inside another window is found by its content widget, otherwise by its own
    // window; show() therefore goes to the top-level window around it.
    QWidget* window = services.host().contentOf(form);
    if (!window) window = services.host().windowOf(form);
    ASSERT_NE(window, nullptr);
    window->window()->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    for (ui::Control* c : form.controls()) {
        // Hidden controls are not required to have a widget.
        if (!c->visible()) continue;
        EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name();
    }
    // An image of one or two colours fails, so a plain background with a single text colour is not
    // enough.
    EXPECT_GT(steps_test::savedScreenshotColours(*window, file), 2);
    steps_test::expectControlsClear(services.host(), form);
}

TEST(CameraOnScreen, TheMenusTestAsSingleBoardAndTheCameraFormShowWithScreenshots) {
    camera_test::CameraWorld w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    // The world is built before the Qt services are installed, and the earlier services are put
    // back at the end, before the local services object is destroyed.
    ui::setServices(&services);
    {
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        cp.show(ui::Modeless);
        ASSERT_TRUE(cp.cmdBoardOptionalProcesses.user().click());
        expectShown(services, w.menu(), "board_option_menu.png");

        frmBoardOptEditCameraFile& f = w.open();
        f.optFilterBoth.setValue(true);
        f.cboDevice.setText("U5");
        // Row 0 is the heading, so this asks for at least four rows below it.
        EXPECT_GT(f.fgCurrentExceptions.rows(), 4);
        expectShown(services, f, "camera_settings.png");
        ShellForms::unload(frmBoardOptEditCameraFile::kName);

        w.menu().exitMenu();
        // The panel button gets the same preparation the world's constructor gives the board
        // button: enabled, with the control panel as active form.
        cp.cmdPanelLevelOptionalProcesses.setEnabled(true);
        g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
        ASSERT_TRUE(cp.cmdPanelLevelOptionalProcesses.user().click());
        auto& panelMenu = dynamic_cast<frmPanelOptControl&>(ShellForms::get(frmPanelOptControl::kName));
        expectShown(services, panelMenu, "panel_option_menu.png");
        ASSERT_TRUE(OptionProcessForm::openProcess(panelMenu, "frmPanelOptExplodePanel", "Explode Panel"));
        expectShown(services, ShellForms::get("frmPanelOptExplodePanel"), "test_as_single_board.png");
        // Forms are dropped and pending events handled while the Qt services are still installed,
        // because the forms' widgets belong to that host.
        ShellForms::dropAll();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

// An exception's Brightness and Integration lists open at the cell's value:
// closed without a move they keep it, after Finish too; the arrows step from it.
TEST(CameraOnScreen, AnExceptionsListsOpenAtTheirValues) {
    using F = frmBoardOptEditCameraFile;
    camera_test::CameraWorld w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        frmPlexoraControlPanel::instance().show(ui::Modeless);
        // U5's first exception: pins 1, 2 and 5 at brightness 3, integration 2
        auto openOnU5 = [&]() -> int {
            F& f = w.open();
            f.optFilterBoth.setValue(true);
            f.cboDevice.setText("U5");
            expectShown(services, f, "camera_settings_lists.png");
            // Pins with equal settings share a row: 1, 2 and 5 at 3/2 read "1,2,5", while pin 7 at
            // 4/2 is not among them. The result is -1 without such a row, which the callers'
            // ASSERT_GT catches.
            for (int r = 1; r < f.fgCurrentExceptions.rows(); ++r)
                if (f.fgCurrentExceptions.text(r, F::colPins) == "1,2,5") return r;
            return -1;
        };
        // Reads the model, not the grid, so it shows what Finish stored. Pin 7 is the control: it
        // must stay 4/2 whatever happens to the other row.
        auto expectU5 = [&](int integration) {
            for (int n : {1, 2, 5}) {
                EXPECT_EQ(w.pinOf("U5", n).intContrast, 3) << n;
                EXPECT_EQ(w.pinOf("U5", n).intIntegrations, integration) << n;
            }
            EXPECT_EQ(w.pinOf("U5", 7).intContrast, 4);
            EXPECT_EQ(w.pinOf("U5", 7).intIntegrations, 2);
        };
        int row = openOnU5();
        ASSERT_GT(row, 0);
        ui::Grid& g = w.form().fgCurrentExceptions;
        ASSERT_EQ(g.text(row, F::colIntegration), "2");
        steps_test::expectCellsListKeepsTheValue(services.host(), g, row, F::colIntegration);
        steps_test::expectCellsListKeepsTheValue(services.host(), g, row, F::colBrightness);
        ASSERT_TRUE(w.form().cmdFinish.user().click());
        expectU5(2);

        // The second round starts from the values the first Finish stored, and takes the grid from
        // w.form() again instead of reusing g.
        row = openOnU5();
        ASSERT_GT(row, 0);
        // One step from 2 gives 3, which proves the list opened at the cell's value. Finish then
        // stores 3/3 on pins 1, 2 and 5.
        EXPECT_EQ(steps_test::stepInCellsList(services.host(), w.form().fgCurrentExceptions, row, F::colIntegration), "3");
        ASSERT_TRUE(w.form().cmdFinish.user().click());
        expectU5(3);
        ShellForms::dropAll();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

}  // namespace
