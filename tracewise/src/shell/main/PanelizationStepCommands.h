#pragma once
// What the main window calls on the Define Panel step.

class PanelizationStepCommands {
public:
    virtual ~PanelizationStepCommands() = default;
    // Deletes the board instances selected in the step's grid.
    virtual void cmdDeleteBoards_Click() = 0;
};
