/*
 * Asks for an X and a Y offset and hands them back to the caller of getOffset. The boxes start at
 * zero, are checked and reformatted when they are validated, and are checked again on OK, which
 * stores the numbers in xOff_ and yOff_. The button handlers unload the form themselves; getOffset
 * reads the two members afterwards and takes a pair of zeros as nothing to move.
 */
#include "steps/panelization/frmDialogSetBoardOffset.h"

#include "steps/panelization/PanelFormLayout.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Numbers.h"
#include "app/ShellForms.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;

namespace {

bool numeric(const std::string& text, double& v) { return compat::tryParseRegionalNumber(text, v); }

}  // namespace

frmDialogSetBoardOffset& frmDialogSetBoardOffset::instance() { return ShellForms::get<frmDialogSetBoardOffset>(kName); }

frmDialogSetBoardOffset::frmDialogSetBoardOffset() : Form(kName) {
    txtXOff.gotFocus.on([this] { mdlMain::selectAllText(txtXOff); });
    txtYOff.gotFocus.on([this] { mdlMain::selectAllText(txtYOff); });
    txtXOff.validate.on([this](bool& cancel) { box_Validate(txtXOff, cancel); });
    txtYOff.validate.on([this](bool& cancel) { box_Validate(txtYOff, cancel); });
    OKButton.setDefaultButton(true);
    OKButton.click.on([this] { OKButton_Click(); });
    CancelButton.setCancelButton(true);
    CancelButton.click.on([this] { CancelButton_Click(); });
    ui::WindowDecl window = ui::WindowDecl::fixedDialog(3615, 2070);
    window.kind = ui::WindowKind::Dialog;
    setCaption("Set Board Offset");
    arrange(window, L::canvas({
                        [&] {
                            fraOffset.move(120, 120, 3375, 1200);
                            ui::LayoutNode n = L::frame(fraOffset, L::canvas({L::place(lblXOff, 120, 300, 975, 255),
                                                                             L::place(txtXOff, 1200, 270, 1935, 285),
                                                                             L::place(lblYOff, 120, 720, 975, 255),
                                                                             L::place(txtYOff, 1200, 690, 1935, 285)})
                                                                       .scaleWithPane());
                            n.left = 120;
                            n.top = 120;
                            n.width = 3375;
                            n.height = 1200;
                            return n;
                        }(),
                        L::place(OKButton, 840, 1500, 1215, 375),
                        L::place(CancelButton, 2280, 1500, 1215, 375),
                    }));
}

bool frmDialogSetBoardOffset::getOffset(ui::Form& frmParent, double& dblXOff, double& dblYOff) {
    frmDialogSetBoardOffset& d = instance();
    d.top_ = compat::toInt32((frmParent.height() - frmParent.top()) / 2.0);
    d.left_ = compat::toInt32((frmParent.width() - frmParent.left()) / 2.0);
    d.load();
    d.show(ui::Modal, &frmParent);
    dblXOff = d.xOff_;
    dblYOff = d.yOff_;
    if (d.isLoaded()) d.unload();
    // Cancel and an OK with 0 and 0 give the same false, so a caller cannot tell them apart; 0 and
    // -2.5 give true.
    return dblXOff != 0 || dblYOff != 0;
}

void frmDialogSetBoardOffset::Form_Load() {
    // Cleared at load, so a dialog closed without OK reports no offset.
    xOff_ = yOff_ = 0;
    setTop(top_);
    setLeft(left_);
    txtXOff.setText(mdlFormatData::formatDecimals(0, -1));
    txtYOff.setText(mdlFormatData::formatDecimals(0, -1));
}

void frmDialogSetBoardOffset::Form_Activate() { txtXOff.setFocus(); }

// A readable number with acceptable decimals is written back in the form formatDecimals gives;
// anything else sets cancel, which asks that the focus stay in the box.
void frmDialogSetBoardOffset::box_Validate(ui::Text& box, bool& cancel) {
    double v = 0;
    if (numeric(box.text(), v)) {
        // The test gets a copy, so the text in the box stays as typed whatever the test does with
        // it.
        std::string probe = box.text();
        if (mdlFormatData::exceedsDecimalPlaces(probe, true)) {
            cancel = true;
            return;
        }
        box.setText(mdlFormatData::formatDecimals(v, -1));
        return;
    }
    mdlMain::showMessageBox("Offset value must be numeric.", ui::MsgButtons::Ok, ui::MsgIcon::Information,
                            ui::defaultTitle);
    cancel = true;
}

void frmDialogSetBoardOffset::OKButton_Click() {
    // Blanks go first, and both boxes are parsed again, since OK as the default button must not
    // depend on a validation having run before it.
    txtXOff.setText(PanelFormLayout::trimBlanks(txtXOff.text()));
    txtYOff.setText(PanelFormLayout::trimBlanks(txtYOff.text()));
    double x = 0, y = 0;
    if (!numeric(txtXOff.text(), x) || !numeric(txtYOff.text(), y)) {
        mdlMain::showMessageBox("The offset values must be set to numeric values.", ui::MsgButtons::Ok,
                                ui::MsgIcon::None, ui::defaultTitle);
        return;
    }
    // The first box that fails gets the focus and the dialog stays open; nothing has been stored
    // yet, so a later Cancel still reports zeros.
    for (ui::Text* box : {&txtXOff, &txtYOff}) {
        std::string probe = box->text();
        if (mdlFormatData::exceedsDecimalPlaces(probe, true)) {
            box->setFocus();
            return;
        }
    }
    xOff_ = x;
    yOff_ = y;
    unload();
}

void frmDialogSetBoardOffset::CancelButton_Click() {
    xOff_ = yOff_ = 0;
    unload();
}
