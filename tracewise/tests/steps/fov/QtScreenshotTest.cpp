// The fields-of-view step through the Qt layer on the offscreen platform, on
// the steps' fixture, with the drawing after an Apply: every visible control
// has its widget and the saved screenshot is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "FovWorld.h"
#include "QtShots.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

TEST(FovOnScreen, TheStepAfterAnApplyShowsWithAScreenshot) {
    fov_test::FovWorld w;
    // No exception that Apply would ask about.
    for (const auto& pin : *w.project().colPackages()->Item("C0603")->colPins()) pin->blnFOVException = false;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        fov_test::Form& form = w.open();
        form.show(ui::Modeless);
        QCoreApplication::processEvents();
        form.cmdApply_Click();
        EXPECT_TRUE(form.cmdFinish.enabled());
        EXPECT_EQ(form.fgPackages.rows(), 5);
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
        EXPECT_GT(steps_test::savedScreenshotColours(*window, "fov_step_screenshot.png"), 2);
        ShellForms::unload(fov_test::Form::kName);
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

}  // namespace
