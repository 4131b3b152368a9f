/*
 * Runs the external triangulation program in a temporary folder of its own and brings back its
 * point and triangle files as lines. runTriangulation finds the program, prepares the input, waits
 * for the run, then judges it by log, exit status and result files, in that order. Failures are
 * reported through the returned outcome, and RunFolder clears the folder on every way out unless
 * g_blnDebug is set.
 */
#include "project/mdlMainTriangulation.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/mdlMainEnvironment.h"
#include "app/mdlMainShell.h"
#include "app/mdlTimeReport.h"
#include "compat/Paths.h"
#include "ndf/mdlMainSurfaceMapRead.h"
#include "ui/BusyGuard.h"

namespace fs = std::filesystem;

namespace mdlMain {
namespace {

// The error_code form makes a path that cannot be examined count as no folder instead of throwing.
bool isFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A new folder only this user can enter, in the temporary folder.
fs::path makeRunFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp overwrites the six X characters in place, so the string must be writable, and
    // afterwards it holds the real folder name.
    std::string pattern = (base / "tracewise-mesh-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("The folder " + pattern + " could not be made.");
    return pattern;
}

// Removes the run folder when the run ends, unless a debug mode keeps it.
class RunFolder {
public:
    // The object owns the folder on disk. A copy would delete it a second time, or while it is
    // still in use, which is why runTriangulation constructs it in place with emplace.
    RunFolder(fs::path path, std::string stepLog) : path_(std::move(path)), stepLog_(std::move(stepLog)) {}
    ~RunFolder() {
        if (g_blnDebug) {
            if (!stepLog_.empty()) mdlTimeReport::writeTimeReport(stepLog_, "Triangulation run kept in " + path_.string(), false);
            return;
        }
        // Errors of the removal are swallowed, as an exception leaving a destructor would end the
        // process.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    std::string stepLog_;
};

}  // namespace

std::string triangulationProgramFolder() {
    if (g_blnDebug) return compat::programFolder().string();
    return (fs::path(g_strHomeDir) / "bin").string();
}

std::string findTriangulationProgram() {
    // The name is matched without regard to case, and a folder of that name is turned down by
    // isFile. An empty string means not found.
    const fs::path found = compat::findCaseInsensitive(triangulationProgramFolder(), kTriangulationProgram);
    return !found.empty() && isFile(found) ? found.string() : std::string();
}

TriangulationOutcome runTriangulation(const TriangulationRequest& request) {
    using Status = TriangulationOutcome::Status;
    TriangulationOutcome out;
    // The bin folder is required in debug mode too, although the program is then looked for
    // elsewhere.
    if (!isFolder(compat::resolveOrSelf(fs::path(g_strHomeDir) / "bin"))) {
        out.status = Status::FolderMissing;
        return out;
    }
    out.strProgram = findTriangulationProgram();
    if (out.strProgram.empty()) {
        out.status = Status::ProgramMissing;
        return out;
    }
    // Declared outside the try block so that the folder lasts until the function returns. After
    // that the paths in the outcome name files that are gone, except in debug mode.
    std::optional<RunFolder> folder;
    try {
        folder.emplace(makeRunFolder(), request.strStepLog);
    } catch (const std::exception& e) {
        out.strMessage = e.what();
        return out;
    }
    const fs::path& run = folder->path();
    // Without a writeInput callback the caller's own file is handed to the program where it lies.
    out.strInput = request.writeInput ? (run / "SurfaceMap.ndf").string() : request.strInputFile;
    out.strPointIds = (run / "MapPointID.ndf").string();
    out.strTriangles = (run / "TriangelMesh.ndf").string();
    out.strLog = (run / "LogFile.ndf").string();
    if (request.writeInput) {
        try {
            request.writeInput(out.strInput);
        } catch (const std::exception& e) {
            out.status = Status::InputFailed;
            out.strMessage = e.what();
            return out;
        }
    }
    out.arguments = {out.strInput,
                     out.strPointIds,
                     out.strTriangles,
                     out.strLog,
                     std::to_string(request.intBoardRotation),
                     std::to_string(request.intPanelRotation),
                     std::to_string(request.intXExtentMils),
                     std::to_string(request.intYExtentMils),
                     "TOP"};
    ShellResult result;
    try {
        // Lives only inside this block, so the busy state ends with the run, even when starting
        // the program throws.
        std::unique_ptr<ui::BusyGuard> busy;
        if (request.busyForm) busy = std::make_unique<ui::BusyGuard>(*request.busyForm);
        std::string output;
        result = shellAndWait(out.strProgram, out.arguments, 6, &output);
    } catch (const std::exception& e) {
        out.strMessage = "The triangulation program " + out.strProgram + " could not be started: " + e.what();
        return out;
    }
    // Read before the exit status is judged, so that the program's own error text is reported
    // rather than a bare number.
    ReadError(out.strLog, out.strMessage);
    if (!out.strMessage.empty()) {
        out.status = Status::ProgramErrors;
        return out;
    }
    if (!result.ended || result.signal != 0 || result.exitCode != 0) {
        out.strMessage = "The triangulation program " + out.strProgram +
                         (result.signal != 0 ? " was stopped by signal " + std::to_string(result.signal)
                                             : " ended with exit status " + std::to_string(result.exitCode)) +
                         ".";
        return out;
    }
    // A clean exit does not prove that both files exist; the first one missing is named.
    for (const std::string* file : {&out.strPointIds, &out.strTriangles})
        if (!isFile(*file)) {
            out.strMessage = "The triangulation program wrote no " + *file + ".";
            return out;
        }
    try {
        // The contents must be copied into the outcome now, before RunFolder deletes the files.
        out.pointLines = readFileLines(out.strPointIds);
        out.triangleLines = readFileLines(out.strTriangles);
    } catch (const std::exception& e) {
        out.strMessage = e.what();
        return out;
    }
    // Reached only when every check has passed; the failures above that set no status leave the
    // initial one and explain themselves in strMessage.
    out.status = Status::Done;
    return out;
}

}  // namespace mdlMain
