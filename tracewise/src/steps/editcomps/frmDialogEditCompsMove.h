#pragma once
// The modeless move dialog of Edit Components: new location, side and rotation
// of one component, with preview in the CAD view and picked points as the new
// location. Lengths in the project's display unit, rotations with two decimals;
// the result goes back through the owner's actionMoveConfirmed or actionMoveCancelled.

#include <cstdint>
#include <string>

#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Text.h"

class frmBoardOptEditComps;

class frmDialogEditCompsMove : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogEditCompsMove";
    static frmDialogEditCompsMove& instance();

    frmDialogEditCompsMove();

    ui::Label lblCurX{*this, "lblCurX", "Current X ="};
    ui::Text txtCurX{*this, "txtCurX"};
    ui::Label lblCurY{*this, "lblCurY", "Current Y ="};
    ui::Text txtCurY{*this, "txtCurY"};
    ui::Label lblCurSide{*this, "lblCurSide", "Current Side ="};
    ui::Text txtCurSide{*this, "txtCurSide"};
    ui::Label lblCurRotation{*this, "lblCurRotation", "Current Rotation ="};
    ui::Text txtCurRotation{*this, "txtCurRotation"};
    ui::Label lblNewX{*this, "lblNewX", "New X ="};
    ui::Text txtNewX{*this, "txtNewX"};
    ui::Label lblNewY{*this, "lblNewY", "New Y ="};
    ui::Text txtNewY{*this, "txtNewY"};
    ui::Label lblNewSide{*this, "lblNewSide", "New Side ="};
    ui::Combo cboNewSide{*this, "cboNewSide"};
    ui::Label lblNewRotation{*this, "lblNewRotation", "New Rotation ="};
    ui::Text txtNewRotation{*this, "txtNewRotation"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdPreview{*this, "cmdPreview", "Preview"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    static void getCompMove(frmBoardOptEditComps& frmParent, double dblCompXLoc, double dblCompYLoc,
                            double dblCompRotation, const std::string& strCompSurface, int32_t lngCompDataPos,
                            const std::string& strCaption, bool blnFromCreateDialog);
    void handleXYPointSelection(double dblX, double dblY, bool blnCTLDown);
    bool validateNewValues(bool showMessage);
    void previewMove();

private:
    void ok();
    void cancelMove();
    // The exact value behind a New text: the opening value while the text equals its Current text.
    double newX() const;
    double newY() const;
    double newRotation() const;
    void keyDown(int keyCode);

    frmBoardOptEditComps* parent_ = nullptr;
    int32_t pos_ = 0;
    bool fromCreate_ = false;
    bool keyReleased_ = true;
    double x0_ = 0, y0_ = 0, rotation0_ = 0;
};
