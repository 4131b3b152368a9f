/*
 * Fills the open project, its current panel and the load context from project.tracewise, panel.ndf
 * and THRSHLDS.NDF. The two keyword files are read line by line: keywordLine splits a line, and a
 * setter picks the field by keyword. Board records in panel.ndf also tie side names to boards and
 * find each instance's runtime folder. The unit, panel width and instance counter live in the
 * context and change as lines are read, so the order of lines matters. A missing file is simply
 * skipped.
 */
#include "ndf/mdlNDFLoadSettings.h"

#include <filesystem>
#include <utility>

#include "app/Assert.h"
#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlRegional.h"
#include "compat/DateTime.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/colThreshInitial.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfAppServices.h"
#include "ndf/NdfLoadContext.h"
#include "ndf/mdlNDFLoadHashName.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "ndf/mdlNDFLoadThresholds.h"
#include "ndf/mdlNDFLoadValues.h"

namespace mdlNDFLoad {
namespace {

namespace fs = std::filesystem;

clsProject& project() { return mdlModel::objectRef(gProject, "gProject"); }

// A keyword line split at its first ":": the keyword upper-cased, the value as
// written; false for a line without ":", with an empty value or a checksum.
bool keywordLine(const std::string& line, std::string& keyword, std::string& value) {
    const size_t colon = line.find(':');
    // Splitting at the first colon leaves later ones in the value, as in a time of day.
    if (colon == std::string::npos) return false;
    if (compat::upperCase(line.substr(0, 10)) == ".CHECKSUM:") return false;
    keyword = compat::upperCase(line.substr(0, colon));
    value = line.substr(colon + 1);
    trimBlanks(keyword);
    trimBlanks(value);
    return !value.empty();
}

// The geometry number is passed as text, so the panel is looked up by key and not by position.
std::shared_ptr<clsPanel> currentPanel() {
    const clsProject& p = project();
    return mdlModel::objectRef(p.colPanels(), "colPanels").Item(std::to_string(p.intCurrentPanelGeometryNumber));
}

// The second word of each pair is the key and the first its value: "A B C D" maps B to A and D to
// C. The first entry for a key stands, and an odd word at the end is ignored. The fixed prefix
// length counts on one blank after the colon.
void takeMappingPairs(const std::string& line, NdfLoadContext& context) {
    constexpr size_t kPrefix = 19;  // ".BOARDNAMEMAPPING: "
    if (line.size() <= kPrefix) return;
    const std::vector<std::string> words = blankFields(line.substr(kPrefix));
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
        if (!context.boardNameMapping.Exists(words[i + 1])) context.boardNameMapping.Add(words[i + 1], words[i]);
    }
}

// Unknown keywords are ignored. A value is converted only inside the branch that matches, so free
// text such as a description is never read as a number. The save directory comes from this
// installation's panels root instead of the file, and the state keywords reset their step to 0
// whatever the value, except ".STATEOPTEXPLODEPANEL", which is taken from the file.
void setProjectKeyword(clsProject& p, const std::string& keyword, const std::string& value, const NdfPlace& at) {
    const auto i16 = [&] { return int16Value(value, at, keyword); };
    const auto flag = [&] { return booleanValue(value, at, keyword); };
    if (keyword == ".MACHINESERIES") p.strMachineSeries = value;
    else if (keyword == ".MODEL") p.strModel = value;
    else if (keyword == ".SOLDERTHICKNESSTABLE") p.strSolderThicknessTable = value;
    else if (keyword == ".PANELTHICKNESS") p.dblPanelThickness = numberValue(value, at, keyword);
    else if (keyword == ".TRAILINGEDGEDETECTION") p.intTrailingEdgeDetection = i16();
    else if (keyword == ".MIDDLERAILOPTION") p.intMiddleRailOption = i16();
    else if (keyword == ".DEFECTANALYZER") p.intDefectAnalyzer = flag() ? 1 : 0;
    else if (keyword == ".HEEDSCANON") p.intHeedscanOn = i16();
    else if (keyword == ".STAGESPEED") p.intStageSpeed = i16();
    else if (keyword == ".DESCRIPTION") p.strDescription = value;
    else if (keyword == ".PROGRAMMERNAME") p.strProgrammerName = value;
    else if (keyword == ".CUSTOMER") p.strCustomer = value;
    else if (keyword == ".CUSTOMERCONTACT") p.strCustomerContact = value;
    else if (keyword == ".CUSTOMERPHONE") p.strCustomerPhone = value;
    else if (keyword == ".ORIGINALCADFORMAT") p.strOriginalCADFormat = value;
    else if (keyword == ".LASTACCESSED") {
        // A date that cannot be read becomes the current time instead of stopping the import.
        compat::DateTime moment;
        if (!compat::tryParseRegionalDateTime(mdlRegional::getRegionalDateString(value), moment))
            moment = compat::DateTime::now();
        p.dtmLastAccessed = moment;
    } else if (keyword == ".ACCESSEDBY") p.strAccessedBy = value;
    else if (keyword == ".ORIGINON") p.blnOriginOn = flag();
    else if (keyword == ".UNITSOFMEASUREMENT") p.intUnitsOfMeasurement = i16();
    else if (keyword == ".DECIMALPLACES") p.intDecimalPlaces = i16();
    else if (keyword == ".DEFAULTPROJECTSAVEDIRECTORY") p.strDefaultProjectSaveDirectory = mdlMain::g_strPanelsRoot;
    else if (keyword == ".WORKBYPINNAME") p.blnWorkByPinName = flag();
    else if (keyword == ".DEFAULTTHRESHOLDFILE") p.strDefaultThresholdFile = value;
    else if (keyword == ".NDFPANELNAME") p.strNDFPanelName = value;
    else if (keyword == ".NDFSPLITPANELNAME") p.strNDFSplitPanelName = value;
    else if (keyword == ".STATESTARTNEWPROJECT") p.intStateStartNewProject = 0;
    else if (keyword == ".STATESETPROJECTOPTIONS") p.intStateSetProjectOptions = 0;
    else if (keyword == ".STATEPANELIZATION") p.intStatePanelization = 0;
    else if (keyword == ".STATEEXPORTCOMPILEDATA") p.intStateExportCompileData = 0;
    else if (keyword == ".STATEPANELOPTPROC") p.intStatePanelOptionalProcesses = 0;
    else if (keyword == ".STATEOPTSETFOV") p.intStateOptSetFOV = 0;
    else if (keyword == ".STATEOPTALGSLICEEDIT") p.intStateOptAlgsliceEditor = 0;
    else if (keyword == ".STATEOPTEXPLODEPANEL") p.intStateOptExplodePanel = i16();
}

// Registers a side name of the board: cached and listed once, with its folder unknown yet.
void registerSide(NdfLoadContext& context, const std::string& side, const std::shared_ptr<clsBoard>& board,
                  std::string_view where) {
    // Several instances of one board repeat the same side names, so a side already known is no
    // error.
    if (boardExists(side)) return;
    bool listed = false;
    for (const std::string& s : context.sideNames) listed = listed || s == side;
    // The cache and the name list must agree: a side missing from the cache may not be listed.
    Assert::check(!listed, where);
    addBoard(side, board);
    context.sideNames.push_back(side);
}

// The fields are name, side, tested flag, x, y and rotation, then name, x, y and rotation of the
// second side, and optionally a sensor side. A record with fewer than ten fields is dropped and
// does not advance the instance counter.
void readBoardRecord(NdfLoadContext& context, const std::string& line, const NdfPlace& at) {
    std::vector<std::string> f = blankFields(line.substr(1));
    if (f.size() < 10) return;
    std::string primary = f[0];
    // Only the name used in the hash key loses its "@" characters; the side is registered below
    // under the name as read.
    std::erase(primary, '@');
    std::string side = f[1];
    double x1 = numberValue(f[3], at, "X location");
    double y1 = numberValue(f[4], at, "Y location");
    std::string r1 = f[5];
    std::string secondary = f[6];
    double x2 = numberValue(f[7], at, "X location of side B");
    double y2 = numberValue(f[8], at, "Y location of side B");
    std::string r2 = f[9];
    // Copies, because the hash function takes its arguments by reference. Both values come from
    // earlier ".DIMENSIONS" and ".UNIT" lines, so a record placed above those gets a key built
    // from the old values.
    double width = context.dblPanelXExtent;
    int16_t unit = context.intUnit;
    const std::string hash = makeBoardInstanceHashName(primary, side, x1, y1, r1, secondary, x2, y2, r2, width, unit);

    const std::shared_ptr<clsPanel> panel = currentPanel();
    const colBoardInstances& instances = mdlModel::objectRef(panel->colBoardInstances(), "colBoardInstances");
    // Records and instances are matched by count alone, so the records must stand in the order in
    // which the instances were numbered.
    const std::shared_ptr<clsBoardInstance> instance =
        instances.Item("Board_" + std::to_string(context.intBoardInstanceCounter));

    // A path ending in a separator has an empty filename, so trailing separators go first.
    std::string folder = context.strPanelFolder;
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    const std::string folderName = fs::path(folder).filename().string();
    std::error_code ec;
    // The hash folder is noted only when it exists below the runtime root; a failed lookup counts
    // as absent.
    if (!folderName.empty() && fs::is_directory(fs::path(mdlMain::g_strRtfRoot) / folderName / hash, ec))
        instance->strRTFHashDirectories = folderName + "\\" + hash;
    if (f.size() == 11 && (f[10] == "RIGHT" || f[10] == "LEFT")) instance->strPipSensor = f[10];
    // Any word other than "FALSE" means tested.
    instance->blnTested = f[2] != "FALSE";

    // Both sides of an instance register the same board object, found through the instance's
    // geometry number.
    const std::shared_ptr<clsBoard> board = mdlModel::objectRef(project().colBoards(), "colBoards")
                                                .Item(std::to_string(instance->intGeometrynumber));
    registerSide(context, f[0], board, "mdlNdfLoad.ReadNdfDirectories()");
    // "NONE" or "NIL" in the second name means there is no other side to register.
    if (f[6] != "NONE" && f[6] != "NIL") registerSide(context, f[6], board, "mdlNdfLoad.ReadNdfDirectories");
    // Advanced last, so a record that raises an error does not use up its instance number.
    ++context.intBoardInstanceCounter;
}

// A ".FIDUCIAL" value with its place and sizes (fields 3, 4, 6 and 7) from the
// file's unit into mils, the unit the panel alignment step reads them in.
std::string fiducialInMils(const std::string& value, int16_t unit) {
    // Values already in mils are returned untouched. With inches, a third field of "1.5" becomes
    // "1500". A field that is no number stays as written, and the fields are joined again with
    // single blanks.
    if (unit == 1) return value;
    std::vector<std::string> f = blankFields(value);
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        if ((i == 2 || i == 3 || i == 5 || i == 6) && isNumberText(f[i]))
            f[i] = compat::generalNumberText(unitsToMils(numberValue(f[i], {}, "fiducial"), unit));
        out += (i ? " " : "") + f[i];
    }
    return out;
}

// Keywords not listed here are ignored. Conversions use the unit in force at that line, so a
// ".UNIT" line affects only what follows it.
void setPanelKeyword(NdfLoadContext& context, const std::string& keyword, const std::string& value,
                     const NdfPlace& at) {
    clsProject& p = project();
    if (keyword == ".UNIT") {
        // An unknown unit name keeps the unit that was set before.
        if (const int16_t unit = unitCode(value); unit >= 0) context.intUnit = unit;
    } else if (keyword == ".DIMENSIONS") {
        std::string cleaned;
        if (!cleanRecordLine(value, 3, "#", " ", compat::generalNumberText(p.dblPanelThickness), cleaned)) return;
        const std::vector<std::string> v = blankFields(cleaned);
        if (v.size() < 2) return;
        // Stored in whole mils, the form in which the board records below need the panel width for
        // their hash key.
        context.dblPanelXExtent =
            NdfAppServices::unitsToMilsInteger(numberValue(v[0], at, "X extent"), context.intUnit);
        if (v.size() > 2 && isNumberText(v[2])) {
            const double t = mdlFormatData::unitsToPageUnits(numberValue(v[2], at, "thickness"), context.intUnit);
            // A thickness of 0 leaves the project's own value in place.
            if (t != 0) p.dblPanelThickness = t;
        }
    } else if (keyword == ".CONTAINS_DIVIDED_BRD") {
        p.blnContainsDividedBoard = compat::upperCase(value) == "TRUE";
    } else if (keyword == ".STAGE_SPEED") {
        // A value that is no number is passed over here, whereas a bad value under many other
        // keywords goes to a converter together with its place in the file.
        if (isNumberText(value)) p.intStageSpeed = int16Value(value, at, keyword);
    } else if (keyword == ".COMPONENT_SAMPLE_PERCENT") {
        if (isNumberText(value)) p.intSamplingPercentage = int16Value(value, at, keyword);
    } else if (keyword == ".SURFACE_MAP_ALIGNMENT_VIEWS") {
        currentPanel()->blnSurfaceMapBeforeAligning = booleanValue(value, at, keyword);
    } else if (keyword == ".MATERIALS") {
        p.strSolderThicknessTable = value;
    } else if (keyword == ".PANEL_LOAD_TRAILING_EDGE_DETECT") {
        // This file writes the setting as a truth value, while project.tracewise gives a number
        // for the same field.
        p.intTrailingEdgeDetection = booleanValue(value, at, keyword) ? 1 : 0;
    } else if (keyword == ".ACCEPT_ILLEGAL_IDENTIFIERS") {
        p.blnAcceptIllegalIdentifiers = booleanValue(value, at, keyword);
    } else if (keyword == ".HEEDSCAN_ON") {
        p.intHeedscanOn = booleanValue(value, at, keyword) ? 1 : 0;
    } else if (keyword == ".DEFECT_ANALYZER") {
        p.intDefectAnalyzer = booleanValue(value, at, keyword) ? 1 : 0;
    } else if (keyword == ".ROTATION") {
        const colPanels& panels = mdlModel::objectRef(p.colPanels(), "colPanels");
        // The rotation goes to the first panel in the collection, not to the current one; without
        // panels it is dropped.
        if (panels.Count() > 0) panels.Item(1)->intNDFRotation = int16Value(value, at, keyword);
    } else if (keyword == ".FIDUCIAL") {
        // Converted now, because a later ".UNIT" line may change the unit before the collected
        // fiducials are used.
        context.fiducials.push_back(fiducialInMils(value, context.intUnit));
    }
}

}  // namespace

// Keeps the folder of the default threshold file and replaces the file name: "T/std.thr" becomes
// "T/From NDF". A path without a separator becomes just "From NDF".
void markThresholdsFromNdf() {
    const std::string file = mdlModel::objectRef(g_clsPlexora, "g_clsPlexora").getDefaultThresholdFile();
    const size_t cut = file.find_last_of("/\\");
    project().strDefaultThresholdFile = (cut == std::string::npos ? std::string() : file.substr(0, cut + 1)) + "From NDF";
}

void readProjectSettings(NdfLoadContext& context) {
    const fs::path file = findProgramFile(context.strPanelFolder, "project.tracewise");
    if (file.empty()) return;
    clsProject& p = project();
    NdfPlace at{"project.tracewise", 0};
    // The lines are not upper-cased, because names and descriptions must keep their case;
    // keywordLine raises only the keyword.
    for (const std::string& line : readNormalizedLines(file, false)) {
        // Counted before any line is skipped, so a reported place matches the line in the file.
        ++at.line;
        std::string keyword, value;
        if (!keywordLine(line, keyword, value)) continue;
        // Gets the whole line, since takeMappingPairs cuts the keyword off itself.
        if (keyword == ".BOARDNAMEMAPPING")
            takeMappingPairs(line, context);
        else
            setProjectKeyword(p, keyword, value, at);
    }
}

// Everything is handled in one pass except the fiducials, which are collected and handed over
// together at the end.
void readPanelNdf(NdfLoadContext& context, const PanelGeometryLoader& loadPanelGeometry) {
    const fs::path file = findProgramFile(context.strPanelFolder, "panel.ndf");
    if (file.empty()) return;
    NdfPlace at{"panel.ndf", 0};
    for (const std::string& asWritten : readNormalizedLines(file, false)) {
        ++at.line;
        std::string line = asWritten;
        // Matching works on an upper-cased copy, while `asWritten` keeps the case for the one
        // value that needs it.
        normalizeWhitespace(line, true);
        // Board records are tested first, because they need no colon and keywordLine would reject
        // them.
        if (!line.empty() && line[0] == '@') {
            readBoardRecord(context, line, at);
            continue;
        }
        std::string keyword, value;
        if (!keywordLine(line, keyword, value)) continue;
        // The solder-table name is the table's own, case and all.
        if (keyword == ".MATERIALS") keywordLine(asWritten, keyword, value);
        setPanelKeyword(context, keyword, value, at);
    }
    // Called at most once and only when there are fiducials; an empty loader skips the step.
    if (!context.fiducials.empty() && loadPanelGeometry) loadPanelGeometry(context.fiducials);
}

void readPanelThresholds(const NdfLoadContext& context, NdfReadMessages& messages) {
    clsProject& p = project();
    // A project still without a solder table gets this fixed name, so the setting is not empty
    // after this call.
    if (p.strSolderThicknessTable.empty()) p.strSolderThicknessTable = "Backwards Compatible";
    const fs::path file = findProgramFile(context.strPanelFolder, "THRSHLDS.NDF");
    if (!file.empty()) {
        ThresholdsReadResult result = readThresholdsFile(file.string(), true, "", "");
        for (NdfReadMessage& m : result.messages) messages.push_back(std::move(m));
    }
    // Must follow the reading above: only when the project has no initial thresholds by then does
    // it fall back to the application's default threshold file.
    if (!p.colThresholdsInitial() || p.colThresholdsInitial()->Count() == 0)
        p.strDefaultThresholdFile = mdlModel::objectRef(g_clsPlexora, "g_clsPlexora").getDefaultThresholdFile();
}

}  // namespace mdlNDFLoad
