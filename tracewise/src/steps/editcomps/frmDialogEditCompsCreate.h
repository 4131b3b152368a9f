#pragma once
// The modal create dialog of Edit Components: a new reference designator and
// the land pattern to place, checked by the name rules of the owning form.

#include <cstdint>
#include <string>

#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Text.h"

class frmBoardOptEditComps;

class frmDialogEditCompsCreate : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogEditCompsCreate";
    static constexpr const char* kSelectLandPattern = "<Select Land Pattern>";
    static frmDialogEditCompsCreate& instance();

    frmDialogEditCompsCreate();

    ui::Label lblCompName{*this, "lblCompName", "Reference Designator:"};
    ui::Text txtCompName{*this, "txtCompName"};
    ui::Label lblLandPattern{*this, "lblLandPattern", "Land Pattern:"};
    ui::Combo cboLandPattern{*this, "cboLandPattern"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // 1 when a valid entry was confirmed, else 2.
    static int32_t getCompsCreate(frmBoardOptEditComps& frmParent, std::string& strCompName,
                                  std::string& strLandPatternName, int16_t& intLandPatternGeoNum,
                                  const std::string& strCaption);
    // True when the entry is valid; otherwise the one message is shown and the name corrected.
    bool validateEntry();

private:
    void ok();
    void close(bool byOk);

    frmBoardOptEditComps* parent_ = nullptr;
    bool byOk_ = false;
    std::string name_, landPattern_;
    int16_t geometry_ = -1;
};
