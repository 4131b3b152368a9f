#pragma once
// What the Export and Compile step calls on the slice editor
// (frmPanelOptAlgsliceEditor) through the shell's form registry.

class AlgSliceEditorCommands {
public:
    virtual ~AlgSliceEditorCommands() = default;
    // Brings the panel's algorithm slices up to date with the defaults, without
    // showing the editor.
    virtual void saveOutDefaults() = 0;
};
