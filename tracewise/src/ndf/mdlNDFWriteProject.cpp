/*
 * Writes the two files that carry the project itself: project.ndf with nine quoted values, and
 * project.tracewise with the program version, the settings, the board name mapping and the board
 * definitions. Each public writer gives writeNdfFile a callback, which prints its lines through
 * mdlCheckSum::printLine. Both callbacks check the free texts of the project before they print a
 * line, so a text that cannot be written stops the file at once. The settings callback also needs
 * the export panel in exportState(), and it changes the side flags there as it walks the board
 * instances.
 */
#include <string>
#include <utility>
#include <vector>

#include "app/mdlRegional.h"
#include "compat/Error.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfAppServices.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;
using NdfText::singleLine;

// The file name of a path: the text after its last "/" or "\".
std::string fileNamePart(const std::string& path) {
    // Both separators count, so C:\set\fine.dat and set/fine.dat both give fine.dat. A path
    // without one comes back whole, and a path that ends in one gives an empty name.
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The first project text the panel program cannot hold raises error 5 naming it.
void checkProjectTexts(const clsProject& p) {
    // The order of the pairs decides which text is reported when several cannot be written.
    const std::pair<ProjectText, const std::string&> texts[] = {
        {ProjectText::Description, p.strDescription},       {ProjectText::ProgrammerName, p.strProgrammerName},
        {ProjectText::Customer, p.strCustomer},             {ProjectText::CustomerContact, p.strCustomerContact},
        {ProjectText::CustomerPhone, p.strCustomerPhone},
    };
    for (const auto& [which, text] : texts)
        if (const std::string problem = projectTextProblem(which, text); !problem.empty())
            throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite", problem);
}

void writeProjectLines(NdfOutputFile& file) {
    const clsProject& p = objectRef(gProject, "gProject");
    checkProjectTexts(p);
    // project.ndf names the threshold file without its folder, while project.tracewise carries the
    // whole strDefaultThresholdFile.
    const std::string thresholds = fileNamePart(p.strDefaultThresholdFile);
    // Adds the dot and the colon, so callers pass the bare key: projectName becomes .projectName:
    // followed by the quoted value. The keys of settings() carry both signs themselves.
    const auto put = [&](const std::string& key, const std::string& value) {
        mdlCheckSum::printLine(file, "." + key + ": " + NdfText::quoted(value));
    };
    mdlCheckSum::printLine(file, "");
    put("projectName", p.strName);
    put("tracewiseVersion", NdfAppServices::programVersionText());
    put("machineModelTarget", p.strModel);
    put("machineSeriesTarget", p.strMachineSeries);
    put("customerName", p.strCustomer);
    put("customerContact", p.strCustomerContact);
    put("customerPhone", p.strCustomerPhone);
    put("programmerName", p.strProgrammerName);
    put("defaultThresholdsName", thresholds);
}

// Booleans stand in the settings as words. Options held as integers, such as intHeedscanOn, go out
// as numbers even where they read like switches.
std::string flag(bool on) { return on ? "TRUE" : "FALSE"; }

// The 64 setting lines of project.tracewise, in their order.
std::vector<std::pair<const char*, std::string>> settings(const clsProject& p) {
    const auto n = [](int32_t v) { return std::to_string(v); };
    // The keys are literals and do not always match the member: intStatePanelOptionalProcesses
    // goes out as .StatePanelOptionalProc: and intStateOptAlgsliceEditor as
    // .StateOptAlgSliceEdit:. Renaming a member must therefore leave its key alone. The caller
    // adds one space between key and value, which stays at the end of the line when the text is
    // empty.
    return {
        {".Name:", singleLine(p.strName)},
        {".MachineSeries:", singleLine(p.strMachineSeries)},
        {".Model:", singleLine(p.strModel)},
        {".SolderThicknessTable:", singleLine(p.strSolderThicknessTable)},
        {".PanelThickness:", mdlRegional::getEnglishNumberString(p.dblPanelThickness)},
        {".TrailingEdgeDetection:", n(p.intTrailingEdgeDetection)},
        {".MiddleRailOption:", n(p.intMiddleRailOption)},
        {".DefectAnalyzer:", n(p.intDefectAnalyzer)},
        {".HeedscanOn:", n(p.intHeedscanOn)},
        {".SurfaceMapAlignmentViews:", n(p.intSurfaceMapAlignmentViews)},
        {".StageSpeed:", n(p.intStageSpeed)},
        {".Description:", singleLine(p.strDescription)},
        {".ProgrammerName:", singleLine(p.strProgrammerName)},
        {".Customer:", singleLine(p.strCustomer)},
        {".CustomerContact:", singleLine(p.strCustomerContact)},
        {".CustomerPhone:", singleLine(p.strCustomerPhone)},
        {".OriginalCADFormat:", singleLine(p.strOriginalCADFormat)},
        {".LastAccessed:", mdlRegional::getEnglishDateString(p.dtmLastAccessed)},
        {".AccessedBy:", singleLine(p.strAccessedBy)},
        {".VXFile:", singleLine(p.strVXFile)},
        {".OriginOn:", flag(p.blnOriginOn)},
        {".CurrentPanelGeometryNumber:", n(p.intCurrentPanelGeometryNumber)},
        {".UnitsOfMeasurement:", n(p.intUnitsOfMeasurement)},
        {".DecimalPlaces:", n(p.intDecimalPlaces)},
        {".DefaultProjectSaveDirectory:", singleLine(p.strDefaultProjectSaveDirectory)},
        {".CurrentBoard:", singleLine(p.strCurrentBoard)},
        {".EmptyGeometryNumber:", n(p.intEmptyGeometryNumber)},
        {".WidthIndex:", n(p.intWidthIndex)},
        {".PinOrientationMarkerGeometryNumber:", n(p.intPinOrientationMarkerGeometryNumber)},
        {".PackagePinTopLayerNumber:", n(p.intPackagePinTopLayerNumber)},
        {".PackagePinBottomLayerNumber:", n(p.intPackagePinBottomLayerNumber)},
        {".PackagePinOutlineTopLayerNumber:", n(p.intPackagePinOutlineTopLayerNumber)},
        {".PackagePinOutlineBottomLayerNumber:", n(p.intPackagePinOutlineBottomLayerNumber)},
        {".PadPitchTopLayerNumber:", n(p.intPadPitchTopLayerNumber)},
        {".PadPitchBottomLayerNumber:", n(p.intPadPitchBottomLayerNumber)},
        {".InspectionZoneTopLayerNumber:", n(p.intInspectionZoneTopLayerNumber)},
        {".InspectionZoneBottomLayerNumber:", n(p.intInspectionZoneBottomLayerNumber)},
        {".SurfaceMapGridTopLayerNumber:", n(p.intSurfaceMapGridTopLayerNumber)},
        {".SurfaceMapGridBottomLayerNumber:", n(p.intSurfaceMapGridBottomLayerNumber)},
        {".SurfaceMapPointTopLayerNumber:", n(p.intSurfaceMapPointTopLayerNumber)},
        {".SurfaceMapPointBottomLayerNumber:", n(p.intSurfaceMapPointBottomLayerNumber)},
        {".SurfaceMapMeshTopLayerNumber:", n(p.intSurfaceMapMeshTopLayerNumber)},
        {".SurfaceMapMeshBottomLayerNumber:", n(p.intSurfaceMapMeshBottomLayerNumber)},
        {".FOVGroupsLayerNumber:", n(p.intFOVGroupsLayerNumber)},
        {".BoardThicknessFOVLayerNumber:", n(p.intBoardThicknessFOVLayerNumber)},
        {".SurfaceMapPointGeometryNumber:", n(p.intSurfaceMapPointGeometryNumber)},
        {".WorkByPinName:", flag(p.blnWorkByPinName)},
        {".DefaultThresholdFile:", singleLine(p.strDefaultThresholdFile)},
        {".NDFPanelName:", singleLine(p.strNDFPanelName)},
        {".NDFSplitPanelName:", singleLine(p.strNDFSplitPanelName)},
        {".BoardsTreatedAsOne:", flag(p.blnBoardsTreatedAsOne)},
        {".LastPanelExport:", singleLine(p.strLastPanelExport)},
        {".CurrentState:", singleLine(p.strCurrentState)},
        {".SamplingPercentage:", n(p.intSamplingPercentage)},
        {".AcceptIllegalIdentifiers:", flag(p.blnAcceptIllegalIdentifiers)},
        {".IPD_DirtyOrigModel:", singleLine(p.IPD_DirtyOrigModel)},
        {".StateStartNewProject:", n(p.intStateStartNewProject)},
        {".StateSetProjectOptions:", n(p.intStateSetProjectOptions)},
        {".StatePanelization:", n(p.intStatePanelization)},
        {".StateExportCompileData:", n(p.intStateExportCompileData)},
        {".StatePanelOptionalProc:", n(p.intStatePanelOptionalProcesses)},
        {".StateOptSetFOV:", n(p.intStateOptSetFOV)},
        {".StateOptAlgSliceEdit:", n(p.intStateOptAlgsliceEditor)},
        {".StateOptExplodePanel:", n(p.intStateOptExplodePanel)},
    };
}

void writeSettingsLines(NdfOutputFile& file, const BoardNameMapping& mapping) {
    const clsProject& p = objectRef(gProject, "gProject");
    checkProjectTexts(p);
    const auto put = [&](const std::string& line) { mdlCheckSum::printLine(file, line); };
    put("");
    put(".tracewiseVersion: " + NdfAppServices::programVersionText());
    for (const auto& [key, value] : settings(p)) put(std::string(key) + " " + value);
    // The value holds both side names joined by a bar. An empty mapping prints no line.
    for (const auto& [board, sides] : mapping) put(".BoardNameMapping: " + singleLine(board) + " " + singleLine(sides));
    put("");
    // One line per distinct board name with inspected content, numbered as the side folders are.
    const clsPanel& panel = objectRef(exportState().g_clsExportPanel, "g_clsExportPanel");
    const colBoards& boards = objectRef(p.colBoards(), "colBoards");
    const colBoardInstances& instances = objectRef(panel.colBoardInstances(), "colBoardInstances");
    // A slot for each instance and one more. Distinct names cannot outnumber the instances, so the
    // last slot stays empty and the search below ends: three instances give four slots, of which
    // at most three are filled.
    std::vector<std::string> names(static_cast<size_t>(instances.Count()) + 1);
    for (const auto& inst : instances) {
        const clsBoard& board = objectRef(boards.Item(std::to_string(inst->intGeometrynumber)), "clsBoard");
        // Sets the blnTopSideUsed and blnBottomSideUsed read below for this board, so it has to
        // run before them on each pass. After the loop the flags describe the board of the last
        // instance.
        findBoardSides(board);
        // Slots fill from the front without gaps, so the search stops at this board's name or at
        // the first free slot.
        size_t slot = 0;
        while (!names[slot].empty() && names[slot] != board.strName) ++slot;
        if (!names[slot].empty()) continue;
        // Slots count from 0 and the side names from 1. Instances of MAIN, MAIN and AUX, all with
        // content, give .BOARDDEF MAIN_A1 MAIN_B1 and .BOARDDEF AUX_A2 AUX_B2.
        const std::string n = std::to_string(slot + 1);
        if (exportState().blnTopSideUsed || exportState().blnBottomSideUsed)
            put(".BOARDDEF " + board.strName + "_A" + n + " " + board.strName + "_B" + n);
        // The slot is taken even when no line was printed, so a board without inspected content
        // still uses up its number and the boards after it keep theirs.
        names[slot] = board.strName;
    }
}

}  // namespace

std::string projectTextProblem(ProjectText which, std::string_view text) {
    const std::string why = NdfText::unwritableText(text, NdfText::kLongestText);
    if (why.empty()) return {};
    // The last branch takes whatever the others leave, which is CustomerPhone. A new ProjectText
    // value needs its own branch, or its message would speak of the phone number.
    const char* what = which == ProjectText::Description      ? "project description"
                       : which == ProjectText::ProgrammerName ? "programmer name"
                       : which == ProjectText::Customer       ? "customer"
                       : which == ProjectText::CustomerContact ? "customer contact"
                                                               : "customer phone number";
    // The text goes through shownText, not raw, because it may hold the very characters that
    // cannot be written.
    return std::string("The ") + what + " \"" + NdfText::shownText(text) +
           "\" cannot be written to the panel program: " + why + ".";
}

bool writeProjectNdf(const std::filesystem::path& panelFolder) {
    return writeNdfFile(panelFolder, {"project.ndf", "projectNdf.header"}, writeProjectLines);
}

bool writeProjectSettingsFile(const std::filesystem::path& panelFolder, std::shared_ptr<BoardNameMapping>& mapping) {
    // The new mapping goes into the caller's own pointer before the file is started, so the caller
    // holds an empty mapping afterwards even when the writer returns False.
    if (!mapping) mapping = std::make_shared<BoardNameMapping>();
    return writeNdfFile(panelFolder, {"project.tracewise", ""},
                        [&](NdfOutputFile& file) { writeSettingsLines(file, *mapping); });
}

}  // namespace mdlNDFWrite
