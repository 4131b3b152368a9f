#pragma once
// "Edit Group": one offset, rotation and pad stack for every selected pad of
// the land-pattern editor; OK writes them into the pad rows, which wait for Apply.

#include <cstdint>
#include <string>

#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Text.h"

class frmDialogLandPatternEditGroup : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogLandPatternEditGroup";
    static frmDialogLandPatternEditGroup& instance();

    frmDialogLandPatternEditGroup();

    ui::Label lblPadStack{*this, "lblPadStack", "Pad Stack:"};
    ui::Combo cboPadStack{*this, "cboPadStack"};
    ui::Label lblXoffset{*this, "lblXoffset", "X Offset:"};
    ui::Text txtXoffset{*this, "txtXoffset"};
    ui::Label lblYoffset{*this, "lblYoffset", "Y Offset:"};
    ui::Text txtYoffset{*this, "txtYoffset"};
    ui::Label lblRot{*this, "lblRot", "Rotation:"};
    ui::Text txtRot{*this, "txtRot"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // Fills the dialog: the pad-stack list text, the common name ("" differing)
    // and the common rotation (-1 differing).
    void GetPadStack(const std::string& padStackList, const std::string& commonName, int32_t commonRotation);

private:
    void cmdOK_Click();
    void offsetLostFocus(ui::Text& box);
    void txtRot_LostFocus();
};
