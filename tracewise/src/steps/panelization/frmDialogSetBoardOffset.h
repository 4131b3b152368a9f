#pragma once
// The Set Board Offset dialog: asks for an X and a Y offset (display units) by
// which the Define Panel step moves the boards selected in its grid.

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Text.h"

class frmDialogSetBoardOffset : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogSetBoardOffset";
    static frmDialogSetBoardOffset& instance();

    frmDialogSetBoardOffset();

    ui::Frame fraOffset{*this, "fraOffset", "Board Offset"};
    ui::Label lblXOff{*this, "lblXOff", "X-Offset"};
    ui::Text txtXOff{*this, "txtXOff"};
    ui::Label lblYOff{*this, "lblYOff", "Y-Offset"};
    ui::Text txtYOff{*this, "txtYOff"};
    ui::Button OKButton{*this, "OKButton", "OK"};
    ui::Button CancelButton{*this, "CancelButton", "Cancel"};

    // Shows the dialog modally; true when at least one offset is not zero.
    static bool getOffset(ui::Form& frmParent, double& dblXOff, double& dblYOff);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void box_Validate(ui::Text& box, bool& cancel);
    void OKButton_Click();
    void CancelButton_Click();

    int32_t top_ = 0, left_ = 0;
    double xOff_ = 0, yOff_ = 0;
};
