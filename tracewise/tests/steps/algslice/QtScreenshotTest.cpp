// The slice editor and its Additional Options dialog through the Qt layer on
// the offscreen platform: a widget for every visible control and a screenshot
// that is not blank.

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "QtCellLists.h"
#include "QtKeys.h"
#include "QtShots.h"
#include "SliceWorld.h"
#include "model/clsBoard.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "steps/algslice/AlgSliceTree.h"
#include "app/ShellForms.h"
#include "steps/algslice/frmPanelOptAlgSliceEditorAdvOpt.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

TEST(SliceOnScreen, TheEditorWithTwoOrb2SlicesAndTheOptionsDialog) {
    slice_test::SliceWorld w;
    // The Qt services are installed before the editor opens, so its form is built with real
    // widgets that can be looked up and photographed.
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        slice_test::Editor& e = w.open();
        for (int i = 0; i < e.cboFamily.listCount(); ++i)
            if (e.cboFamily.list(i) == "ORB2") e.cboFamily.setListIndex(i);
        e.cmdAddSlice.user().click();
        // A slice added here starts at Top +0, the same as slice 1, and equal heights block
        // Finish. The height 10 ends that clash, so the screenshot shows the editor in its normal
        // state. The grid's rows count the header, so two slices make 3.
        slice_test::typeCell(e.fgSlice, 2, 3, "10");
        EXPECT_EQ(e.fgSlice.rows(), 3);
        QWidget* window = services.host().contentOf(e);
        if (!window) window = services.host().windowOf(e);
        ASSERT_NE(window, nullptr);
        window->window()->show();
        QCoreApplication::processEvents();
        // the pane as tall as the docked forms are designed (9900 twips)
        const int inPane = window->visibleRegion().boundingRect().height();
        // At 96 dots an inch a pixel is 15 twips, so 9900 twips are 660 pixels. The window grows
        // by what the pane lacks rather than to a fixed height: with 600 pixels of the pane
        // visible, it gets 60 more, and whatever else the window holds keeps its share.
        window->window()->resize(window->window()->width(), window->window()->height() + 660 - inPane);
        QCoreApplication::processEvents();
        for (ui::Control* c : e.controls())
            if (c->visible()) { EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name(); }
        // A blank picture has one colour, and plain text on a plain ground can do with two, so
        // more than two are asked for.
        EXPECT_GT(steps_test::savedScreenshotColours(*window, "algslice_editor_screenshot.png"), 2);
        steps_test::expectCaptionsClear(services, e);

        auto& dialog = static_cast<frmPanelOptAlgSliceEditorAdvOpt&>(
            ShellForms::get(frmPanelOptAlgSliceEditorAdvOpt::kName));
        std::string family = e.cboFamily.text(), subtype = "ALL";
        dialog.setFamilySubtype(family, subtype);
        // Shown modeless so that the call returns and the checks below can run while the dialog is
        // on the screen.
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
    // The previous services go back once both forms are unloaded and while the local services
    // object still exists, since only its address was installed.
    ui::setServices(previous);
}

// The slice grid's reference-point list, which opens for PTH and press-fit
// connectors only (by the mouse), opens at the slice's value on the screen:
// closed without a move it keeps the slice as it was, reference point, height
// and unit, in the grid and in the editor's slices.
TEST(SliceOnScreen, TheReferencePointListOpensAtTheSlicesValue) {
    slice_test::SliceWorld w;
    w.writeFamilyFile(std::string(slice_test::kFamilyFile) +
                      ".FAMILY: PressFitConnector 12 Y\n@Locator 1 Y\n@SPC 2 Y\n");
    // The part and its package's family are set up before the editor opens, so that the family is
    // in its list. The package spells it PressFitConnector, while the editor lists it in capitals.
    clsBoard& b = *w.fx->project().colBoards()->Item(1);
    w.fx->addPart(b, "P1", 31, "PF2", "PF2", "T", {NdfFixture::PartPin{"1", 1, "PressFitConnector", "PF"}});
    w.fx->project().colPackages()->Item("PF2")->strFamily = "PressFitConnector";
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    {
        slice_test::Editor& e = w.open();
        QWidget* window = services.host().contentOf(e);
        if (!window) window = services.host().windowOf(e);
        ASSERT_NE(window, nullptr);
        window->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        struct Case {
            const char* family;
            int row;
            const char* value;  // picked first: no list's first entry
        };
        // The rows differ because the rules do: with several slices PTH locks the reference point
        // of slice 1, so slice 2 is used, while for press-fit connectors it is slice 2 whose click
        // starts no edit. The loop below adds slices until the row exists: row 1 needs 2 rows with
        // the header, row 2 needs 3.
        for (const Case& c : {Case{"PTH", 2, "Barrel"}, Case{"PRESSFITCONNECTOR", 1, "Bottom"}}) {
            SCOPED_TRACE(c.family);
            int i = 0;
            while (i < e.cboFamily.listCount() && e.cboFamily.list(i) != c.family) ++i;
            // The search leaves i at the list's count when the family is missing, which stops the
            // test here instead of picking a wrong entry.
            ASSERT_LT(i, e.cboFamily.listCount());
            ASSERT_TRUE(e.cboFamily.user().pick(i));
            while (e.fgSlice.rows() <= c.row) e.cmdAddSlice.user().click();
            slice_test::pickCell(e.fgSlice, c.row, 2, c.value);
            ASSERT_EQ(e.fgSlice.text(c.row, 2), c.value);
            QCoreApplication::processEvents();
            auto stored = [&] {
                using algslice::child;
                // The slice's name is read straight from the editor's tree, by family, subtype ALL
                // and slice, so a change that the grid doesn't show would still be noticed.
                return algslice::text(
                    child(child(child(child(e.sliceTree(), c.family), "SUBTYPECOLLECTION"), "ALL"), algslice::sliceKey(c.row)),
                    "SLICENAME");
            };
            const std::string name = stored();
            // The stored name holds the reference point followed by the height, as in "Bottom+0",
            // so only its beginning is compared with the picked value.
            ASSERT_EQ(name.rfind(c.value, 0), 0u) << name;
            // Both the grid and the stored name are taken after the pick and before the list
            // opens, so the comparison covers just the opening and closing.
            const auto rows = slice_test::SliceWorld::rows(e.fgSlice, 4);
            steps_test::expectCellsListKeepsTheValue(services.host(), e.fgSlice, c.row, 2, false);
            EXPECT_EQ(slice_test::SliceWorld::rows(e.fgSlice, 4), rows);
            EXPECT_EQ(stored(), name);
        }
        ShellForms::unload(slice_test::Editor::kName);
        QCoreApplication::processEvents();
    }
}

}  // namespace
