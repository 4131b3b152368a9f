#pragma once
// The Edit Board Names dialog: every board of the project in a grid, where the
// user gives boards new names (at most 22 characters, unique without regard
// to case, none of the characters the machine's files cannot carry). On OK it
// renames the boards in the project and the CAD data and reports the names
// that changed. Critical, it explains why it is shown before the step opens.

#include <string>

#include "compat/OrderedDictionary.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class frmDialogEditBoardNames : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogEditBoardNames";
    static frmDialogEditBoardNames& instance();

    frmDialogEditBoardNames();

    ui::Grid fgBoards{*this, "fgBoards"};
    ui::Button OKButton{*this, "OKButton", "OK"};
    ui::Button CancelButton{*this, "CancelButton", "Cancel"};
    ui::Label lblYellowNote{*this, "lblYellowNote", "Yellow cells indicate illegal board names."};
    ui::Label lblErrMsg1{*this, "lblErrMsg1",
                         "All board names listed in yellow are either more than 22 characters in length, "};
    ui::Label lblErrMsg2{*this, "lblErrMsg2", "or have at least one invalid character."};
    ui::Label lblErrMsg3{*this, "lblErrMsg3", "Please enter a new name for the boards shown in yellow."};

    // True when OK renamed at least one board; dictBrdsChanged maps old names to new ones.
    static bool getNewBoardNames(ui::Form& frmParent, compat::OrderedDictionary<std::string>& dictBrdsChanged,
                                 bool blnCritical);

    static constexpr ui::Colour kRefused = ui::rgb(255, 255, 0);

protected:
    void Form_Load() override;

private:
    void colourCell(int r);
    void OKButton_Click();
    void CancelButton_Click();

    int32_t top_ = 0, left_ = 0;
    bool critical_ = false;
    bool result_ = false;
    compat::OrderedDictionary<std::string> changed_;
};
