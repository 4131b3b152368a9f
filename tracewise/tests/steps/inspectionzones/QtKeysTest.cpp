// The package dialog opened from Set Inspection Zones, from the keyboard on the
// offscreen platform: Escape presses Cancel from the family list it opens on.

#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "QtKeys.h"
#include "ZonesWorld.h"
#include "ui/qt/QtUiServices.h"

namespace {

TEST(InspectionZonesKeys, EscapeCancelsThePackageDialog) {
    zones_test::ZonesWorld w;
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    {
        zones_test::Form& form = w.open();
        form.show(ui::Modeless);
        QCoreApplication::processEvents();
        auto& dialog = ShellForms::get<zones_test::Dialog>(zones_test::Dialog::kName);
        std::string focused;
        bool closed = false;
        steps_test::keyIntoModal(services, dialog, Qt::Key_Escape, closed, &focused);
        zones_test::Dialog::Package p;
        EXPECT_TRUE(zones_test::Dialog::getNewInspectionPackage(p));
        EXPECT_EQ(focused, "cboFamily");
        EXPECT_TRUE(closed);
        ShellForms::unload(zones_test::Form::kName);
        QCoreApplication::processEvents();
    }
}

}  // namespace
