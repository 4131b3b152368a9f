// The settings dialogs through the Qt layer on the offscreen platform: each
// shows with a widget for every visible control and its screenshot is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "SettingsWorld.h"
#include "ui/Control.h"
#include "QtShots.h"
#include "ui/qt/QtUiServices.h"

namespace {

void expectShown(ui::qt::QtUiServices& services, ui::Form& form, const char* file) {
    QCoreApplication::processEvents();
    QWidget* window = services.host().windowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    for (ui::Control* c : form.controls()) {
        if (!c->visible()) continue;
        EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name();
    }
    EXPECT_GT(steps_test::savedScreenshotColours(*window, file), 2);
}

TEST(SettingsOnScreen, TheApplicationDialogShowsTheFovTab) {
    settings_test::AppWorld w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        auto& form = w.open();
        EXPECT_TRUE(form.tabDefaulSettings.user().clickTab(clsFovDefaultsTab::kTab));
        ui::Grid& grid = form.fovTab.fgPitchSettings;
        EXPECT_EQ(grid.rows(), 4);
        grid.setCellBackColor(2, 1, clsFovDefaultsTab::kRed);
        expectShown(services, form, "settings_application_screenshot.png");
        form.unload();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

TEST(SettingsOnScreen, TheProjectDialogShowsTheMachineTab) {
    settings_test::ProjectWorld w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        auto& form = w.open();
        form.tabDefaulSettings.setTab(0);
        EXPECT_EQ(form.cboMachineSeries.text(), "Fell");
        expectShown(services, form, "settings_project_screenshot.png");
        form.unload();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

}  // namespace
