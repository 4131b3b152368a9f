#pragma once
// The last wizard step, Export and Compile: the options Test As Single Board
// (all boards of the panel exported as one master board) and Divide Panel (a
// long panel divided at a Y position by the outside splitter), then Run Export
// writes the NDF folder, runs the splitter for a divided panel and then the
// outside NDF compiler, and tells what remains to be done for the options.
// Exit returns to the control panel and finishes the step once an export with
// its programs has succeeded. The graphic panel hands it item selections and
// picked points (the division line).

#include <cstdint>
#include <string>
#include <vector>

#include "shell/main/GraphicPanelHandlers.h"
#include "shell/main/StepForm.h"
#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Text.h"

class clsPanel;

class frmStepExportCompileData : public StepForm, public GraphicPanelHandlers {
public:
    static constexpr const char* kName = "frmStepExportCompileData";
    static constexpr const char* kSidePanel = "frmProjSummaryStepExportCompileData";
    static constexpr const char* kLogName = "LogExport.log";

    // Registers the form with the shell under its name.
    static void registerStep();
    // 18000 mils in the page unit code given.
    static double sideLimitPageUnits(int16_t pageUnit);

    frmStepExportCompileData();

    ui::Label lblExportCompileData{*this, "lblExportCompileData", "Export And Compile Data"};
    ui::Label lblPanelDescriptor{*this, "lblPanelDescriptor", "Panel Program Name"};
    ui::Label lblPanelName{*this, "lblPanelName"};
    ui::Frame fraExportOptions{*this, "fraExportOptions", "Export Options"};
    ui::Check chkTestSingle{*this, "chkTestSingle", "Test As Single Board"};
    ui::Check chkSplitPanel{*this, "chkSplitPanel", "Divide Panel"};
    ui::Check chkAdjustSplitLoc{*this, "chkAdjustSplitLoc", "Move Division Line"};
    ui::Label lblTextDesc{*this, "lblTextDesc", "Distance from origin"};
    ui::Text txtSplitPoint{*this, "txtSplitPoint"};
    ui::Button cmdApplySplit{*this, "cmdApplySplit", "Apply"};
    ui::Label lblSplitPanelDescriptor{*this, "lblSplitPanelDescriptor", "Divided Panel Program Name:"};
    ui::Label lblSplitPanelName{*this, "lblSplitPanelName"};
    ui::Button cmdRun{*this, "cmdRun", "Run Export"};
    ui::Button cmdFinish{*this, "cmdFinish", "Exit"};
    ui::Frame fraDebugInfo{*this, "fraDebugInfo", "Debug Info (only visible in debug mode)"};
    ui::Label lblXOriginCaption{*this, "lblXOriginCaption", "X-origin:"};
    ui::Label lblXOrigin{*this, "lblXOrigin"};
    ui::Label lblYOriginCaption{*this, "lblYOriginCaption", "Y-origin:"};
    ui::Label lblYOrigin{*this, "lblYOrigin"};
    ui::Label lblXMaxCaption{*this, "lblXMaxCaption", "X-max:"};
    ui::Label lblXMax{*this, "lblXMax"};
    ui::Label lblYMaxCaption{*this, "lblYMaxCaption", "Y-max:"};
    ui::Label lblYMax{*this, "lblYMax"};
    ui::Label lblXDownCaption{*this, "lblXDownCaption", "X-down:"};
    ui::Label lblXDown{*this, "lblXDown"};
    ui::Label lblYDownCaption{*this, "lblYDownCaption", "Y-down:"};
    ui::Label lblYDown{*this, "lblYDown"};
    ui::Label lblXUpCaption{*this, "lblXUpCaption", "X-up:"};
    ui::Label lblXUp{*this, "lblXUp"};
    ui::Label lblYUpCaption{*this, "lblYUpCaption", "Y-up:"};
    ui::Label lblYUp{*this, "lblYUp"};
    ui::Label lblActualXCaption{*this, "lblActualXCaption", "Actual X:"};
    ui::Label lblActualX{*this, "lblActualX"};
    ui::Label lblActualYCaption{*this, "lblActualYCaption", "Actual Y:"};
    ui::Label lblActualY{*this, "lblActualY"};

    ui::Control* focusButton() override { return &cmdFinish; }
    // Prepares the step (once per visit) when it opens.
    void open() override;

    void handleItemSelected(const std::string& keyword, const std::string& value) override;
    void handlePanelSplitPoint(float sglMouseDwnX, float sglMouseDwnY, float sglMouseUpX, float sglMouseUpY, float X,
                               float Y) override;
    using GraphicPanelHandlers::handleItemSelected;

protected:
    void Form_Load() override;
    void Form_GotFocus() override;
    void Form_Unload(int& cancel) override;

private:
    void prepare();
    void showActiveView();
    clsPanel& panel() const;

    void chkTestSingle_Click();
    void chkSplitPanel_Click();
    void chkAdjustSplitLoc_Click();
    void cmdApplySplit_Click();
    void cmdRun_Click();
    void cmdFinish_Click();

    bool updateSingleBoardAvailability();
    void updateDivisionControls();
    void initDivisionControls();
    void setDivision(double y);
    bool runSplitter(const std::string& panelName, std::string& dividedName);
    bool runCompiler(const std::string& programName);
    double computeOverlap(double offset) const;
    void validateDivision();
    // The divided name shown: the stored one, else a base name chosen now + "_split".
    void chooseDividedName();
    void showClosingInformation(bool divided, bool single, const std::string& name);
    void log(const std::string& text);
    // The compiler's output lines into the export log; in a box its errors when it failed
    // (`failure` not empty), else the components the export and the compiler left out.
    void reportCompilerOutput(const std::string& output, const std::string& failure);

    bool prepared_ = false;
    double sideLimit_ = 0;
    double xMin_ = 0, yMin_ = 0, xMax_ = 0, yMax_ = 0;
    double overlap_ = 0;
    bool invalidDivision_ = false;
    bool slicesUpdated_ = false;
    bool exportDone_ = false;
    bool splitPanelEnabled_ = true;
    std::string logPath_ = kLogName;
};
