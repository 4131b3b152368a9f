/*
 * Builds a fresh project from a ProjectValues record. Settings are copied field by field as they
 * come, then some members the record does not carry get fixed starting values, and finally the
 * project receives new, empty collections of its own. Callers can add boards, packages and rules
 * straight away, without creating the containers first.
 */
#include "model/mdlMainNewProject.h"

#include "app/colProcesses.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colThreshInitial.h"
#include "model/colThreshTuned.h"
#include "model/colViews.h"

namespace mdlMain {

std::shared_ptr<clsProject> newProjectFromValues(const ProjectValues& v) {
    auto p = std::make_shared<clsProject>();
    p->strName = v.strName;
    // Series and model are not checked here. getFovChoiceList later compares them exactly, case
    // included, so a model other than "M810" is given the longer list of sizes.
    p->strMachineSeries = v.strMachineSeries;
    p->strModel = v.strModel;
    p->strSolderThicknessTable = v.strSolderThicknessTable;
    p->dblPanelThickness = v.dblPanelThickness;
    p->intTrailingEdgeDetection = v.intTrailingEdgeDetection;
    p->intMiddleRailOption = v.intMiddleRailOption;
    p->intDefectAnalyzer = v.intDefectAnalyzer;
    p->intHeedscanOn = v.intHeedscanOn;
    p->intStageSpeed = v.intStageSpeed;
    p->strDescription = v.strDescription;
    p->strProgrammerName = v.strProgrammerName;
    p->strCustomer = v.strCustomer;
    p->strCustomerContact = v.strCustomerContact;
    p->strCustomerPhone = v.strCustomerPhone;
    p->strOriginalCADFormat = v.strOriginalCADFormat;
    p->dtmLastAccessed = v.dtmLastAccessed;
    p->strAccessedBy = v.strAccessedBy;
    p->strVXFile = v.strVXFile;
    p->blnOriginOn = v.blnOriginOn;
    p->intCurrentPanelGeometryNumber = v.intCurrentPanelGeometryNumber;
    p->intUnitsOfMeasurement = v.intUnitsOfMeasurement;
    p->intDecimalPlaces = v.intDecimalPlaces;
    p->strDefaultProjectSaveDirectory = v.strDefaultProjectSaveDirectory;
    // The name is taken over while the board collection below starts empty. Until that board has
    // been added, getBoardRuleFovs called with an empty key raises, as it falls back on this name.
    p->strCurrentBoard = v.strCurrentBoard;
    p->intEmptyGeometryNumber = v.intEmptyGeometryNumber;
    p->intWidthIndex = v.intWidthIndex;
    p->intPinOrientationMarkerGeometryNumber = v.intPinOrientationMarkerGeometryNumber;
    p->intSurfaceMapPointGeometryNumber = v.intSurfaceMapPointGeometryNumber;
    p->blnWorkByPinName = v.blnWorkByPinName;
    p->strDefaultThresholdFile = v.strDefaultThresholdFile;
    p->strLastPanelExport = v.strLastPanelExport;
    p->strCurrentState = v.strCurrentState;
    p->intStateStartNewProject = v.intStateStartNewProject;
    p->intStateSetProjectOptions = v.intStateSetProjectOptions;
    p->intStatePanelization = v.intStatePanelization;
    p->intStateExportCompileData = v.intStateExportCompileData;
    p->intStatePanelOptionalProcesses = v.intStatePanelOptionalProcesses;
    p->intStateOptSetFOV = v.intStateOptSetFOV;
    p->intStateOptAlgsliceEditor = v.intStateOptAlgsliceEditor;
    p->intStateOptExplodePanel = v.intStateOptExplodePanel;
    p->strNDFPanelName = v.strNDFPanelName;
    p->strNDFSplitPanelName = v.strNDFSplitPanelName;

    // ProjectValues has no fields for this group, so a caller who needs other values sets them on
    // the returned project.
    p->blnSampling = false;
    p->intSamplingPercentage = 100;
    p->IPD_DirtyOrigSeries.clear();
    p->IPD_DirtyOrigModel.clear();
    p->IPD_DirtyOrigThreshFile.clear();
    p->blnBoardsTreatedAsOne = false;
    p->blnContainsDividedBoard = false;

    // The leading :: names the global class, which shares its name with the clsProject member
    // called on the same line.
    p->colBoards(std::make_shared<::colBoards>());
    p->colPanels(std::make_shared<::colPanels>());
    p->colProcesses(std::make_shared<::colProcesses>());
    p->colPackages(std::make_shared<::colPackages>());
    p->colThresholdsInitial(std::make_shared<colThreshInitial>());
    p->colThresholdsTuned(std::make_shared<colThreshTuned>());
    p->colSubtypeNameNumbers(std::make_shared<::colSubtypeNameNumbers>());
    p->colSolderThicknessTables(std::make_shared<compat::Collection>());
    // Left empty but not null: isRuleFov answers False for an empty collection, while a null one
    // would raise in objectRef. getFovChoiceList still raises until a rule set is added.
    p->colFOVRules(std::make_shared<compat::Collection>());
    p->colViews(std::make_shared<::colViews>());
    p->dictXout(std::make_shared<compat::OrderedDictionary<std::string>>());
    return p;
}

}  // namespace mdlMain
