#pragma once
// "Edit Pad Stack" confirmation: the land patterns that use the pad stack to
// edit, the selected one shown in the graphic. OK resets their package
// assignments in both Assign Packages grids, drops their library matches and
// opens the pad-stack dialog; without such land patterns that dialog opens at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class colPads;

class frmDialogLandPatternEditPadStack1 : public ui::Form {
public:
    static constexpr const char* kName = "frmDialogLandPatternEditPadStack1";
    static frmDialogLandPatternEditPadStack1& instance();

    frmDialogLandPatternEditPadStack1();

    ui::Label Label1{*this, "Label1", "The selected pad stack is used in these land patterns:"};
    ui::Grid vsgLandPattern{*this, "vsgLandPattern"};
    ui::Label Label2{*this, "Label2",
                     "Changing the pad stack definition will result in all of these land patterns being changed.  "
                     "Any packages assigned to those land patterns will be removed."};
    ui::Label Label4{*this, "Label4",
                     "If you wish to alter the land for only the selected land pattern, use the New button to create "
                     "the desired pad stack then assign the pads of the selected land pattern to the new pad stack."};
    ui::Label Label3{*this, "Label3", "Press OK to continue or Cancel to return to the Land Pattern editor."};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    void GetPadStackName(int16_t PadGeomNum, int16_t preGeomNum, const std::string& preLandPatternName,
                         const std::shared_ptr<colPads>& colNewPads);

    std::shared_ptr<std::vector<std::string>> colLandPatternKeys;
    int16_t intPreGeomNum = 0;
    std::string strPreLandPatternName;

protected:
    void Form_Unload(int& cancel) override;

private:
    void vsgLandPattern_selChange();
    void showLandPattern(int16_t geom, const std::string& name, bool extraRedraw);
    void restoreEditedLandPatternView();
    void cmdOK_Click();
    void cmdCancel_Click();
};
