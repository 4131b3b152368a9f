// The reader of a whole panel program: the order of the steps, the refusals,
// the matching of board-side folders to boards and the boards' final names.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/Assert.h"
#include "app/DirectoryUtilk7rNdf.h"
#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsSubtypeNameNumber.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfFeedback.h"
#include "ndf/NdfLoadContext.h"
#include "project/PinsNdfReader.h"
#include "ndf/mdlNDFLoadAlgSlice.h"
#include "ndf/mdlNDFLoadBoardSide.h"
#include "project/mdlNDFLoadFov.h"
#include "project/mdlNDFLoadImport.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "project/mdlNDFLoadPackages.h"
#include "project/mdlNDFLoadPanelGeometry.h"
#include "ndf/mdlNDFLoadSettings.h"
#include "ndf/mdlNDFLoadSubtypes.h"
#include "ndf/mdlNDFLoadXout.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlNDFLoad {
namespace {

namespace fs = std::filesystem;
using mdlModel::objectRef;

constexpr const char* kLogHead = "Error in mdlNDFLoad:ReadNDFDirectories\r\n\r\n";
constexpr const char* kCancelled = "Project load is cancelled and no project will be loaded.";
constexpr const char* kSource = "mdlNDFLoad:ReadNDFDirectories";

// A refusal: logged, shown, the control panel active again.
struct Refusal {
    std::string logged;
    std::string box;
    std::string title;
};

void log(std::string message, const std::string& description, const std::string& number) {
    std::string logName;
    FileUtilk7r::logError(logName, message, false, description, number, kSource, false, false);
}

bool refuse(const Refusal& r, NdfFeedback& feedback) {
    log(kLogHead + r.logged, "", "0");
    feedback.messageBox(r.box, NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Critical, r.title);
    objectRef(g_clsPlexora, "g_clsPlexora").strActiveForm = "frmPlexoraControlPanel";
    return false;
}

bool generalError(const std::string& description, int32_t number, NdfFeedback& feedback) {
    objectRef(g_clsPlexora, "g_clsPlexora").strActiveForm = "frmPlexoraControlPanel";
    log(std::string(kLogHead) + "There was a general error reading NDF files.", description, std::to_string(number));
    feedback.messageBox(std::string("The panel program you selected is malformed.\r\n"
                                    "Please fix the problem and try again.\r\n\r\n"
                                    "Check to ensure that:  \r\n"
                                    "    - all required files exist and are syntactically correct\r\n"
                                    "    - boards are defined and properly referenced\r\n"
                                    "    - all illegal characters are replaced with legal ones\r\n\r\n") +
                            kCancelled + "\r\n\r\n" + description,
                        NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Critical, "");
    return false;
}

void show(const NdfReadMessages& messages, NdfFeedback& feedback) {
    for (const NdfReadMessage& m : messages)
        feedback.messageBox(m.text, NdfFeedback::Buttons::Ok, NdfFeedback::Icon::None, m.title);
}

// A board name's halves at its first "|", trimmed and upper-cased; false without "|".
bool nameHalves(const std::string& name, std::string& a, std::string& b) {
    const std::string upper = compat::upperCase(name);
    const size_t bar = upper.find('|');
    if (bar == std::string::npos) return false;
    a = upper.substr(0, bar);
    b = upper.substr(bar + 1);
    trimBlanks(a);
    trimBlanks(b);
    return true;
}

// The first line of the folder's DIR_ID.DAT, trimmed and upper-cased; empty without one.
std::string sideNameOf(const fs::path& folder) {
    const fs::path file = findProgramFile(folder, "DIR_ID.DAT");
    if (file.empty()) return {};
    const std::vector<std::string> lines = readProgramLines(file);
    if (lines.empty()) return {};
    std::string name = compat::upperCase(lines.front());
    trimBlanks(name);
    return name;
}

// A board-side folder matched to its board.
struct SideFolder {
    std::string folder;
    std::shared_ptr<clsBoard> board;
    std::string side, halfA, halfB;
};

// componen.ndf of every side, then pins.ndf of every side, which names the
// pins, then the other files, which name the pins as pins.ndf does.
void readSideFolders(NdfLoadContext& context, const NdfLoadServices& services, const std::string& panelName,
                     NdfFeedback& feedback) {
    const colBoards& boards = objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards");
    std::vector<SideFolder> sides;
    for (const fs::path& folder : programEntries(context.strPanelFolder, true)) {
        const std::string side = sideNameOf(folder);
        if (side.empty()) continue;
        std::shared_ptr<clsBoard> match;
        std::string a, b;
        for (const auto& board : boards) {
            if (!nameHalves(board->strName, a, b))
                throw compat::Error(compat::err::InvalidArgument, kSource,
                                    "The board " + board->strName + " is not named by its two sides (A|B).");
            if (a == side || b == side) {
                match = board;
                break;
            }
        }
        if (!match) continue;
        if (!context.sideFolders.Exists(side)) context.sideFolders.Add(side, folder.string());
        readBoardSideComponents(folder.string(), *match);
        sides.push_back({folder.string(), match, side, a, b});
    }
    PinsNdfReader pins(feedback, &context.pinRenames);
    for (const std::string& side : context.sideNames) {
        const std::string* sideFolder = context.sideFolders.Find(side);
        if (sideFolder && !findProgramFile(*sideFolder, "pins.ndf").empty())
            pins.parseFile(panelName, side, *sideFolder);
    }
    for (const SideFolder& s : sides)
        readBoardSideFolder(context, s.folder, *s.board, s.side, s.halfA, s.halfB, services.surfaceMapNdfToDataStruct);
}

std::optional<Refusal> renameBoards(const NdfLoadContext& context) {
    for (const auto& board : objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards")) {
        if (const std::string* mapped = context.boardNameMapping.Find(board->strName))
            board->strName = *mapped;
        else
            std::replace(board->strName.begin(), board->strName.end(), '|', '_');
        vxeditor::instance().renameFile(board->lngFilePosition, board->strName);
        for (const auto& lp : objectRef(board->colLandPatterns(), "colLandPatterns")) {
            if (lp->colPads() && lp->colPads()->Count() > 0) continue;
            const std::string text = "At least one (" + lp->strName + ") land pattern defined without pads.";
            return Refusal{text, text + "\r\n\r\n" + kCancelled, "LandPattern: " + lp->strName + " has no pads. "};
        }
    }
    return std::nullopt;
}

bool readProgram(const std::string& panelName, const std::string& folder, NdfFeedback& feedback,
                 const NdfLoadServices& services) {
    clsProject& project = objectRef(gProject, "gProject");
    const colBoards& boards = objectRef(project.colBoards(), "colBoards");
    if (boards.Count() == 0)
        return refuse({"The panel program selected either does not have any boards defined\r\n"
                       "or contains illegal characters.\r\nProject path = " + folder,
                       std::string("The panel program selected either does not have \r\n"
                                   "any boards defined or contains illegal characters.\r\n\r\n"
                                   "Please fix the problem and try again.\r\n\r\n") + kCancelled,
                       "Invalid Program Definition"},
                      feedback);
    for (const auto& board : boards) {
        createPackagesFromAttributes(*board, feedback);
        if (board->colComponents() && board->colComponents()->Count() > 0) continue;
        const std::string text = "At least one (" + board->strName + ") board defined without components.";
        return refuse({text, text + "\r\n\r\n" + kCancelled, "Invalid Board Definition"}, feedback);
    }

    NdfReadMessages messages;
    NdfReadMessages* debugMessages = mdlMain::g_blnDebug ? &messages : nullptr;
    readSubtypesNdf(folder, debugMessages);
    markThresholdsFromNdf();
    if (const std::optional<compat::Error> e = ReadXoutNDF(folder)) {
        log(kXoutErrorMessage, e->description, std::to_string(e->number));
        feedback.messageBox(kXoutErrorMessage, NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Critical, "");
    }
    NdfLoadContext context;
    context.strPanelFolder = folder;
    readProjectSettings(context);
    readFamAlgNm(folder, &messages);  // its failures are left in debug mode only, a bad slice order always
    readFOVNDF(folder, feedback, services.setDefaultFovRules ? services.setDefaultFovRules : [] {});
    resetBoardCache();
    // The panel alignment groups are found on the pins once pins.ndf has named them.
    readPanelNdf(context, nullptr);
    readPanelThresholds(context, messages);
    show(messages, feedback);
    readSideFolders(context, services, panelName, feedback);
    if (const std::optional<Refusal> r = renameBoards(context)) return refuse(*r, feedback);
    if (!context.fiducials.empty()) loadPanelGeometry(context.fiducials);

    const std::shared_ptr<clsPanel> panel =
        objectRef(project.colPanels(), "colPanels").Item(std::to_string(project.intCurrentPanelGeometryNumber));
    objectRef(panel, "clsPanel").blnNDFDualPanel = project.intMiddleRailOption == 1;
    project.intMiddleRailOption = 0;
    if (services.correctIllegalNamesInModel) services.correctIllegalNamesInModel();
    fillSubtypeNameNumbers();
    if (services.resetThresholdMap) services.resetThresholdMap();
    if (services.fillBoardPicker) services.fillBoardPicker();
    return true;
}

}  // namespace

bool readNdfDirectories(const std::string& strPanelName, const std::string& strFolder, NdfFeedback& feedback,
                        const NdfLoadServices& services) {
    Assert::check(!strPanelName.empty(), "mdlNDFLoad.readNdfDirectories()");
    try {
        std::string folder = strFolder.empty() ? DirectoryUtilk7r::getPanelNdfDirectory(strPanelName) : strFolder;
        if (folder.back() != '/' && folder.back() != '\\') folder += '/';
        return readProgram(strPanelName, folder, feedback, services);
    } catch (const compat::Error& e) {
        return generalError(e.description, e.number, feedback);
    } catch (const std::exception& e) {
        return generalError(e.what(), compat::err::Internal, feedback);
    }
}

void fillSubtypeNameNumbers() {
    clsProject& project = objectRef(gProject, "gProject");
    if (!project.colSubtypeNameNumbers()) project.colSubtypeNameNumbers(std::make_shared<colSubtypeNameNumbers>());
    colSubtypeNameNumbers& families = *project.colSubtypeNameNumbers();
    for (const auto& [family, numbers] : mdlBoardProcesses::glblDictSubtypeNumberMap) {
        const std::string key = compat::upperCase(family);
        try {
            if (!families.Exists(key)) families.Add(key, key);
        } catch (const std::exception&) {
            continue;
        }
        for (const auto& [number, name] : numbers) {
            try {
                if (compat::upperCase(number) == "ALL") continue;
                const std::string subtype = compat::upperCase(name);
                colSubtypes& subtypes = objectRef(families.Item(key)->colSubtypes(), "colSubtypes");
                if (subtypes.Exists(subtype)) continue;
                double n = 0.0;
                if (!compat::tryParseEnglishNumber(number, n)) continue;
                subtypes.Add(subtype, compat::toInt16(n), subtype);
            } catch (const std::exception&) {
            }
        }
    }
}

}  // namespace mdlNDFLoad
