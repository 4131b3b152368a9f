// The built-in defaults of the settings object.

#include "app/clsPlexora.h"
#include "app/colProcesses.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Environment.h"
#include "compat/Error.h"

void clsPlexora::GetPlexoraSettingsDefault() {
    compat::trap("clsPlexora:getPlexoraSettingsDefault ", 565, [&] {
        // The collections come first because the calls further down fill them through these
        // pointers, which are null in a new object.
        colProcesses(std::make_shared<::colProcesses>());
        colSolderThicknessTables(std::make_shared<compat::Collection>());
        colToolBarProjectList(std::make_shared<compat::Collection>());
        colDefaults(std::make_shared<compat::Collection>());

        intWindowState = 0;
        // Sizes are in twips, 1440 to the inch, so 11100 is about 7.7 inches; a height of 0 would
        // mean that no placement is stored.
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
        // Names the first of the tables added to the list below; change the two together.
        strSolderThicknessTable = "6337_cu";
        dblPanelThickness = 62.0;
        intTrailingEdgeDetection = 0;
        intMiddleRailOption = 0;
        intDefectAnalyzer = 0;
        intHeedscanOn = 0;
        intStageSpeed = 1;

        // This folder and the threshold file below are derived from globals of mdlMain, which must
        // be set before the defaults are taken.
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

        colProcesses()->addMissingDefaults();

        // Puts a new collection with the 13 built-in tables in place of the empty one set above.
        resetAppLevelFOVDefaults();
    });
}
