#pragma once
// The modal offset dialog of Edit Components: all selected components moved
// by one X/Y offset in the project's display unit, with preview.

#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Text.h"

class frmBoardOptEditComps;

class frmDialogEditCompsOffset : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogEditCompsOffset";
    static frmDialogEditCompsOffset& instance();

    frmDialogEditCompsOffset();

    ui::Label lblOffsetX{*this, "lblOffsetX", "Offset X ="};
    ui::Text txtOffsetX{*this, "txtOffsetX"};
    ui::Label lblOffsetY{*this, "lblOffsetY", "Offset Y ="};
    ui::Text txtOffsetY{*this, "txtOffsetY"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdPreview{*this, "cmdPreview", "Preview"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // 1 when a non-zero offset was accepted, else 2; the totals in page units.
    static int32_t getCompsOffset(frmBoardOptEditComps& frmParent, double& dblXTotalOffset, double& dblYTotalOffset,
                                  const std::string& strCaption);
    // True when the text is refused (the message shown when asked).
    static bool checkOffsetText(std::string text, bool showMessage);
    bool applyOffset();

private:
    void offsetValidate(ui::Text& box, bool& cancel);
    void keyDown(int keyCode);

    frmBoardOptEditComps* parent_ = nullptr;
    double totalX_ = 0, totalY_ = 0;
    bool accepted_ = false;
    bool keyReleased_ = true;
};
