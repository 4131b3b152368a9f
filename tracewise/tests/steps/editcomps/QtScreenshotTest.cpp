// Edit Components and its create, move and offset dialogs through the Qt layer
// on the offscreen platform, on the Edit Components fixture: every visible
// control has its widget and each saved screenshot is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "EditCompsWorld.h"
#include "QtShots.h"
#include "steps/editcomps/frmDialogEditCompsCreate.h"
#include "steps/editcomps/frmDialogEditCompsMove.h"
#include "steps/editcomps/frmDialogEditCompsOffset.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

// Puts each form on screen through Qt and checks that every visible control has a widget, then
// saves a picture that must hold more than two colours. The test makes its own Qt services the
// current ones, walks the form and three dialogs through the same check, and restores the former
// services at the end. A modal dialog would wait for an answer, so the dialogs are shown modeless.
void expectShown(ui::qt::QtUiServices& services, ui::Form& form, const std::string& file) {
    SCOPED_TRACE(form.name());
    QCoreApplication::processEvents();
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
    EXPECT_GT(steps_test::savedScreenshotColours(*window, file), 2);
    steps_test::expectControlsClear(services.host(), form);
}

TEST(EditCompsOnScreen, TheFormAndItsDialogsShowWithScreenshots) {
    editcomps_test::EditCompsWorld w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        frmPlexoraControlPanel::instance().show(ui::Modeless);
        frmBoardOptEditComps& f = w.open();
        ASSERT_TRUE(f.isLoaded());
        EXPECT_EQ(f.fgComps.rows(), 7);
        expectShown(services, f, "edit_components.png");

        // The modal dialogs shown modeless for their pictures.
        auto& create = frmDialogEditCompsCreate::instance();
        create.load();
        create.txtCompName.setText("N1");
        // The dialog is loaded directly and not through cmdCreate, so the test supplies the name
        // and the list's prompt itself.
        create.cboLandPattern.addItem(frmDialogEditCompsCreate::kSelectLandPattern);
        create.cboLandPattern.setListIndex(0);
        create.show(ui::Modeless, &f);
        expectShown(services, create, "edit_components_create.png");
        create.unload();

        auto& offset = frmDialogEditCompsOffset::instance();
        offset.load();
        offset.txtOffsetX.setText("1.00");
        offset.txtOffsetY.setText("0.00");
        offset.show(ui::Modeless, &f);
        expectShown(services, offset, "edit_components_offset.png");
        offset.unload();

        // The move dialog works on the selected rows, so a row is selected first and the form
        // itself opens the dialog.
        f.fgComps.setRowSelected(1, true);
        f.moveSelectedComponents(false);
        auto& move = frmDialogEditCompsMove::instance();
        ASSERT_TRUE(move.visible());
        expectShown(services, move, "edit_components_move.png");
        move.cmdCancel.user().click();
        // The forms are dropped and the waiting events handled while these services are still the
        // current ones; they are a local of this test and end with it.
        ShellForms::dropAll();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

}  // namespace
