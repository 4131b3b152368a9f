/*
 * Asks the user, in a modal dialog, how to resolve a name conflict and returns the choice and the
 * name through reference parameters. The static UpdatePackageLibraryNameCollision fills the form,
 * shows it and reads the answer once it is hidden; the buttons report through closeWith, which
 * stores the code in result_ and hides the form. Rename goes through a check for an empty name
 * first.
 */
#include "shell/frmDialogUpdatePackageLibraryCollision.h"

#include "shell/main/mdlMainWindowHelpers.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;

frmDialogUpdatePackageLibraryCollision& frmDialogUpdatePackageLibraryCollision::instance() {
    return ShellForms::get<frmDialogUpdatePackageLibraryCollision>(kName);
}

frmDialogUpdatePackageLibraryCollision::frmDialogUpdatePackageLibraryCollision() : Form(kName) {
    lblMessage.setWordWrap(true);
    cmdRename.setDefaultButton(true);
    cmdRename.click.on([this] { cmdRename_Click(); });
    cmdOverwrite.click.on([this] { closeWith(kOverwrite); });
    cmdSkip.click.on([this] { closeWith(kSkip); });
    cmdSkipAll.click.on([this] { closeWith(kSkipAll); });
    txtName.gotFocus.on([this] { mdlMain::selectAllText(txtName); });
    arrange(ui::WindowDecl::fixedDialog(6480, 2370),
            L::row({L::column({L::item(lblMessage).stretch(1), L::item(txtName)}).stretch(1),
                    L::column({L::item(cmdRename), L::item(cmdOverwrite), L::item(cmdSkip), L::item(cmdSkipAll),
                               L::spacer()})}));
}

void frmDialogUpdatePackageLibraryCollision::UpdatePackageLibraryNameCollision(const std::string& strCollisionItem,
                                                                               const std::string& strMessage,
                                                                               std::string& strName,
                                                                               int16_t& intUserSelection) {
    frmDialogUpdatePackageLibraryCollision& d = instance();
    d.load();
    // Set before the form is shown, so a dialog that ends without a button's code counts as Skip.
    d.result_ = kSkip;
    // The normal pointer is for the time the user has to answer; afterwards the hourglass is set
    // whatever pointer was there before, so the caller continues in its busy state.
    ui::services().setMousePointer(ui::MousePointer::Default);
    d.setCaption("Update Package Library - " + strCollisionItem + " Name Conflict");
    d.lblMessage.setCaption(strMessage);
    d.txtName.setText(strName);
    d.collisionItem_ = strCollisionItem;
    d.show(ui::Modal, &mdiPlexora::instance());
    // The code and the name are read before unload, while the form still holds them.
    intUserSelection = d.result_;
    strName = d.txtName.text();
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    d.unload();
}

void frmDialogUpdatePackageLibraryCollision::Form_Activate() { mdlMain::selectAllText(txtName); }

void frmDialogUpdatePackageLibraryCollision::cmdRename_Click() {
    // Only Rename needs a name. On an empty box the dialog stays open with result_ unchanged; the
    // other buttons close it even then, so strName can come back empty.
    if (txtName.text().empty()) {
        ui::services().messageBox(collisionItem_ + " name is required.", ui::MsgButtons::Ok);
        mdlMain::selectAllText(txtName);
        return;
    }
    closeWith(kRename);
}

// Hides and does not unload, because the waiting caller still reads result_ and the name box.
void frmDialogUpdatePackageLibraryCollision::closeWith(int16_t code) {
    result_ = code;
    hide();
}
