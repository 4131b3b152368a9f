#pragma once
// The general modal dialog that asks for one line of text: a caption, two
// labels, a text box with an optional default and maximum length, OK and an
// optional Cancel. It lets the user go only with a text that is not empty, not
// too long and, when asked, free of the characters names may not hold. The
// empty result always means Cancel.

#include <cstdint>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Text.h"

class frmDialogRequestStringValue : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogRequestStringValue";
    static frmDialogRequestStringValue& instance();

    frmDialogRequestStringValue();

    ui::Label lblOne{*this, "lblOne"};
    ui::Label lblTwo{*this, "lblTwo"};
    ui::Text txtInput{*this, "txtInput"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    static std::string showDialogGetString(ui::Form* frmParent, const std::string& strDialogTitle,
                                           const std::string& strLabelOneMsg, const std::string& strLabelTwoMsg,
                                           const std::string& strInputDflt, int32_t lngMaxInputLen, bool blnShowCancel,
                                           bool blnMinusIsIllegalChar, bool blnValidateCharacters,
                                           bool blnAutoResizeToText);
    // As showDialogGetString; each of the three messages not empty replaces the dialog's own.
    static std::string showDialogGetStringErrorSpecific(
        ui::Form* frmParent, const std::string& strDialogTitle, const std::string& strLabelOneMsg,
        const std::string& strLabelTwoMsg, const std::string& strInputDflt, int32_t lngMaxInputLen, bool blnShowCancel,
        bool blnMinusIsIllegalChar, bool blnValidateCharacters, bool blnAutoResizeToText,
        const std::string& strTitleInputErr, const std::string& strNoInputErr, const std::string& strInvalidInputErr);

    // The dialog's size and places after resizeToText (for tests).
    void resizeToText();

protected:
    void Form_Activate() override;

private:
    struct Request {
        ui::Form* parent;
        std::string title, labelOne, labelTwo, inputDefault;
        int32_t maxInputLen;
        bool showCancel, minusIllegal, validate, autoResize;
        std::string titleInputErr, noInputErr, invalidInputErr;
    };
    static std::string run(const Request& r);
    void prepareDialog(const Request& r);
    void applySelectionRule();
    void acceptInput();
    void cmdCancel_Click();

    std::string result_;
    int32_t lngMaxStringLen_ = 0;
    bool minusIllegal_ = false;
    bool validate_ = false;
    std::string titleInputErr_ = "Invalid Input";
    std::string noInputErr_ = "Please enter an input value.";
    std::string invalidInputErr_ = "Input contained invalid characters.";
};
