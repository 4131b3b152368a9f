#pragma once
// "Refine Matches": which features a library candidate must share with its
// grid row to count. "Pad Layout" is shown ticked and cannot be changed.

#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"

class frmDialogRefineMatches : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogRefineMatches";
    static frmDialogRefineMatches& instance();

    frmDialogRefineMatches();

    ui::Label Label1{*this, "Label1", "Select the features on which you would like to match:"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::Check chkLandPatName{*this, "chkLandPatName", "Land Pattern Name"};
    ui::Check chkFamily{*this, "chkFamily", "Family"};
    ui::Check chkPadLayout{*this, "chkPadLayout", "Pad Layout"};
    ui::Label Label2{*this, "Label2", "The Package Assignment table will be updated when you press OK."};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    bool blnAccepted = false;

    // True when closed with OK: the three criteria then follow the boxes;
    // otherwise they are left as they were.
    static bool RefineMatches(bool& blnMatchPadLayout, bool& blnMatchLandPatternName, bool& blnMatchFamily);

private:
    void close(bool accepted);
};
