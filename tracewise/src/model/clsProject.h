#pragma once
// The root of the open project's model: project settings, customer information,
// display unit, the numbers of the program's own layers and geometries in the
// CAD data, the current panel, board and view state, the project-level step
// states, and the eleven collections it owns. A store: its members hold values
// and hand them back; the project comes from mdlMain::newProjectFromValues and
// the open one is gProject.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "compat/DateTime.h"
#include "compat/OrderedDictionary.h"
#include "compat/Variant.h"

class colBoards;
class colPanels;
class colProcesses;
class colPackages;
class colThreshInitial;
class colThreshTuned;
class colSubtypeNameNumbers;
class colViews;
class clsPackage;
class clsBoard;
class clsPanel;
class colAttributes;
class colFiducials;

class clsProject {
public:
    std::string strName;
    std::string strMachineSeries;
    std::string strModel;
    std::string strSolderThicknessTable;
    double dblPanelThickness = 0;
    int32_t intTrailingEdgeDetection = 0;
    int32_t intMiddleRailOption = 0;
    int32_t intDefectAnalyzer = 0;
    int32_t intHeedscanOn = 0;
    int32_t intSurfaceMapAlignmentViews = 0;  // nothing sets it
    int32_t intStageSpeed = 0;
    std::string strDescription;
    std::string strProgrammerName;
    std::string strCustomer;
    std::string strCustomerContact;
    std::string strCustomerPhone;
    std::string strOriginalCADFormat;
    compat::DateTime dtmLastAccessed;
    std::string strAccessedBy;
    std::string strVXFile;
    bool blnOriginOn = false;
    int32_t intCurrentPanelGeometryNumber = 0;
    int32_t intUnitsOfMeasurement = 0;  // 0 inch, 1 mil, 2 millimetre
    int32_t intDecimalPlaces = 0;
    std::string strDefaultProjectSaveDirectory;
    std::string strCurrentBoard;
    int32_t intEmptyGeometryNumber = 0;
    int32_t intWidthIndex = 0;
    int32_t intPinOrientationMarkerGeometryNumber = 0;
    int32_t intPackagePinTopLayerNumber = 0;
    int32_t intPackagePinBottomLayerNumber = 0;
    int32_t intPackagePinOutlineTopLayerNumber = 0;
    int32_t intPackagePinOutlineBottomLayerNumber = 0;
    int32_t intPadPitchTopLayerNumber = 0;
    int32_t intPadPitchBottomLayerNumber = 0;
    int32_t intInspectionZoneTopLayerNumber = 0;
    int32_t intInspectionZoneBottomLayerNumber = 0;
    int32_t intSurfaceMapGridTopLayerNumber = 0;
    int32_t intSurfaceMapGridBottomLayerNumber = 0;
    int32_t intSurfaceMapPointTopLayerNumber = 0;
    int32_t intSurfaceMapPointBottomLayerNumber = 0;
    int32_t intSurfaceMapMeshBottomLayerNumber = 0;
    int32_t intSurfaceMapMeshTopLayerNumber = 0;
    int32_t intFOVGroupsLayerNumber = 0;
    int32_t intBoardThicknessFOVLayerNumber = 0;
    int32_t intSurfaceMapPointGeometryNumber = 0;
    bool blnWorkByPinName = false;
    std::string strDefaultThresholdFile;
    std::string strNDFPanelName;
    std::string strNDFSplitPanelName;
    bool blnBoardsTreatedAsOne = false;
    std::string strLastPanelExport;
    std::string strCurrentState;
    bool blnSampling = false;
    int32_t intSamplingPercentage = 0;
    bool blnAcceptIllegalIdentifiers = false;  // not persisted
    std::string IPD_DirtyOrigModel;
    int32_t intStateStartNewProject = 0;
    int32_t intStateSetProjectOptions = 0;
    int32_t intStatePanelization = 0;
    int32_t intStateExportCompileData = 0;
    int32_t intStatePanelOptionalProcesses = 0;
    int32_t intStateOptSetFOV = 0;
    int32_t intStateOptAlgsliceEditor = 0;
    int32_t intStateOptExplodePanel = 0;
    std::string IPD_DirtyOrigThreshFile;
    bool blnContainsDividedBoard = false;
    std::string IPD_DirtyOrigSeries;

    // The owned objects: a setter replaces the reference, a getter returns the object itself.
    const std::shared_ptr<::colBoards>& colBoards() const { return colBoards_; }
    void colBoards(std::shared_ptr<::colBoards> c) { colBoards_ = std::move(c); }
    const std::shared_ptr<::colPanels>& colPanels() const { return colPanels_; }
    void colPanels(std::shared_ptr<::colPanels> c) { colPanels_ = std::move(c); }
    const std::shared_ptr<::colProcesses>& colProcesses() const { return colProcesses_; }
    void colProcesses(std::shared_ptr<::colProcesses> c) { colProcesses_ = std::move(c); }
    const std::shared_ptr<::colPackages>& colPackages() const { return colPackages_; }
    void colPackages(std::shared_ptr<::colPackages> c) { colPackages_ = std::move(c); }
    const std::shared_ptr<colThreshInitial>& colThresholdsInitial() const { return colThresholdsInitial_; }
    void colThresholdsInitial(std::shared_ptr<colThreshInitial> c) { colThresholdsInitial_ = std::move(c); }
    const std::shared_ptr<colThreshTuned>& colThresholdsTuned() const { return colThresholdsTuned_; }
    void colThresholdsTuned(std::shared_ptr<colThreshTuned> c) { colThresholdsTuned_ = std::move(c); }
    const std::shared_ptr<::colSubtypeNameNumbers>& colSubtypeNameNumbers() const { return colSubtypeNameNumbers_; }
    void colSubtypeNameNumbers(std::shared_ptr<::colSubtypeNameNumbers> c) { colSubtypeNameNumbers_ = std::move(c); }
    // Names of the solder thickness tables, each stored under itself.
    const std::shared_ptr<compat::Collection>& colSolderThicknessTables() const { return colSolderThicknessTables_; }
    void colSolderThicknessTables(std::shared_ptr<compat::Collection> c) { colSolderThicknessTables_ = std::move(c); }
    // The field-of-view rule set, a dictionary under the key "FOVRULES".
    const std::shared_ptr<compat::Collection>& colFOVRules() const { return colFOVRules_; }
    void colFOVRules(std::shared_ptr<compat::Collection> c) { colFOVRules_ = std::move(c); }
    const std::shared_ptr<::colViews>& colViews() const { return colViews_; }
    void colViews(std::shared_ptr<::colViews> c) { colViews_ = std::move(c); }
    // Lines of an imported x-out file, keyed "1", "2", ... in file order.
    const std::shared_ptr<compat::OrderedDictionary<std::string>>& dictXout() const { return dictXout_; }
    void dictXout(std::shared_ptr<compat::OrderedDictionary<std::string>> d) { dictXout_ = std::move(d); }

    // The letter prefix of a reference designator: the characters before the
    // first one whose code is at most that of "9" ("R12" R, "1A" empty).
    static std::string GetRefDesPrefix(std::string_view referenceDesignator);
    // True when any board has board-thickness points.
    bool hasBoardThicknessPoints() const;
    void deleteBoardThicknessPoints() const;
    // True when any board has a component of that designator (not empty: asserted).
    bool doesComponentExist(std::string_view referenceDesignator) const;
    // The package of that name, or none when the project has no such package
    // (a component whose package was removed); callers report.
    std::shared_ptr<clsPackage> getPackage(std::string_view packageName) const;

    // The CAD import, defined in tracewise/src/project: the viewer control's
    // CAD data walked into this project's boards and panels.
    // Loads a .VX file into the viewer; on False `loadError`, when given,
    // receives the viewer's message naming the file, the line and the field.
    bool LoadVXFile(const std::string& strVXFilePath, std::string* loadError = nullptr);
    // Every board block and every panel block with a primary outline becomes a
    // record; False when the load is cancelled (the user has been told).
    bool GetFiles();
    // Appends one instance per board insert of the panel's block.
    void GetBoardInstances(clsPanel& objPanel);
    void GetBoardFiducials(clsBoard& objBoard);
    void GetPanelFiducials(clsPanel& objPanel);
    // The land-pattern analysis of every land pattern of the board.
    void GetLandPatternsPadDefaultPitchOrientationFamily(clsBoard& objBoard);
    // Before any name of the CAD data is corrected: every pad name used more
    // than once within one land pattern, all told at once (the box lists as
    // many as fit, the error log all of them). False when the load is
    // cancelled for them.
    bool CheckRepeatedPadNames();
    // After the import: every pad its pad stack turns off the 90-degree grid,
    // told in one box (as many as fit) and in the error log (all of them).
    void TellStackTurnedPads();

private:
    bool GetComponentsAndLandPatterns(clsBoard& objBoard);
    // The attributes of the viewer's current object; `blnSMD` tells whether one is exactly "SMD".
    void GetAttributes(::colAttributes& objAttributes, bool& blnSMD);
    bool GetLandPattern(clsBoard& objBoard, int16_t intGeometrynumber, const std::string& strName, bool blnSMD);
    // "Fiducial" and the next number of this load that no fiducial of the owner holds.
    std::string getUniqueFiducialName(const std::function<bool(const std::string&)>& taken);

    std::string strLoadedVXFile_;        // path of the last file the viewer loaded
    int32_t intFiducialNameCounter_ = 0;  // restarts with every GetFiles
    std::shared_ptr<::colBoards> colBoards_;
    std::shared_ptr<::colPanels> colPanels_;
    std::shared_ptr<::colProcesses> colProcesses_;
    std::shared_ptr<::colPackages> colPackages_;
    std::shared_ptr<colThreshInitial> colThresholdsInitial_;
    std::shared_ptr<colThreshTuned> colThresholdsTuned_;
    std::shared_ptr<::colSubtypeNameNumbers> colSubtypeNameNumbers_;
    std::shared_ptr<compat::Collection> colSolderThicknessTables_;
    std::shared_ptr<compat::Collection> colFOVRules_;
    std::shared_ptr<::colViews> colViews_;
    std::shared_ptr<compat::OrderedDictionary<std::string>> dictXout_;
};

// The open project; empty while none is open.
extern std::shared_ptr<clsProject> gProject;
