#pragma once
// What the Assign Packages step needs of the land-pattern editor form
// ("frmStepLandPatternEditor") to hand it the land pattern of the current
// row. The editor hands the step back through
// frmStepAssignPackages::returnFromLandPatternEditor.

#include <memory>

class clsLandPattern;
namespace ui {
class Control;
}

class LandPatternEditorHandOff {
public:
    virtual ~LandPatternEditorHandOff() = default;
    // The land pattern to edit; called before the editor is shown.
    virtual void GetLandPatternName(const std::shared_ptr<clsLandPattern>& landPattern) = 0;
    // The editor's "Finish" button (cmdExit), focused after the hand-off when visible.
    virtual ui::Control& cmdExitButton() = 0;
};
