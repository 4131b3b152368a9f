// The step with three filled groups through the Qt layer on the offscreen
// platform, on the steps' fixture: every visible control has its widget and
// the saved screenshot is not blank.

#include <QCoreApplication>
#include <QColor>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "AlignmentWorld.h"
#include "ui/Control.h"
#include "QtShots.h"
#include "ui/qt/QtUiServices.h"

namespace {

double luminance(const QColor& c) {
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// The contrast of a cell's text with its background as the view draws them (1 to 21).
double contrast(const QModelIndex& i) {
    const double a = luminance(i.data(Qt::ForegroundRole).value<QColor>());
    const double b = luminance(i.data(Qt::BackgroundRole).value<QColor>());
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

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
        // the groups not being picked into keep their points readable
        for (ui::Option* group : {&form.optAlignmentGroup2, &form.optAlignmentGroup3, &form.optAlignmentGroup1}) {
            ASSERT_TRUE(group->user().click());
            QCoreApplication::processEvents();
            for (ui::Grid* grid : {&form.fgAlignmentGroup1, &form.fgAlignmentGroup2, &form.fgAlignmentGroup3}) {
                auto* view = qobject_cast<QTableView*>(services.host().widgetOf(*grid));
                ASSERT_NE(view, nullptr);
                const QModelIndex cell = view->model()->index(0, 0);
                EXPECT_EQ(cell.data().toString(), "U1") << grid->name();
                EXPECT_GE(contrast(cell), 4.5) << grid->name() << " with " << group->name();
            }
        }
        EXPECT_GT(steps_test::savedScreenshotColours(*window, "alignment_points_screenshot.png"), 2);
        steps_test::expectControlsClear(services.host(), form);
        ShellForms::unload(alignment::Form::kName);
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

}  // namespace
