#pragma once
// What the main window calls on the Select Alignment Points step.

class AlignmentStepCommands {
public:
    virtual ~AlignmentStepCommands() = default;
    // The option "Board Level" (optAlignBoard) is selected.
    virtual bool optAlignBoardSelected() = 0;
    // Removes the selected rows of the active alignment-group grid.
    virtual void toolBarDelete() = 0;
    // Switches the step's move mode.
    virtual void setMoveRectangleMode(bool on) = 0;
};
