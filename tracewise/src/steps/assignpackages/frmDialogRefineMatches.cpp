/*
 * Lets the user choose the match criteria in a modal dialog and writes them back only on OK.
 * RefineMatches loads the boxes from the caller's flags, shows the form, and copies the boxes back
 * if close recorded acceptance. The form is only hidden by close, so the boxes can be read before
 * the unload.
 */
#include "steps/assignpackages/frmDialogRefineMatches.h"

#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"

namespace L = ui::layout;

frmDialogRefineMatches& frmDialogRefineMatches::instance() { return ShellForms::get<frmDialogRefineMatches>(kName); }

frmDialogRefineMatches::frmDialogRefineMatches() : Form(kName) {
    setCaption("Refine Matches");
    chkPadLayout.setEnabled(false);
    // Cancel is the default button as well as the cancel button, so the criteria change only when
    // OK is chosen on purpose.
    cmdCancel.setDefaultButton(true);
    cmdOK.click.on([this] { close(true); });
    cmdCancel.setCancelButton(true);
    cmdCancel.click.on([this] { close(false); });
    Label1.setWordWrap(true);
    Label2.setWordWrap(true);
    arrange(ui::WindowDecl::fixedDialog(4800, 3060),
            L::column({L::item(Label1).fixedHeight(420),
                       L::frame(Frame1, L::column({L::item(chkLandPatName), L::item(chkFamily), L::item(chkPadLayout)}))
                           .stretch(1),
                       L::item(Label2).fixedHeight(420),
                       L::row({L::item(cmdOK).fixedWidth(1215), L::spacer(), L::item(cmdCancel).fixedWidth(1215)})
                           .fixedHeight(375)}));
}

bool frmDialogRefineMatches::RefineMatches(bool& blnMatchPadLayout, bool& blnMatchLandPatternName,
                                           bool& blnMatchFamily) {
    frmDialogRefineMatches& d = instance();
    d.load();
    d.blnAccepted = false;
    // The box is disabled, so the user cannot change this value: it shows what the caller passed,
    // and OK returns the same.
    d.chkPadLayout.setValue(blnMatchPadLayout ? 1 : 0);
    d.chkLandPatName.setValue(blnMatchLandPatternName ? 1 : 0);
    d.chkFamily.setValue(blnMatchFamily ? 1 : 0);
    d.show(ui::Modal, &mdiPlexora::instance());
    const bool accepted = d.blnAccepted;
    if (accepted) {
        blnMatchPadLayout = d.chkPadLayout.value() == 1;
        blnMatchLandPatternName = d.chkLandPatName.value() == 1;
        blnMatchFamily = d.chkFamily.value() == 1;
    }
    d.unload();
    return accepted;
}

void frmDialogRefineMatches::close(bool accepted) {
    blnAccepted = accepted;
    hide();
}
