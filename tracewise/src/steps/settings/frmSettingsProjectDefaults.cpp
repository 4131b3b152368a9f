/*
 * Fills the dialog from the open project on load and writes the entries back on OK. The solder
 * table name and the save folder are exceptions: the load itself may replace them in the project.
 * The series and model taken as reference at load decide on OK whether the machine has changed,
 * which can ask for confirmation, resets the FOV rules and feeds the invalidation of later steps.
 * A new display unit is applied to the thickness only on leaving the unit tab or on OK, so
 * intShownUnits and intChosenUnits may differ until then.
 */
#include "steps/settings/frmSettingsProjectDefaults.h"

#include <sstream>

#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "model/mdlFormatDataUnits.h"
#include "model/mdlLayerTypeColors.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"
#include "lifecycle/mdlMachineChange.h"
#include "lifecycle/mdlSaveLoadDefaults.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "ui/UiServices.h"

using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";

clsProject& project() { return objectRef(gProject, "gProject"); }
clsPlexora& settings() { return objectRef(g_clsPlexora, "g_clsPlexora"); }

// Gives null when the project has no panels, when the current number is 0 or when no panel has
// that key. The number is looked up as text, so 3 means the panel keyed "3", not the third one.
clsPanel* currentPanel() {
    clsProject& p = project();
    if (!p.colPanels() || p.colPanels()->Count() == 0 || p.intCurrentPanelGeometryNumber == 0) return nullptr;
    const std::string key = std::to_string(p.intCurrentPanelGeometryNumber);
    return p.colPanels()->Exists(key) ? p.colPanels()->Item(key).get() : nullptr;
}

// A stored -1 is shown as 1, and OK then writes 1 back, which the fingerprint counts as a change.
int switchValue(int32_t stored) { return stored != 0 ? 1 : 0; }

// What OK may change, to tell whether it changed anything.
std::string storedFingerprint() {
    const clsProject& p = project();
    std::ostringstream out;
    out << p.intUnitsOfMeasurement << '|' << p.intDecimalPlaces << '|' << p.strMachineSeries << '|' << p.strModel
        << '|' << p.strSolderThicknessTable << '|' << compat::generalNumberText(p.dblPanelThickness) << '|'
        << p.intTrailingEdgeDetection << p.intMiddleRailOption << p.intDefectAnalyzer << p.intHeedscanOn << '|'
        << p.intStageSpeed << '|' << p.blnWorkByPinName << '|' << p.intStatePanelization;
    if (const auto& processes = p.colProcesses())
        for (const auto& table : *processes)
            if (const auto& colours = table->colColors())
                for (const auto& c : *colours) out << '|' << c->lngHexColor();
    // Board states and the panel's Y split have no control in this dialog. They are included
    // because the second fingerprint is taken after invalidateDependentSteps.
    if (const auto& boards = p.colBoards())
        for (const auto& b : *boards) out << '|' << b->intStateBoardThickness << b->intStateSelectAlignmentPoints;
    if (clsPanel* panel = currentPanel()) out << '|' << compat::generalNumberText(panel->dblYSplit);
    return out.str();
}

}  // namespace

// The order of the captions fixes the tab indexes used below: 0 is Project Options, 1 is Display
// Units.
frmSettingsProjectDefaults::frmSettingsProjectDefaults()
    : frmSettingsDefaultsCommon(kName,
                                {"Project Options", "Display Units", "Component Test Status Colors",
                                 "Layer Type Colors", "Alignment Point Colors", "Process State Button Colors",
                                 "Graphic Panel Select Colors", "FOV Colors"},
                                "That solder thickness table already exists. Enter another solder thickness table") {
    setCaption("Project Default Settings");
    cboModel.setEnabled(false);
    arrangeDialog(9900, 8400, {}, {});
}

// Creates the project's collection on first use, so callers get one even in a project without
// tables. The reference leads into the project itself, so additions through it do not wait for OK.
compat::Collection& frmSettingsProjectDefaults::solderTables() {
    clsProject& p = project();
    if (!p.colSolderThicknessTables()) p.colSolderThicknessTables(std::make_shared<compat::Collection>());
    return *p.colSolderThicknessTables();
}

int32_t frmSettingsProjectDefaults::storedMiddleRailOption() { return project().intMiddleRailOption; }

// Each case sets the enabled state, value and tooltip together, so nothing of the previous series'
// rule remains. Under ByPanelWidth the tick comes from the project, so going to a series without
// the option and back shows the stored choice again, not an unsaved one.
void frmSettingsProjectDefaults::applyDualPanel(DualPanel kind) {
    switch (kind) {
        case DualPanel::Never:
            chkMiddleRailOption.setEnabled(false);
            chkMiddleRailOption.setValue(0);
            chkMiddleRailOption.setToolTipText({});
            break;
        case DualPanel::ByPanelWidth:
            chkMiddleRailOption.setEnabled(blnDualPanelAllowed);
            // a panel too wide for the option leaves it cleared whatever was stored
            chkMiddleRailOption.setValue(blnDualPanelAllowed && storedMiddleRailOption() != 0 ? 1 : 0);
            chkMiddleRailOption.setToolTipText(blnDualPanelAllowed ? "" : "Panel width is too large for this option.");
            break;
        case DualPanel::NotOffered:
            chkMiddleRailOption.setEnabled(false);
            chkMiddleRailOption.setValue(0);
            chkMiddleRailOption.setToolTipText("The chosen series does not allow for this option.");
            break;
    }
}

void frmSettingsProjectDefaults::cboMachineSeries_Click() {
    const std::string series = cboMachineSeries.text();
    if (series.empty()) {
        cboModel.setEnabled(false);
        strLastSeries.clear();
        return;
    }
    // When the row is not applied, the model list keeps the enabled state it had.
    if (!applySeriesRow(series)) return;
    cboModel.setEnabled(true);
}

void frmSettingsProjectDefaults::Form_Load() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    clsProject& p = project();
    strLastSeries.clear();
    intShownUnits = intChosenUnits = p.intUnitsOfMeasurement;
    // Must be settled before the series is selected, because applyDualPanel reads it. Without a
    // current panel there is no width to test and the option stays allowed; a panel exactly 8000
    // mils wide still passes.
    blnDualPanelAllowed = true;
    if (clsPanel* panel = currentPanel())
        blnDualPanelAllowed = mdlFormatData::milsToPageUnits(8000.0) >= panel->dblXExtent;

    cboMachineSeries.clear();
    for (const SeriesRow& row : seriesTable()) cboMachineSeries.addItem(row.series);
    cboSolderThickessTable.clear();
    compat::Collection& tables = solderTables();
    for (const auto& name : tables) cboSolderThickessTable.addItem(name.toString());

    selectEntry(cboMachineSeries, p.strMachineSeries);
    // An empty stored model is not looked up; the model list then stays as the series selection
    // left it.
    if (!p.strModel.empty()) selectEntry(cboModel, p.strModel);
    // A table name missing from the project's collection is replaced by the application's one,
    // directly in the project.
    if (!mdlMain::existsInCollection(tables, p.strSolderThicknessTable))
        p.strSolderThicknessTable = settings().strSolderThicknessTable;
    selectEntry(cboSolderThickessTable, p.strSolderThicknessTable);

    showPanelThickness(mdlFormatData::formatPageUnitsProjectUnits(p.dblPanelThickness));
    chkTrailingEdgeDetection.setValue(switchValue(p.intTrailingEdgeDetection));
    // a panel too wide for dual panel load keeps the box the series rule cleared
    const SeriesRow* row = seriesRow(cboMachineSeries.text());
    if (blnDualPanelAllowed || !row || row->dualPanel != DualPanel::ByPanelWidth)
        chkMiddleRailOption.setValue(switchValue(p.intMiddleRailOption));
    chkDefectAnalyzer.setValue(switchValue(p.intDefectAnalyzer));
    chkHeedscanOn.setValue(switchValue(p.intHeedscanOn));
    SldStageSpeed.setValue(p.intStageSpeed);
    // Read back from the slider, so the label agrees with the slider's own value rather than with
    // the stored one.
    lblStageSpeedDisplay.setCaption(std::to_string(SldStageSpeed.value()));
    p.strDefaultProjectSaveDirectory = repairedSaveFolder(p.strDefaultProjectSaveDirectory);
    if (p.colProcesses()) colourGrids.fill(*p.colProcesses());

    selectUnit(p.intUnitsOfMeasurement);
    UpDownDecimalPlaces.setValue(p.intDecimalPlaces);

    // Taken after the series rule and the stored value have both acted on the box, so it is the
    // state the user first sees. Going from 0 to 1 later counts as newly ticked; staying at 1 or
    // going to 0 does not.
    intLoadedMiddleRailOption = chkMiddleRailOption.value();
    // A recorded original series or model takes precedence over the entry shown, and each falls
    // back on its own.
    strReferenceSeries = p.IPD_DirtyOrigSeries.empty() ? cboMachineSeries.text() : p.IPD_DirtyOrigSeries;
    strReferenceModel = p.IPD_DirtyOrigModel.empty() ? cboModel.text() : p.IPD_DirtyOrigModel;
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// The conversion runs while intShownUnits still holds the previous unit; afterwards both fields
// agree.
void frmSettingsProjectDefaults::pendingConversion() {
    convertPanelThickness();
    intShownUnits = intChosenUnits;
}

void frmSettingsProjectDefaults::tabDefaulSettings_Click(int previousTab) {
    if (previousTab == 1) pendingConversion();
}

std::string frmSettingsProjectDefaults::machineChangeCaption(const std::string& series, const std::string& model) {
    return "Change to series " + series + " and model " + model + "?";
}

// With a reference of S1/M1 and a choice of S2/M2 the first sentence ends "from S1/M1 to S2/M2."
std::string frmSettingsProjectDefaults::machineChangeText(const std::string& fromSeries, const std::string& fromModel,
                                                          const std::string& toSeries, const std::string& toModel) {
    return std::string("You have selected to change your series and model from ") + fromSeries + "/" + fromModel +
           " to " + toSeries + "/" + toModel + "." + kCrLf + kCrLf +
           "This may result in a large amount of data loss within one or more of the following processes:" + kCrLf +
           "\t-  Alignment Points" + kCrLf + "\t-  Board Thickness Points" + kCrLf + "\t-  Adjust FOV's" + kCrLf +
           kCrLf + "Are you sure you want to proceed?";
}

// Returns at the first hit: project state, then the current panel's alignment groups, then the
// boards, then the pins. Other panels are not examined, and a missing collection counts as no
// work. Step states below 3 do not count, so a board at 2 without alignment groups raises no
// question.
bool frmSettingsProjectDefaults::hasFOVDependentWork() {
    const clsProject& p = project();
    if (p.intStateOptSetFOV >= 3) return true;
    if (clsPanel* panel = currentPanel())
        if (panel->colAlignmentGroups() && panel->colAlignmentGroups()->Count() > 0) return true;
    if (const auto& boards = p.colBoards())
        for (const auto& b : *boards)
            if ((b->colAlignmentGroups() && b->colAlignmentGroups()->Count() > 0) ||
                b->intStateSelectAlignmentPoints >= 3 || b->intStateBoardThickness >= 3)
                return true;
    if (const auto& packages = p.colPackages())
        for (const auto& package : *packages)
            if (const auto& pins = package->colPins())
                for (const auto& pin : *pins)
                    if (pin->blnFOVException) return true;
    return false;
}

void frmSettingsProjectDefaults::resetFOVRules(const std::string& series, const std::string& model) {
    mdlSaveLoad::setDefaultFOVRules(series, model);
}

// Reads the new machine from the controls, so it has to run before unload. It is called on each
// accepted OK; without a machine change the old and new names are equal and dualPanelNewlyTicked
// carries the remaining news.
void frmSettingsProjectDefaults::invalidateDependentSteps() {
    mdlMachineChange::MachineChange change;
    change.oldSeries = strReferenceSeries;
    change.oldModel = strReferenceModel;
    change.newSeries = cboMachineSeries.text();
    change.newModel = cboModel.text();
    change.dualPanelNewlyTicked = chkMiddleRailOption.value() == 1 && intLoadedMiddleRailOption != 1;
    change.pins = mdlMachineChange::PinScope::EveryPin;
    mdlMachineChange::invalidateDependentSteps(change);
}

// Both early returns come before the project is written, so a missing model or a declined question
// leaves the project as it was and the dialog open.
void frmSettingsProjectDefaults::cmdOK_Click() {
    if (cboModel.listIndex() < 0) {
        mdlMain::showMessageBox("The Project Options Model is a required field.", ui::MsgButtons::Ok,
                                ui::MsgIcon::None);
        tabDefaulSettings.setTab(0);
        cboModel.setFocus();
        return;
    }
    const std::string series = cboMachineSeries.text();
    const std::string model = cboModel.text();
    // Compared with the reference and not with the project's current strings: with a reference of
    // S1/M1, choosing S1/M2 is a change and choosing S1/M1 is not.
    const bool machineChanged = series != strReferenceSeries || model != strReferenceModel;
    if (machineChanged) {
        // The question is asked only if there is dependent work to lose; any answer but Yes
        // abandons the OK.
        if (hasFOVDependentWork() &&
            ui::services().messageBox(machineChangeText(strReferenceSeries, strReferenceModel, series, model),
                                      ui::MsgButtons::YesNo, ui::MsgIcon::None,
                                      machineChangeCaption(series, model)) != ui::MsgResult::Yes) {
            ui::services().setMousePointer(ui::MousePointer::Default);
            return;
        }
        // Runs before the first fingerprint, so the comparison cannot see its effect. That is why
        // machineChanged raises the save flag by itself further down.
        resetFOVRules(series, model);
    }
    // OK can be pressed without leaving the unit tab, so the thickness may still be in the
    // previous unit here.
    pendingConversion();

    const std::string before = storedFingerprint();
    clsProject& p = project();
    p.intUnitsOfMeasurement = chosenUnitCode();
    p.intDecimalPlaces = UpDownDecimalPlaces.value();
    p.strMachineSeries = series;
    p.strModel = model;
    // With no table selected the stored name is kept instead of being overwritten with an empty
    // one.
    if (cboSolderThickessTable.listIndex() >= 0) p.strSolderThicknessTable = cboSolderThickessTable.text();
    // The project keeps page units while the box shows the unit stored just above. An unedited
    // thickness is not written, which keeps the rounding of its displayed text out of the project.
    if (panelThicknessChanged()) p.dblPanelThickness = mdlFormatData::projectUnitsToPageUnits(shownPanelThickness());
    p.intTrailingEdgeDetection = chkTrailingEdgeDetection.value() != 0 ? 1 : 0;
    p.intMiddleRailOption = chkMiddleRailOption.value() != 0 ? 1 : 0;
    p.intDefectAnalyzer = chkDefectAnalyzer.value() != 0 ? 1 : 0;
    p.intHeedscanOn = chkHeedscanOn.value() != 0 ? 1 : 0;
    p.intStageSpeed = SldStageSpeed.value();
    // Set regardless of the controls, so a project that held false counts as changed.
    p.blnWorkByPinName = true;
    if (p.colProcesses()) colourGrids.store(*p.colProcesses());
    mdlFormatData::showDisplayUnits();
    // Has to come before the second fingerprint, so that step states it alters lead to a save.
    invalidateDependentSteps();
    // The flag is only raised here, so accepting an unchanged dialog does not cancel an earlier
    // need to save.
    if (machineChanged || storedFingerprint() != before) settings().blnSave = true;
    unload();

    mdlLayerTypeColors::ensureLayerColorSettings();
    mdlProcessControlPanel::refreshControlPanel();
    mdlMain::applySelectionColors();
}
