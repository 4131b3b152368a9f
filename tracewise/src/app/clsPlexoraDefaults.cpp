// The built-in defaults of the settings object.

#include <initializer_list>

#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Environment.h"
#include "compat/Error.h"

namespace {

struct DefaultColor {
    const char* name;
    int32_t red, green, blue;
};

struct DefaultTable {
    const char* process;
    std::initializer_list<DefaultColor> colors;
};

// The application's colour tables in their fixed order.
const std::initializer_list<DefaultTable> kDefaultTables = {
    {"frmPlexoraControlPanel",
     {{"Finished", 0, 255, 0}, {"In Progress", 0, 255, 255}, {"Do Next", 0, 255, 0}, {"Invalid", 255, 0, 0}}},
    {"frmBoardOptComponentTestStatus",
     {{"Active", 249, 255, 121},
      {"Tested", 95, 95, 95},
      {"No Test", 255, 0, 255},
      {"No Load", 0, 255, 255},
      {"Sampled", 255, 128, 0}}},
    {"frmBoardOptControl", {}},
    {"frmBoardOptEditCameraFile", {}},
    {"frmBoardOptSetBoardThicknessPoint", {}},
    {"frmBoardOptSetExclusionZones", {}},
    {"frmOptionApplicationColors", {}},
    {"frmPanelOptAlgsliceEditor", {}},
    {"frmPanelOptControl", {}},
    {"frmPanelOptExplodePanel", {}},
    {"frmPanelOptSetFOV", {}},
    {"frmStepAssignPackages", {}},
    {"frmStepExportCompileData", {}},
    {"frmStepPanelization", {}},
    {"frmStepSelectAlignmentPoints",
     {{"No Group", 95, 95, 95}, {"Group1", 255, 255, 0}, {"Group2", 0, 255, 0}, {"Group3", 0, 255, 255}}},
    {"frmStepSelectSurfaceMapPoints", {}},
    {"frmStepSetProjectOptions", {}},
    {"frmStepStartNewProject", {}},
    {"frmStepSubtypeComponents", {}},
    {"frmStepUpdatePackageLibrary", {}},
    {"LayerColorSettings",
     {{"Silkscreen Top", 239, 239, 239},
      {"Pad Top", 0, 255, 0},
      {"Signal Top", 0, 128, 0},
      {"Pad Inner", 128, 128, 128},
      {"Signal Inner", 128, 128, 128},
      {"Silkscreen Bottom", 192, 192, 192},
      {"Pad Bottom", 255, 0, 0},
      {"Signal Bottom", 128, 0, 0},
      {"Pad All", 255, 255, 0},
      {"Board Outline", 0, 0, 255},
      {"Panel Outline", 0, 255, 255},
      {"Pins Top", 255, 0, 255},
      {"Pins Bottom", 255, 128, 0},
      {"Pins All", 0, 128, 255},
      {"DRC Top", 255, 128, 128},
      {"DRC Bottom", 128, 255, 128}}},
    {"GraphicPanelSelectColor", {{"Highlight", 255, 255, 255}, {"Selected", 143, 143, 143}, {"Marked", 128, 128, 255}}},
    {"FOVColor", {{"No Group", 95, 95, 95}, {"Group1", 255, 255, 0}, {"Group2", 0, 255, 0}, {"Group3", 0, 255, 255}}},
};

}  // namespace

void clsPlexora::GetPlexoraSettingsDefault() {
    compat::trap("clsPlexora:getPlexoraSettingsDefault ", 565, [&] {
        colProcesses(std::make_shared<::colProcesses>());
        colSolderThicknessTables(std::make_shared<compat::Collection>());
        colToolBarProjectList(std::make_shared<compat::Collection>());
        colDefaults(std::make_shared<compat::Collection>());

        intWindowState = 0;
        intHeight = 11100;
        intWidth = 15400;
        intTop = 0;
        intLeft = 0;
        dblSplitterPane1Height = 0.0;
        lngWorldViewLeft = 350;
        lngWorldViewRight = 520;
        lngWorldViewTop = 87;
        lngWorldViewBottom = 287;
        intUnitsOfMeasurement = 1;
        intDecimalPlaces = 1;

        strMachineSeries = "Fell";
        strModel = "M830";
        strSolderThicknessTable = "6337_cu";
        dblPanelThickness = 62.0;
        intTrailingEdgeDetection = 0;
        intMiddleRailOption = 0;
        intDefectAnalyzer = 0;
        intHeedscanOn = 0;
        intStageSpeed = 1;

        strDefaultProjectSaveDirectory = mdlMain::g_strPanelsRoot;
        blnWorkByPinName = true;
        strDefaultThresholdFile = getDefaultThresholdFile();

        // The dialogs start in the user's home folder.
        const std::string home = compat::homeFolder();
        strVXPath = home;
        strThresholdPath = home;
        strReportPath = home;
        strPackageLibraryPath = home;
        strThresholdLibraryPath = home;

        for (const char* name : {"6337_cu", "6337", "Backwards Compatible"})
            colSolderThicknessTables()->Add(compat::Variant(name), name);

        for (const DefaultTable& table : kDefaultTables) {
            const auto process = colProcesses()->Add(table.process, "", table.process);
            for (const DefaultColor& c : table.colors)
                process->colColors()->Add(c.name, c.red + 256 * c.green + 65536 * c.blue, c.name);
        }

        resetAppLevelFOVDefaults();
    });
}
