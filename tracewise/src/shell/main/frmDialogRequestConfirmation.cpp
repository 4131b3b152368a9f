/*
 * Asks a two-button question on one shared form and turns the button pressed into a message-box
 * code. Both public calls go through ask, which loads the form, sets the captions, fits the layout
 * to the text, shows it modally and then returns the flag the button handlers have set. Captions
 * and sizes are set between load and show, so the window opens in its final shape.
 */
#include "shell/main/frmDialogRequestConfirmation.h"

#include <cmath>

#include "app/ShellForms.h"
#include "ui/Layout.h"

namespace L = ui::layout;

namespace {

// These are also the baseline from which fitDialogToText works out the growth, so the layout in
// the constructor must place the label with the same two numbers.
constexpr int kLabelWidth = 5025;
constexpr int kLabelHeight = 1335;
constexpr int kMinWidth = 5325;
constexpr int kMinHeight = 2335;

}  // namespace

frmDialogRequestConfirmation& frmDialogRequestConfirmation::instance() {
    return ShellForms::get<frmDialogRequestConfirmation>(kName);
}

frmDialogRequestConfirmation::frmDialogRequestConfirmation() : Form(kName) {
    lblDescription.setWordWrap(true);
    lblDescription.setAutoSize(true);
    chkDummy.setTabIndex(0);
    cmdConfirm.setTabIndex(1);
    cmdDeny.setTabIndex(2);
    // Yes or OK is the default, as in the program's other questions.
    cmdConfirm.setDefaultButton(true);
    cmdConfirm.click.on([this] { cmdConfirm_Click(); });
    cmdDeny.click.on([this] { cmdDeny_Click(); });
    // The focus given in Form_Load may rest here once. After it has left, tabbing back to this
    // invisible control passes the focus on to cmdDeny, so the user never loses sight of it.
    chkDummy.lostFocus.on([this] { blnDummyFocusLeft = true; });
    chkDummy.gotFocus.on([this] {
        if (blnDummyFocusLeft) cmdDeny.setFocus();
    });
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 5235;
    window.designedHeight = 1980;
    window.border = ui::FormBorder::FixedDialog;
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    setCaption(ui::defaultTitle);
    arrange(window, L::canvas({L::place(chkDummy, -330, 1965, 300, 135), L::place(cmdConfirm, 2655, 1545, 1215, 375),
                               L::place(cmdDeny, 3930, 1545, 1215, 375),
                               L::place(lblDescription, 105, 90, kLabelWidth, kLabelHeight)}));
}

int32_t frmDialogRequestConfirmation::getYesNo(ui::Form* frmParent, const std::string& strQuestion,
                                               const std::string& strCaption, bool blnAutoResizeToText) {
    return ask(frmParent, strQuestion, strCaption, blnAutoResizeToText, "&Yes", "&No") ? 6 : 7;
}

int32_t frmDialogRequestConfirmation::getOKCancel(ui::Form* frmParent, const std::string& strMessage,
                                                  const std::string& strCaption, bool blnAutoResizeToText) {
    return ask(frmParent, strMessage, strCaption, blnAutoResizeToText, "&OK", "&Cancel") ? 1 : 2;
}

bool frmDialogRequestConfirmation::ask(ui::Form* parent, const std::string& text, const std::string& caption,
                                       bool resize, const char* confirm, const char* deny) {
    frmDialogRequestConfirmation& d = instance();
    d.intSavedMousePointer = ui::services().mousePointer();
    ui::services().setMousePointer(ui::MousePointer::Default);
    // Cleared before load, because Form_Load sets the focus to chkDummy; a flag left true would
    // send that first focus to cmdDeny.
    d.blnDummyFocusLeft = false;
    ui::pumpEvents();
    d.load();
    d.cmdConfirm.setCaption(confirm);
    d.cmdDeny.setCaption(deny);
    // A window that goes away without either button counts as No or Cancel.
    d.blnConfirmed = false;
    d.setCaption(caption);
    d.fitDialogToText(text, parent, resize);
    d.show(ui::Modal, parent);
    const bool confirmed = d.blnConfirmed;
    // Both button handlers unload the form themselves; this covers a show that returns with it
    // still loaded.
    if (d.isLoaded()) d.unload();
    ui::services().setMousePointer(d.intSavedMousePointer);
    return confirmed;
}

void frmDialogRequestConfirmation::Form_Load() {
    // The dialog opens with the focus outside the visible area: no button shows it.
    chkDummy.setFocus();
}

void frmDialogRequestConfirmation::Form_Unload(int& cancel) {
    (void)cancel;
    blnDummyFocusLeft = false;
}

void frmDialogRequestConfirmation::fitDialogToText(const std::string& text, ui::Form* parent, bool resize) {
    lblDescription.setAutoSize(resize);
    lblDescription.setHeight(kLabelHeight);
    lblDescription.setWidth(kLabelWidth);
    lblDescription.setCaption(text);
    if (!resize) return;
    // Distances from the window's far edges are taken before any resizing, so that the buttons can
    // be put back at the same distances afterwards.
    const int confirmBottom = height() - cmdConfirm.top(), confirmRight = width() - cmdConfirm.left();
    const int denyBottom = height() - cmdDeny.top(), denyRight = width() - cmdDeny.left();
    ui::UiServices& ui = ui::services();
    int labelWidth = ui.textWidth(lblDescription.font(), text);
    int labelHeight = ui.textHeight(lblDescription.font(), text);
    // A text larger than the parent is wrapped at the mean of its height and width: 12000 wide and
    // 200 high gives a width of 6100, for which the height is measured again.
    if (parent && (labelHeight > parent->height() || labelWidth > parent->width())) {
        labelWidth = (labelHeight + labelWidth) / 2;
        labelHeight = ui.textHeight(lblDescription.font(), text, labelWidth);
    }
    lblDescription.setAutoSize(false);
    lblDescription.setWidth(labelWidth);
    lblDescription.setHeight(labelHeight);
    // With a window 5235 wide, a label of 8000 gives 8000 - 5025 + 5235 = 8210; a label of 1000
    // gives 1210, which kMinWidth raises to 5325.
    int newWidth = labelWidth - kLabelWidth + width();
    if (labelWidth > newWidth) newWidth = labelWidth + 150;
    int newHeight = labelHeight - kLabelHeight + height();
    if (labelHeight > newHeight) newHeight = labelHeight + 150;
    setWidth(std::max(newWidth, kMinWidth));
    setHeight(std::max(newHeight, kMinHeight));
    cmdConfirm.move(width() - confirmRight, height() - confirmBottom, cmdConfirm.width(), cmdConfirm.height());
    cmdDeny.move(width() - denyRight, height() - denyBottom, cmdDeny.width(), cmdDeny.height());
}

void frmDialogRequestConfirmation::Form_KeyDown(int keyCode, int shift) {
    (void)shift;
    // The letters do not depend on the captions: O also confirms a Yes/No question, and C also
    // denies it.
    if (keyCode == 89 || keyCode == 79)
        cmdConfirm_Click();
    else if (keyCode == 67 || keyCode == 78)
        cmdDeny_Click();
}

void frmDialogRequestConfirmation::cmdConfirm_Click() {
    blnConfirmed = true;
    unload();
}

void frmDialogRequestConfirmation::cmdDeny_Click() {
    blnConfirmed = false;
    unload();
}
