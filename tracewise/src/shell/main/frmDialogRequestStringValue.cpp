/*
 * Runs a one-line text prompt on a shared form. Both public calls pack their arguments into a
 * Request for run, which loads the form, lets prepareDialog fill it, shows it modally and copies
 * result_ before unloading. OK and Enter both end in acceptInput, which hides the form only when
 * the text passes its checks, while Cancel empties result_ and hides it. Hiding ends the modal
 * show but leaves the unloading to run.
 */
#include "shell/main/frmDialogRequestStringValue.h"

#include <algorithm>

#include "app/mdlFormatDataNames.h"
#include "app/ShellForms.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "ui/Utf8.h"

namespace L = ui::layout;

namespace {
constexpr int kGap = 75;  // twips between the dialog's rows
}

frmDialogRequestStringValue& frmDialogRequestStringValue::instance() {
    return ShellForms::get<frmDialogRequestStringValue>(kName);
}

frmDialogRequestStringValue::frmDialogRequestStringValue() : Form(kName) {
    cmdOK.click.on([this] { acceptInput(); });
    cmdCancel.setCancelButton(true);
    cmdCancel.click.on([this] { cmdCancel_Click(); });
    txtInput.keyPress.on([this](int& keyAscii) {
        if (keyAscii != 13) return;
        // Clearing the code swallows the Enter key, so the text box does not handle it as well.
        keyAscii = 0;
        acceptInput();
    });
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 4755;
    window.designedHeight = 1515;
    window.border = ui::FormBorder::FixedDialog;
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    arrange(window, L::canvas({L::place(lblOne, 90, 15, 4590, 390), L::place(lblTwo, 90, 435, 4590, 195),
                               L::place(txtInput, 90, 675, 4590, 285), L::place(cmdOK, 2145, 1065, 1215, 375),
                               L::place(cmdCancel, 3465, 1065, 1215, 375)}));
}

std::string frmDialogRequestStringValue::showDialogGetString(ui::Form* frmParent, const std::string& strDialogTitle,
                                                             const std::string& strLabelOneMsg,
                                                             const std::string& strLabelTwoMsg,
                                                             const std::string& strInputDflt, int32_t lngMaxInputLen,
                                                             bool blnShowCancel, bool blnMinusIsIllegalChar,
                                                             bool blnValidateCharacters, bool blnAutoResizeToText) {
    // The three empty strings at the end make prepareDialog use its built-in messages.
    return run({frmParent, strDialogTitle, strLabelOneMsg, strLabelTwoMsg, strInputDflt, lngMaxInputLen,
                blnShowCancel, blnMinusIsIllegalChar, blnValidateCharacters, blnAutoResizeToText, {}, {}, {}});
}

std::string frmDialogRequestStringValue::showDialogGetStringErrorSpecific(
    ui::Form* frmParent, const std::string& strDialogTitle, const std::string& strLabelOneMsg,
    const std::string& strLabelTwoMsg, const std::string& strInputDflt, int32_t lngMaxInputLen, bool blnShowCancel,
    bool blnMinusIsIllegalChar, bool blnValidateCharacters, bool blnAutoResizeToText,
    const std::string& strTitleInputErr, const std::string& strNoInputErr, const std::string& strInvalidInputErr) {
    return run({frmParent, strDialogTitle, strLabelOneMsg, strLabelTwoMsg, strInputDflt, lngMaxInputLen,
                blnShowCancel, blnMinusIsIllegalChar, blnValidateCharacters, blnAutoResizeToText, strTitleInputErr,
                strNoInputErr, strInvalidInputErr});
}

std::string frmDialogRequestStringValue::run(const Request& r) {
    frmDialogRequestStringValue& d = instance();
    d.load();
    d.prepareDialog(r);
    d.show(ui::Modal, r.parent);
    const std::string result = d.result_;
    d.unload();
    return result;
}

void frmDialogRequestStringValue::prepareDialog(const Request& r) {
    minusIllegal_ = r.minusIllegal;
    validate_ = r.validate;
    // The messages are set again on each call because the form is shared; otherwise the wording of
    // an earlier caller would remain.
    titleInputErr_ = r.titleInputErr.empty() ? "Invalid Input" : r.titleInputErr;
    noInputErr_ = r.noInputErr.empty() ? "Please enter an input value." : r.noInputErr;
    invalidInputErr_ = r.invalidInputErr.empty() ? "Input contained invalid characters." : r.invalidInputErr;
    cmdCancel.setVisible(r.showCancel);
    // Without Cancel, OK moves into its place at the right.
    if (!r.showCancel) {
        cmdOK.setTop(cmdCancel.top());
        cmdOK.setLeft(cmdCancel.left());
    }
    // The limit is lifted first, so that one left from an earlier call cannot cut the default
    // text. The new limit follows the text, with a negative value taken as 0.
    txtInput.setMaxLength(0);
    txtInput.setText(r.inputDefault);
    result_ = r.inputDefault;
    txtInput.setMaxLength(std::max<int32_t>(0, r.maxInputLen));
    lblOne.setCaption(r.labelOne);
    lblTwo.setCaption(r.labelTwo);
    setCaption(r.title);
    // Must be set before applySelectionRule, which reads it.
    lngMaxStringLen_ = r.maxInputLen;
    if (!r.inputDefault.empty()) applySelectionRule();
    if (r.autoResize) resizeToText();
}

// Selects what exceeds the limit, counted in characters and not in bytes. With a limit of 8, a
// text of 10 gets its last 2 characters selected, and a text of 5 gets the cursor at its end. With
// a limit of 0 the whole text is selected, so typing replaces it.
void frmDialogRequestStringValue::applySelectionRule() {
    const int n = static_cast<int>(ui::utf8::length(txtInput.text()));
    const int m = std::max<int32_t>(0, lngMaxStringLen_);
    const int s = n < m ? n : m;
    txtInput.setSelStart(s);
    txtInput.setSelLength(n - s);
}

void frmDialogRequestStringValue::Form_Activate() {
    txtInput.setFocus();
    if (!txtInput.text().empty()) applySelectionRule();
}

// Stacks the rows again from the real label heights; the designed label sizes serve as minimums.
// It reads the captions, so they must be set before.
void frmDialogRequestStringValue::resizeToText() {
    for (ui::Label* l : {&lblOne, &lblTwo}) {
        l->setWordWrap(true);
        l->setAutoSize(true);
    }
    if (lblOne.width() < 4590) lblOne.setWidth(4590);
    if (lblOne.height() < 390) lblOne.setHeight(390);
    // k is the number of gaps added to the window height, including the room for title bar and
    // margins. With both labels at minimum height, an input of 285 and a button of 375, the height
    // is 285 + 375 + 390 + 195 + 10 * 75 = 1995. An empty first label takes no row and lowers k to
    // 4, though its height still counts in the sum.
    int k = 4;
    if (!lblOne.caption().empty()) {
        lblTwo.setTop(lblOne.top() + lblOne.height() + kGap);
        k = 10;
    } else {
        lblTwo.setTop(lblOne.top());
    }
    if (lblTwo.width() < 4590) lblTwo.setWidth(4590);
    if (lblTwo.height() < 195) lblTwo.setHeight(195);
    const int w = std::max(lblOne.width(), lblTwo.width());
    txtInput.setTop(lblTwo.top() + lblTwo.height() + kGap);
    cmdOK.setTop(txtInput.top() + txtInput.height() + kGap);
    cmdCancel.setTop(cmdOK.top());
    setHeight(txtInput.height() + cmdOK.height() + lblOne.height() + lblTwo.height() + k * kGap);
    setWidth(w + 255);
}

// The checks run from empty to too long to invalid characters, and the first that fails picks the
// message. The form then stays open with the text in place for the user to correct.
void frmDialogRequestStringValue::acceptInput() {
    result_ = txtInput.text();
    std::string message;
    const auto length = static_cast<int64_t>(ui::utf8::length(result_));
    std::string cleaned;
    if (result_.empty()) {
        message = noInputErr_;
    } else if (lngMaxStringLen_ > 0 && length > lngMaxStringLen_) {
        message = "Input length cannot be greater than " + std::to_string(lngMaxStringLen_) + " characters.";
    } else if (!validate_ ||
               // A maximum of 0 means none, also for the character check.
               mdlFormatData::removeInvalidCharacters(result_, cleaned, minusIllegal_,
                                                      lngMaxStringLen_ > 0 ? lngMaxStringLen_
                                                                           : static_cast<int32_t>(length))) {
        hide();
        return;
    } else {
        // This list is fixed text, so it has to be kept in step with what removeInvalidCharacters
        // refuses.
        message = invalidInputErr_ + "\r\n\r\nThe following are invalid characters:\r\n\t" +
                  std::string(minusIllegal_ ? "- " : "") + "@ # . , : ' ` \" | ; < > / \\ tab space";
    }
    ui::services().messageBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Information, titleInputErr_);
}

void frmDialogRequestStringValue::cmdCancel_Click() {
    // Empty can stand for Cancel because acceptInput does not let an empty text through.
    result_.clear();
    hide();
}
