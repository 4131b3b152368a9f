#pragma once
// The second wizard step, Set Project Options: the target machine (series and
// model), solder thickness table, panel thickness, threshold source, the four
// machine switches, stage speed and the optional project information. Close
// leaves the step In Progress, Finish checks the entries, asks about a machine
// change the rules do not fit and about losing tuned thresholds, then stores
// everything, re-fits what the machine change made stale and finishes the step.
// Cancel puts back what the step changed since it opened.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "shell/main/StepForm.h"
#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Combo.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/Slider.h"
#include "ui/Text.h"

class colThreshInitial;

class frmStepSetProjectOptions : public StepForm {
public:
    static constexpr const char* kName = "frmStepSetProjectOptions";
    static constexpr const char* kSidePanel = "frmProjSummaryStepSetProjectOptions";
    static constexpr const char* kLogName = "LogSetProjectOptions.log";

    // Registers the form with the shell under its name.
    static void registerStep();

    frmStepSetProjectOptions();

    ui::Label lblSetProjectOptions{*this, "lblSetProjectOptions", "Set Project Options"};
    ui::Frame fraSystemInformationRequired{*this, "fraSystemInformationRequired", "System Information (Required)"};
    ui::Label lblMachineSeries{*this, "lblMachineSeries", "Machine Series:"};
    ui::Combo cboMachineSeries{*this, "cboMachineSeries"};
    ui::Label lblModel{*this, "lblModel", "Model:"};
    ui::Combo cboModel{*this, "cboModel"};
    ui::Label lblSolderThicknessTable{*this, "lblSolderThicknessTable", "Solder Thickness Table:"};
    ui::Combo cboSolderThickessTable{*this, "cboSolderThickessTable"};
    ui::Label lblPanelThicknes{*this, "lblPanelThicknes", "Panel Thickness:"};
    ui::Text txtPanelThickness{*this, "txtPanelThickness"};
    ui::Label lblThresTitle{*this, "lblThresTitle", "Threshold Source:"};
    ui::Label lblThreshold{*this, "lblThreshold"};
    ui::Button cmdUpdate{*this, "cmdUpdate", "Browse ..."};
    ui::Check chkTrailingEdgeDetection{*this, "chkTrailingEdgeDetection", "Trailing Edge Detection:"};
    ui::Check chkDefectAnalyzer{*this, "chkDefectAnalyzer", "Defect Analyzer:"};
    ui::Check chkMiddleRailOption{*this, "chkMiddleRailOption", "Dual Panel Load:"};
    ui::Check chkHeedscanOn{*this, "chkHeedscanOn", "Heed Scan On:"};
    ui::Line Line1{*this, "Line1"};
    ui::Label lblStageSpeed{*this, "lblStageSpeed", "Stage Speed:"};
    ui::Slider SldStageSpeed{*this, "SldStageSpeed"};
    ui::Label lblStageSpeedDisplay{*this, "lblStageSpeedDisplay", "0"};
    ui::Frame fraProjectInformationOptional{*this, "fraProjectInformationOptional", "Project Information (Optional)"};
    ui::Label lblDescription{*this, "lblDescription", "Description:"};
    ui::Text txtDescription{*this, "txtDescription"};
    ui::Label lblProgrammerName{*this, "lblProgrammerName", "Programmer Name:"};
    ui::Text txtProgrammerName{*this, "txtProgrammerName"};
    ui::Label lblCustomer{*this, "lblCustomer", "Customer:"};
    ui::Text txtCustomer{*this, "txtCustomer"};
    ui::Label lblCustomerContact{*this, "lblCustomerContact", "Customer Contact:"};
    ui::Text txtCustomerContact{*this, "txtCustomerContact"};
    ui::Label lblCustomerPhoneNumber{*this, "lblCustomerPhoneNumber", "Customer Phone Number:"};
    ui::Text txtCustomerPhoneNumber{*this, "txtCustomerPhoneNumber"};
    ui::Line Line2{*this, "Line2"};
    ui::Button cmdFinish{*this, "cmdFinish", "Finish"};
    ui::Button cmdClose{*this, "cmdClose", "Close"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    ui::Control* focusButton() override { return &cmdClose; }
    // Auto Step: Finish when the form and its Finish button are enabled.
    bool actionFinishStep() override;

    // Threshold files. A line source hands every line of a file to the callback
    // (which returns false to stop) and raises when the file cannot be read.
    using LineSource = std::function<void(const std::string& path, const std::function<bool(std::string_view)>& line)>;
    // Takes one normalised "@" record into `into`; with `newCollection` set the
    // first INITIAL record starts a new collection and clears the flag.
    static void addDefaultThresholdRecord(const std::string& line, std::shared_ptr<colThreshInitial>& into,
                                          bool& newCollection);
    // Why a source failed: the error it raised (number 0: none).
    struct ReadFailure {
        int32_t number = 0;
        std::string source;
        std::string description;
    };
    // Reads a threshold file into `into` (a new collection when any INITIAL
    // record is taken). True when a family was taken and a "@" line read; a
    // failure of the source leaves `failure` set and gives False.
    static bool readThresholdLines(const LineSource& source, const std::string& path,
                                   std::shared_ptr<colThreshInitial>& into, ReadFailure& failure);
    // The lines of a file as the step reads it (8-bit text); raises naming the
    // file when it is missing, a folder or unreadable.
    static void fileLines(const std::string& path, const std::function<bool(std::string_view)>& line);
    // fileLines by default; tests hand another.
    void setThresholdLineSource(LineSource source) { lineSource_ = std::move(source); }

    // The label rule: caption and tool tip of lblThreshold for a path.
    struct ThresholdLabel {
        std::string caption;
        std::string toolTip;
    };
    static ThresholdLabel thresholdLabel(const std::string& path, bool specialToolTip);
    // The store rule: the path stored for a caption and tool tip.
    static std::string storedThresholdFile(const std::string& caption, const std::string& toolTip);
    // "FROM NDF" and "FROM PROJECT", without regard to case.
    static bool isSpecialThresholdSource(const std::string& caption);

protected:
    void Form_Load() override;
    void Form_GotFocus() override;

private:
    // What the threshold stage of Finish decided: whether a file was read into
    // colThreshFromFile_ and is to be committed, and whether tuned thresholds go.
    struct ThresholdPlan {
        bool commit = false;
        bool discardTuned = false;
        std::string path;
    };

    void cboMachineSeries_Click();
    void SldStageSpeed_Change();
    void txtPanelThickness_Change();
    void txtPanelThickness_GotFocus();
    void txtPanelThickness_LostFocus();
    void cmdUpdate_Click();
    void cmdFinish_Click();
    void cmdClose_Click();
    void cmdCancel_Click();

    bool finishProjectOptions();
    bool validateEntries();
    bool failValidation(const std::string& text, ui::Control& focus);
    // The first project text the panel program cannot hold: the message naming
    // it and its box; no box when every text can be exported.
    std::pair<std::string, ui::Text*> unexportableText();
    bool confirmMachineChange();
    void storeProjectOptions();
    void takeSnapshot();
    void restoreSnapshot();
    void log(const std::string& text, bool overwrite = false);
    void leaveStep();

    // Thresholds (frmStepSetProjectOptions.Thresholds.cpp).
    void showThresholdSource(const std::string& path, bool specialToolTip);
    bool readDefaultThresholdFile(const std::string& path);
    bool prepareThresholds(ThresholdPlan& plan);
    void commitThresholds(const ThresholdPlan& plan);

    int32_t intDualPanelAtFocus = 0;
    std::string strOrigSeries;
    std::string strOrigModel;
    std::string strOrigThresholdFile;
    bool blnDualPanelAllowed = true;
    std::shared_ptr<colThreshInitial> colThreshFromFile;
    bool blnNewThreshCollection = false;
    std::string strLastPanelThickness;
    // The thickness as the load showed it, rounded: left so, the stored value stays.
    std::string strShownPanelThickness;
    std::string strPrevSeries;

    // What Cancel puts back.
    struct Snapshot {
        std::shared_ptr<colThreshInitial> colThresholdsInitial;
        std::string strMachineSeries, strModel;
        std::string strSolderThicknessTable, strDefaultThresholdFile;
        double dblPanelThickness = 0;
        int32_t intTrailingEdgeDetection = 0, intMiddleRailOption = 0, intDefectAnalyzer = 0, intHeedscanOn = 0;
        int32_t intStageSpeed = 0;
        std::string strDescription, strProgrammerName, strCustomer, strCustomerContact, strCustomerPhone;
    } snapshot_;

    LineSource lineSource_;
    std::string logPath_ = kLogName;
};
