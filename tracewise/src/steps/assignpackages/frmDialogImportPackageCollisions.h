#pragma once
// "Import Packages - Name Conflict": the library import asks here for another
// name of a package whose name clashes. Results: 0 OK with the name in the box,
// 1 Cancel, 2 Skip, 3 Skip All.

#include <cstdint>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Text.h"

class frmDialogImportPackageCollisions : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogImportPackageCollisions";
    static frmDialogImportPackageCollisions& instance();

    frmDialogImportPackageCollisions();

    ui::Label lblMessage{*this, "lblMessage"};
    ui::Text txtNewPackageName{*this, "txtNewPackageName"};
    ui::Button OKButton{*this, "OKButton", "OK"};
    ui::Button cmdSkip{*this, "cmdSkip", "Skip"};
    ui::Button cmdSkipAll{*this, "cmdSkipAll", "Skip All"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // Shows the message with the name proposed; the name box's text comes back
    // in strNewPackageName whatever the button.
    static void ImportPackageCollision(const std::string& strMessage, std::string& strNewPackageName,
                                       int16_t& intReturnValue);

protected:
    void Form_Activate() override;

private:
    void accept();
    void closeWith(int16_t code);

    int16_t result_ = 2;
    std::string conflicting_;
};
