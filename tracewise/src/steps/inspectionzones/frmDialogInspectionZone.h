#pragma once
// The modal dialog that defines one inspection package of the current board:
// family, generated name, shape and sizes (display units). It checks and hands
// the values back; it changes nothing in the model.

#include <string>

#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Option.h"
#include "ui/Text.h"

class frmDialogInspectionZone : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogInspectionZone";

    struct Package {
        std::string family;
        std::string name;
        std::string shape;  // "Rectangle" or "Circle"
        double length = 0;
        double width = 0;
        double diameter = 0;
        double holeSize = 0;
    };

    frmDialogInspectionZone();

    ui::Frame fraPackage{*this, "fraPackage", "Create New Inspection Package"};
    ui::Label lblFamily{*this, "lblFamily", "Family:"};
    ui::Combo cboFamily{*this, "cboFamily"};
    ui::Label lblPackageName{*this, "lblPackageName", "Package Name:"};
    ui::Text txtPackageName{*this, "txtPackageName"};
    ui::Option optShape0{*this, "optShape(0)", "Rectangle"};
    ui::Option optShape1{*this, "optShape(1)", "Round"};
    ui::Label lblLength{*this, "lblLength", "Length:"};
    ui::Text txtLength{*this, "txtLength"};
    ui::Label lblWidth{*this, "lblWidth", "Width:"};
    ui::Text txtWidth{*this, "txtWidth"};
    ui::Label lblDiameter{*this, "lblDiameter", "Diameter:"};
    ui::Text txtDiameter{*this, "txtDiameter"};
    ui::Label lblHoleSize{*this, "lblHoleSize", "Hole Size:"};
    ui::Text txtHoleSize{*this, "txtHoleSize"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // Opens the dialog for a new package; true when the user cancelled (the
    // result is then empty), false with the accepted package.
    static bool getNewInspectionPackage(Package& result);
    // Opens the dialog filled with the package; true when cancelled (the
    // package comes back as given), false with the accepted values.
    static bool getEditedInspectionPackage(Package& package);

    void fillFamilyList();
    // A family as the list spells it ("CONNECTOR" for the board's record
    // "Connector"); one the list lacks as given.
    static std::string listedFamily(const std::string& family);

private:
    static frmDialogInspectionZone& instance();
    void familyChosen();
    void shapeChosen();
    void setField(ui::Text& field, bool enabled);
    void cmdOK_Click();
    // True when the field holds a number; false after the message and the field selected.
    bool numberIn(ui::Text& field, double& value, const char* what);
    bool refuse(ui::Text& field, const std::string& message);
    bool decimalsFit(ui::Text& field);

    Package record_;
    bool accepted_ = false;
};
