#pragma once
// The places a Find of the subtype step found for one designator: a click on
// a place shows it in the step's tree; the window stays above the program
// without taking the focus, and the step's Find is disabled while it is open.

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/List.h"

class frmSubtypeSearchResults : public ui::Form {
public:
    static constexpr const char* kName = "frmSubtypeSearchResults";
    static frmSubtypeSearchResults& instance();

    frmSubtypeSearchResults();

    ui::Label lblRefDes{*this, "lblRefDes", "Found"};
    ui::List lstRefDes{*this, "lstRefDes"};
    ui::List lstKeys{*this, "lstKeys"};
    ui::Button cmdClose{*this, "cmdClose", "Close"};

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void lstRefDes_Click();
    void setFindEnabled(bool on);
};
