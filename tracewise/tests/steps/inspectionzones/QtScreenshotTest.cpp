// Set Inspection Zones with a package and a zone, and its package dialog,
// through the Qt layer on the offscreen platform: every visible control has
// its widget and each saved screenshot is not blank.

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "QtCellLists.h"
#include "QtShots.h"
#include "ZonesWorld.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

void expectShown(ui::qt::QtUiServices& services, ui::Form& form, const std::string& file) {
    QWidget* window = services.host().contentOf(form);
    if (!window) window = services.host().windowOf(form);
    ASSERT_NE(window, nullptr) << form.name();
    window->window()->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible()) << form.name();
    for (ui::Control* c : form.controls()) {
        if (!c->visible()) continue;
        EXPECT_NE(services.host().widgetOf(*c), nullptr) << form.name() << "." << c->name();
    }
    EXPECT_GT(steps_test::savedScreenshotColours(*window, file), 2) << form.name();
}

TEST(InspectionZonesOnScreen, TheFormAndItsDialogShowWithScreenshots) {
    zones_test::ZonesWorld w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        zones_test::Form& form = w.open();
        // A package and a zone of the model, loaded by a second opening.
        auto& pk = *w.family("GULLWING").colInspectionPackages()->Add("IZ_GULLWING_1", 0, 0, "Rectangle", 50, 20, 0,
                                                                      0, "IZ_GULLWING_1");
        pk.colInspectionZones()->Add("IZ_GULLWING_1_1", 0, "Top", 100, 200, 90, "IZ_GULLWING_1", 4, 2,
                                     "IZ_GULLWING_1_1");
        form.LoadPackageAndZoneInfoToGrid();
        form.show(ui::Modeless);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.fgInspectionZone.rows(), 2);
        expectShown(services, form, "inspection_zones_screenshot.png");
        steps_test::expectHeadersFit(services, form.fgInspectionPackage);
        steps_test::expectHeadersFit(services, form.fgInspectionZone);
        steps_test::expectCaptionsClear(services, form);

        // the zone's lists open at its values: closed without a move they keep
        // them in the grid and, applied, in the model; the arrows step from them
        ui::Grid& zones = form.fgInspectionZone;
        auto& zone = *pk.colInspectionZones()->Item("IZ_GULLWING_1_1");
        for (int c : {zones_test::Form::zcBrightness, zones_test::Form::zcIntegration, zones_test::Form::zcPackage})
            steps_test::expectCellsListKeepsTheValue(services.host(), zones, 1, c);
        EXPECT_EQ(zones.text(1, zones_test::Form::zcBrightness), "4");
        EXPECT_EQ(zones.text(1, zones_test::Form::zcIntegration), "2");
        EXPECT_EQ(zones.text(1, zones_test::Form::zcPackage), "IZ_GULLWING_1");
        form.cmdApply.user().click();
        EXPECT_EQ(zone.intContrast, 4);
        EXPECT_EQ(zone.intIntegrations, 2);
        EXPECT_EQ(steps_test::stepInCellsList(services.host(), zones, 1, zones_test::Form::zcIntegration), "3");
        form.cmdApply.user().click();
        EXPECT_EQ(zone.intIntegrations, 3);

        auto& dialog = ShellForms::get<zones_test::Dialog>(zones_test::Dialog::kName);
        QTimer::singleShot(50, [&] {
            QCoreApplication::processEvents();
            expectShown(services, dialog, "inspection_package_dialog_screenshot.png");
            steps_test::expectCaptionsClear(services, dialog);
            dialog.cmdCancel.user().click();
        });
        zones_test::Dialog::Package p;
        EXPECT_TRUE(zones_test::Dialog::getNewInspectionPackage(p));
        ShellForms::unload(zones_test::Form::kName);
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

}  // namespace
