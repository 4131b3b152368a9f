#pragma once
// The project factory: one value per project setting, in the one order that
// both mdlMain::newProjectFromValues and colProjects::Add take, held by
// ProjectValues so the order lives in one place.

#include <cstdint>
#include <memory>
#include <string>

#include "compat/DateTime.h"

class clsProject;

namespace mdlMain {

struct ProjectValues {
    std::string strName;
    std::string strMachineSeries;
    std::string strModel;
    std::string strSolderThicknessTable;
    double dblPanelThickness = 0;
    int32_t intTrailingEdgeDetection = 0;
    int32_t intMiddleRailOption = 0;
    int32_t intDefectAnalyzer = 0;
    int32_t intHeedscanOn = 0;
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
    int32_t intUnitsOfMeasurement = 0;
    int32_t intDecimalPlaces = 0;
    std::string strDefaultProjectSaveDirectory;
    std::string strCurrentBoard;
    int32_t intEmptyGeometryNumber = 0;
    int32_t intWidthIndex = 0;
    int32_t intPinOrientationMarkerGeometryNumber = 0;
    int32_t intSurfaceMapPointGeometryNumber = 0;
    bool blnWorkByPinName = false;
    std::string strDefaultThresholdFile;
    std::string strLastPanelExport;
    std::string strCurrentState;
    int32_t intStateStartNewProject = 0;
    int32_t intStateSetProjectOptions = 0;
    int32_t intStatePanelization = 0;
    int32_t intStateExportCompileData = 0;
    int32_t intStatePanelOptionalProcesses = 0;
    int32_t intStateOptSetFOV = 0;
    int32_t intStateOptAlgsliceEditor = 0;
    int32_t intStateOptExplodePanel = 0;
    std::string strNDFPanelName;
    std::string strNDFSplitPanelName;
};

// A new project holding the values as given (nothing converted, checked or
// derived), sampling off at 100 percent, the three pending originals empty, and
// its eleven owned objects new and empty.
std::shared_ptr<clsProject> newProjectFromValues(const ProjectValues& values);

}  // namespace mdlMain
