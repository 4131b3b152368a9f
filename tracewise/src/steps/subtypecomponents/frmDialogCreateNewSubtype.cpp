/*
 * Asks for a subtype name in one shared modal dialog and returns the text. Both public calls go
 * through ask, which resets the instance, shows it and reads strSubtypeNameResult once the modal
 * show returns. OK and Cancel set that field and unload the form.
 */
#include "steps/subtypecomponents/frmDialogCreateNewSubtype.h"

#include <cstdlib>

#include "app/mdlFormatDataNames.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;

frmDialogCreateNewSubtype& frmDialogCreateNewSubtype::instance() {
    return ShellForms::get<frmDialogCreateNewSubtype>(kName);
}

frmDialogCreateNewSubtype::frmDialogCreateNewSubtype() : Form(kName) {
    cmdOk.click.on([this] { cmdOK_Click(); });
    cmdCancel.setCancelButton(true);
    cmdCancel.click.on([this] { cmdCancel_Click(); });
    txtSubtypeName.keyPress.on([this](int& keyAscii) {
        if (keyAscii != 13) return;
        // Clearing the key code consumes Enter, so the text box does not handle it as well.
        keyAscii = 0;
        cmdOK_Click();
    });
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 4155;
    window.designedHeight = 1290;
    window.border = ui::FormBorder::FixedDialog;
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    setCaption("Create New Subtype");
    arrange(window, L::canvas({L::place(lblPanelName, 90, 255, 1515, 195), L::place(txtSubtypeName, 1620, 240, 2385, 285),
                               L::place(cmdOk, 600, 735, 1215, 375), L::place(cmdCancel, 2400, 735, 1215, 375)}));
}

std::string frmDialogCreateNewSubtype::getNewSubtypeName(ui::Form* owner) { return ask(owner, false); }
std::string frmDialogCreateNewSubtype::getRenamedSubtypeName(ui::Form* owner) { return ask(owner, true); }

std::string frmDialogCreateNewSubtype::ask(ui::Form* owner, bool rename) {
    frmDialogCreateNewSubtype& d = instance();
    d.load();
    d.blnRenameSubtype = rename;
    // The instance is reused, so without this a dialog closed without OK could return the previous
    // name.
    d.strSubtypeNameResult.clear();
    d.txtSubtypeName.setText("");
    d.show(ui::Modal, owner);
    const std::string result = d.strSubtypeNameResult;
    if (d.isLoaded()) d.unload();
    return result;
}

void frmDialogCreateNewSubtype::Form_Activate() {
    mdiPlexora& main = mdiPlexora::instance();
    // The full height is subtracted: with the main window at 0, 8000 high, and a dialog 1290 high,
    // the top is 2710 and the bottom edge lies on the middle, 4000.
    setTop(std::abs(main.height() / 2 + main.top() - height()));
    setLeft(std::abs(main.width() / 2 + main.left() - width()));
    setCaption(blnRenameSubtype ? "Rename Subtype" : "Create New Subtype");
    txtSubtypeName.setFocus();
    txtSubtypeName.setSelStart(0);
    txtSubtypeName.setSelLength(static_cast<int>(txtSubtypeName.text().size()));
    txtSubtypeName.setMaxLength(64);
}

void frmDialogCreateNewSubtype::cmdOK_Click() {
    std::string t = txtSubtypeName.text();
    const size_t a = t.find_first_not_of(' ');
    // For "  A B " the first and last non-spaces are at 2 and 4, giving three characters, "A B".
    // Text of spaces alone becomes empty, since substr would throw on npos.
    t = a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(' ') - a + 1);
    txtSubtypeName.setText(t);
    // A tab inside a name would split grid rows built as name, tab, value.
    for (char& c : t)
        if (c == '\t') c = ' ';
    txtSubtypeName.setText(t);
    std::string message;
    if (!mdlFormatData::validateSubtypeName(t, message)) {
        ui::services().messageBox(message, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
        return;
    }
    strSubtypeNameResult = t;
    unload();
}

void frmDialogCreateNewSubtype::cmdCancel_Click() {
    strSubtypeNameResult.clear();
    unload();
}
