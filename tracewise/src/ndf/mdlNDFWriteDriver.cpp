#include "ndf/mdlNDFWriteDriver.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "compat/WorkHold.h"
#include "model/clsBoard.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfExportPins.h"
#include "ndf/NdfFeedback.h"
#include "ndf/NullNdfFeedback.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWriteMaster.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndf/mdlNDFWriteSideFiles.h"
#include "ndf/mdlNDFWriteFootprints.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndf/mdlNDFWriteSplit.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndf/mdlTokenCheck.h"
#include "ndfcheck/NdfText.h"

namespace fs = std::filesystem;

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

constexpr const char* kTitle = "K7R Tracewise";
constexpr const char* kCrLf = "\r\n";

void removeEntryPlainly(const fs::path& entry) {
    std::error_code ec;
    fs::remove_all(entry, ec);  // a link is removed itself, never its target
    if (ec) throw fs::filesystem_error("cannot remove", entry, ec);
}

detail::RemoveEntry& removeEntry() {
    static detail::RemoveEntry remove = removeEntryPlainly;
    return remove;
}

// The feedback of the export; without one, a null one that shows nothing.
NdfFeedback& feedback() {
    static NullNdfFeedback none;
    NdfFeedback* f = exportState().feedback;
    return f ? *f : none;
}

void showError(const std::string& text) {
    feedback().messageBox(text, NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Exclamation, kTitle);
}

// Folders beside the panel folder with names of this program's own: the panel
// folder moved aside (the two renames where the file system cannot swap) and a
// program being written.
constexpr const char* kAside = ".inuse-";
constexpr const char* kWriting = ".export-";

fs::path siblingFor(const fs::path& panelFolder, const char* kind) {
    static std::atomic<int> counter{0};
    return panelFolder.parent_path() /
           (panelFolder.filename().string() + kind + std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

// A folder name "<panel><kind><digits>-<digits>" of a panel folder's sibling.
struct Sibling {
    std::string panel;
    const char* kind = nullptr;
};

std::optional<Sibling> parseSibling(const std::string& name) {
    auto digits = [](std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (const char* kind : {kAside, kWriting}) {
        const std::size_t at = name.rfind(kind);
        if (at == std::string::npos || at == 0) continue;
        const std::string_view rest = std::string_view(name).substr(at + std::string_view(kind).size());
        const std::size_t dash = rest.find('-');
        if (dash != std::string_view::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1)))
            return Sibling{name.substr(0, at), kind};
    }
    return std::nullopt;
}

bool isKeptEntry(const fs::directory_entry& e) {
    const std::string name = compat::upperCase(e.path().filename().string());
    return e.is_directory() && !e.is_symlink() ? name == "BACKUP" : name == "COMPONENTCHANGES.XML";
}

// Moves ComponentChanges.xml and the BACKUP folder (any letter case) from the
// old program's folder into the new one, unless that holds one of the name;
// the text of the first that cannot be moved, or empty.
std::string carryKeptEntries(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    std::vector<fs::path> kept;
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
        if (isKeptEntry(e)) kept.push_back(e.path());
    for (const fs::path& entry : kept) {
        const fs::path existing = compat::findCaseInsensitive(to, entry.filename().string());
        if (!existing.empty()) continue;
        compat::renameEntry(entry, to / entry.filename(), ec);
        if (ec) return entry.string() + " could not be moved into " + to.string() + ": " + ec.message();
    }
    return {};
}

// Links (else copies) ComponentChanges.xml and the BACKUP folder (any letter
// case) of the program in `from` into the program in `to`, unless that holds
// one of the name; the text of the first that cannot be, or empty. Links in
// BACKUP are copied as links, never followed.
std::string copyKeptEntries(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    std::vector<fs::path> kept;
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
        if (isKeptEntry(e)) kept.push_back(e.path());
    if (ec) return from.string() + " could not be read: " + ec.message();
    constexpr auto kTree = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
    for (const fs::path& entry : kept) {
        if (!compat::findCaseInsensitive(to, entry.filename().string()).empty()) continue;
        const fs::path copy = to / entry.filename();
        fs::copy(entry, copy, kTree | fs::copy_options::create_hard_links, ec);
        if (ec) {
            fs::remove_all(copy, ec);
            fs::copy(entry, copy, kTree, ec);
        }
        if (ec) return entry.string() + " could not be copied into " + to.string() + ": " + ec.message();
    }
    return {};
}

// What killed or failed exports left beside the panel folders below `root`
// (only beside `onlyPanel` when one is named), skipping what a running export
// holds: a panel program under an aside name goes back in place, with a box
// saying so (or, when the panel folder is there, gives it its kept entries
// and goes); a program being written, or an old one a swap left under that
// name, gives the panel folder its kept entries and goes. False (the user
// told) when a panel program cannot be put back.
bool recoverLeftPrograms(const fs::path& root, const std::string& onlyPanel, NdfFeedback& fb) {
    const auto error = [&](const std::string& text) {
        fb.messageBox(text, NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Exclamation, kTitle);
        return false;
    };
    std::error_code ec;
    struct Left {
        fs::path folder, panelFolder;
        const char* kind;
    };
    std::vector<Left> found;
    for (const fs::directory_entry& e : fs::directory_iterator(root, ec)) {
        const std::optional<Sibling> sibling = parseSibling(e.path().filename().string());
        if (!sibling || (!onlyPanel.empty() && sibling->panel != onlyPanel)) continue;
        if (!e.is_directory() || e.is_symlink() || compat::isHeld(e.path())) continue;
        found.push_back({e.path(), root / sibling->panel, sibling->kind});
    }
    // Programs put back first, so that a program being written beside them finds its panel folder.
    std::sort(found.begin(), found.end(), [](const Left& a, const Left& b) {
        return std::pair(a.kind != kAside, a.folder) < std::pair(b.kind != kAside, b.folder);
    });
    for (const Left& left : found) {
        if (left.kind == kAside && !fs::exists(left.panelFolder, ec)) {
            compat::renameEntry(left.folder, left.panelFolder, ec);
            if (ec)
                return error("The panel program left under " + left.folder.string() +
                             " could not be renamed back to " + left.panelFolder.string() + ": " + ec.message());
            fb.messageBox("The panel program " + left.panelFolder.string() + " was left under " +
                              left.folder.string() + " by an export that was stopped.\r\n\r\nIt was put back in its "
                              "place.",
                          NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Information, kTitle);
            continue;
        }
        if (fs::is_directory(left.panelFolder, ec))
            if (const std::string failed = carryKeptEntries(left.folder, left.panelFolder); !failed.empty())
                return error("The panel program left under " + left.folder.string() + " holds a file to keep: " +
                             failed);
        try {
            removeEntry()(left.folder);
        } catch (const std::exception&) {
            // An old copy that cannot go yet does no harm; a later export tries again.
        }
    }
    return true;
}

// Puts the completely written program `written` in place of the panel folder,
// the old program's kept entries carried over. False (the user told) when it
// cannot; the old program then stays in place.
bool putInPlace(const fs::path& written, const fs::path& panelFolder) {
    std::error_code ec;
    if (!fs::exists(panelFolder, ec)) {
        compat::renameEntry(written, panelFolder, ec);
        if (!ec) return true;
        // A first export of another program that got there first: its program stays.
        std::error_code now;
        if (fs::exists(panelFolder, now)) {
            showError("The panel program " + panelFolder.string() +
                      " was exported by another program while this export ran; its program is kept.\r\n\r\n"
                      "Export again to replace it with this one.");
            return false;
        }
        showError("The panel program written to " + written.string() + " could not be renamed to " +
                  panelFolder.string() + ": " + ec.message());
        return false;
    }
    // The kept entries go into the new program first, so that the panel
    // folder holds them at every point.
    if (const std::string failed = copyKeptEntries(panelFolder, written); !failed.empty()) {
        showError("The panel program " + panelFolder.string() + " could not be replaced: " + failed);
        return false;
    }
    // One swap where the file system has it: the panel folder always holds
    // one whole program, and the old one ends under the written folder's name.
    fs::path old = written;
    if (!compat::exchangeEntries(written, panelFolder, ec)) {
        if (ec != std::errc::not_supported) {
            showError("The panel program " + panelFolder.string() + " could not be replaced: " + ec.message());
            return false;
        }
        // Two renames: killed between them, the next start or export puts the
        // old program back.
        old = siblingFor(panelFolder, kAside);
        compat::renameEntry(panelFolder, old, ec);
        if (ec) {
            showError("The panel program " + panelFolder.string() + " could not be replaced: " + ec.message());
            return false;
        }
        compat::renameEntry(written, panelFolder, ec);
        if (ec) {
            const std::string cause = ec.message();
            compat::renameEntry(old, panelFolder, ec);
            showError("The panel program " + panelFolder.string() + " could not be replaced: " + cause +
                      (ec ? "\r\n\r\nThe previous one is left under " + old.string() + " (" + ec.message() +
                                "); the next export renames it back."
                          : std::string()));
            return false;
        }
    }
    // One written into the old program meanwhile.
    if (const std::string failed = carryKeptEntries(old, panelFolder); !failed.empty()) {
        showError("The panel program was written to " + panelFolder.string() + ", but " + failed +
                  ".\r\n\r\nThe previous program is left under " + old.string() + "; the next export moves it.");
        return true;
    }
    try {
        removeEntry()(old);
    } catch (const std::exception&) {
        // The next export removes it.
    }
    return true;
}

std::shared_ptr<clsPanel> currentPanel(const clsProject& project) {
    const colPanels& panels = objectRef(project.colPanels(), "colPanels");
    const std::string key = std::to_string(project.intCurrentPanelGeometryNumber);
    if (project.intCurrentPanelGeometryNumber <= 0 || !panels.Exists(key))
        throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite:writePanelProgram",
                            "The project has no current panel to export.");
    std::shared_ptr<clsPanel> panel = panels.Item(key);
    objectRef(panel, "clsPanel");
    return panel;
}

std::string withoutBlanks(std::string name) {
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

// Two different boards of the panel under one name would share one program:
// the text refusing the export, or empty.
std::string boardNameConflict(const clsProject& project, const clsPanel& panel) {
    const colBoards& boards = objectRef(project.colBoards(), "colBoards");
    std::unordered_map<std::string, int32_t, compat::KeyedHash, std::equal_to<>> geometryOf;
    for (const auto& inst : objectRef(panel.colBoardInstances(), "colBoardInstances")) {
        const std::string key = std::to_string(inst->intGeometrynumber);
        if (!boards.Exists(key)) continue;  // the driver reports it where it reads the board
        const clsBoard& board = objectRef(boards.Item(key), "clsBoard");
        const auto [it, added] = geometryOf.try_emplace(board.strName, board.intGeometrynumber);
        if (!added && it->second != board.intGeometrynumber)
            return "The boards of geometry " + std::to_string(it->second) + " and " +
                   std::to_string(board.intGeometrynumber) + " are both named " + board.strName +
                   ".\r\n\r\nEach board of the panel program needs a name of its own. Rename one of them before "
                   "the export.";
    }
    return {};
}

// A board name stands in name fields of panel.ndf and board.ndf, which the
// readers split at blanks and tabs: the text refusing the export for the first
// board of the panel whose name they cannot carry, or empty.
std::string unwritableBoardName(const clsProject& project, const clsPanel& panel) {
    const colBoards& boards = objectRef(project.colBoards(), "colBoards");
    for (const auto& inst : objectRef(panel.colBoardInstances(), "colBoardInstances")) {
        const std::string key = std::to_string(inst->intGeometrynumber);
        if (!boards.Exists(key)) continue;  // the driver reports it where it reads the board
        const std::string& name = objectRef(boards.Item(key), "clsBoard").strName;
        if (const std::string why = NdfText::unwritableName(name); !why.empty())
            return "The board name \"" + compat::visibleText(name) + "\" cannot be written to the panel program: " +
                   why + ".";
    }
    return {};
}

// The identifier rules and their log for one export, cleared on every path.
struct IdentifierRules {
    explicit IdentifierRules(const fs::path& panelFolder, bool load) {
        if (!load) return;
        mdlTokenCheck::openIdentifierLog(panelFolder);
        mdlTokenCheck::loadIdentifierRules(
            compat::resolveOrSelf(fs::path(mdlMain::g_strSettingsDir) / "k7r.chk"));
    }
    ~IdentifierRules() {
        try {
            mdlTokenCheck::closeIdentifierLog();
        } catch (...) {
        }
    }
    // Puts the log in place: part of the program, so a failure fails the export.
    void close() { mdlTokenCheck::closeIdentifierLog(); }
    IdentifierRules(const IdentifierRules&) = delete;
    IdentifierRules& operator=(const IdentifierRules&) = delete;
};

// Writes both side folders of every distinct board of the export panel; False
// at the first side that fails (shown with its error).
bool writeBoardSides(const clsProject& project, const clsPanel& exportPanel, const fs::path& panelFolder) {
    NdfExportState& state = exportState();
    const colBoards& boards = objectRef(project.colBoards(), "colBoards");
    std::vector<std::string> written;
    for (const auto& inst : objectRef(exportPanel.colBoardInstances(), "colBoardInstances")) {
        const std::string key = std::to_string(inst->intGeometrynumber);
        if (!boards.Exists(key))
            throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite:writePanelProgram",
                                "The board instance " + inst->strReferenceName + " names the board geometry " + key +
                                    ", which the project does not hold.");
        state.g_clsExportBoard = boards.Item(key);
        const clsBoard& board = *state.g_clsExportBoard;
        findBoardSides(board);
        if (std::find(written.begin(), written.end(), board.strName) != written.end()) continue;
        const std::string n = std::to_string(written.size() + 1);
        bool ok = true;
        for (const bool sideA : {true, false}) {
            const std::string sideName = board.strName + (sideA ? "_A" : "_B") + n;
            const fs::path folder = panelFolder / mdlMain::getHashName(sideName, 8);
            fs::create_directories(folder);
            ok = sideA ? writeBoardSideA(folder, sideName) : writeBoardSideB(folder, sideName);
            if (!ok) break;
        }
        if (!ok) {
            if (lastSideError()) showError(lastSideError()->description);
            return false;
        }
        written.push_back(board.strName);
    }
    return true;
}

// Every file of the program into `into`; False at the first failure (shown).
bool writeProgramFiles(const fs::path& into, const std::string& panelName, const std::shared_ptr<clsPanel>& current,
                       bool testAsSingleBoard) {
    clsProject& project = objectRef(gProject, "gProject");
    fs::create_directories(into);
    // Every file is synced before its rename; each folder once at the end.
    compat::FolderSyncBatch folderSyncs;
    NdfFeedback& fb = feedback();
    fb.pumpEvents();
    if (fb.progressEnabled()) fb.setProgressVisible(true);
    fb.pumpEvents();
    stepProgress(fb, 1);

    MasterBoardGuard guard;
    const std::shared_ptr<clsPanel> exportPanel = testAsSingleBoard ? composeMasterBoard(*current, guard) : current;
    NdfExportState& state = exportState();
    state.g_clsExportPanel = exportPanel;
    fillBoardExtentTables(*exportPanel);
    IdentifierRules rules(into, !project.blnAcceptIllegalIdentifiers);
    if (!buildSplitTable()) return false;
    assignSplitLandPatternIndexes();
    assignSplitValidNames();
    assignPortionNames();
    assignPortionIds();
    if (mdlMain::g_blnDebug) writeSplitDump(into);
    if (!writePanelLevelFiles(into, panelName)) {
        if (lastWriterError()) showError(lastWriterError()->description);
        return false;
    }
    if (!writeBoardSides(project, *exportPanel, into)) return false;
    rules.close();
    return true;
}

// Removes a program being written that did not get in place.
struct WrittenFolder {
    fs::path path;
    bool placed = false;
    ~WrittenFolder() {
        if (placed) return;
        try {
            removeEntry()(path);
        } catch (...) {
            // The next export removes it.
        }
    }
};

bool writeProgram(std::string& folder, bool testAsSingleBoard) {
    clsProject& project = objectRef(gProject, "gProject");
    const std::shared_ptr<clsPanel> current = currentPanel(project);
    const clsPanel& panel = *current;
    if (const std::string unwritable = unwritableBoardName(project, panel); !unwritable.empty()) {
        showError(unwritable);
        return false;
    }
    if (testAsSingleBoard) {
        if (const std::string conflict = masterKeyConflict(); !conflict.empty()) {
            showError(conflict);
            return false;
        }
    } else if (const std::string conflict = boardNameConflict(project, panel); !conflict.empty()) {
        showError(conflict);
        return false;
    }
    const std::string panelName = testAsSingleBoard ? std::string(kMasterPanelKey) : withoutBlanks(panel.strName);
    const std::string hash = mdlMain::getHashName(project.strName, 8);
    const fs::path panelFolder = fs::path(folder + hash);
    std::error_code ec;
    if (!recoverLeftPrograms(panelFolder.parent_path(), panelFolder.filename().string(), feedback())) return false;
    // Held until the export ends, under whatever name the program is then:
    // what it leaves aside is not put back while it runs.
    compat::WorkHold panelHold;
    if (fs::is_directory(panelFolder, ec)) {
        panelHold = compat::WorkHold(panelFolder, compat::kHoldWait);
        if (!panelHold.held()) {
            showError("The panel program " + panelFolder.string() +
                      (panelHold.error() == std::errc::resource_unavailable_try_again
                           ? std::string(" is being exported or loaded by another program right now.\r\n\r\n"
                                         "Export again when that is over.")
                           : " could not be held for the export: " + panelHold.error().message() + "."));
            return false;
        }
        const std::string owner = panelFolderProject(panelFolder);
        if (!owner.empty() && owner != project.strName) {
            showError("The NDF directory " + folder + hash + " holds the panel program of the project " + owner +
                      ".\r\n\r\nThe project " + project.strName +
                      " has the same directory name; rename it to export its panel program.");
            return false;
        }
        if (panelName != project.strLastPanelExport && !project.strLastPanelExport.empty()) {
            const std::string question = std::string("Testing this Panel Configuration as a single panel is not "
                                                     "reversible.") +
                                         kCrLf + kCrLf + "This action will overwrite your existing multi-board" +
                                         kCrLf + "configuration with a single board configuration." + kCrLf + kCrLf +
                                         "Do you want to continue?";
            if (!feedback().askYesNo(question, NdfFeedback::Icon::Information, kTitle)) return false;
        }
        if (!compat::canRename(panelFolder, ec)) {
            feedback().messageBox("The NDF directory: " + folder + hash + " cannot be over written: " + ec.message() +
                                      ".",
                                  NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Critical, "");
            return false;
        }
    }
    folder = (panelFolder / "").string();
    // The program is written beside the panel folder and put in its place only
    // when every file is there, so a failed or killed export leaves the last
    // complete program.
    WrittenFolder written{siblingFor(panelFolder, kWriting)};
    fs::create_directories(written.path);
    const compat::WorkHold writtenHold(written.path, compat::kHoldWait);
    if (!writtenHold.held()) {
        showError("The folder " + written.path.string() + " could not be held for the export: " +
                  writtenHold.error().message() + ".");
        return false;
    }
    struct PanelFolderName {
        explicit PanelFolderName(std::string name) { exportState().panelFolderName = std::move(name); }
        ~PanelFolderName() { exportState().panelFolderName.clear(); }
    } named{panelFolder.filename().string()};
    if (!writeProgramFiles(written.path, panelName, current, testAsSingleBoard)) return false;
    if (!putInPlace(written.path, panelFolder)) return false;
    written.placed = true;
    project.strLastPanelExport = panelName;
    return true;
}

}  // namespace

bool putBackLeftPrograms(const fs::path& ndfRoot, NdfFeedback& feedback) {
    try {
        return recoverLeftPrograms(ndfRoot, {}, feedback);
    } catch (const std::exception& e) {
        feedback.messageBox(e.what(), NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Exclamation, kTitle);
        return false;
    }
}

namespace detail {
void setRemoveEntry(RemoveEntry remove) { removeEntry() = remove ? std::move(remove) : removeEntryPlainly; }
}  // namespace detail

std::string panelFolderProject(const fs::path& panelFolder) {
    try {
        const fs::path file = compat::findCaseInsensitive(panelFolder, "DIR_ID.DAT");
        std::error_code ec;
        if (file.empty() || !fs::is_regular_file(file, ec)) return {};
        const std::vector<std::string> lines = compat::readTextLines(file);
        return lines.empty() ? std::string() : lines.front();
    } catch (const std::exception&) {
        return {};
    }
}

bool clearPanelFolder(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return false;
    try {
        if (!compat::canRename(path, ec)) return false;
        std::vector<fs::path> doomed;
        for (const fs::directory_entry& e : fs::directory_iterator(path))
            if (!isKeptEntry(e)) doomed.push_back(e.path());
        for (const fs::path& entry : doomed) removeEntry()(entry);
        feedback().pumpEvents();
        return true;
    } catch (const std::exception&) {
        return !fs::exists(path, ec);
    }
}

bool writePanelLevelFiles(const fs::path& panelFolder, const std::string& panelName) {
    const clsProject& project = objectRef(gProject, "gProject");
    NdfFeedback& fb = feedback();
    std::shared_ptr<BoardNameMapping> mapping;
    const std::vector<std::function<bool()>> writers = {
        [&] { return writePanelNdf(panelFolder, panelName, mapping); },
        [&] { return writeLandPatNdf(panelFolder); },
        [&] { return writePadGeomNdf(panelFolder); },
        [&] { return writePackageNdf(panelFolder); },
        [&] { return writeAlgSliceNdf(panelFolder); },
        [&] { return writeFovDataNdf(panelFolder); },
        [&] { return writeThresholdsNdf(panelFolder); },
        [&] { return writeProjectNdf(panelFolder); },
        [&] { return writeProjectSettingsFile(panelFolder, mapping); },
        [&] { return writeSubtypesNdf(panelFolder); },
        [&] { return writeXoutNdf(panelFolder); },
    };
    if (!writeDirIdFile(panelFolder, project.strName)) return false;
    for (const auto& writer : writers) {
        if (!writer()) return false;
        stepProgress(fb, 1);
    }
    return true;
}

bool writePanelProgram(std::string& folder, bool testAsSingleBoard) {
    if (mdlMain::g_blnDebug) return writeProgram(folder, testAsSingleBoard);
    try {
        return writeProgram(folder, testAsSingleBoard);
    } catch (const std::exception& e) {
        showError(e.what());
        return false;
    }
}

bool exportNdfs(std::string& folder, bool testAsSingleBoard) {
    NdfFeedback& fb = feedback();
    bool result = false;
    const ExportPinsScope pins;
    try {
        fb.setBusyPointer(true);
        fb.showProgressWindow("Export Project Data");
        fb.setProgressLabel("Writing NDFs...");
        const clsProject& project = objectRef(gProject, "gProject");
        const int32_t instances =
            objectRef(currentPanel(project)->colBoardInstances(), "colBoardInstances").Count();
        fb.setProgressMin(0);
        fb.setProgressMax(static_cast<float>(14 * instances + 12));
        fb.setProgressValue(0);
        fb.setProgressEnabled(true);
        fb.setProgressVisible(false);
        fb.pumpEvents();
        // The pins read once for the refresh and every pass after it.
        mdlBoardProcesses::updateSubtypeStructure([](const clsBoard& board, const auto& visit) {
            const auto pins = exportPinsOf(board);
            if (!pins->complete()) return false;
            pins->forEachPairRun(visit);
            return true;
        });
        buildUnitTable();
        folder += "/";
        result = writePanelProgram(folder, testAsSingleBoard);
    } catch (const std::exception& e) {
        // Errors before the driver ran, and every error in debug mode.
        const auto* error = dynamic_cast<const compat::Error*>(&e);
        showError(error && !error->source.empty() ? error->source + ": " + error->description : e.what());
        result = false;
    }
    fb.unloadProgressWindow();
    fb.setBusyPointer(false);
    if (result) {
        std::string text = "The output was successfully written to " + folder;
        const std::vector<std::string>& leftOut = exportState().groupPointsLeftOut;
        if (!leftOut.empty()) {
            text += "\r\n\r\nThese alignment and thickness points are left out of board.ndf: no part of their "
                    "component holds the pin.";
            for (const std::string& point : leftOut) text += "\r\n\t" + point;
        }
        fb.messageBox(text, NdfFeedback::Buttons::Ok,
                      leftOut.empty() ? NdfFeedback::Icon::None : NdfFeedback::Icon::Exclamation, kTitle);
    } else {
        fb.messageBox("The output was not successfully written to " + folder, NdfFeedback::Buttons::Ok,
                      NdfFeedback::Icon::Critical, kTitle);
    }
    return result;
}

}  // namespace mdlNDFWrite
