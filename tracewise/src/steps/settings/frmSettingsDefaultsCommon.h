#pragma once
// What the application and project defaults dialogs share: the tab control,
// the machine defaults of tab 0 and the display unit of tab 1 with their
// rules (the series table, the unit's decimals range, the decimals pattern,
// the panel-thickness arrows, the stage speed, Add Solder Thickness), the six
// colour grids and the buttons below the tabs. Each dialog loads, stores and
// reacts to tab changes itself.

#include <cstdint>
#include <string>
#include <vector>

#include "compat/Variant.h"
#include "steps/settings/clsSettingsColourGrids.h"
#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/LayoutNode.h"
#include "ui/Option.h"
#include "ui/Slider.h"
#include "ui/Tabs.h"
#include "ui/UpDown.h"

class frmSettingsDefaultsCommon : public ui::Form {
public:
    // How a series offers Dual Panel Load.
    enum class DualPanel { Never, ByPanelWidth, NotOffered };
    struct SeriesRow {
        const char* series;
        std::vector<const char*> models;
        int maxSpeed;
        int speed;
        bool trailingEdge;
        DualPanel dualPanel;
    };
    // The five series in list order; null for a series not among them (exact case).
    static const std::vector<SeriesRow>& seriesTable();
    static const SeriesRow* seriesRow(const std::string& series);

    // "0" for no decimals, else "0." and that many zeros: 0 written with n decimals.
    static std::string decimalsExample(int decimals);
    // The decimals range of a unit (inches 3 to 4, mils 0 to 1, millimetres 2 to 4);
    // false for another code.
    static bool decimalsRange(int32_t unit, int& min, int& max);
    // The save folder to keep: the given one when it is a folder, else the
    // projects root, made when missing.
    static std::string repairedSaveFolder(const std::string& folder);
    // Registers both dialogs with the shell under their names.
    static void registerForms();

    ui::Tabs tabDefaulSettings;

    // tab 0
    ui::Label lblMachineSeries{*this, "lblMachineSeries", "Machine Series:"};
    ui::Combo cboMachineSeries{*this, "cboMachineSeries"};
    ui::Label lblModel{*this, "lblModel", "Model:"};
    ui::Combo cboModel{*this, "cboModel"};
    ui::Label lblSolderThicknessTable{*this, "lblSolderThicknessTable", "Solder Thickness Table:"};
    ui::Combo cboSolderThickessTable{*this, "cboSolderThickessTable"};
    ui::Button cmdAddSolderThickness{*this, "cmdAddSolderThickness", "Add Solder Thickness"};
    ui::Label lblPanelThickness{*this, "lblPanelThickness", "Panel Thickness:"};
    ui::Label lblPanelThicknessDisplay{*this, "lblPanelThicknessDisplay"};
    ui::UpDown UpDownPanelThickness{*this, "UpDownPanelThickness"};
    ui::Check chkTrailingEdgeDetection{*this, "chkTrailingEdgeDetection", "Trailing Edge Detection:"};
    ui::Check chkMiddleRailOption{*this, "chkMiddleRailOption", "Dual Panel Load:"};
    ui::Check chkDefectAnalyzer{*this, "chkDefectAnalyzer", "Defect Analyzer:"};
    ui::Check chkHeedscanOn{*this, "chkHeedscanOn", "Heed Scan On:"};
    ui::Label lblStageSpeed{*this, "lblStageSpeed", "Stage Speed:"};
    ui::Slider SldStageSpeed{*this, "SldStageSpeed"};
    ui::Label lblStageSpeedDisplay{*this, "lblStageSpeedDisplay", "0"};

    // tab 1
    ui::Frame fraUnitsOfMeasurement{*this, "fraUnitsOfMeasurement", "Units of Measurement"};
    ui::Option optInches{*this, "optInches", "Inches"};
    ui::Option optMils{*this, "optMils", "Mils"};
    ui::Option optMillimeter{*this, "optMillimeter", "Millimeters"};
    ui::Label lblNumberOfDecimalPlaces{*this, "lblNumberOfDecimalPlaces", "Number of Decimal Places:"};
    ui::UpDown UpDownDecimalPlaces{*this, "UpDownDecimalPlaces"};
    ui::Label lblNumberOfDecimalPlacesDisplay{*this, "lblNumberOfDecimalPlacesDisplay", "0"};
    ui::Label lblExample{*this, "lblExample", "Example"};
    ui::Label lblExampleDisplay{*this, "lblExampleDisplay", "0"};

    // tabs 2 to 7
    clsSettingsColourGrids colourGrids{*this};

    ui::Button cmdHelp{*this, "cmdHelp", "Help"};
    ui::Button cmdOK{*this, "cmdOK", "OK"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    // The unit the shown lengths are written in, and the one the options chose.
    int32_t intShownUnits = 0;
    int32_t intChosenUnits = 0;
    std::string strLastSeries;

protected:
    // `repeatedPrompt` asks again after a name that is taken.
    frmSettingsDefaultsCommon(std::string name, std::vector<std::string> tabCaptions, std::string repeatedPrompt);

    // The arrangement: tab pages 0 to 7 (tab 0 with `thresholdRow` below the
    // check boxes when given), `morePages` after them, the buttons below.
    void arrangeDialog(int width, int height, std::vector<ui::LayoutNode> thresholdRow,
                       std::vector<ui::LayoutNode> morePages);

    // Tables that Add Solder Thickness adds to.
    virtual compat::Collection& solderTables() = 0;
    // The stored Dual Panel Load switch that Fell and Crag show.
    virtual int32_t storedMiddleRailOption() = 0;
    // Dual Panel Load for a series of the table; the application's rule by default.
    virtual void applyDualPanel(DualPanel kind);
    virtual void tabDefaulSettings_Click(int previousTab) = 0;
    virtual void cboMachineSeries_Click();
    virtual void cmdOK_Click() = 0;
    // Tells the application dialog the chosen decimals.
    virtual void decimalsChosen(int decimals) { (void)decimals; }

    // The series rule for a series of the table; false for any other text.
    bool applySeriesRow(const std::string& series);
    // Selects the entry of exactly that text (its click runs), or nothing.
    static void selectEntry(ui::Combo& combo, const std::string& text);
    // The option of a stored unit set and its decimals range given; false for another code.
    bool selectUnit(int32_t unit);
    // 0 inches when "Inches" is set, else 1 when "Mils" is, else 2.
    int32_t chosenUnitCode() const;
    // The panel thickness shown as stored, rounded to the shown decimals; the
    // arrows change it.
    void showPanelThickness(const std::string& text);
    // True when the arrows changed the shown thickness: else the stored value
    // stays as it was, whatever its rounding or unit in the dialog.
    bool panelThicknessChanged() const { return blnPanelThicknessChanged_; }
    // The number of the panel-thickness text (0 when it is none).
    double shownPanelThickness() const;
    // The panel-thickness text rewritten from intShownUnits to intChosenUnits.
    void convertPanelThickness();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    void unitChosen(int32_t unit);
    void UpDownDecimalPlaces_Change();
    void stepPanelThickness(int direction);
    void cmdAddSolderThickness_Click();

    std::string repeatedPrompt_;
    bool blnPanelThicknessChanged_ = false;
};
