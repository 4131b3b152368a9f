#pragma once
// The wizard's home in pane 0 of the main window: one button per step and
// process with a box of four lines around it and a check mark beside it, the
// board picker of the board-level steps, and the hidden Auto Step. A click on a
// step button docks the step's form into pane 0 and its side panel into pane 2;
// the look of the buttons comes from the redraw of mdlProcessControlPanel.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/ControlArray.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Line.h"

class frmPlexoraControlPanel : public ui::Form {
public:
    static constexpr const char* kName = "frmPlexoraControlPanel";
    static frmPlexoraControlPanel& instance();

    frmPlexoraControlPanel();

    ui::Label lblK7RTracewiseStep{*this, "lblK7RTracewiseStep", "K7R Tracewise Steps"};
    ui::Button cmdAutomatedProcessing{*this, "cmdAutomatedProcessing", "Auto Step"};
    ui::Button cmdStartNewProject{*this, "cmdStartNewProject", "Start New Project"};
    ui::Button cmdSetProjectOptions{*this, "cmdSetProjectOptions", "Set Project Options"};
    ui::Button cmdPanelization{*this, "cmdPanelization", "Define Panel"};
    ui::Frame fraBoardProcesses{*this, "fraBoardProcesses", "Board Processes"};
    ui::Combo cboPickBoard{*this, "cboPickBoard"};
    ui::Button cmdAssignPackages{*this, "cmdAssignPackages", "Assign Packages"};
    ui::Button cmdSubtypeComponents{*this, "cmdSubtypeComponents", "Subtype Components"};
    ui::Button cmdSelectAlignmentPoints{*this, "cmdSelectAlignmentPoints", "Select Alignment Points"};
    ui::Button cmdSelectSurfaceMapPoints{*this, "cmdSelectSurfaceMapPoints", "Setup Surface Map Points"};
    ui::Button cmdBoardOptionalProcesses{*this, "cmdBoardOptionalProcesses", "Board Level Optional Processes"};
    ui::Button cmdPanelLevelOptionalProcesses{*this, "cmdPanelLevelOptionalProcesses", "Panel Level Optional Processes"};
    ui::Button cmdExportCompileData{*this, "cmdExportCompileData", "Export && Compile Data"};
    ui::Button cmdUpdatePackageLibrary{*this, "cmdUpdatePackageLibrary", "Update Package Library"};
    // Boxes: Line1 on the form, Line2 inside the board frame; four lines per step.
    ui::ControlArray<ui::Line> Line1{*this, "Line1", 20};
    ui::ControlArray<ui::Line> Line2{*this, "Line2", 20};
    ui::Image imgStartNewProject{*this, "imgStartNewProject"};
    ui::Image imgSetProjectOptions{*this, "imgSetProjectOptions"};
    ui::Image imgPanelization{*this, "imgPanelization"};
    ui::Image imgAssignPackages{*this, "imgAssignPackages"};
    ui::Image imgSubtypeComponents{*this, "imgSubtypeComponents"};
    ui::Image imgSetAlignmentPoints{*this, "imgSetAlignmentPoints"};
    ui::Image imgSelectSurfaceMapPoints{*this, "imgSelectSurfaceMapPoints"};
    ui::Image imgExportCompileData{*this, "imgExportCompileData"};

    // The look without a project: only Start New Project, the default button, in a "Do Next" box.
    void setControlPanelDefaults();
    // The hidden Auto Step: the main steps of every board of the picker, finished one after the other.
    void macroAutomatedStepping();
    // The sorting aid of the CAD import: the entries in ascending order without
    // regard to case, equal entries in their given order.
    static std::vector<std::string> lstSort(std::vector<std::string> entries);

protected:
    void Form_Load() override;
    void Form_GotFocus() override;
    void Form_DblClick() override;

private:
    // One row of the table of step buttons: the step's form, its side panel.
    struct Opening {
        const char* caption;     // the step as the information box names it
        const char* stepForm;
        const char* sidePanel;
        bool disablesProjectDefaults;
    };

    bool guardPasses();
    void onStepButton(bool (frmPlexoraControlPanel::*open)());
    // The common procedure of the step buttons; false when the step's form is not
    // built yet (the user is told) or did not stay open.
    bool openStep(const Opening& row);

    bool openStartNewProject();
    bool openSetProjectOptions();
    bool openPanelization();
    bool openAssignPackages();
    bool openSubtypeComponents();
    bool openSelectAlignmentPoints();
    bool openSelectSurfaceMapPoints();
    bool openBoardOptionalProcesses();
    bool openPanelLevelOptionalProcesses();
    bool openExportCompileData();
    bool openUpdatePackageLibrary();

    void cboPickBoard_Click();
    void applyPickedBoard();
    void cmdAutomatedProcessing_Click();
    void loadCheckMarks();

    // Auto Step's check of one step; false ends the sequence.
    bool autoStep(int32_t state, ui::Button& button, bool (frmPlexoraControlPanel::*open)(), const char* stepForm);
    void reportAutoStepEnd(const std::string& stepCaption, const std::string& boardName);
};
