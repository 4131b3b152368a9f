#pragma once
// The application-wide settings object. One instance, g_clsPlexora, lives for
// the whole run. It holds what the settings file PlexoraSettings.xml keeps
// (window placement, display units, the machine defaults of new projects, the
// last-used folders, the colour tables, the solder-thickness table names, the
// recent-project list and the field-of-view defaults per machine) and the
// run-time state that is never saved. A new object is empty; the main window
// fills it from the settings file or from the built-in defaults.
//
// FOV tables are compat::Dictionary objects (keys compared with regard to
// case): "FOV_Groups" holds the band list, a compat::Collection of band
// dictionaries ("From", "To", "FOV", "Snap", "Resolution"); "UseAdd" 1 or 0;
// "NewFOV" the added sizes joined by "|", absent from a built-in table.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/colProcesses.h"
#include "compat/Variant.h"

class clsPlexora {
public:
    // Run-time state, never saved.
    bool blnProjectOpen = false;
    bool blnNewProject = false;    // built during this run and not saved yet
    std::string strActiveForm;
    std::string strActiveReferenceName;
    bool blnSave = false;          // the open project has unsaved changes

    // Main window (twips; held in the 32-bit range so wide screens fit) and world view.
    int32_t intWindowState = 0;    // 0 normal, 1 minimised, 2 maximised
    int32_t intHeight = 0;         // 0: no stored placement
    int32_t intWidth = 0;
    int32_t intTop = 0;
    int32_t intLeft = 0;
    double dblSplitterPane1Height = 0.0;
    bool blnWorldViewOn = false;
    int32_t lngWorldViewLeft = 0;
    int32_t lngWorldViewRight = 0;
    int32_t lngWorldViewTop = 0;
    int32_t lngWorldViewBottom = 0;

    // Display and the machine defaults of new projects (16-bit values).
    int32_t intUnitsOfMeasurement = 0;  // 0 inches, 1 mils, 2 millimetres
    int32_t intDecimalPlaces = 0;
    std::string strMachineSeries;
    std::string strModel;
    std::string strSolderThicknessTable;
    double dblPanelThickness = 0.0;     // mils
    int32_t intTrailingEdgeDetection = 0;
    int32_t intMiddleRailOption = 0;
    int32_t intDefectAnalyzer = 0;
    int32_t intHeedscanOn = 0;
    int32_t intStageSpeed = 0;
    std::string strDefaultProjectSaveDirectory;
    bool blnWorkByPinName = false;
    std::string strDefaultThresholdFile;

    // Folders the file dialogs start in.
    std::string strVXPath;
    std::string strThresholdPath;
    std::string strReportPath;
    std::string strPackageLibraryPath;
    std::string strThresholdLibraryPath;

    // Absent until the settings are loaded.
    const std::shared_ptr<::colProcesses>& colProcesses() const;
    void colProcesses(std::shared_ptr<::colProcesses> c);
    // Names of the solder-thickness tables, each keyed by itself.
    const std::shared_ptr<compat::Collection>& colSolderThicknessTables() const;
    void colSolderThicknessTables(std::shared_ptr<compat::Collection> c);
    // Recent projects: project names keyed by themselves, newest first.
    const std::shared_ptr<compat::Collection>& colToolBarProjectList() const;
    void colToolBarProjectList(std::shared_ptr<compat::Collection> c);
    // FOV tables keyed by machine key ("Tarn|M840").
    const std::shared_ptr<compat::Collection>& colDefaults() const;
    void colDefaults(std::shared_ptr<compat::Collection> c);

    // Writes PlexoraSettings.xml in the settings folder; reports its own failures.
    void SavePlexoraSettingsToXML();
    // Replaces the saved values by those of PlexoraSettings.xml.
    void GetPlexoraSettingsFromXML();
    // The built-in defaults of every saved value.
    void GetPlexoraSettingsDefault();

    // The 13 machine keys in their fixed order, index 0 to 12.
    void getAppLevelFOVKeys(std::vector<std::string>& keys) const;
    // colDefaults becomes the 13 built-in tables.
    void resetAppLevelFOVDefaults();
    // colDefaults becomes the tables of the 13 keys in the fixed order: the same
    // table object where one was held under the key, else the built-in one.
    void repairAppLevelFOVDefaults();
    // "thresholds/BRISK.thresholds" beside the home folder; empty when the home path holds no "/".
    std::string getDefaultThresholdFile() const;
    // Writes the built-in threshold file where getDefaultThresholdFile names one
    // when nothing is there (a fresh installation); false, and logged, when it
    // cannot be written.
    bool writeMissingDefaultThresholdFile() const;

private:
    std::shared_ptr<::colProcesses> colProcesses_;
    std::shared_ptr<compat::Collection> colSolderThicknessTables_;
    std::shared_ptr<compat::Collection> colToolBarProjectList_;
    std::shared_ptr<compat::Collection> colDefaults_;
};

// The program's one settings object, created by start-up.
extern std::shared_ptr<clsPlexora> g_clsPlexora;
