#pragma once
// The Update Package Library step: the packages the components use and the
// project subtypes with tuned thresholds, each grid selecting whole rows; its
// four writers act on the selected rows. Opened from the control panel, it
// has no step state; Exit docks the control panel back.

#include <string>
#include <vector>

#include "library/mdlPackageLibraryWrite.h"
#include "shell/main/StepForm.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class frmStepUpdatePackageLibrary : public StepForm {
public:
    static constexpr const char* kName = "frmStepUpdatePackageLibrary";
    static constexpr const char* kSidePanel = "frmProjSummaryStepUpdatePackageLibrary";
    static constexpr const char* kLogName = "LogPackageLibrary.log";

    // Registers the form with the shell under its name.
    static void registerStep();

    frmStepUpdatePackageLibrary();

    ui::Label lblUpdatePackageLibrary{*this, "lblUpdatePackageLibrary", "Update Package Library"};
    ui::Frame fraPackageDefinitions{*this, "fraPackageDefinitions", "Package Definitions"};
    ui::Grid fgPackages{*this, "fgPackages"};
    ui::Button cmdCreateNewLibrary{*this, "cmdCreateNewLibrary", "Create New Library"};
    ui::Button cmdUpdateSourceLibraries{*this, "cmdUpdateSourceLibraries", "Update Source Libraries"};
    ui::Button cmdUpdateExistingLibrary{*this, "cmdUpdateExistingLibrary", "Update Existing Library"};
    ui::Frame fraTunedThresholds{*this, "fraTunedThresholds", "Subtypes with Tuned Thresholds"};
    ui::Grid fgThresholds{*this, "fgThresholds"};
    ui::Button cmdUpdateLibraryThresholds{*this, "cmdUpdateLibraryThresholds", "Update Library Thresholds"};
    ui::Button cmdExit{*this, "cmdExit", "Exit"};

    ui::Control* focusButton() override { return &cmdExit; }

protected:
    void Form_Load() override;

private:
    void loadStep(const std::string& what, const std::function<void()>& step);
    void listPackages();
    void listTunedSubtypes();
    void fgPackages_SelChange();
    void fgThresholds_SelChange();
    void fgPackages_MouseMove();
    void cmdExit_Click();
    void cmdCreateNewLibrary_Click();
    void cmdUpdateExistingLibrary_Click();
    void cmdUpdateSourceLibraries_Click();
    void cmdUpdateLibraryThresholds_Click();

    mdlPackageLibraryWrite::Selection selection() const;
    // The file dialog of the writers: empty when cancelled; a reserved name
    // shows `reserved` and opens the dialog again.
    std::string chooseLibrary(const std::string& title, bool save, const std::string& reserved);
    // The failure of a run through the error logger.
    void logFailure(const std::string& where, const std::string& text, const compat::Error& e);
    // A failure whose cause lies outside the program (a full disk, a folder not
    // writable, a file held by another program): logged, and shown in a box of
    // its own cause, not as a software error.
    void showCause(const std::string& where, const std::string& text, const compat::Error& e);
    void begin();
    void end();
    void log(const std::string& text);
};
