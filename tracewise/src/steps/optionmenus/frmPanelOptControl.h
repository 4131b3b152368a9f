#pragma once
// The panel-level option menu: Adjust Fields of View and Setup Algorithms;
// "Explode Panel" (Test as Single Board) and its frame are hidden and disabled.

#include "steps/optionmenus/OptionMenuForm.h"

class frmPanelOptControl : public OptionMenuForm {
public:
    static constexpr const char* kName = "frmPanelOptControl";
    static constexpr const char* kSidePanel = "frmProjSummaryPanelOptControl";

    frmPanelOptControl();

    ui::Label lblPanelLevelOptionalProcesses{*this, "lblPanelLevelOptionalProcesses", "Panel Level Optional Processes"};
    ui::Button cmdSetFOV{*this, "cmdSetFOV", "Adjust Fields of View"};
    ui::Button cmdAlgsliceEditor{*this, "cmdAlgsliceEditor", "Setup Algorithms"};
    ui::Button cmdExplodePanel{*this, "cmdExplodePanel", "Explode Panel"};
    ui::ControlArray<ui::Line> Line1{*this, "Line1", 12};
    ui::Button cmdExit{*this, "cmdExit", "Exit"};

    ui::Control* focusButton() override { return &cmdExit; }

protected:
    bool hasTarget() const override;
    void afterView() override;
};
