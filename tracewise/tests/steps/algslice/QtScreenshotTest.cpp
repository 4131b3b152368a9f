// The slice editor and its Additional Options dialog through the Qt layer on
// the offscreen platform: a widget for every visible control and a screenshot
// that is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "QtShots.h"
#include "SliceWorld.h"
#include "app/ShellForms.h"
#include "steps/algslice/frmPanelOptAlgSliceEditorAdvOpt.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

TEST(SliceOnScreen, TheEditorWithTwoOrb2SlicesAndTheOptionsDialog) {
    slice_test::SliceWorld w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        slice_test::Editor& e = w.open();
        for (int i = 0; i < e.cboFamily.listCount(); ++i)
            if (e.cboFamily.list(i) == "ORB2") e.cboFamily.setListIndex(i);
        e.cmdAddSlice.user().click();
        slice_test::typeCell(e.fgSlice, 2, 3, "10");
        EXPECT_EQ(e.fgSlice.rows(), 3);
        QWidget* window = services.host().contentOf(e);
        if (!window) window = services.host().windowOf(e);
        ASSERT_NE(window, nullptr);
        window->window()->show();
        QCoreApplication::processEvents();
        // the pane as tall as the docked forms are designed (9900 twips)
        const int inPane = window->visibleRegion().boundingRect().height();
        window->window()->resize(window->window()->width(), window->window()->height() + 660 - inPane);
        QCoreApplication::processEvents();
        for (ui::Control* c : e.controls())
            if (c->visible()) { EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name(); }
        EXPECT_GT(steps_test::savedScreenshotColours(*window, "algslice_editor_screenshot.png"), 2);
        steps_test::expectCaptionsClear(services, e);

        auto& dialog = static_cast<frmPanelOptAlgSliceEditorAdvOpt&>(
            ShellForms::get(frmPanelOptAlgSliceEditorAdvOpt::kName));
        std::string family = e.cboFamily.text(), subtype = "ALL";
        dialog.setFamilySubtype(family, subtype);
        dialog.show(ui::Modeless);
        steps_test::checkShown(services, dialog, "algslice_options_screenshot.png");
        for (ui::Control* c : dialog.controls())
            if (QWidget* wd = services.host().widgetOf(*c)) {
                EXPECT_TRUE(wd->width() > 0 && wd->height() > 0) << c->name();
            }
        dialog.unload();
        ShellForms::unload(slice_test::Editor::kName);
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

}  // namespace
