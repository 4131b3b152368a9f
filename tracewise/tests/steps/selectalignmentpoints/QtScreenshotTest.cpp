// The step with three filled groups through the Qt layer on the offscreen
// platform, on the steps' fixture: every visible control has its widget and
// the saved screenshot is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "AlignmentWorld.h"
#include "ui/Control.h"
#include "QtShots.h"
#include "ui/qt/QtUiServices.h"

namespace {

TEST(AlignmentOnScreen, ThreeFilledGroupsShowWithAScreenshot) {
    alignment::AlignmentWorld w;
    w.addGroup("C3", 11, 20.5, 18.5);
    w.addGroup("D4", 16, 21.5, 17.5);
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        alignment::Form& form = w.open();
        form.show(ui::Modeless);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.fgAlignmentGroup3.rows(), 2);
        EXPECT_TRUE(form.cmdFinish.enabled());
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
        EXPECT_GT(steps_test::savedScreenshotColours(*window, "alignment_points_screenshot.png"), 2);
        ShellForms::unload(alignment::Form::kName);
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

}  // namespace
