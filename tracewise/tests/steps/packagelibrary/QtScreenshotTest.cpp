// The step with both grids filled and the threshold import dialog through the
// Qt layer on the offscreen platform: each shows with a widget for every
// visible control and its saved screenshot is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "PackageLibraryBuilder.h"
#include "PackageLibraryWorld.h"
#include "QtShots.h"
#include "library/mdlDatabase.h"
#include "app/ShellForms.h"
#include "steps/packagelibrary/frmDialogThresholdImport.h"
#include "steps/packagelibrary/frmStepUpdatePackageLibrary.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

void shoot(ui::qt::QtUiServices& services, ui::Form& form, const std::string& file) {
    QCoreApplication::processEvents();
    QWidget* window = services.host().windowOf(form);
    ASSERT_NE(window, nullptr) << file;
    EXPECT_TRUE(window->isVisible()) << file;
    for (ui::Control* c : form.controls())
        if (c->visible()) { EXPECT_NE(services.host().widgetOf(*c), nullptr) << file << " " << c->name(); }
    EXPECT_GT(steps_test::savedScreenshotColours(*window, file), 2) << file;
    steps_test::expectControlsClear(services.host(), form);
}

TEST(UpdatePackageLibraryOnScreen, TheStepWithBothGridsAndTheImportDialog) {
    steps_test::PackageLibraryWorld w;
    const std::string database = w.lib("thresholds.mdb");
    PackageLibraryBuilder::thresholdDatabase(database);
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        auto& step = static_cast<frmStepUpdatePackageLibrary&>(ShellForms::get(frmStepUpdatePackageLibrary::kName));
        step.show(ui::Modeless);
        step.fgThresholds.addItem("0\tGULLWING\tS1\t0");
        step.fgThresholds.addItem("0\tGULLWING\tS2\t1");
        ASSERT_GT(step.fgPackages.rows(), 2);
        step.fgPackages.setRowSelected(1, true);
        shoot(services, step, "update_package_library_screenshot.png");
        step.unload();

        auto& import = frmDialogThresholdImport::instance();
        // Shown modelessly with its lists and grid filled from the database, as
        // the opening leaves it before its modal loop.
        ASSERT_TRUE(mdlDatabase::openDatabaseReadOnly(database));
        import.load();
        import.cboLibrary.addItem("LibA");
        import.cboLibrary.addItem("LibB");
        import.cboLibrary.setListIndex(0);
        import.show(ui::Modeless);
        shoot(services, import, "threshold_import_screenshot.png");
        EXPECT_GT(import.fgSubtypeMapping.rows(), 2);
        import.unload();
        mdlDatabase::closeDatabase();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmStepUpdatePackageLibrary::kName);
    ui::setServices(previous);
}

}  // namespace
