#pragma once
// The modal about box: product name, version line, maker's notice and the
// credit of the CAD viewing component; OK closes it.

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"

class frmDialogAbout : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogAbout";
    static constexpr const char* kVersion = "8.22";
    static constexpr const char* kBuildDate = "03/15/04";
    static constexpr const char* kBuildTime = "11:14:13";
    static frmDialogAbout& instance();

    frmDialogAbout();

    ui::Label lblName{*this, "lblName", "K7R Tracewise"};
    ui::Label lblVersion{*this, "lblVersion"};
    ui::Label lblCopyright{*this, "lblCopyright", "Copyright Corvane. All rights reserved."};
    ui::Label lblCredit{*this, "lblCredit", "CAD viewing by the VXeditor component."};
    ui::Button cmdOK{*this, "cmdOK", "OK"};

protected:
    void Form_Load() override;
};
