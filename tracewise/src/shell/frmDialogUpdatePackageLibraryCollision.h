#pragma once
// "Update Package Library - <item> Name Conflict": the library update asks here
// what to do with a package or threshold subtype the library already holds.
// Results: 0 Rename to the name in the box, 1 Overwrite, 2 Skip, 3 Skip All.

#include <cstdint>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Text.h"

class frmDialogUpdatePackageLibraryCollision : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogUpdatePackageLibraryCollision";
    static frmDialogUpdatePackageLibraryCollision& instance();

    static constexpr int16_t kRename = 0;
    static constexpr int16_t kOverwrite = 1;
    static constexpr int16_t kSkip = 2;
    static constexpr int16_t kSkipAll = 3;

    frmDialogUpdatePackageLibraryCollision();

    ui::Label lblMessage{*this, "lblMessage"};
    ui::Text txtName{*this, "txtName"};
    ui::Button cmdRename{*this, "cmdRename", "Rename"};
    ui::Button cmdOverwrite{*this, "cmdOverwrite", "Overwrite"};
    ui::Button cmdSkip{*this, "cmdSkip", "Skip"};
    ui::Button cmdSkipAll{*this, "cmdSkipAll", "Skip All"};

    // strCollisionItem is "Package" or "Threshold"; the name box's text comes
    // back in strName whatever the button.
    static void UpdatePackageLibraryNameCollision(const std::string& strCollisionItem, const std::string& strMessage,
                                                  std::string& strName, int16_t& intUserSelection);

protected:
    void Form_Activate() override;

private:
    void cmdRename_Click();
    void closeWith(int16_t code);

    int16_t result_ = kSkip;
    std::string collisionItem_;
};
