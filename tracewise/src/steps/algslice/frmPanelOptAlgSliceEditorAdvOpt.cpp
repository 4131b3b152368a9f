/*
 * Shows the two view options of the family and subtype selected in the slice editor and writes
 * them back on OK. The dialog keeps no copy of its own: Form_Load reads both options from the
 * loaded editor, and cmdOK_Click hands them to the editor's setters. setFamilySubtype must run
 * before the dialog is shown, because Form_Load builds its caption from the names stored there.
 * Cancel only unloads, so the ticks never reach the editor.
 */
#include "steps/algslice/frmPanelOptAlgSliceEditorAdvOpt.h"

#include "app/clsPlexora.h"
#include "compat/Text.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"
#include "ui/Layout.h"

namespace L = ui::layout;

namespace {

// Callers test for null, and then neither read nor write the options.
frmPanelOptAlgsliceEditor* editor() {
    return dynamic_cast<frmPanelOptAlgsliceEditor*>(ShellForms::loaded(frmPanelOptAlgsliceEditor::kName));
}

void setActiveForm(const std::string& name) {
    if (g_clsPlexora) g_clsPlexora->strActiveForm = name;
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
}

}  // namespace

frmPanelOptAlgSliceEditorAdvOpt::frmPanelOptAlgSliceEditorAdvOpt() : Form(kName) {
    setCaption("Additional Options");
    cmdOK.setEnabled(false);
    cmdOK.setDefaultButton(true);
    cmdCancel.setCancelButton(true);
    cmdOK.click.on([this] { cmdOK_Click(); });
    cmdCancel.click.on([this] { unload(); });
    cmdHelp.click.on([] {
        frmPlexoraInstantHelp::instance().CallMainHelp(g_clsPlexora ? g_clsPlexora->strActiveForm : std::string(kName));
    });
    ui::LayoutNode frame =
        L::frame(frmFileType, L::canvas({L::place(lblFamSub, 120, 120, 5800, 255),
                                         L::place(chkSingleView, 180, 480, 330, 255),
                                         L::place(lblSingleView, 540, 480, 5500, 255),
                                         L::place(chkExclusiveView, 180, 840, 330, 255),
                                         L::place(lblExclusiveViews, 540, 840, 5500, 255),
                                         L::place(lblSubtext, 540, 1080, 5500, 255)})
                                  .scaleWithPane());
    frame.left = 60;
    frame.top = 0;
    frame.width = 6180;
    frame.height = 1455;
    arrange(ui::WindowDecl::fixedDialog(6300, 2475),
            L::canvas({frame, L::place(cmdHelp, 60, 1560, 1095, 375), L::place(cmdOK, 3780, 1560, 1095, 375),
                       L::place(cmdCancel, 4980, 1560, 1095, 375)})
                .scaleWithPane());
}

// For the listed families the single-view box is locked; the comparison is in upper case, so
// "Chip" locks it too. Other families leave the box as it is.
void frmPanelOptAlgSliceEditorAdvOpt::setFamilySubtype(std::string& strFam, std::string& strSub) {
    glblStrFamily = strFam;
    glblStrSubtype = strSub;
    const std::string u = compat::upperCase(strFam);
    for (const char* f : {"CAP", "MELFCAP", "RES", "MELFRES", "CHIP", "PCAP", "SOT"})
        if (u == f) chkSingleView.setEnabled(false);
}

void frmPanelOptAlgSliceEditorAdvOpt::Form_Load() {
    lblFamSub.setCaption("Current family/subtype:  " + glblStrFamily + "/" + glblStrSubtype);
    if (frmPanelOptAlgsliceEditor* e = editor()) {
        chkSingleView.setValue(e->getPadsInOneView() ? 1 : 0);
        chkExclusiveView.setValue(e->getMEFTEWithOtherPintypes() ? 1 : 0);
    }
    setActiveForm(kName);
    // OK stays off from the constructor until here, so it cannot write back ticks that were not
    // yet read from the editor.
    cmdOK.setEnabled(true);
}

void frmPanelOptAlgSliceEditorAdvOpt::cmdOK_Click() {
    if (frmPanelOptAlgsliceEditor* e = editor()) {
        e->setMEFTEWithOtherPintypes(chkExclusiveView.value() != 0, true);
        e->setPadsInOneView(chkSingleView.value() != 0, true);
    }
    unload();
}

void frmPanelOptAlgSliceEditorAdvOpt::Form_Unload(int& cancel) {
    (void)cancel;
    // setFamilySubtype only disables the box, so the lock is undone here; otherwise it would carry
    // over to the next family if the same form object is shown again.
    chkSingleView.setEnabled(true);
    setActiveForm(frmPanelOptAlgsliceEditor::kName);
}
