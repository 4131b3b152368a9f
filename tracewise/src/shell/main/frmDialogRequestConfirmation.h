#pragma once
// The program's own two-button question box: Yes/No or OK/Cancel, a window
// that can grow to fit a long text, neither button holding the focus when it
// opens (a check box outside the visible area takes it), Enter and the letters
// Y and O to confirm, C and N to deny. Answers are the message-box codes: 6 Yes,
// 7 No, 1 OK, 2 Cancel.

#include <cstdint>
#include <string>

#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/UiServices.h"

class frmDialogRequestConfirmation : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogRequestConfirmation";
    static frmDialogRequestConfirmation& instance();

    frmDialogRequestConfirmation();

    ui::Check chkDummy{*this, "chkDummy"};
    ui::Button cmdConfirm{*this, "cmdConfirm", "&Yes"};
    ui::Button cmdDeny{*this, "cmdDeny", "&No"};
    ui::Label lblDescription{*this, "lblDescription"};

    static int32_t getYesNo(ui::Form* frmParent, const std::string& strQuestion,
                            const std::string& strCaption = ui::defaultTitle, bool blnAutoResizeToText = false);
    static int32_t getOKCancel(ui::Form* frmParent, const std::string& strMessage,
                               const std::string& strCaption = ui::defaultTitle, bool blnAutoResizeToText = false);

    // The letter keys of the window and of its three focusable controls.
    void Form_KeyDown(int keyCode, int shift) override;
    // Lays the text out; grows the window to it when asked.
    void fitDialogToText(const std::string& text, ui::Form* parent, bool resize);

    bool blnConfirmed = false;
    ui::MousePointer intSavedMousePointer = ui::MousePointer::Default;
    bool blnDummyFocusLeft = false;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    static bool ask(ui::Form* parent, const std::string& text, const std::string& caption, bool resize,
                    const char* confirm, const char* deny);
    void cmdConfirm_Click();
    void cmdDeny_Click();
};
