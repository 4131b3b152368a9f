/*
 * Runs the result window of the step's Find: the step's Find controls are disabled on load and
 * enabled again on unload, and a clicked row becomes a jump in the step's tree. The step form is
 * looked up among the loaded forms each time, so when it is not loaded these calls change nothing.
 */
#include "steps/subtypecomponents/frmSubtypeSearchResults.h"

#include "app/ShellForms.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;

frmSubtypeSearchResults& frmSubtypeSearchResults::instance() {
    return ShellForms::get<frmSubtypeSearchResults>(kName);
}

frmSubtypeSearchResults::frmSubtypeSearchResults() : Form(kName) {
    // Holds the tree key for each visible row. lstRefDes_Click pairs the two lists by index, so
    // both must be filled in the same order.
    lstKeys.setVisible(false);
    lstRefDes.click.on([this] { lstRefDes_Click(); });
    cmdClose.setCancelButton(true);
    cmdClose.setDefaultButton(true);
    cmdClose.click.on([this] { unload(); });
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 3000;
    window.designedHeight = 3300;
    window.border = ui::FormBorder::FixedDialog;
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    setCaption("Search Results");
    arrange(window, L::column({L::item(lblRefDes), L::item(lstRefDes).stretch(1), L::item(lstKeys),
                               L::row({L::spacer(), L::item(cmdClose)})}));
}

void frmSubtypeSearchResults::setFindEnabled(bool on) {
    if (ui::Form* f = ShellForms::loaded(frmStepSubtypeComponents::kName)) {
        auto& step = static_cast<frmStepSubtypeComponents&>(*f);
        step.cmdFindNow.setEnabled(on);
        step.txtFindRefDes.setEnabled(on);
        step.txtFindPin.setEnabled(on);
        // Only the enabling call, made on unload, drops the highlight; the one from Form_Load
        // leaves it alone.
        if (on) step.SSTree1.setHighlighted(nullptr);
    }
}

void frmSubtypeSearchResults::Form_Load() {
    setFindEnabled(false);
    ui::services().setTopMost(*this, true);
}

void frmSubtypeSearchResults::Form_Unload(int& cancel) {
    (void)cancel;
    setFindEnabled(true);
}

void frmSubtypeSearchResults::lstRefDes_Click() {
    const int i = lstRefDes.listIndex();
    // No selected row, or a row without a key, leaves the tree as it is.
    if (i < 0 || i >= lstKeys.listCount()) return;
    if (ui::Form* f = ShellForms::loaded(frmStepSubtypeComponents::kName))
        static_cast<frmStepSubtypeComponents&>(*f).locateNode(lstKeys.list(i));
}
