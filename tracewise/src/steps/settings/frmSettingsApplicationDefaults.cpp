/*
 * Loads the application settings into the dialog's controls and writes them back on OK. Form_Load
 * fills the controls in dependency order, then the user's choice of unit or decimals is only
 * recorded until pendingConversion rewrites the shown lengths, on leaving the units tab or on OK.
 * The shown and chosen pairs of unit and decimals tell whether such a rewrite is due. cmdOK_Click
 * runs its checks before it stores a field, and saves the settings file once the fields are set.
 */
#include "steps/settings/frmSettingsApplicationDefaults.h"

#include <cmath>
#include <utility>

#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/mdlFormatDataConversions.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Numbers.h"
#include "model/mdlModelRefs.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

clsPlexora& settings() { return objectRef(g_clsPlexora, "g_clsPlexora"); }

// Reduces a stored switch to the 0 or 1 a check box takes, so a stored -1 also shows as checked.
int switchValue(int32_t stored) { return stored != 0 ? 1 : 0; }

}  // namespace

// The FOV tab gets callbacks instead of values because the units and decimals change while the
// dialog is open. The button and tab control it points to belong to the base class, so they exist
// before it is built.
frmSettingsApplicationDefaults::frmSettingsApplicationDefaults()
    : frmSettingsDefaultsCommon(kName,
                                {"Project Options", "Display Units", "Component Test Status Colors",
                                 "Layer Type Colors", "Alignment Point Colors", "Process State Button Colors",
                                 "Graphic Panel Select Colors", "FOV Colors", "FOV Settings"},
                                "That solder thickness table already exists! Enter another solder thickness table"),
      fovTab(*this, clsFovDefaultsTab::Host{[this] { return intShownUnits; }, [this] { return chosenUnitCode(); },
                                            [this] { return UpDownDecimalPlaces.value(); }, &cmdOK,
                                            &tabDefaulSettings}) {
    setCaption("K7R Tracewise Default Settings");
    cmdBrowse.click.on([this] { cmdBrowse_Click(); });
    cboModel.click.on([this] { cboModel_Click(); });
    std::vector<ui::LayoutNode> fovPage;
    // This page follows pages 0 to 7 of the common arrangement and so becomes tab 8, under the
    // last caption of the list above.
    fovPage.push_back(fovTab.page());
    arrangeDialog(9900, 8400, {L::item(lblThreshold), L::item(txtThreshold).stretch(1), L::item(cmdBrowse)},
                  std::move(fovPage));
}

// Reads the unit from the settings, not from the option buttons, so the chosen unit must be stored
// before the call. For example 0.062 inches gives 62, and 1.6 millimetres gives about 62.99.
double frmSettingsApplicationDefaults::CCurAppUnitsToMils(double x) const {
    switch (settings().intUnitsOfMeasurement) {
        case mdlFormatData::kUnitInches: return x * 1000;
        case mdlFormatData::kUnitMils: return x;
        case mdlFormatData::kUnitMillimeters: return x / 25.4 * 1000;
        default: return 0;
    }
}

compat::Collection& frmSettingsApplicationDefaults::solderTables() {
    clsPlexora& s = settings();
    // A missing collection is created inside the settings object, so the caller gets the live one
    // and what it adds goes straight there.
    if (!s.colSolderThicknessTables()) s.colSolderThicknessTables(std::make_shared<compat::Collection>());
    return *s.colSolderThicknessTables();
}

int32_t frmSettingsApplicationDefaults::storedMiddleRailOption() { return settings().intMiddleRailOption; }

void frmSettingsApplicationDefaults::Form_Load() {
    clsPlexora& s = settings();
    // An empty last series makes applySeriesRow refill the models and reset the speed, even when
    // the same series is selected again.
    strLastSeries.clear();
    fovTab.colWorkingDefaults = std::make_shared<compat::Collection>();
    copyFovDefaults(false);
    fovTab.strShownFovKey.clear();
    // Equal pairs mean no conversion is due until the user picks another unit or number of
    // decimals.
    intShownUnits = intChosenUnits = s.intUnitsOfMeasurement;
    intShownDecimals = intChosenDecimals = s.intDecimalPlaces;
    fovTab.fillChooser();

    // The unit goes first because it sets the decimals range; a value set before that could be
    // clamped to the bounds of another unit.
    selectUnit(s.intUnitsOfMeasurement);
    UpDownDecimalPlaces.setValue(s.intDecimalPlaces);

    cboMachineSeries.clear();
    for (const SeriesRow& row : seriesTable()) cboMachineSeries.addItem(row.series);
    cboSolderThickessTable.clear();
    if (const auto& tables = s.colSolderThicknessTables())
        for (const auto& name : *tables) cboSolderThickessTable.addItem(name.toString());

    // The series must come before the model, because its click fills the model list that the next
    // line searches.
    selectEntry(cboMachineSeries, s.strMachineSeries);
    if (!s.strModel.empty()) selectEntry(cboModel, s.strModel);
    selectEntry(cboSolderThickessTable, s.strSolderThicknessTable);

    showPanelThickness(mdlFormatData::formatMilsAppUnits(s.dblPanelThickness));
    chkTrailingEdgeDetection.setValue(switchValue(s.intTrailingEdgeDetection));
    chkMiddleRailOption.setValue(switchValue(s.intMiddleRailOption));
    chkDefectAnalyzer.setValue(switchValue(s.intDefectAnalyzer));
    chkHeedscanOn.setValue(switchValue(s.intHeedscanOn));
    txtThreshold.setText(s.strDefaultThresholdFile);
    txtThreshold.setToolTipText(s.strDefaultThresholdFile);
    // Selecting the series has put its default speed and range on the slider, so the stored speed
    // has to be set after it.
    SldStageSpeed.setValue(s.intStageSpeed);
    lblStageSpeedDisplay.setCaption(std::to_string(SldStageSpeed.value()));
    s.strDefaultProjectSaveDirectory = repairedSaveFolder(s.strDefaultProjectSaveDirectory);
    if (s.colProcesses()) colourGrids.fill(*s.colProcesses());
}

// Rewrites the panel thickness and the pitch cells from the shown unit to the chosen one. The last
// two lines make both pairs equal, so a second call does nothing and no length is converted twice.
void frmSettingsApplicationDefaults::pendingConversion() {
    if (intChosenDecimals == intShownDecimals && intChosenUnits == intShownUnits) return;
    convertPanelThickness();
    ui::Grid& g = fovTab.fgPitchSettings;
    const auto convert = [&](int r, int c) {
        if (r >= g.rows()) return;
        double v = 0;
        // Blank, non-numeric and infinite cells keep their text.
        if (!compat::tryParseRegionalNumber(g.text(r, c), v) || !std::isfinite(v)) return;
        // A zero in the first pitch cell stays as written instead of being reformatted with the
        // new decimals.
        if (r == 1 && c == 0 && v == 0) return;
        const std::string t = mdlFormatData::formatUnitConversion(v, static_cast<int16_t>(UpDownDecimalPlaces.value()),
                                                                  static_cast<int16_t>(intChosenUnits),
                                                                  static_cast<int16_t>(intShownUnits));
        if (!t.empty()) g.setText(r, c, t);
    };
    for (auto [r, c] : {std::pair{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}}) convert(r, c);
    closePitchSettingsGaps();
    // This has to follow the conversions, which read intShownUnits as the unit they convert from.
    intShownDecimals = intChosenDecimals;
    intShownUnits = intChosenUnits;
}

void frmSettingsApplicationDefaults::tabDefaulSettings_Click(int previousTab) {
    // Tab 1 holds the unit options, so leaving it is the moment to bring the lengths on the other
    // tabs up to date.
    if (previousTab == 1) pendingConversion();
    // The result is not used here; cmdOK_Click repeats the check and stops when it fails.
    if (previousTab == clsFovDefaultsTab::kTab && !fovTab.strShownFovKey.empty())
        validateFovSettings(fovTab.shownSeries(), fovTab.shownModel());
    fovTab.fgPitchSettings.autoSize(0, fovTab.fgPitchSettings.cols() - 1);
}

void frmSettingsApplicationDefaults::cboModel_Click() {
    if (cboModel.listIndex() >= 0) fovTab.chooseMachine(cboMachineSeries.text(), cboModel.text());
}

void frmSettingsApplicationDefaults::cmdBrowse_Click() {
    const std::string start = txtThreshold.text().empty() ? std::string("systemdefaults") : txtThreshold.text();
    std::string path, file;
    if (mdiPlexora::instance().requestThresholdFile(path, file, "thresholds", start, "Choose thresholds file.")) {
        // Text and tool tip are set together because cmdOK_Click takes the path from the tool tip.
        txtThreshold.setText(path);
        txtThreshold.setToolTipText(path);
    }
    // An empty box after a cancelled choice falls back to the stored file.
    if (txtThreshold.text().empty()) {
        txtThreshold.setText(settings().strDefaultThresholdFile);
        txtThreshold.setToolTipText(settings().strDefaultThresholdFile);
    }
}

void frmSettingsApplicationDefaults::cmdOK_Click() {
    if (cboModel.listIndex() < 0) {
        mdlMain::showMessageBox("The Project Options Model is a required field.", ui::MsgButtons::Ok,
                                ui::MsgIcon::Exclamation);
        tabDefaulSettings.setTab(0);
        cboModel.setFocus();
        return;
    }
    if (!fovTab.strShownFovKey.empty()) {
        if (!validateFovSettings(fovTab.shownSeries(), fovTab.shownModel())) return;
        // The pitch cells are taken while they are still written in intShownUnits; the conversion
        // below then rewrites them.
        storePitchSettings();
    }
    pendingConversion();

    clsPlexora& s = settings();
    // The unit is stored ahead of the thickness because CCurAppUnitsToMils reads it from the
    // settings.
    s.intUnitsOfMeasurement = chosenUnitCode();
    s.intDecimalPlaces = UpDownDecimalPlaces.value();
    s.strMachineSeries = cboMachineSeries.text();
    s.strModel = cboModel.text();
    if (cboSolderThickessTable.listIndex() >= 0) s.strSolderThicknessTable = cboSolderThickessTable.text();
    // An untouched thickness is not written back, as the shown text is rounded: 62 mils shows as
    // 1.57 millimetres, which would return as about 61.81 mils.
    if (panelThicknessChanged()) s.dblPanelThickness = CCurAppUnitsToMils(shownPanelThickness());
    s.intTrailingEdgeDetection = chkTrailingEdgeDetection.value() != 0 ? 1 : 0;
    s.intMiddleRailOption = chkMiddleRailOption.value() != 0 ? 1 : 0;
    s.intDefectAnalyzer = chkDefectAnalyzer.value() != 0 ? 1 : 0;
    s.intHeedscanOn = chkHeedscanOn.value() != 0 ? 1 : 0;
    s.intStageSpeed = SldStageSpeed.value();
    s.blnWorkByPinName = true;
    s.strDefaultThresholdFile = txtThreshold.toolTipText();

    // The colours go in before the control panel below reads the "Do Next" colour, so the panel
    // shows the edited one.
    if (s.colProcesses()) colourGrids.store(*s.colProcesses());
    copyFovDefaults(true);

    if (!s.blnProjectOpen && s.colProcesses() && s.colProcesses()->Exists("frmPlexoraControlPanel")) {
        const auto& states = s.colProcesses()->Item("frmPlexoraControlPanel")->colColors();
        if (states && states->Exists("Do Next")) {
            frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
            const auto colour = static_cast<ui::Colour>(states->Item("Do Next")->lngHexColor());
            for (int i = 0; i < 4; ++i) cp.Line1(i).setBorderColor(colour);
            cp.imgStartNewProject.setVisible(false);
        }
    }
    s.SavePlexoraSettingsToXML();
    mdlFormatData::showDisplayUnits();
    unload();
}
