// The fields-of-view step through the Qt layer on the offscreen platform, on
// the steps' fixture, with the drawing after an Apply: every visible control
// has its widget and the saved screenshot is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include "CadProjectWorld.h"
#include "FovWorld.h"
#include "QtCellLists.h"
#include "QtKeys.h"
#include "QtShots.h"
#include "project/mdlTokenCheckPinShapes.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"
#include "vxeditor/qt/VxView.h"

namespace {

using fov_test::Form;
using fov_test::FovWorld;
using fov_test::openFromPanelMenu;
using steps_test::Drawn;
using steps_test::drawnIn;

// Shows the form and the window it lies in; that window, or null.
QWidget* showWindow(ui::qt::QtUiServices& services, fov_test::Form& form) {
    form.show(ui::Modeless);
    QCoreApplication::processEvents();
    QWidget* window = services.host().contentOf(form);
    if (!window) window = services.host().windowOf(form);
    if (!window) return nullptr;
    window->window()->show();
    QCoreApplication::processEvents();
    return window;
}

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
        steps_test::expectControlsClear(services.host(), form);
        // a package's FOV list opens at its value and keeps it closed without
        // a move (the value first made the list's second)
        form.fgPackages.setRowCol(1, 3);
        if (!form.fgPackages.editing()) form.fgPackages.editCell();
        ASSERT_GT(form.fgPackages.comboCount(), 1);
        form.fgPackages.user().pick(1);
        ASSERT_FALSE(form.fgPackages.editing());
        QCoreApplication::processEvents();
        const std::string fov = form.fgPackages.text(1, 3);
        steps_test::expectCellsListKeepsTheValue(services.host(), form.fgPackages, 1, 3, false);  // opens as the cell is entered
        EXPECT_EQ(form.fgPackages.text(1, 3), fov);
        // the group summary whole: every caption and count within the grid's place
        ui::Grid* summary = FovWorld::summaryGrid();
        ASSERT_NE(summary, nullptr);
        ui::Form& side = summary->form();
        side.show(ui::Modeless);
        QCoreApplication::processEvents();
        QWidget* pane = services.host().windowOf(side);
        ASSERT_NE(pane, nullptr);
        pane->window()->show();
        QCoreApplication::processEvents();
        EXPECT_GT(steps_test::savedScreenshotColours(*pane, "fov_summary_screenshot.png"), 2);
        steps_test::expectHeadersFit(services, *summary);
        steps_test::expectCellsFit(services, *summary);
        ShellForms::unload(fov_test::Form::kName);
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

// The pitch grid's Field Of View and Resolution lists, opened by a click, open
// at the group's values on the screen: closed without a move they keep them
// (a 1024 resolution, the list's last entry), and no group's bounds change.
TEST(FovOnScreen, ThePitchGridsListsOpenAtTheirValues) {
    fov_test::FovWorld w;
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    {
        fov_test::Form& form = w.open();
        ASSERT_NE(showWindow(services, form), nullptr);
        ui::Grid& g = form.fgPitchSettings;
        ASSERT_GT(g.rows(), 2);
        ASSERT_EQ(g.text(2, 4), "1024");
        ASSERT_GT(g.colComboList(2).find(g.text(2, 2)), 0u) << g.text(2, 2) << " is the list's first entry";
        const auto rows = FovWorld::rows(g, 4);
        for (int c : {2, 4}) steps_test::expectCellsListKeepsTheValue(services.host(), g, 2, c, false);  // by the mouse
        EXPECT_EQ(FovWorld::rows(g, 4), rows);
        ShellForms::unload(fov_test::Form::kName);
        QCoreApplication::processEvents();
    }
}

// With a package's FOV cell current (its list closed) after Apply, clicks on the blank
// area below the package grid's rows and on its header open no list and change
// no row; a click on the cell opens its list.
TEST(FovOnScreen, ClicksBesideThePackagesCurrentCellOpenNoList) {
    fov_test::FovWorld w;
    // No exception that Apply would ask about.
    for (const auto& pin : *w.project().colPackages()->Item("C0603")->colPins()) pin->blnFOVException = false;
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    {
        fov_test::Form& form = w.open();
        ASSERT_NE(showWindow(services, form), nullptr);
        // the package grid takes clicks once the groups are applied
        form.cmdApply_Click();
        ASSERT_TRUE(form.fgPackages.enabled());
        ui::Grid& g = form.fgPackages;
        ASSERT_GT(g.rows(), 1);
        steps_test::expectClicksBesideTheCellChangeNothing(services.host(), g, 1, 3);
        steps_test::clickCellOnScreen(services.host(), g, 1, 3);
        EXPECT_TRUE(g.editing());
        if (g.editing()) g.cancelEditing();
        ShellForms::unload(fov_test::Form::kName);
        QCoreApplication::processEvents();
    }
}

// The imported project with its packages drawn as Assign Packages draws them
// (each pin a pad on the package-pin layer and its marker): the view shows the
// copies, fitted and grey, when the step opens, and in their group colours
// after Apply.
TEST(FovOnScreen, TheViewShowsThePackageCopiesFittedAndInTheirGroupColours) {
    steps_test::CadProjectWorld w;
    ASSERT_TRUE(w.newProject());
    w.addPackages();
    w.useFovRules();
    Form::registerStep();
    OptionMenuForm::registerMenus();
    vxeditor::VxControl& vx = vxeditor::instance();
    for (const auto& package : *w.project().colPackages()) {
        int16_t geom = 0;
        ASSERT_EQ(vx.addGeometry(package->strName + "_PKG", -1, 5, geom), 0);
        for (const auto& pin : *package->colPins())
            mdlTokenCheck::drawPackagePinShapes(geom, pin->strName, pin->strShape, pin->dblLength, pin->dblWidth,
                                                pin->dblXLocation, pin->dblYLocation, pin->dblOCXOrientation());
        package->intGeometrynumber = geom;
    }
    vx.clearInsertColours();  // as Assign Packages leaves them when it closes
    const std::unique_ptr<vxeditor::VxView> shown = steps_test::shownView(600, 400);
    vxeditor::VxView& view = *shown;

    Form& form = openFromPanelMenu(w.box);
    ASSERT_TRUE(FovWorld::isOpen());
    QCoreApplication::processEvents();
    const Drawn opened = drawnIn(view);
    EXPECT_GT(opened.pixels, 500);
    // fitted: the copies take the view's width or its height
    EXPECT_TRUE(opened.width > view.width() / 2 || opened.height > view.height() / 2)
        << opened.width << " x " << opened.height;
    EXPECT_TRUE(opened.has(95, 95, 95));  // "No Group"
    EXPECT_GT(steps_test::savedScreenshotColours(view, "fov_view_screenshot.png"), 1);

    w.ui().answerMessage(ui::MsgResult::Yes, fov_test::kLostExceptionQuestion);
    ASSERT_TRUE(form.cmdApply.user().click());
    QCoreApplication::processEvents();
    const Drawn applied = drawnIn(view);
    EXPECT_EQ(applied.width, opened.width);
    EXPECT_EQ(applied.height, opened.height);
    // CHIP12 in group 1, SO8 in group 2, CHIP50 (its exception given up) in group 3
    EXPECT_TRUE(applied.has(255, 255, 0));
    EXPECT_TRUE(applied.has(0, 255, 0));
    EXPECT_TRUE(applied.has(0, 255, 255));
    EXPECT_FALSE(applied.has(95, 95, 95));
    ShellForms::unload(Form::kName);
    QCoreApplication::processEvents();
}

}  // namespace
