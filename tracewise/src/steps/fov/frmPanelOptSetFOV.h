#pragma once
// The panel option Adjust Fields of View: the project's three pitch groups of
// field of view, snap and resolution in a pitch grid, every package placed on
// the current panel with its combination and exception mark in a package grid,
// and the placed packages drawn side by side in the CAD view in their group
// colours. Apply re-derives the package rows from the pitch grid; Finish
// writes the rule set and the pins and marks stale board work; Cancel keeps
// the project as it was (but the opening's repairs of the rule set).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/main/GraphicPanelHandlers.h"
#include "shell/main/ZoomScreenCommand.h"
#include "steps/optionmenus/OptionProcessForm.h"
#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Colour.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class colPins;

class frmPanelOptSetFOV : public OptionProcessForm, public GraphicPanelHandlers, public ZoomScreenCommand {
public:
    static constexpr const char* kName = "frmPanelOptSetFOV";
    static constexpr const char* kSidePanel = "frmProjSummaryPanelOptSetFOV";
    static constexpr const char* kLogName = "LogFOV.log";
    static constexpr ui::Colour kRed = 255;
    static constexpr ui::Colour kYellow = ui::rgb(255, 255, 0);

    static void registerStep();

    frmPanelOptSetFOV();

    ui::Label lblSetFOV{*this, "lblSetFOV", "Adjust Fields of View"};
    ui::Frame fraPitchSettings{*this, "fraPitchSettings", "Pitch Settings"};
    ui::Grid fgPitchSettings{*this, "fgPitchSettings"};
    ui::Check chkAdd{*this, "chkAdd", "Use Add Technique"};
    ui::Button cmdApply{*this, "cmdApply", "Apply"};
    ui::Grid fgPackages{*this, "fgPackages"};

    // The summary grid of the side pane, null while the pane has none.
    ui::Grid* summaryGrid();

    // Rule set <-> pitch grid.
    void fillPitchSettings();
    void storePitchSettings();
    void closeGridPitchGaps();

    // Pitch grid.
    bool refreshApplyEnabled();
    void setPackageGridEnabled(bool blnEnabled);
    static double getLargestPinPitch(const std::shared_ptr<colPins>& pins);

    // Package grid.
    int16_t getCombinationGroup(const std::string& text);
    int16_t getPitchGroup(double pitch);
    bool getPackageException(const std::string& name, double pitch, int16_t& fov, int16_t& resolution);
    void updateGroupSummary();
    // The after-edit handling of every package row (the opening's classification), the summary once.
    void classifyPackageRows();
    // Checks every row before anything is written; false: a row was refused (logged).
    bool checkPackageRows();
    void savePackageInfo();

    // Drawing.
    void fillPackageGridAndDrawing();
    void restoreSelectedRowColors();
    void handleSelectedItem(const std::string& keyword, const std::string& value) override;
    void handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y) override;
    void zoomScreen() override;

    // Apply, Finish.
    void cmdApply_Click();
    void checkDependentSteps();

    // Form variables.
    int32_t lngCurFileOn = 0;
    int32_t lngFovFile = 0;
    int16_t intFovGeometry = 0;
    double dblMinPitch = 0;
    double dblMaxPitch = 0;
    // The pitch bounds shown (rounded) for stored ones: a bound left alone keeps its value.
    struct ShownBound {
        int row, col;
        std::string text;
        double pageUnits;
    };
    std::vector<ShownBound> shownBounds_;
    double dblMinSigNumber = 1;
    bool FOVChanged = false;
    std::vector<int> varSelectedRows;  // -1: an empty element
    std::string strZoomComp;
    bool blnZoom = false;
    int32_t intNoFOVCount = 0;

protected:
    void Form_Load() override;
    void Form_GotFocus() override;
    void Form_Unload(int& cancel) override;
    bool checkFinish() override;
    void storeProcess() override;
    void restoreProcess() override;

private:
    void setUp();
    void resetVariables();
    void packageAfterEdit(int r, int c);
    void colourInsert(int r, const std::string& key);
    void colourSummaryRow(ui::Grid& s, int g);
    std::string groupCombination(int g) const;
    // The pitch grid's events.
    void pitchClick();
    void pitchChangeEdit();
    void pitchKeyUpEdit(int r, int c, int& key, int shift);
    void pitchValidateEdit(int r, int c, bool& cancel);
    void pitchAfterEdit(int r, int c);
    bool rangeCheck();
    // The package grid's events.
    void packagesClick();
    void packagesMouseDown(int button, int shift, float x, float y);
    void packagesSelChange();
    void packagesValidateEdit(int r, int c, bool& cancel);
    void log(const std::string& text);

    bool setUpDone_ = false;
    bool classifying_ = false;  // the summary waits for the end of the classification
    std::string pitchBefore_;  // the cell's text when its editor opened
};
