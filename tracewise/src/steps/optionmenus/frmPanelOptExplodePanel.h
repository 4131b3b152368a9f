#pragma once
// Test as Single Board: a panel-level process that edits nothing. Finish marks
// its step state finished and the project changed; Cancel asks nothing. Its
// button on the panel menu is hidden, so only code opens it.

#include "steps/optionmenus/OptionProcessForm.h"
#include "ui/Label.h"

class frmPanelOptExplodePanel : public OptionProcessForm {
public:
    static constexpr const char* kName = "frmPanelOptExplodePanel";
    static constexpr const char* kSidePanel = "frmProjSummaryPanelOptExplodePanel";

    frmPanelOptExplodePanel();

    ui::Label lblExplodePanel{*this, "lblExplodePanel", "Test as Single Board"};

protected:
    bool confirmCancel() override { return true; }
};
