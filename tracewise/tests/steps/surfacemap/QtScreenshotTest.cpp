// The step with a meshed map through the Qt layer on the offscreen platform:
// a widget for every visible control, and the saved screenshot is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "CadProjectWorld.h"
#include "QtCellLists.h"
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
#include "ui/qt/QtUiServices.h"

TEST(SurfaceMapOnScreen, TheStepWithAMeshedMap) {
    steps_test::CadProjectWorld world;
    frmStepSelectSurfaceMapPoints::registerStep();
    ASSERT_TRUE(world.newProject());
    world.installProgram(MESHTRIANGULATOR_PROGRAM, "meshTriangulator");
    for (const auto& b : *world.project().colBoards()) {
        b->intStateAssignPackages = b->intStateSubtypeComponents = b->intStateSelectAlignmentPoints = 3;
        b->intStateSelectSurfaceMapPoints = 1;
    }
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        world.useBoard("TOPS");
        frmPlexoraControlPanel::instance().cmdSelectSurfaceMapPoints.user().click();
        frmStepSelectSurfaceMapPoints* step = frmStepSelectSurfaceMapPoints::loadedStep();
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

TEST(SurfaceMapOnScreen, TheSelectorWithTwoMaps) {
    steps_test::CadProjectWorld world;
    ASSERT_TRUE(world.newProject());
    auto boards = std::make_shared<colBoards>();
    for (const char* name : {"MIX", "TOPS"}) {
        auto b = boards->Add(world.boardGeometry(name), 0, name, 1, 1, 2000, 2000,
                             std::to_string(world.boardGeometry(name)));
        auto map = b->colSurfaceMaps()->Add("Top", 500, 20, "Center of Grid", "Top");
        map->colSurfaceMapPoints()->Add("01", b->intGeometrynumber, 100, 100, "A1", "Laser", 0, 1, "01");
    }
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
