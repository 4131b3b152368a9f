/*
 * Asks the user how to go on when NDF files fail their check, and returns the answer as a number.
 * The static entry point loads the form, fills it and shows it modally; a button stores its value
 * in answer_ and hides the form, which lets the modal call return. The answer is copied before the
 * form is unloaded.
 */
#include "lifecycle/frmDialogNdfFailCrc.h"

#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;

namespace {
constexpr const char* kToolTip = "Dropdown lists NDF files modified outside of Tracewise";
}

frmDialogNdfFailCrc& frmDialogNdfFailCrc::instance() { return ShellForms::get<frmDialogNdfFailCrc>(kName); }

frmDialogNdfFailCrc::frmDialogNdfFailCrc() : Form(kName) {
    setCaption("Open Tracewise Project");
    cboList.setStyle(ui::ComboStyle::DropDownList);
    lblDescription.setWordWrap(true);
    lblActionDescription.setWordWrap(true);
    // Stays hidden until NDFFailCRCwithNDFOption shows it.
    cmdNDFLoad.setVisible(false);
    cmdContinue.click.on([this] { answer(kContinue); });
    cmdNDFLoad.click.on([this] { answer(kLoadNdf); });
    cmdCancel.setCancelButton(true);
    cmdCancel.click.on([this] { answer(kCancel); });
    const ui::WindowDecl window = ui::WindowDecl::fixedDialog(7200, 3600);
    arrange(window,
            L::column({L::frame(fraDetails, L::column({L::item(lblDescription).fixedHeight(450), L::item(cboList),
                                                       L::item(lblActionDescription).stretch(1)}))
                           .stretch(1),
                       L::row({L::item(cmdContinue).fixedWidth(1215), L::spacer(), L::item(cmdNDFLoad).fixedWidth(1215),
                               L::spacer(), L::item(cmdCancel).fixedWidth(1215)})
                           .fixedHeight(375)}));
}

// Loading a project may have left the hourglass on; the user needs the normal pointer to answer.
void frmDialogNdfFailCrc::Form_Load() { ui::services().setMousePointer(ui::MousePointer::Default); }

// Closed by any other way than its buttons: Cancel.
void frmDialogNdfFailCrc::Form_Unload(int&) {
    // The buttons hide the form before it is unloaded, so a form still visible here was closed
    // through its window and counts as Cancel. Without the test, the unload after a button would
    // overwrite the stored answer.
    if (visible()) answer_ = kCancel;
}

// Stores before hiding, since hiding ends the modal show and the caller reads answer_ next.
void frmDialogNdfFailCrc::answer(int16_t value) {
    answer_ = value;
    hide();
}

int16_t frmDialogNdfFailCrc::NDFFailCRCwithNDFOption(const compat::OrderedDictionary<std::string>& failed) {
    frmDialogNdfFailCrc& d = instance();
    d.load();
    // Cancel is the starting answer, so an end of the dialog without a button changes nothing.
    d.answer_ = kCancel;
    d.cmdNDFLoad.setVisible(true);
    d.lblDescription.setCaption("At least one NDF file appears to have been edited outside of the development tools.");
    d.lblActionDescription.setCaption(
        "Choose Continue to keep loading this project.  All changes to NDF files will be lost.\r\n"
        "Choose Cancel to stop the loading process and be returned to the Tracewise main screen.\r\n"
        "Choose Load NDF's to load the NDF project files instead.");
    d.cboList.clear();
    // Lists the key, which is the full path, so files of one name in different folders can be told
    // apart.
    for (const auto& entry : failed) d.cboList.addItem(entry.first);
    // An empty list has no index 0 to select.
    if (d.cboList.listCount() > 0) d.cboList.setListIndex(0);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&d.cboList, &d.fraDetails, &d.lblDescription,
                                                             &d.lblActionDescription})
        c->setToolTipText(kToolTip);
    d.show(ui::Modal, &mdiPlexora::instance());
    // Read before the unload below, after which the form must not be used.
    const int16_t result = d.answer_;
    // Continue resumes the long load, so the busy pointer returns; the other answers leave the
    // default one.
    if (result == kContinue) ui::services().setMousePointer(ui::MousePointer::Hourglass);
    ShellForms::unload(kName);
    return result;
}
