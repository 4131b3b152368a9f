#include "project/mdlNDFLoadConvert.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "app/FileUtilk7r.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"
#include "compat/Process.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "compat/WorkHold.h"
#include "ndf/NdfFeedback.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "ndfcheck/mdlPackageChecksum.h"
#include "ndftovx/NdfToVx.h"

namespace {

// A program name the cleaner may be given: no double quote, "%" or control character.
bool cleanerNameAllowed(const std::string& name) {
    for (unsigned char c : name)
        if (c == '"' || c == '%' || compat::isControlByte(c)) return false;
    return true;
}

}  // namespace

namespace mdlNDFLoad {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProduct = "Tracewise";
constexpr const char* kSupport = "Please contact Corvane Support for an update of the NDF loader.";
constexpr size_t kReplyBytes = 4000;

bool exists(const std::string& folder, std::string_view name) { return !findProgramFile(folder, name).empty(); }

// The board folders: direct sub-folders (links refused) but "BACKUP", sorted by name.
std::vector<fs::path> boardFolders(const std::string& folder) {
    std::vector<fs::path> found = programEntries(folder, true);
    std::erase_if(found, [](const fs::path& p) { return compat::upperCase(p.filename().string()) == "BACKUP"; });
    return found;
}

// The names of the files whose trailers fail, as the import verifies them.
std::vector<std::string> failedChecksums(const std::string& folder) {
    std::vector<std::string> failed;
    for (const fs::path& file : mdlPackage::programFilesWithTrailers(folder)) {
        bool ok = false;
        try {
            ok = mdlPackage::verifyFileChecksum(file.string());
        } catch (const std::exception&) {
        }
        if (!ok) failed.push_back(file.string());
    }
    return failed;
}

// The first byte of the program's text files that its readers refuse, naming
// the file and the line ("<file>: line 3: the character U+0001 is a control
// character, which its files cannot carry"); empty when there is none. The
// converter reads but some of the files, so the import looks at every one
// before anything reads them.
std::string unreadableProgramByte(const std::string& folder, const std::vector<fs::path>& boards) {
    const auto isText = [](const fs::path& file) {
        const std::string upper = compat::upperCase(file.filename().string());
        return upper.ends_with(".NDF") || upper == "PROJECT.TRACEWISE" || upper == "DIR_ID.DAT";
    };
    std::vector<fs::path> folders{fs::path(folder)};
    folders.insert(folders.end(), boards.begin(), boards.end());
    for (const fs::path& dir : folders)
        for (const fs::path& file : programEntries(dir, false)) {
            if (!isText(file)) continue;
            if (const std::string why = unreadableByte(compat::readFileBytes(file)); !why.empty())
                return file.string() + ": " + why;
        }
    return {};
}

// The first file a side folder of this system's program (one with a DIR_ID.DAT of its
// own) lacks although its board.ndf or componen.ndf lists components: the export
// writes componen.ndf and pins.ndf beside every board.ndf. Empty when none is missing.
fs::path missingSideFile(const std::vector<fs::path>& boards) {
    const auto holdsRecords = [](const fs::path& file) {
        if (file.empty()) return false;
        for (std::string line : readProgramLines(file))
            if (!normalizeWhitespace(line, false).empty() && line[0] == '@') return true;
        return false;
    };
    for (const fs::path& board : boards) {
        if (!exists(board.string(), "DIR_ID.DAT")) continue;
        if (!holdsRecords(findProgramFile(board, "board.ndf")) && !holdsRecords(findProgramFile(board, "componen.ndf")))
            continue;
        for (const char* name : {"componen.ndf", "pins.ndf"})
            if (!exists(board.string(), name)) return board / name;
    }
    return {};
}

void logImportError(const std::string& stepLog, int16_t code, const std::string& description) {
    std::string message = "Error in mdlNDFLoad:ImportNDFThroughVIRDEX\r\n\r\nThere was an error importing NDF files.\r\n\r\n" +
                          stepLog + "\r\nNDFtoVX return code:  " + std::to_string(code);
    std::string log;
    FileUtilk7r::logError(log, message, false, description, std::to_string(code), "mdlNDFLoad:ImportNDFThroughVIRDEX",
                          false, false);
}

// Removes the temporaries of the converted CAD file that conversions which
// are over (killed while saving it) left in the settings folder; one that a
// running conversion writes is held, and stays.
void removeStaleConversions(const fs::path& settingsFolder, const std::string& convertedName) {
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const fs::directory_entry& e : fs::directory_iterator(settingsFolder, ec)) {
        std::string target;
        if (!compat::isAtomicTemporaryName(e.path().filename().string(), &target)) continue;
        if (compat::equalsIgnoreCase(target, convertedName) && e.is_regular_file() && !compat::isHeld(e.path()))
            stale.push_back(e.path());
    }
    for (const fs::path& file : stale) fs::remove(file, ec);
}

// One planned rename of the program: an old ".not_used" deleted, the file renamed.
struct Rename {
    fs::path file;
    fs::path notUsed;  // the existing ".not_used" to delete, or the target name
    bool deleteFirst = false;
};

// No write permission for anyone: read-only, whoever runs the program.
bool readOnly(const fs::path& p) {
    std::error_code ec;
    const fs::perms perms = fs::status(p, ec).permissions();
    return !ec && (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
}

// Checks every planned change first (the folder writable, an existing
// ".not_used" deletable), then makes them; a failure undoes the ones made.
void retireFiles(std::vector<Rename>& renames) {
    for (const Rename& r : renames) {
        const fs::path dir = r.file.parent_path();
        if (readOnly(dir))
            throw compat::Error(compat::err::FileAccess, "mdlNDFLoad:ImportNDFThroughVIRDEX",
                                "The folder " + dir.string() + " cannot be changed, so " +
                                    r.file.filename().string() + " cannot be renamed.");
        // An old package.ndf.not_used goes even when read-only; a read-only surfmap.ndf.not_used stays.
        const bool forced = compat::upperCase(r.notUsed.filename().string()) == "PACKAGE.NDF.NOT_USED";
        if (r.deleteFirst && !forced && readOnly(r.notUsed))
            throw compat::Error(compat::err::FileAccess, "mdlNDFLoad:ImportNDFThroughVIRDEX",
                                "The read-only file " + r.notUsed.string() + " cannot be replaced.");
    }
    std::vector<std::pair<fs::path, fs::path>> done;  // renamed from, to
    try {
        for (const Rename& r : renames) {
            const fs::path target = r.file.parent_path() / (r.file.filename().string() + ".not_used");
            if (r.deleteFirst) fs::remove(r.notUsed);
            fs::rename(r.file, target);
            done.emplace_back(r.file, target);
        }
    } catch (const std::exception& e) {
        std::error_code ec;
        for (auto it = done.rbegin(); it != done.rend(); ++it) fs::rename(it->second, it->first, ec);
        throw compat::Error(compat::err::FileAccess, "mdlNDFLoad:ImportNDFThroughVIRDEX", e.what());
    }
}

std::string programName(const std::string& folder) {
    const fs::path file = findProgramFile(folder, "DIR_ID.DAT");
    const std::vector<std::string> lines = readProgramLines(file);
    std::string name = lines.empty() ? std::string() : lines.front();
    trimBlanks(name);
    return name;
}

// Steps 2 to 6 of the cleaner run, `showMain` making the main window visible before the debug question.
bool cleanProgram(const std::string& folder, NdfFeedback& feedback, bool showMain) {
    const std::string name = programName(folder);
    // temp.bat is written as the machine's cleaner call reads, but never run.
    if (cleanerNameAllowed(name))
        compat::writeTextLinesAtomic(fs::path(mdlMain::g_strSettingsDir) / "temp.bat",
                                     {"serverRelay writeCleanNdfsForTracewise \"" + name + "\""});
    feedback.setBusyPointer(true);
    const int16_t code = mdlNDFcleanerCall::runCommandWithPipe(name, feedback);
    if (mdlMain::g_blnDebug && code < 0) {
        if (showMain) feedback.showMainWindow();
        return feedback.messageBox(std::string(kProduct) +
                                       " is currently in Debug Mode\n\nThe NDF Cleaner Failed - Would you like to "
                                       "continue anyway?",
                                   NdfFeedback::Buttons::YesNo, NdfFeedback::Icon::Question,
                                   "K7R Tracewise - Debug Mode") == NdfFeedback::Answer::Yes;
    }
    return !(code >= -5 && code <= -1);
}

struct ConverterStep {
    const char* logLine;
    const char* failure;
    NdfFeedback::Icon icon;
    const char* title;
};

}  // namespace

bool runNdfCleaner(std::string& folder, NdfFeedback& feedback) {
    if (!exists(folder, "DIR_ID.DAT")) return false;
    return cleanProgram(folder, feedback, false);
}

namespace {
NdfImportHold*& liveImportHold() {
    static NdfImportHold* live = nullptr;
    return live;
}
}  // namespace

NdfImportHold::NdfImportHold() : outer_(liveImportHold()) { liveImportHold() = this; }

NdfImportHold::~NdfImportHold() { liveImportHold() = outer_; }

void NdfImportHold::keep(compat::WorkHold& hold) {
    if (liveImportHold()) liveImportHold()->hold_ = std::move(hold);
}

bool ImportNDFThroughVIRDEX(std::string& folder, NdfFeedback& feedback) {
    std::unique_ptr<ndftovx::Application> converter;
    std::string stepLog;
    try {
        if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
        // A program an export that was stopped left aside goes back first.
        mdlNDFWrite::putBackLeftPrograms(fs::path(folder).parent_path().parent_path(), feedback);
        // Held, as an export holds it, from the checks to the converter's end:
        // another program's export neither replaces the program under the read
        // nor starts while it runs.
        const fs::path panelFolder = fs::path(folder).parent_path();
        compat::WorkHold hold(panelFolder, compat::kHoldWait);
        // Another program's export or load (which holds it the same way).
        if (!hold.held() && hold.error() == std::errc::resource_unavailable_try_again) {
            feedback.messageBox("The panel program " + panelFolder.string() +
                                    " is being exported or loaded by another program right now.\r\n\r\nLoad it "
                                    "again when that is over.",
                                NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Exclamation, "K7R Tracewise");
            return false;
        }
        NdfImportHold::keep(hold);
        const std::vector<fs::path> boards = boardFolders(folder);
        if (const std::string unreadable = unreadableProgramByte(folder, boards); !unreadable.empty()) {
            feedback.messageBox("The panel program in " + folder + " cannot be loaded:\r\n\r\n" + unreadable +
                                    ".\r\n\r\nThe program is not loaded.",
                                NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Critical, "");
            return false;
        }
        for (const fs::path& board : boards) {
            if (!exists(board.string(), "fov_data.ndf")) continue;
            feedback.messageBox(std::string("The selected panel program cannot be loaded into ") + kProduct +
                                    " because it contains an FOV file in the board directory.\n\n"
                                    "This program is probably used for calibrating the K7R and should not be modified.",
                                NdfFeedback::Buttons::Ok, NdfFeedback::Icon::None, "K7R Tracewise");
            return false;
        }
        if (const fs::path missing = missingSideFile(boards); !missing.empty()) {
            feedback.messageBox("The panel program in " + folder + " lacks the file " + missing.string() +
                                    ", which its board folder's component list needs.\r\n\r\n"
                                    "The program is not loaded.",
                                NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Critical, "");
            return false;
        }
        if (exists(folder, "algslice.ndf") && exists(folder, "fov_data.ndf")) {
            if (exists(folder, "project.tracewise")) {
                const std::vector<std::string> failed = failedChecksums(folder);
                if (!failed.empty()) {
                    if (!exists(folder, "DIR_ID.DAT")) {
                        std::string list;
                        for (const std::string& f : failed) list += "\r\n" + f;
                        feedback.messageBox("The panel program in " + folder +
                                                " fails the checksum test of these files:" + list +
                                                "\r\n\r\nIt has no DIR_ID.DAT naming it, so the NDF cleaner cannot "
                                                "repair it. The program is not loaded.",
                                            NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Critical, "");
                        return false;
                    }
                    if (!runNdfCleaner(folder, feedback)) return false;
                }
            } else if (exists(folder, "DIR_ID.DAT")) {
                if (!cleanProgram(folder, feedback, true)) return false;
            }
        } else {
            if (!exists(folder, "panel.ndf") || (!exists(folder, "landpat.ndf") && !exists(folder, "padgeom.ndf"))) {
                feedback.messageBox("PANEL LEVEL NDF FILES ARE MISSING.", NdfFeedback::Buttons::Ok,
                                    NdfFeedback::Icon::None, "");
                return false;
            }
            for (const fs::path& board : boards) {
                if (exists(board.string(), "board.ndf")) continue;
                feedback.messageBox("A BOARD DIRECTORY IS MISSING BOARD.NDF.", NdfFeedback::Buttons::Ok,
                                    NdfFeedback::Icon::None, "");
                return false;
            }
            std::vector<Rename> renames;
            const auto plan = [&](const fs::path& dir, const char* name) {
                const fs::path file = findProgramFile(dir, name);
                if (file.empty()) return;
                const fs::path old = findProgramFile(dir, std::string(name) + ".not_used");
                renames.push_back({file, old.empty() ? dir / (std::string(name) + ".not_used") : old, !old.empty()});
            };
            plan(folder, "package.ndf");
            for (const fs::path& board : boards) plan(board, "surfmap.ndf");
            retireFiles(renames);
        }

        converter = ndftovx::create();
        stepLog = "NDFtoVX object created.";
        const auto failWith = [&](int16_t code, const std::string& box, NdfFeedback::Buttons buttons,
                                  NdfFeedback::Icon icon, const std::string& title, const std::string* logText) {
            // The converter's reason, taken before Exit clears it.
            const std::string reason = converter->lastMessage();
            feedback.messageBox(reason.empty() ? box : box + "\r\n\r\n" + reason, buttons, icon, title);
            converter->Exit();
            logImportError(logText ? *logText : stepLog, code, reason);
            return false;
        };
        const auto step = [&](int16_t code, const char* line, const char* box, const char* title) {
            stepLog += "\r\n";
            stepLog += line;
            if (code >= 0) return true;
            failWith(code, box, NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Critical, title, nullptr);
            return false;
        };
        if (!step(converter->HideVIRDEX(true), "NDFtoVX hidden.", "There was a problem initializing the NDF loader.",
                  "Failed to hide"))
            return false;
        const int16_t splash = converter->SplashMin();
        feedback.showMainWindow();
        if (!step(splash, "NDFtoVX splash minimized.",
                  "There was a problem setting the Splash Screen size in the NDF loader.", ""))
            return false;
        if (!step(converter->SplashMessage("Corvane Inspection Systems - NDF Loading In Process"),
                  "NDFtoVX splash message set.",
                  "There was a problem setting the Splash Screen message in the NDF loader.", ""))
            return false;
        int16_t major = 0, minor = 0;
        const int16_t version = converter->GetAPIVersion(major, minor);
        stepLog += "\r\nNDFtoVX API retrieved.";
        if (version < 0) {
            const std::string box = std::string("The NDF loader is out of date.\n\n") + kSupport;
            return failWith(version, box, NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Critical, "", &box);
        }
        if (!(major > 1 || (major == 1 && minor >= 23))) {
            const std::string box = std::string("The NDF loader is below revision 1.23\n\n") + kSupport;
            return failWith(version, box, NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Critical, "", &box);
        }
        feedback.showMainWindow();
        const int16_t imported = converter->Import(44, folder, "");
        feedback.showMainWindow();
        if (!step(imported, "NDFtoVX imported NDF's.", "There was a problem importing data into the NDF loader.", ""))
            return false;
        int32_t fileId = 0;
        if (!step(converter->GetActiveFile(fileId), "NDFtoVX retrieved active file.",
                  "There was a problem locating the panel file during the NDF load.", ""))
            return false;
        if (!step(converter->AutoBoardOrigin(fileId, true, true), "NDFtoVX set auto board origin.",
                  "There was a problem reseting the panel origin during the NDF load.", ""))
            return false;
        const std::string vx = mdlMain::g_strSettingsDir + "/TempNDF.VX";
        removeStaleConversions(mdlMain::g_strSettingsDir, "TempNDF.VX");
        const int16_t saved = converter->SaveDataFileAs(vx);
        stepLog += "\r\nNDFtoVX saved NDF to VX.";
        if (saved < 0)
            return failWith(saved, "There was a problem saving data in the NDF loader.", NdfFeedback::Buttons::Ok,
                            NdfFeedback::Icon::None, "", nullptr);
        feedback.setConvertedFileName(vx);
        const int16_t exited = converter->Exit();
        stepLog += "\r\nNDFtoVX exited.";
        if (exited < 0) {
            logImportError(stepLog, exited, converter->lastMessage());
            feedback.messageBox("Could not close NDF reader.  Please close it before proceding.",
                                NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Exclamation, "Could Not Close NDF Reader");
        }
        return true;
    } catch (const std::exception& e) {
        if (converter) converter->Exit();
        logImportError(stepLog, 0, e.what());
        feedback.messageBox(std::string("There was an error importing NDFs.\r\n\r\n") + e.what(),
                            NdfFeedback::Buttons::Ok, NdfFeedback::Icon::None, "");
        return false;
    }
}

}  // namespace mdlNDFLoad

namespace mdlNDFcleanerCall {
namespace {

const std::string kCannotLoad = "The selected set of NDF files can not be loaded into Tracewise";

std::filesystem::path serverRelay() {
    const std::filesystem::path inRelease = std::filesystem::path(mdlMain::g_strRelRoot) / "bin" / "serverRelay";
    std::error_code ec;
    if (!mdlMain::g_strRelRoot.empty() && std::filesystem::is_regular_file(inRelease, ec)) return inRelease;
    return "serverRelay";
}

int16_t show(int16_t code, const std::string& text, NdfFeedback& feedback) {
    feedback.messageBox(text, NdfFeedback::Buttons::Ok, NdfFeedback::Icon::Critical, "");
    return code;
}

}  // namespace

int16_t runCommandWithPipe(const std::string& programName, NdfFeedback& feedback) {
    const std::string cannotLaunch = "There was an error trying to launch the NDF Cleaner\nPlease contact Corvane "
                                     "Support to resolve this problem.\n\n" + kCannotLoad;
    const std::string noResponse = "There was no response from the NDF Cleaner.\nPlease contact Corvane Support to "
                                   "resolve this problem.\n\n" + kCannotLoad;
    if (!cleanerNameAllowed(programName)) return show(-2, cannotLaunch, feedback);
    compat::ProcessResult result;
    try {
        compat::ProcessOptions options;
        options.captureOutput = true;
        options.keepFirst = mdlNDFLoad::kReplyBytes;
        result = compat::runProcess(serverRelay(), {"writeCleanNdfsForTracewise", programName}, options,
                                    [&] { feedback.pumpEvents(); });
    } catch (const std::exception&) {
        return show(-2, cannotLaunch, feedback);
    }
    if (!result.started) return show(-2, cannotLaunch, feedback);
    std::string reply = "\n" + result.output;
    mdlNDFLoad::trimBlanks(reply);
    const size_t error = reply.find("ERROR:");
    if (error != std::string::npos)
        return show(-4,
                    "NDFs failed to load successfully into Tracewise.\nPlease look at the message below and correct "
                    "the problem.\n\n" + reply.substr(error),
                    feedback);
    if (result.signal == 0 && result.exitCode == 0 &&
        compat::upperCase(reply).find("COMMAND WAS SUCCESSFUL") != std::string::npos)
        return 0;
    return show(-5, noResponse, feedback);
}

}  // namespace mdlNDFcleanerCall
