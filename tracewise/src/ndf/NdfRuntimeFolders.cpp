/*
 * Gives board instances new runtime folder names and carries files over from their previous
 * folders. Each renew computes the new name, splits the stored one, chooses a source folder,
 * copies, and stores the new name last, so an error on the way leaves the stored name unchanged.
 * mapFilesCopied_ spans the object's life, while lastPrevious_ is replaced by each renew and then
 * read by cleanUp.
 */
#include "ndf/NdfRuntimeFolders.h"

#include <system_error>
#include <vector>

#include "app/FileUtilk7r.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsBoardInstance.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFLoadHashName.h"

namespace fs = std::filesystem;

namespace {

const char* const kSource = "mdlNDFWrite:writePanelNdf";

[[noreturn]] void throwFileError(const std::string& what, const std::error_code& ec) {
    throw compat::Error(compat::err::FileAccess, kSource, what + ": " + ec.message());
}

bool isFolder(const fs::path& p) {
    std::error_code ec;
    // With an error code instead of an exception, a path that cannot be examined counts as no
    // folder.
    return !p.empty() && fs::is_directory(p, ec);
}

void createFolder(const fs::path& p) {
    std::error_code ec;
    if (isFolder(p)) return;
    fs::create_directories(p, ec);
    if (ec) throwFileError("Could not create the runtime folder " + p.string(), ec);
}

// True when `p` resolves to `root` or a place below it (links followed).
bool liesInside(const fs::path& p, const fs::path& root) {
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts do not exist, so a previous folder
    // that is gone can still be placed.
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec || r.empty()) return false;
    const fs::path q = fs::weakly_canonical(p, ec);
    if (ec) return false;
    auto ri = r.begin(), qi = q.begin();
    // Compared name by name, not as text: "/rtf/P10" does not lie inside "/rtf/P1", though the
    // text begins the same. The root itself counts as inside.
    for (; ri != r.end(); ++ri, ++qi)
        if (qi == q.end() || *ri != *qi) return false;
    return true;
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // Compares what the paths name on disk, not their spelling. A folder that does not exist yet
    // is the same as no other.
    return fs::equivalent(a, b, ec) && !ec;
}

bool isPlainFile(const fs::path& p) {
    std::error_code ec;
    // symlink_status does not follow a link, so a link to a regular file is not a plain file here.
    return fs::is_regular_file(fs::symlink_status(p, ec));
}

// A temporary renamed in place: a link or a second name of the old copy is replaced, never written through.
void copyInto(const fs::path& file, const fs::path& folder) {
    const fs::path target = folder / file.filename();
    try {
        // The source is read whole before the target is replaced.
        const std::string bytes = compat::readFileBytes(file);
        compat::writeTextFileAtomic(target, [&](compat::AtomicFileWriter& w) { w.writeBytes(bytes); });
    } catch (const std::exception& e) {
        throw compat::Error(compat::err::FileAccess, kSource,
                            "Could not copy " + file.string() + " into " + folder.string() + ": " + e.what());
    }
}

// A link where a runtime file or folder of the previous compile belongs is refused: what it names is no
// file of the program.
void refuseLink(const fs::path& p) {
    std::error_code ec;
    // A path that does not exist is no link and passes, so new folders can be checked before they
    // are created.
    if (fs::is_symlink(fs::symlink_status(p, ec)))
        throw compat::Error(compat::err::FileAccess, kSource,
                            "The runtime file or folder " + p.string() + " is a link; it is not carried over.");
}

bool isMapFile(const std::string& name) {
    const std::string upper = compat::upperCase(name);
    return upper.starts_with("MAP_RES") || upper == "MAT_AUTO.RTF" || upper == "MAT_MANU.RTF";
}

bool isPlainFolderName(const std::string& s) {
    // The colon is excluded because on Windows it can introduce a drive, as in "C:".
    return !s.empty() && s != "." && s != ".." && s.find_first_of("/\\:") == std::string::npos;
}

fs::path projectFolder() {
    return fs::path(mdlMain::g_strPanelsRoot) / mdlModel::objectRef(gProject, "gProject").strName;
}

}  // namespace

NdfRuntimeFolders::NdfRuntimeFolders(std::string panelFolderName) : panelFolderName_(std::move(panelFolderName)) {}

std::optional<NdfRuntimeFolders::PreviousName> NdfRuntimeFolders::plainPreviousName(const std::string& stored,
                                                                                    const std::string& instanceName) {
    if (stored.empty()) return std::nullopt;
    // Cuts at the first separator of either kind: "P1\AB" gives panel "P1" and instance "AB". With
    // "P1\AB\C" the rest "AB\C" still holds a separator and is refused below.
    const size_t cut = stored.find_first_of("/\\");
    if (cut != std::string::npos) {
        PreviousName n{stored.substr(0, cut), stored.substr(cut + 1)};
        if (isPlainFolderName(n.panel) && isPlainFolderName(n.instance)) return n;
    }
    std::string logName, message = "The stored runtime folder \"" + stored + "\" of the board instance " +
                                   instanceName +
                                   " is not a panel and an instance folder name; nothing is carried over.";
    FileUtilk7r::logError(logName, message, false, "", "0", kSource, false, false);
    return std::nullopt;
}

void NdfRuntimeFolders::renew(clsBoardInstance& instance, const std::string& sideAName, std::string& sideWord,
                              double x1, double y1, const std::string& rotation1, const std::string& sideBName,
                              double x2, double y2, const std::string& rotation2, double panelWidthMils) {
    // The names and rotations go in as copies, so the caller's stay untouched; sideWord is passed
    // itself, so its rewriting reaches the caller.
    std::string a = sideAName, b = sideBName, r1 = rotation1, r2 = rotation2;
    int16_t units = 1;
    const std::string name =
        mdlNDFLoad::makeBoardInstanceHashName(a, sideWord, x1, y1, r1, b, x2, y2, r2, panelWidthMils, units);

    const fs::path rtfRoot = mdlMain::g_strRtfRoot;
    const fs::path newPanel = rtfRoot / panelFolderName_;
    const fs::path newFolder = newPanel / name;
    // Has to be read before the end of this method overwrites the stored name.
    lastPrevious_ = plainPreviousName(instance.strRTFHashDirectories, instance.strReferenceName);
    if (lastPrevious_ && !mdlMain::g_strRtfRoot.empty()) {
        const fs::path copy = projectFolder() / lastPrevious_->panel / lastPrevious_->instance;
        fs::path previous;
        if (!mdlMain::g_strPanelsRoot.empty() && isFolder(copy) && liesInside(copy, projectFolder()))
            previous = copy;
        else {
            // Without a usable copy in the project folder, the folder below the runtime root is
            // the source. Both its levels are checked for links before the path is resolved.
            const fs::path candidate = rtfRoot / lastPrevious_->panel / lastPrevious_->instance;
            refuseLink(candidate.parent_path());
            refuseLink(candidate);
            if (liesInside(candidate, rtfRoot)) previous = candidate;
        }
        // previous is still empty when neither place qualified, and isFolder is false for an empty
        // path.
        if (isFolder(previous)) {
            carryLearnedFiles(previous, newFolder);
            // Within the same panel folder the map files are already in place. The flag then stays
            // false, so a later instance coming from another panel folder can still carry them.
            if (!mapFilesCopied_ && !sameFolder(previous.parent_path(), newPanel)) {
                carryMapFiles(previous.parent_path(), newPanel);
                mapFilesCopied_ = true;
            }
        }
    }
    // Stored even when nothing was carried, in the form that plainPreviousName splits at the next
    // export.
    instance.strRTFHashDirectories = panelFolderName_ + "\\" + name;
}

void NdfRuntimeFolders::carryLearnedFiles(const fs::path& from, const fs::path& to) {
    // Both panel folders too: a file read or written below a linked one goes through the link.
    for (const fs::path& folder : {from.parent_path(), from, to.parent_path(), to}) refuseLink(folder);
    // Gathered first and copied afterwards, so a link at the second name stops the export before
    // the first file is copied.
    std::vector<fs::path> files;
    for (const char* name : {"lrn_jnt.rtf", "view_dz.rtf"}) {
        const fs::path f = compat::findCaseInsensitive(from, name);
        if (f.empty()) continue;
        refuseLink(f);
        if (isPlainFile(f)) files.push_back(f);
    }
    // An unchanged placement keeps its folder: nothing is copied onto itself.
    if (files.empty() || sameFolder(from, to)) return;
    // Reached only with something to copy, so an instance without learned files gets no empty
    // folder from here.
    createFolder(to);
    for (const fs::path& f : files) copyInto(f, to);
}

void NdfRuntimeFolders::carryMapFiles(const fs::path& fromPanel, const fs::path& toPanel) {
    refuseLink(fromPanel);
    refuseLink(toPanel);
    std::error_code ec;
    std::vector<fs::path> files;
    // On a failure the error code ends the loop, and the test after it throws before a partial
    // list is copied.
    for (fs::directory_iterator it(fromPanel, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isMapFile(it->path().filename().string())) continue;
        refuseLink(it->path());
        if (isPlainFile(it->path())) files.push_back(it->path());
    }
    if (ec) throwFileError("Could not list the runtime folder " + fromPanel.string(), ec);
    for (const fs::path& f : files) {
        // Inside the loop so that a panel without map files creates no folder; once the folder
        // exists the call returns at once.
        createFolder(toPanel);
        copyInto(f, toPanel);
    }
}

void NdfRuntimeFolders::cleanUp() {
    if (!lastPrevious_ || mdlMain::g_strPanelsRoot.empty()) return;
    // This is the whole panel folder with the copies of all its instances, so removing it before
    // the last renew would take away sources still needed.
    const fs::path copy = projectFolder() / lastPrevious_->panel;
    if (!isFolder(copy) || !liesInside(copy, projectFolder())) return;
    std::error_code ec;
    fs::remove_all(copy, ec);
    if (ec) throwFileError("Could not remove the runtime folder copy " + copy.string(), ec);
}
