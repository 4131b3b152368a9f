// The step with a meshed map through the Qt layer on the offscreen platform:
// a widget for every visible control, and the saved screenshot is not blank.

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "CadProjectWorld.h"
#include "QtCellLists.h"
#include "QtKeys.h"
#include "QtShots.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "steps/surfacemap/frmDialogImportSurfMapSelection.h"
#include "steps/surfacemap/frmStepSelectSurfaceMapPoints.h"
#include "model/clsSurfaceMap.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "ui/qt/QtGridAdapter.h"
#include "ui/qt/QtGridView.h"
#include "ui/qt/QtUiServices.h"

namespace {

// A new project whose boards are ready for the step; the meshing program installed.
void prepare(steps_test::CadProjectWorld& world) {
    frmStepSelectSurfaceMapPoints::registerStep();
    ASSERT_TRUE(world.newProject());
    world.installProgram(MESHTRIANGULATOR_PROGRAM, "meshTriangulator");
    for (const auto& b : *world.project().colBoards()) {
        b->intStateAssignPackages = b->intStateSubtypeComponents = b->intStateSelectAlignmentPoints = 3;
        b->intStateSelectSurfaceMapPoints = 1;
    }
}

// The step opened from the control panel on board TOPS.
frmStepSelectSurfaceMapPoints* openStep(steps_test::CadProjectWorld& world) {
    world.useBoard("TOPS");
    frmPlexoraControlPanel::instance().cmdSelectSurfaceMapPoints.user().click();
    return frmStepSelectSurfaceMapPoints::loadedStep();
}

}  // namespace

TEST(SurfaceMapOnScreen, TheStepWithAMeshedMap) {
    steps_test::CadProjectWorld world;
    prepare(world);
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        frmStepSelectSurfaceMapPoints* step = openStep(world);
        ASSERT_NE(step, nullptr);
        step->vsgPlacementOption().setText(1, 1, "600");
        // The placement picked from the cell's list, as a user does: the hint follows it.
        ui::Grid& options = step->vsgPlacementOption();
        options.setRowCol(3, 1);
        options.user().click(3, 1);
        for (int i = 0; options.editing() && i < options.comboCount(); ++i)
            if (options.comboItem(i) == "Center of Grid") options.user().pick(i);
        ASSERT_FALSE(options.editing());
        ASSERT_EQ(options.text(3, 1), "Center of Grid");
        ASSERT_EQ(step->lblPlacementDesc.caption(), "Points will be placed on the center of the Grid.");
        ASSERT_TRUE(step->cmdCreateSurfaceMap.user().click());
        ASSERT_TRUE(step->cmdApply.user().click());
        ASSERT_GT(step->lngTopMeshDataPos, 0);
        QCoreApplication::processEvents();
        QWidget* window = services.host().contentOf(*step);
        if (!window) window = services.host().windowOf(*step);
        ASSERT_NE(window, nullptr);
        window->window()->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        for (ui::Control* c : step->controls())
            if (c->visible()) { EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name(); }
        EXPECT_GT(steps_test::savedScreenshotColours(*window, "surface_map_screenshot.png"), 2);
        // the options whole, with the widest placement shown
        step->vsgPlacementOption().setText(3, 1, "Avoid Components");
        QCoreApplication::processEvents();
        steps_test::expectCellsFit(services, step->vsgPlacementOption());
        steps_test::expectCaptionsClear(services, *step);
        // the placement's list opens at its value (this board has one side
        // only): closed without a move it changes nothing, the arrows step from it
        ui::Grid& g = step->vsgPlacementOption();
        ASSERT_TRUE(step->cmdApply.user().click());
        const std::string side = g.text(0, 1);
        steps_test::expectCellsListKeepsTheValue(services.host(), g, 3, 1);
        EXPECT_EQ(g.text(3, 1), "Avoid Components");
        EXPECT_EQ(step->lblPlacementDesc.caption(), "Points will be placed to avoid components.");
        EXPECT_EQ(g.text(0, 1), side);
        EXPECT_EQ(steps_test::stepInCellsList(services.host(), g, 3, 1), "Center of Grid");
        EXPECT_EQ(step->lblPlacementDesc.caption(), "Points will be placed on the center of the Grid.");
        ShellForms::unload(frmStepSelectSurfaceMapPoints::kName);
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

// With the spacing's or the angle's value current, clicks beside it (on the
// blank area below the options) open no editor and change no option; a click
// on the value opens its editor.
TEST(SurfaceMapOnScreen, ClicksBesideTheCurrentOptionEditNothing) {
    steps_test::CadProjectWorld world;
    prepare(world);
    steps_test::ScopedQtServices qt;
    {
        frmStepSelectSurfaceMapPoints* step = openStep(world);
        ASSERT_NE(step, nullptr);
        QWidget* window = qt.services.host().contentOf(*step);
        if (!window) window = qt.services.host().windowOf(*step);
        ASSERT_NE(window, nullptr);
        window->window()->show();
        QCoreApplication::processEvents();
        ui::Grid& g = step->vsgPlacementOption();
        for (int r : {1, 2}) {
            steps_test::expectClicksBesideTheCellChangeNothing(qt.services.host(), g, r, 1);
            steps_test::clickCellOnScreen(qt.services.host(), g, r, 1);
            EXPECT_TRUE(g.editing()) << r;
            if (g.editing()) g.cancelEditing();
        }
        ShellForms::unload(frmStepSelectSurfaceMapPoints::kName);
        QCoreApplication::processEvents();
    }
}

namespace {

// Boards MIX and TOPS of the world's new project with a one-point top map each.
std::shared_ptr<colBoards> boardsWithMaps(steps_test::CadProjectWorld& world) {
    auto boards = std::make_shared<colBoards>();
    for (const char* name : {"MIX", "TOPS"}) {
        auto b = boards->Add(world.boardGeometry(name), 0, name, 1, 1, 2000, 2000,
                             std::to_string(world.boardGeometry(name)));
        auto map = b->colSurfaceMaps()->Add("Top", 500, 20, "Center of Grid", "Top");
        map->colSurfaceMapPoints()->Add("01", b->intGeometrynumber, 100, 100, "A1", "Laser", 0, 1, "01");
    }
    return boards;
}

}  // namespace

TEST(SurfaceMapOnScreen, TheSelectorWithTwoMaps) {
    steps_test::CadProjectWorld world;
    ASSERT_TRUE(world.newProject());
    auto boards = boardsWithMaps(world);
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        frmDialogImportSurfMapSelection& d = frmDialogImportSurfMapSelection::instance();
        EXPECT_EQ(d.fillMapSelection(*boards), 2);
        d.show(ui::Modeless);
        steps_test::checkShown(services, d, "surface_map_selector_screenshot.png");
        d.unload();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

// With the second map selected, double clicks on the blank area below the rows
// and on a header choose nothing and leave the selector open; a double click
// on a map's row chooses, which closes it.
TEST(SurfaceMapOnScreen, DoubleClicksBesideTheMapsChooseNothing) {
    steps_test::CadProjectWorld world;
    ASSERT_TRUE(world.newProject());
    auto boards = boardsWithMaps(world);
    steps_test::ScopedQtServices qt;
    {
        frmDialogImportSurfMapSelection& d = frmDialogImportSurfMapSelection::instance();
        ASSERT_EQ(d.fillMapSelection(*boards), 2);
        d.show(ui::Modeless);
        QCoreApplication::processEvents();
        ui::Grid& g = d.fgMapSelection;
        auto* adapter = static_cast<ui::qt::QtGridAdapter*>(qt.services.host().adapterOf(g));
        ASSERT_NE(adapter, nullptr);
        auto* view = adapter->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        g.setRowCol(2, 0);
        ASSERT_EQ(g.selectedCount(), 1);
        const QPoint blank(view->viewport()->width() / 3, view->viewport()->height() - 4);
        ASSERT_FALSE(view->indexAt(blank).isValid());
        QHeaderView* header = view->horizontalHeader();
        struct Place {
            const char* name;
            QWidget* widget;
            QPoint at;
        };
        for (const Place& p : {Place{"the blank area below the rows", view->viewport(), blank},
                               Place{"a header", header->viewport(),
                                     QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2)}}) {
            SCOPED_TRACE(p.name);
            QTest::qWait(QApplication::doubleClickInterval() + 20);
            QTest::mouseDClick(p.widget, Qt::LeftButton, {}, p.at);
            QTest::qWait(20);
            EXPECT_TRUE(d.visible());  // a choice hides it
            if (!d.visible()) d.show(ui::Modeless);
        }
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(adapter->indexOf(2, 1)).center());
        QTest::qWait(20);
        EXPECT_FALSE(d.visible());
        d.unload();
        QCoreApplication::processEvents();
    }
}
