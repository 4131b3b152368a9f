#pragma once
// The board-level option menu: Adjust Camera Settings, Set Board Thickness
// Point, Set Inspection Zones and Edit Components of the current board.

#include "steps/optionmenus/OptionMenuForm.h"

class frmBoardOptControl : public OptionMenuForm {
public:
    static constexpr const char* kName = "frmBoardOptControl";
    static constexpr const char* kSidePanel = "frmProjSummaryBoardOptControl";

    frmBoardOptControl();

    ui::Label lblBoardLevelOptionalProcesses{*this, "lblBoardLevelOptionalProcesses", "Board Level Optional Processes"};
    ui::Button cmdEditCameraFile{*this, "cmdEditCameraFile", "Adjust Camera Settings"};
    ui::Button cmdSetBoardThicknessPoint{*this, "cmdSetBoardThicknessPoint", "Set Board Thickness Point"};
    ui::Button cmdSetInspectionZones{*this, "cmdSetInspectionZones", "Set Inspection Zones"};
    ui::Button cmdEditComps{*this, "cmdEditComps", "Edit Components"};
    ui::ControlArray<ui::Line> Line1{*this, "Line1", 16};
    ui::Button cmdExit{*this, "cmdExit", "Exit"};

    ui::Control* focusButton() override { return &cmdExit; }

protected:
    bool hasTarget() const override;
};
