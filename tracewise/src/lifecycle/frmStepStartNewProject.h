#pragma once
// The first step of the wizard, a modal dialog: the user picks the source data
// - a ".VX" file of the CAD viewer, or a panel program below the NDF root - and
// names the project; OK runs the chosen route, which builds the new project
// (mdlSaveLoad::loadNewProject) and finishes the step. The NDF route converts
// the panel program into CAD data first and reads its files into the new
// project afterwards (the NDF import). Project open uses the NDF route on a
// form that is never shown to rebuild a project from its own panel program.

#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Option.h"
#include "ui/Text.h"

class frmStepStartNewProject : public ui::Form {
public:
    static constexpr const char* kName = "frmStepStartNewProject";
    static constexpr const char* kFormatVx = "Tavrin Works VIRDEX (.VX)";
    static constexpr const char* kFormatNdf = "K7R Panel Program (NDFs)";
    static frmStepStartNewProject& instance();

    frmStepStartNewProject();

    ui::Label lbl1{*this, "lbl1", "1. Select the type of data to be used:"};
    ui::Frame frmFileType{*this, "frmFileType"};
    ui::Option optVIRDEX{*this, "optVIRDEX", kFormatVx};
    ui::Option optNDF{*this, "optNDF", kFormatNdf};
    ui::Button cmdSelectFile{*this, "cmdSelectFile", "Select File..."};
    ui::Text txtFile{*this, "txtFile"};
    ui::Label lbl2{*this, "lbl2", "2. Enter a name for the project (cannot contain spaces)"};
    ui::Text txtName{*this, "txtName"};
    ui::Button cmdHelp{*this, "cmdHelp", "Help"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // Validates the name, asks about an existing folder, runs the chosen route
    // and closes the dialog.
    void actionConfirm();
    // The VX route: the CAD file named in the main window's file dialog.
    bool loadNewProjectFromVxFile(const std::string& strProjectName);
    // The NDF route over `strNdfFolder` (ending with "/"); an empty folder is
    // the NDF root's folder of the panel name's short hash name.
    bool loadNewProjectFromNdfFiles(std::string& strNdfPanelName, const std::string& strProjectName,
                                    const std::string& strNdfFolder = {});
    // The NDF route with the project name as panel name, its folder found
    // through the hash of that name.
    bool reloadProjectFromNdfFiles(const std::string& strProjectName);
    // The common ending of a successful load.
    void finishNewProject();

    const std::string& chosenFormat() const { return strChosenFormat_; }

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void cmdSelectFile_Click();
    void selectVxFile();
    void selectNdfFolder();
    void chooseNothing();
    void chosen(const std::string& file, const std::string& name, const std::string& format);
    void cmdCancel_Click();
    // The no-project state after a failed route, with the viewer shown again.
    void abandonLoad();

    std::string strChosenFormat_;
    std::string strNdfFolderPath_;
    std::string strNdfPanelName_;
};
