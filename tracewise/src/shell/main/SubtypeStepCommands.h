#pragma once
// What the main window calls on the Subtype Components step.

class SubtypeStepCommands {
public:
    virtual ~SubtypeStepCommands() = default;
    // Moves the selection to the subtype chosen in the step's pop-up menu.
    virtual void changeSubtypeToBe(bool blnSetBySurface) = 0;
    virtual void renameSubtype() = 0;
};
