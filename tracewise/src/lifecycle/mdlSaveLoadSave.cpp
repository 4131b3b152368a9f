// Save and Save As: the project file and the ".VX" data written side by side,
// the runtime copy, the recent list, and the component-changes file deleted
// once its changes are saved.

#include <filesystem>
#include <string>
#include <vector>

#include "app/DirectoryUtilk7rNdf.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/DateTime.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "compat/WorkHold.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "lifecycle/mdlSaveLoadProjectData.h"
#include "lifecycle/mdlSaveLoadRecent.h"
#include "lifecycle/mdlSaveLoadRuntimeCopy.h"
#include "lifecycle/mdlSaveLoadSaveFiles.h"
#include "projectfile/mdlSaveLoad.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace mdlSaveLoad {
namespace {

using mdlModel::objectRef;

struct Hourglass {
    Hourglass() { ui::services().setMousePointer(ui::MousePointer::Hourglass); }
    ~Hourglass() { ui::services().setMousePointer(ui::MousePointer::Default); }
};

void saveFailed(const std::string& text) {
    ui::services().setMousePointer(ui::MousePointer::Default);
    ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, "K7R Tracewise");
}

constexpr const char* kNotSaved = "\r\n\r\nThe project was not saved; its files on disk are as they were.";

void removeQuietly(const fs::path& p) {
    std::error_code ignored;
    fs::remove(p, ignored);
}

// Removes what earlier saves killed part-way left in `folder`: their files
// (isSaveLeftover) last written before `started`. Run once the new pair is in
// place, so a kept previous ".VX" goes only when it is no longer needed.
void removeSaveLeftovers(const fs::path& folder, fs::file_time_type started) {
    for (const fs::path& file : filesIn(folder)) {
        if (!isSaveLeftover(file.filename().string())) continue;
        std::error_code ec;
        const fs::file_time_type written = fs::last_write_time(file, ec);
        if (ec || written >= started) continue;
        if (!fs::remove(file, ec) && ec)
            logSkipped("A temporary file of an earlier save could not be removed", file, ec.message());
    }
}

// Every path a save writes must lie inside the projects root.
bool insideProjectsRoot(const std::vector<fs::path>& paths) {
    for (const fs::path& p : paths) {
        if (liesInside(p, mdlMain::g_strPanelsRoot)) continue;
        saveFailed("Error saving the project.\r\n\r\nThe path " + p.string() + " lies outside the projects root " +
                   mdlMain::g_strPanelsRoot + "." + kNotSaved);
        return false;
    }
    return true;
}

// Writes the project file and the viewer's CAD data to temporaries beside
// their places and puts both in place only when both are complete. The
// previous ".VX" stays under a name of its own until the project file is in
// place and goes back when that rename fails, so the folder holds either the
// old pair or the new one. Without a previous ".VX" the project file goes in
// place first. The unsaved-changes flag stays set unless both are in place.
bool writeProjectFiles(const fs::path& projectFile, const fs::path& vxFile) {
    clsPlexora& settings = objectRef(g_clsPlexora, "g_clsPlexora");
    const fs::path k7rTarget = compat::resolveOrSelf(projectFile);
    const fs::path vxTarget = compat::resolveOrSelf(vxFile);
    // Held until the last rename: tells an open or a save of another program
    // that this one runs, and ends with this process however it ends.
    // Another program's test of the hold holds it for a moment: waited out.
    const compat::WorkHold hold(vxTarget.parent_path(), compat::kHoldWait);
    if (!hold.held()) {
        settings.blnSave = true;
        saveFailed("Error saving the project.\r\n\r\nThe project folder " + vxTarget.parent_path().string() +
                   (hold.error() == std::errc::resource_unavailable_try_again
                        ? std::string(" is being saved by another program right now.")
                        : " could not be held for the save: " + hold.error().message() + ".") +
                   kNotSaved);
        return false;
    }
    // Another program's save since this one read or wrote the file is not
    // lost unasked.
    if (replacedSinceRemembered(k7rTarget) &&
        ui::services().messageBox("The project file " + k7rTarget.string() +
                                      " was replaced by another program after this program opened or last saved "
                                      "it.\r\n\r\nDo you want to save over it? No leaves that file as it is and "
                                      "this project unsaved.",
                                  ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "K7R Tracewise",
                                  ui::MsgDefault::Second) != ui::MsgResult::Yes) {
        settings.blnSave = true;
        return false;
    }
    // Each file is synced before its rename; the folder once, after the last.
    compat::FolderSyncBatch folderSync;
    const fs::path k7rTemporary = saveTemporaryFor(k7rTarget), vxTemporary = saveTemporaryFor(vxTarget);
    const fs::path vxPrevious = keptPreviousFor(vxTarget);
    auto undo = [&] {
        removeQuietly(k7rTemporary);
        removeQuietly(vxTemporary);
        removeQuietly(vxPrevious);
        settings.blnSave = true;
    };

    ProjectFileWriteResult written;
    if (!writeProjectFile(k7rTemporary.string(), written)) {
        undo();
        saveFailed(written.message() + "\r\n\r\nThe project file " + k7rTarget.string() + " could not be written: " +
                   written.strCause + kNotSaved);
        return false;
    }
    vxeditor::VxControl& vx = vxeditor::instance();
    // The ".VX" data never holds the panel's split line.
    mdlMain::removePanelSplitLine();
    const int16_t status = vx.saveFile(vxTemporary.string());  // 155
    mdlMain::showPanelSplitLine();
    if (status != 0) {
        const std::string cause = vx.lastFileError();
        undo();
        saveFailed("Error saving the project.\r\n\r\nThe CAD data " + vxTarget.string() + " could not be written: " +
                   cause + kNotSaved);
        return false;
    }
    std::error_code ec;
    const bool hadVx = fileExists(vxTarget);
    if (!hadVx) {
        // No CAD data to keep: the project file goes first, so that the names
        // a killed save leaves tell how far it got (a ".saving" file is
        // complete) and the open finishes it from them.
        const bool hadK7r = fileExists(k7rTarget);
        compat::renameEntry(k7rTemporary, k7rTarget, ec);
        if (ec) {
            undo();
            saveFailed("Error saving the project.\r\n\r\nThe project file " + k7rTarget.string() +
                       " could not be replaced: " + ec.message() + kNotSaved);
            return false;
        }
        compat::renameEntry(vxTemporary, vxTarget, ec);
        if (ec) {
            const std::string cause = ec.message();
            std::error_code back;
            if (!hadK7r) fs::remove(k7rTarget, back);
            const std::string text = "Error saving the project.\r\n\r\nThe CAD data " + vxTarget.string() +
                                     " could not be put in place: " + cause;
            if (hadK7r || back) {
                settings.blnSave = true;
                saveFailed(text + "\r\n\r\nThe project was not saved; its new project file is in place and its "
                                  "new CAD data is kept as " +
                           vxTemporary.string() + ". The next open of the project puts it in place.");
                return false;
            }
            undo();
            saveFailed(text + kNotSaved);
            return false;
        }
        rememberProjectFile(k7rTarget);
        settings.blnSave = false;
        return true;
    }
    removeQuietly(vxPrevious);
    fs::create_hard_link(vxTarget, vxPrevious, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(vxTarget, vxPrevious, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) {
        undo();
        saveFailed("Error saving the project.\r\n\r\nThe CAD data " + vxTarget.string() + " could not be kept as " +
                   vxPrevious.string() + ": " + ec.message() + kNotSaved);
        return false;
    }
    compat::renameEntry(vxTemporary, vxTarget, ec);
    if (ec) {
        undo();
        saveFailed("Error saving the project.\r\n\r\nThe CAD data " + vxTarget.string() + " could not be replaced: " +
                   ec.message() + kNotSaved);
        return false;
    }
    compat::renameEntry(k7rTemporary, k7rTarget, ec);
    if (ec) {
        const std::string cause = ec.message();
        std::error_code back;
        compat::renameEntry(vxPrevious, vxTarget, back);
        const std::string text = "Error saving the project.\r\n\r\nThe project file " + k7rTarget.string() +
                                 " could not be replaced: " + cause;
        if (back) {
            // The previous CAD data and the new project file stay under their
            // names, so the next open can put a pair that belongs together in place.
            settings.blnSave = true;
            saveFailed(text + "\r\n\r\nThe project was not saved, and its previous CAD data could not be put back (" +
                       back.message() + "): it is kept as " + vxPrevious.string() + ", the new project file as " +
                       k7rTemporary.string() + ". The next open of the project puts one pair in place.");
            return false;
        }
        undo();
        saveFailed(text + kNotSaved);
        return false;
    }
    removeQuietly(vxPrevious);
    rememberProjectFile(k7rTarget);
    settings.blnSave = false;
    return true;
}

bool makeFolder(const fs::path& folder) {
    std::error_code ec;
    if (folderExists(folder)) return true;
    fs::create_directories(folder, ec);
    if (!ec) return true;
    saveFailed("Error saving the project.\r\n\r\nThe project folder " + folder.string() + " could not be created: " +
               ec.message());
    return false;
}

// The component-changes file whose changes the project now holds on disk.
void deleteAppliedComponentChanges(const clsProject& project) {
    if (g_strAppliedComponentChanges.empty() || project.strName.empty()) return;
    const fs::path current =
        findEntry(DirectoryUtilk7r::getPanelNdfDirectory(project.strName), "ComponentChanges.xml");
    std::error_code ec;
    if (current.empty() || !fs::equivalent(current, g_strAppliedComponentChanges, ec)) return;
    fs::remove(current, ec);
    if (ec) {
        ui::services().messageBox("The project was saved, but the file " + current.string() +
                                      " could not be deleted: " + ec.message() +
                                      "\r\nIts changes will be applied again when the project is opened.",
                                  ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "K7R Tracewise");
        return;
    }
    g_strAppliedComponentChanges.clear();
}

}  // namespace

bool saveProject() {
    clsPlexora& settings = objectRef(g_clsPlexora, "g_clsPlexora");
    if (settings.strActiveForm != frmPlexoraControlPanel::kName) {
        ui::services().messageBox(
            "You must be in the Control Panel to save a project.  Please Finish, Close, or Cancel the current "
            "process.",
            ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "K7R Tracewise");
        return false;
    }
    clsProject& project = objectRef(gProject, "gProject");
    Hourglass hourglass;
    const fs::file_time_type started = fs::file_time_type::clock::now();
    const fs::path folder = projectFolderPath(project.strName);
    const fs::path vxFile = project.strVXFile;
    const fs::path k7rFile = vxFile.parent_path() / (project.strName + ".k7r");
    if (!insideProjectsRoot({folder, k7rFile, vxFile})) return false;
    if (!makeFolder(folder)) return false;
    project.dtmLastAccessed = compat::DateTime::now();
    if (!writeProjectFiles(k7rFile, vxFile)) return false;
    removeSaveLeftovers(vxFile.parent_path(), started);
    // The saved files hold the changes now, whatever follows.
    deleteAppliedComponentChanges(project);
    mdlMain::updateMainCaption();
    try {
        saveRuntimeCopy(project, folder, settings.blnNewProject);
    } catch (const compat::Error& e) {
        saveFailed("The project was saved, but its runtime copy could not be made.\r\n\r\n" + e.description);
        return false;
    }
    settings.blnNewProject = false;
    updateRecentProjectList(project.strName);
    return true;
}

bool saveProjectAs(const std::string& strNewName) {
    clsPlexora& settings = objectRef(g_clsPlexora, "g_clsPlexora");
    clsProject& project = objectRef(gProject, "gProject");
    Hourglass hourglass;
    struct Saved {
        std::string name, vxFile, ndfPanel, ndfSplitPanel;
        compat::DateTime accessed;
    } const before{project.strName, project.strVXFile, project.strNDFPanelName, project.strNDFSplitPanelName,
                   project.dtmLastAccessed};
    auto restore = [&] {
        project.strName = before.name;
        project.strVXFile = before.vxFile;
        project.strNDFPanelName = before.ndfPanel;
        project.strNDFSplitPanelName = before.ndfSplitPanel;
        project.dtmLastAccessed = before.accessed;
        return false;
    };
    const fs::file_time_type started = fs::file_time_type::clock::now();
    const bool nameChanges = strNewName != project.strName;
    const fs::path oldFolder = projectFolderPath(project.strName);
    const fs::path newFolder = projectFolderPath(strNewName);
    const fs::path newVx = newFolder / (strNewName + ".VX"), newK7r = newFolder / (strNewName + ".k7r");
    if (!isPlainFolderName(strNewName)) {
        saveFailed("Error saving the project.\r\n\r\nThe project name \"" + strNewName + "\" is no folder name." +
                   kNotSaved);
        return false;
    }
    if (!insideProjectsRoot({newFolder, newVx, newK7r})) return false;
    if (nameChanges) {
        project.strNDFPanelName.clear();
        project.strNDFSplitPanelName.clear();
    }
    if (!makeFolder(newFolder)) return restore();
    try {
        saveAsRuntimeCopy(project, oldFolder, newFolder, nameChanges);
    } catch (const compat::Error& e) {
        saveFailed("Error saving the project.\r\n\r\nThe runtime copy could not be made: " + e.description);
        return restore();
    }
    project.strName = strNewName;
    project.dtmLastAccessed = compat::DateTime::now();
    project.strVXFile = newVx.string();
    if (!writeProjectFiles(newK7r, newVx)) return restore();
    removeSaveLeftovers(newFolder, started);
    // Only a file in the NDF folder the saved project keeps.
    deleteAppliedComponentChanges(project);
    settings.blnNewProject = false;
    updateRecentProjectList(strNewName);
    mdlMain::updateMainCaption();
    return true;
}

}  // namespace mdlSaveLoad
