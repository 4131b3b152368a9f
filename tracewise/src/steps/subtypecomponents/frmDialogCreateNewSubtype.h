#pragma once
// The modal dialog that asks for a subtype's name, for a new subtype or a
// rename: the typed text is trimmed of spaces, its tabs become spaces, and it
// must pass the subtype-name rules; an empty result means Cancel.

#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Text.h"

class frmDialogCreateNewSubtype : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogCreateNewSubtype";
    static frmDialogCreateNewSubtype& instance();

    frmDialogCreateNewSubtype();

    ui::Label lblPanelName{*this, "lblPanelName", "Enter Subtype name:"};
    ui::Text txtSubtypeName{*this, "txtSubtypeName"};
    ui::Button cmdOk{*this, "cmdOk", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    static std::string getNewSubtypeName(ui::Form* owner);
    static std::string getRenamedSubtypeName(ui::Form* owner);

    bool blnRenameSubtype = false;
    std::string strSubtypeNameResult;

protected:
    void Form_Activate() override;

private:
    static std::string ask(ui::Form* owner, bool rename);
    void cmdOK_Click();
    void cmdCancel_Click();
};
