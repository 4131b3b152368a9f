// Save and Save As: the project file and the ".VX" data written side by side,
// the runtime copy, the recent list, and the component-changes file deleted
// once its changes are saved.

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/DirectoryUtilk7rNdf.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainWindowHelpers.h"
#include "compat/DateTime.h"
#include "compat/Paths.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
#include "project/mdlSaveLoadCommands.h"
#include "project/mdlSaveLoadFolders.h"
#include "project/mdlSaveLoadProjectData.h"
#include "project/mdlSaveLoadRecent.h"
#include "project/mdlSaveLoadRuntimeCopy.h"
#include "projectfile/mdlSaveLoad.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace mdlSaveLoad {
namespace {

using mdlModel::objectRef;

// Saves the open project under its own name or a new one by writing two temporary files and
// renaming them over the real ones. Both entry points prepare the folder, go through the same pair
// writer and then update the recent list and the main caption. The plain save makes its runtime
// copy after the pair is written, while the save under a new name makes it before and puts the
// project's fields back if a step fails. The hourglass lasts as long as the guard object in each
// entry point, and failures are reported where they occur, so callers only pass false on.
struct Hourglass {
    Hourglass() { ui::services().setMousePointer(ui::MousePointer::Hourglass); }
    ~Hourglass() { ui::services().setMousePointer(ui::MousePointer::Default); }
};

void saveFailed(const std::string& text) {
    // The caller's Hourglass is still alive here, so the pointer is reset by hand before the box
    // waits for the user; the destructor setting it again does no harm.
    ui::services().setMousePointer(ui::MousePointer::Default);
    ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, "K7R Tracewise");
}

// A temporary name beside `target` for a file about to replace it.
fs::path temporaryFor(const fs::path& target) {
    // Staying in the target's folder lets the later rename work within one file system, and the
    // process number keeps two running instances apart. For Board.k7r and process 4120 the name is
    // .Board.k7r.saving.4120.
    return target.parent_path() / ("." + target.filename().string() + ".saving." + std::to_string(::getpid()));
}

void removeQuietly(const fs::path& p) {
    std::error_code ignored;
    // The error_code overload doesn't throw, and a missing file is no error to it, so undo can run
    // before either temporary exists.
    fs::remove(p, ignored);
}

// Writes the project file and the viewer's CAD data to temporaries beside
// their places and puts both in place only when both are complete, so a
// failure leaves the previous pair as it was. The unsaved-changes flag stays
// set unless both are in place.
bool writeProjectFiles(const fs::path& projectFile, const fs::path& vxFile) {
    clsPlexora& settings = objectRef(g_clsPlexora, "g_clsPlexora");
    const fs::path k7rTarget = compat::resolveOrSelf(projectFile);
    const fs::path vxTarget = compat::resolveOrSelf(vxFile);
    const fs::path k7rTemporary = temporaryFor(k7rTarget), vxTemporary = temporaryFor(vxTarget);
    // Every failure path below runs this first; it drops whatever temporaries exist and marks the
    // project as unsaved.
    auto undo = [&] {
        removeQuietly(k7rTemporary);
        removeQuietly(vxTemporary);
        settings.blnSave = true;
    };

    ProjectFileWriteResult written;
    if (!writeProjectFile(k7rTemporary.string(), written)) {
        undo();
        saveFailed(written.message() + "\r\n\r\nThe project file " + k7rTarget.string() + " could not be written: " +
                   written.strCause);
        return false;
    }
    vxeditor::VxControl& vx = vxeditor::instance();
    // The ".VX" data never holds the panel's split line.
    mdlMain::removePanelSplitLine();
    // The status is kept and tested only after the split line is shown again, so the line comes
    // back whether or not the write worked.
    const int16_t status = vx.saveFile(vxTemporary.string());  // 155
    mdlMain::showPanelSplitLine();
    if (status != 0) {
        const std::string cause = vx.lastFileError();
        undo();
        saveFailed("Error saving the project.\r\n\r\nThe CAD data " + vxTarget.string() + " could not be written: " +
                   cause);
        return false;
    }
    std::error_code ec;
    // rename replaces an existing target, so a first save and a later one take the same path.
    fs::rename(vxTemporary, vxTarget, ec);
    if (!ec) {
        fs::rename(k7rTemporary, k7rTarget, ec);
        if (ec) {
            undo();
            saveFailed("Error saving the project.\r\n\r\nThe project file " + k7rTarget.string() +
                       " could not be replaced: " + ec.message());
            return false;
        }
    } else {
        undo();
        saveFailed("Error saving the project.\r\n\r\nThe CAD data " + vxTarget.string() + " could not be replaced: " +
                   ec.message());
        return false;
    }
    settings.blnSave = false;
    return true;
}

bool makeFolder(const fs::path& folder) {
    std::error_code ec;
    if (folderExists(folder)) return true;
    // Missing parent folders are created too. A failure is reported here, so callers just give up
    // without a second message.
    fs::create_directories(folder, ec);
    if (!ec) return true;
    saveFailed("Error saving the project.\r\n\r\nThe project folder " + folder.string() + " could not be created: " +
               ec.message());
    return false;
}

// The component-changes file whose changes the project now holds on disk.
void deleteAppliedComponentChanges(const clsProject& project) {
    // Nothing was applied, or there is no name to find the panel folder by.
    if (g_strAppliedComponentChanges.empty() || project.strName.empty()) return;
    const fs::path current =
        findEntry(DirectoryUtilk7r::getPanelNdfDirectory(project.strName), "ComponentChanges.xml");
    std::error_code ec;
    // Compares the files themselves, not the spelling of their paths, so a different changes file
    // at that place is kept. If the comparison fails it yields false and nothing is deleted.
    if (current.empty() || !fs::equivalent(current, g_strAppliedComponentChanges, ec)) return;
    fs::remove(current, ec);
    // Returning before the clear below keeps the path, so the next save tries the deletion again.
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
    // Checked before the hourglass starts and before anything on the project changes.
    if (settings.strActiveForm != frmPlexoraControlPanel::kName) {
        ui::services().messageBox(
            "You must be in the Control Panel to save a project.  Please Finish, Close, or Cancel the current "
            "process.",
            ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "K7R Tracewise");
        return false;
    }
    clsProject& project = objectRef(gProject, "gProject");
    Hourglass hourglass;
    const fs::path folder = projectFolderPath(project.strName);
    if (!makeFolder(folder)) return false;
    project.dtmLastAccessed = compat::DateTime::now();
    const fs::path vxFile = project.strVXFile;
    // The project file goes beside the .VX file, wherever that is: /jobs/A/A.VX and the name A
    // give /jobs/A/A.k7r.
    if (!writeProjectFiles(vxFile.parent_path() / (project.strName + ".k7r"), vxFile)) return false;
    mdlMain::updateMainCaption();
    try {
        // Needs blnNewProject as it was when the save began, so the flag is cleared only
        // afterwards.
        saveRuntimeCopy(project, folder, settings.blnNewProject);
    } catch (const compat::Error& e) {
        saveFailed("The project was saved, but its runtime copy could not be made.\r\n\r\n" + e.description);
        // The written pair stays on disk, but the new-project flag, the component-changes file and
        // the recent list are left alone.
        return false;
    }
    // Runs only once the pair and the runtime copy exist, because the file's changes must be held
    // elsewhere before it goes.
    deleteAppliedComponentChanges(project);
    settings.blnNewProject = false;
    updateRecentProjectList(project.strName);
    return true;
}

bool saveProjectAs(const std::string& strNewName) {
    clsPlexora& settings = objectRef(g_clsPlexora, "g_clsPlexora");
    clsProject& project = objectRef(gProject, "gProject");
    Hourglass hourglass;
    // Holds copies of the fields this function overwrites, taken before the first change.
    struct Saved {
        std::string name, vxFile, ndfPanel, ndfSplitPanel;
        compat::DateTime accessed;
    } const before{project.strName, project.strVXFile, project.strNDFPanelName, project.strNDFSplitPanelName,
                   project.dtmLastAccessed};
    // Returns false so that a failing step can end with return restore(). It resets fields only
    // and touches nothing on disk.
    auto restore = [&] {
        project.strName = before.name;
        project.strVXFile = before.vxFile;
        project.strNDFPanelName = before.ndfPanel;
        project.strNDFSplitPanelName = before.ndfSplitPanel;
        project.dtmLastAccessed = before.accessed;
        return false;
    };
    // This and oldFolder must be worked out while the project still carries its old name, which is
    // replaced further down.
    const bool nameChanges = strNewName != project.strName;
    const fs::path oldFolder = projectFolderPath(project.strName);
    const fs::path newFolder = projectFolderPath(strNewName);
    // Saving under the same name keeps both panel names.
    if (nameChanges) {
        project.strNDFPanelName.clear();
        project.strNDFSplitPanelName.clear();
    }
    if (!makeFolder(newFolder)) return restore();
    try {
        // Runs before the rename of the project, so strName is still the old one here, while the
        // panel names are already cleared if the name changes.
        saveAsRuntimeCopy(project, oldFolder, newFolder, nameChanges);
    } catch (const compat::Error& e) {
        saveFailed("Error saving the project.\r\n\r\nThe runtime copy could not be made: " + e.description);
        return restore();
    }
    // Name, time and .VX path are set before the write, since the project-file writer is handed
    // only a path and takes no project from here.
    project.strName = strNewName;
    project.dtmLastAccessed = compat::DateTime::now();
    project.strVXFile = (newFolder / (strNewName + ".VX")).string();
    if (!writeProjectFiles(newFolder / (strNewName + ".k7r"), project.strVXFile)) return restore();
    settings.blnNewProject = false;
    updateRecentProjectList(strNewName);
    mdlMain::updateMainCaption();
    return true;
}

}  // namespace mdlSaveLoad
