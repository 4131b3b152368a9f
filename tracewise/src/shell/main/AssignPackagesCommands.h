#pragma once
// What the main window calls on the Assign Packages step.

class AssignPackagesCommands {
public:
    virtual ~AssignPackagesCommands() = default;
    // Marks the selected rows of the active grid as checked.
    virtual void PopupMarkSelectedAsChecked() = 0;
};
