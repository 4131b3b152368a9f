/*
 * Decides when a project folder gets its own copy of the current panel's runtime folder, and makes
 * or replaces that copy. Both entry points take the folder name from usableRuntimePanelName, do
 * nothing when it is empty, and pass placesAllowed before they delete or copy. A refused name or
 * place is logged and skipped, while a failed delete or copy raises through fail, so the caller
 * must catch compat::Error.
 */
#include "lifecycle/mdlSaveLoadRuntimeCopy.h"

#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"
#include "model/clsProject.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "lifecycle/mdlSaveLoadRecent.h"

namespace fs = std::filesystem;

namespace mdlSaveLoad {
namespace {

constexpr int32_t kFinished = 3;

[[noreturn]] void fail(const std::string& what, const fs::path& path, const std::error_code& ec) {
    throw compat::Error(compat::err::FileAccess, "mdlSaveLoad:saveProject", what + " " + path.string() + ": " +
                                                                               ec.message());
}

// Accepts 1 to 8 ASCII letters or digits. Separators, dots and colons are refused, so the name
// joined to a root adds exactly one folder level.
bool isHashName(const std::string& name) {
    if (name.empty() || name.size() > 8) return false;
    for (unsigned char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// Needs both a recorded export and the finished state; either one alone still lets saveRuntimeCopy
// make a copy.
bool exportFinished(const clsProject& project) {
    return !project.strLastPanelExport.empty() && project.intStateExportCompileData == kFinished;
}

// Merges into an existing target: files of the same name are overwritten, others stay. The callers
// therefore copy only where no copy is left.
void copyFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) fail("Could not create the folder", to, ec);
    // Links are not followed: what is copied stays what the runtime folder holds.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::skip_symlinks,
             ec);
    if (ec) fail("Could not copy the runtime folder " + from.string() + " to", to, ec);
}

// Both folders resolve inside their roots; else the handling is left out, logged.
bool placesAllowed(const fs::path& source, const fs::path& sourceRoot, const fs::path& target,
                   const fs::path& targetRoot) {
    if (liesInside(source, sourceRoot) && liesInside(target, targetRoot)) return true;
    logSkipped("The runtime copy was left out: a folder lies outside its root", source.string() + " -> " +
                                                                                     target.string(),
               "");
    return false;
}

}  // namespace

std::string usableRuntimePanelName() {
    std::string name;
    // No panel name gives "" without a log line; only a name that was found and refused is logged.
    if (!getCurrentPanelName(name)) return {};
    if (isHashName(name)) return name;
    logSkipped("The runtime copy was left out: the runtime panel name is no plain short name", name, "");
    return {};
}

void forceRemoveFolder(const fs::path& folder, const fs::path& root) {
    // Raises instead of skipping, since a caller that goes on would copy into a folder it believes
    // is gone.
    if (!liesInside(folder, root))
        throw compat::Error(compat::err::FileAccess, "mdlSaveLoad:saveProject",
                            "The folder " + folder.string() + " lies outside " + root.string() + " and is not deleted");
    std::error_code ec;
    // Read-only folders would keep their entries: open them for the owner first.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        // The walk reports a folder before entering it, so the rights added here already apply
        // when the next step opens it. Links are left out because the change would reach their
        // target.
        if (it->is_directory(kind) && !it->is_symlink(kind))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, kind);
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    // Errors of the walk and of the rights changes are not raised; the outcome of this call alone
    // decides.
    fs::remove_all(folder, ec);
    if (ec) fail("Could not delete the folder", folder, ec);
}

void saveRuntimeCopy(const clsProject& project, const fs::path& projectFolder, bool newProject) {
    const std::string name = usableRuntimePanelName();
    if (name.empty()) return;
    const fs::path rtfRoot = mdlMain::g_strRtfRoot;
    const fs::path runtime = rtfRoot / name;
    const fs::path copy = projectFolder / name;
    if (!placesAllowed(runtime, rtfRoot, copy, projectFolder)) return;
    // Must come before the test below: once the old copy is gone, a new project without a finished
    // export gets a fresh one. With a finished export the old copy goes and none replaces it.
    if (newProject && folderExists(copy)) forceRemoveFolder(copy, projectFolder);
    if (!exportFinished(project) && !folderExists(copy) && folderExists(runtime)) copyFolder(runtime, copy);
}

void saveAsRuntimeCopy(const clsProject& project, const fs::path& oldFolder, const fs::path& newFolder,
                       bool nameChanges) {
    // Leaves an existing copy in the new folder untouched too.
    if (!nameChanges && project.intStateExportCompileData == kFinished) return;
    const std::string name = usableRuntimePanelName();
    if (name.empty()) return;
    const fs::path rtfRoot = mdlMain::g_strRtfRoot;
    const fs::path runtime = rtfRoot / name;
    const fs::path newCopy = newFolder / name;
    const fs::path oldCopy = oldFolder / name;
    if (!placesAllowed(runtime, rtfRoot, newCopy, newFolder)) return;
    // When old and new folder are the same, this also removes the old copy, so the runtime folder
    // becomes the source below.
    if (folderExists(newCopy)) forceRemoveFolder(newCopy, newFolder);
    if (folderExists(oldCopy)) {
        // If the old copy is refused here, nothing is copied; the runtime folder serves only when
        // there is no old copy.
        if (placesAllowed(oldCopy, oldFolder, newCopy, newFolder)) copyFolder(oldCopy, newCopy);
    } else if (folderExists(runtime)) {
        copyFolder(runtime, newCopy);
    }
}

}  // namespace mdlSaveLoad
