/*
 * Asks the user for a new name for a clashing package and returns the outcome as a code. Each
 * button ends in closeWith, which stores the code and hides the form; OK and Enter pass through
 * accept first, which keeps the dialog open until the name is usable. ImportPackageCollision reads
 * code and text while the form is hidden, then unloads it.
 */
#include "steps/assignpackages/frmDialogImportPackageCollisions.h"

#include "shell/main/mdlMainWindowHelpers.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;

namespace {

// Strips spaces only, not tabs; a string of nothing but spaces gives an empty one.
std::string trimBlanks(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Changes only a to z, so the comparison does not depend on the locale and other characters must
// match exactly.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

frmDialogImportPackageCollisions& frmDialogImportPackageCollisions::instance() {
    return ShellForms::get<frmDialogImportPackageCollisions>(kName);
}

frmDialogImportPackageCollisions::frmDialogImportPackageCollisions() : Form(kName) {
    setCaption("Import Packages - Name Conflict");
    OKButton.click.on([this] { accept(); });
    cmdSkip.click.on([this] { closeWith(2); });
    cmdSkipAll.click.on([this] { closeWith(3); });
    cmdCancel.setCancelButton(true);
    cmdCancel.click.on([this] { closeWith(1); });
    txtNewPackageName.keyPress.on([this](int& keyAscii) {
        // 13 is Enter; the key is cleared so that the box does not handle it as well.
        if (keyAscii != 13) return;
        keyAscii = 0;
        accept();
    });
    txtNewPackageName.gotFocus.on([this] { mdlMain::selectAllText(txtNewPackageName); });
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 6240;
    window.designedHeight = 2370;
    window.border = ui::FormBorder::FixedDialog;
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    arrange(window, L::row({L::column({L::item(lblMessage).stretch(1), L::item(txtNewPackageName)}).stretch(1),
                            L::column({L::item(OKButton), L::item(cmdSkip), L::item(cmdSkipAll), L::item(cmdCancel),
                                       L::spacer()})}));
}

void frmDialogImportPackageCollisions::ImportPackageCollision(const std::string& strMessage,
                                                              std::string& strNewPackageName,
                                                              int16_t& intReturnValue) {
    frmDialogImportPackageCollisions& d = instance();
    d.load();
    // Stands as Skip unless a button sets another code.
    d.result_ = 2;
    ui::services().setMousePointer(ui::MousePointer::Default);
    d.lblMessage.setCaption(strMessage);
    d.conflicting_ = trimBlanks(strNewPackageName);
    d.txtNewPackageName.setText(d.conflicting_);
    d.show(ui::Modal, &mdiPlexora::instance());
    intReturnValue = d.result_;
    // Callers must look at the code first: after Cancel or Skip this text is merely what the box
    // held.
    strNewPackageName = d.txtNewPackageName.text();
    d.unload();
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
}

void frmDialogImportPackageCollisions::Form_Activate() { txtNewPackageName.setFocus(); }

void frmDialogImportPackageCollisions::accept() {
    const std::string& text = txtNewPackageName.text();
    if (text.empty()) {
        ui::services().messageBox("A Package name is required.", ui::MsgButtons::Ok);
        return;
    }
    // With BGA256 in conflict, " bga256 " is refused: trimmed and in capitals both read BGA256.
    // conflicting_ was trimmed when the dialog opened.
    if (upper(trimBlanks(text)) == upper(conflicting_)) {
        ui::services().messageBox("A new name must be specified.", ui::MsgButtons::Ok);
        return;
    }
    closeWith(0);
}

void frmDialogImportPackageCollisions::closeWith(int16_t code) {
    result_ = code;
    hide();
}
