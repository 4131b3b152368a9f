// The step form through the Qt layer on the offscreen platform, on the steps'
// fixture: it shows with a widget for every visible control and its saved
// screenshot is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "StepsFixture.h"
#include "steps/projectoptions/frmStepSetProjectOptions.h"
#include "app/ShellForms.h"
#include "ui/Control.h"
#include "QtShots.h"
#include "ui/qt/QtUiServices.h"

namespace {

TEST(ProjectOptionsOnScreen, ShowsEveryControlAndAScreenshot) {
    steps_test::StepsWorld w;
    frmStepSetProjectOptions::registerStep();
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        auto& form = static_cast<frmStepSetProjectOptions&>(ShellForms::get(frmStepSetProjectOptions::kName));
        form.show(ui::Modeless);
        QCoreApplication::processEvents();
        QWidget* window = services.host().windowOf(form);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_GT(window->width(), 200);
        EXPECT_GT(window->height(), 400);
        for (ui::Control* c : form.controls()) {
            if (!c->visible()) continue;
            EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name();
        }
        EXPECT_EQ(form.cboMachineSeries.text(), "Fell");
        EXPECT_GT(steps_test::savedScreenshotColours(*window, "project_options_screenshot.png"), 2);
        steps_test::expectControlsClear(services.host(), form);
        form.unload();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmStepSetProjectOptions::kName);
    ui::setServices(previous);
}

}  // namespace
