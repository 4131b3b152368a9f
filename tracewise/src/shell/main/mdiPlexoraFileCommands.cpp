// The file commands of the main window: Open and Save As with their guards, the
// file dialogs other forms borrow, and the recent projects of the File menu.

#include <filesystem>
#include <string>

#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "model/clsProject.h"
#include "shell/main/ProjectCommands.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlToolbarDesignTable.h"
#include "ui/UiServices.h"

namespace fs = std::filesystem;

namespace {

// The error-code overload makes an unreadable path count as "no folder" instead of throwing, and
// an empty path is refused before the file system is asked.
bool folderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool inControlPanel() { return g_clsPlexora && g_clsPlexora->strActiveForm == frmPlexoraControlPanel::kName; }

// The folder part of a path, with its last separator ("" when it has none).
std::string folderOf(const std::string& path) {
    // Either kind of slash ends the folder part: "C:\lib\a.txt" gives "C:\lib\", while a bare
    // "a.txt" gives "".
    const std::size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

}  // namespace

// Common part of requestThresholdFile and requestFile, which differ in title, start folder and
// remembered folder. A cancelled dialog, an empty name, the default file and an exception all give
// false. Only an accepted file reaches the assignments to the caller's strings.
bool mdiPlexora::requestDialog(std::string& strRetFilePathAndName, std::string& strRetFile,
                               const std::string& strExtension, std::string strDefault, std::string initialFolder,
                               std::string& rememberedFolder) {
    try {
        // The extension is added only when the default has no dot: "limits" with "txt" becomes
        // "limits.txt", the form in which it is compared with the choice below.
        if (strDefault.find('.') == std::string::npos) strDefault += "." + strExtension;
        // The dialog object is shared with the report command, which sets this flag to false, so
        // it must be set again on each request. Cancelling then surfaces as an error, which the
        // catch below turns into false.
        CommonDialog.cancelError = true;
        CommonDialog.filter =
            "VIRDEX " + strExtension + " File (*." + strExtension + ")|*." + strExtension;
        CommonDialog.defaultExt = strExtension;
        CommonDialog.initDir = initialFolder;
        // Cleared so that a name left by an earlier dialog cannot be taken for a new choice.
        CommonDialog.fileName.clear();
        CommonDialog.showOpen();
        const std::string chosen = CommonDialog.fileName;
        if (chosen.empty() || chosen == strDefault) return false;
        strRetFilePathAndName = chosen;
        // GetFileName reads CommonDialog.fileName, so it must run before the shared dialog is used
        // again.
        strRetFile = GetFileName();
        // This refers to a field of the settings, so the accepted file's folder becomes the start
        // folder for a later request.
        rememberedFolder = fs::path(chosen).parent_path().string();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool mdiPlexora::requestThresholdFile(std::string& strRetFilePathAndName, std::string& strRetFile,
                                      const std::string& strExtension, std::string strDefFile,
                                      const std::string& strDialogText) {
    CommonDialog.dialogTitle = strDialogText;
    // The default file's own folder is preferred; the remembered threshold folder steps in when
    // that one is missing or the default has no folder part.
    std::string initial = folderOf(strDefFile);
    clsPlexora& settings = *g_clsPlexora;
    if (!folderExists(initial)) initial = settings.strThresholdPath;
    return requestDialog(strRetFilePathAndName, strRetFile, strExtension, strDefFile, initial,
                         settings.strThresholdPath);
}

bool mdiPlexora::requestFile(std::string& strRetFilePathAndName, std::string& strRetFile,
                             const std::string& strExtension, std::string strDefaultFilename,
                             const std::string& strDialogText) {
    CommonDialog.dialogTitle = strDialogText;
    clsPlexora& settings = *g_clsPlexora;
    // Unlike the threshold request, the default file's folder plays no part: the start is the
    // remembered library folder or, if that is gone, the root of drive C.
    const std::string initial = folderExists(settings.strThresholdLibraryPath) ? settings.strThresholdLibraryPath
                                                                                : std::string("C:\\");
    return requestDialog(strRetFilePathAndName, strRetFile, strExtension, strDefaultFilename, initial,
                         settings.strThresholdLibraryPath);
}

std::string mdiPlexora::GetFileName() {
    const std::string& path = CommonDialog.fileName;
    const std::size_t sep = path.find_last_of("/\\");
    const std::size_t start = sep == std::string::npos ? 0 : sep + 1;
    // The last dot ends the name, so "C:\lib\a.b.txt" gives "a.b".
    const std::size_t dot = path.find_last_of('.');
    // A name without extension in a folder whose name holds "." runs to the end.
    if (dot == std::string::npos || dot < start) return path.substr(start);
    return path.substr(start, dot - start);
}

// An error while the File menu is looked up counts as "not there".
bool mdiPlexora::CheckIfToolExistInFileMenu(const std::string& strToolID) {
    try {
        return toolBar.tools().item(mdlToolbarDesign::kFileMenu).menu().exists(strToolID);
    } catch (const std::exception&) {
        return false;
    }
}

// True means the calling command may go on. The question appears only when a project is open and
// blnSave is set. After Yes the result of saveProject decides, so a save that fails stops the
// command and the project stays. The third button, Cancel, is the default, so a hasty Enter loses
// nothing.
bool mdiPlexora::askToSaveChanges() {
    const clsPlexora& settings = *g_clsPlexora;
    if (!(settings.blnSave && settings.blnProjectOpen)) return true;
    const ui::MsgResult answer = ui::services().messageBox(
        "You will lose all changes to Project: " + (gProject ? gProject->strName : std::string()) +
            ", would you like to save?",
        ui::MsgButtons::YesNoCancel, ui::MsgIcon::None, caption(), ui::MsgDefault::Third);
    if (answer == ui::MsgResult::Cancel) return false;
    if (answer == ui::MsgResult::Yes) return ProjectCommands::current().saveProject();
    return true;
}

void mdiPlexora::openProjectCommand() {
    // The place is checked before the save question, so the user is not asked about changes for a
    // command that will be refused.
    if (!inControlPanel()) {
        ui::services().messageBox("You must be in the Tracewise main screen to open a project.", ui::MsgButtons::Ok,
                                  ui::MsgIcon::Exclamation, caption());
        return;
    }
    if (!askToSaveChanges()) return;
    ProjectCommands::current().OpenProjectDialog();
}

void mdiPlexora::saveProjectAsCommand() {
    if (!inControlPanel()) {
        ui::services().messageBox(
            "You must be in the Tracewise main screen to save a project. Please Finish, Close, or Cancel the "
            "current process.",
            ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kTitle);
        return;
    }
    ProjectCommands::current().SaveProjectDialog();
}

// A click on a listed project opens it if its folder still exists, and otherwise removes the
// entry. An id that is not in the list is taken out of the File menu, so a new File menu command
// must be claimed by a dispatcher before this point or its first click deletes it.
void mdiPlexora::openRecentProjectTool(const std::string& strToolID, bool clickedInFileMenu) {
    // Pop-up entries of the steps share this path; only the File menu's tools are projects.
    if (!clickedInFileMenu) return;
    clsPlexora& settings = *g_clsPlexora;
    const auto& list = settings.colToolBarProjectList();
    auto& fileMenu = toolBar.tools().item(mdlToolbarDesign::kFileMenu).menu();
    if (list && mdlMain::existsInCollection(*list, strToolID)) {
        // The tool's id doubles as the folder name: "DEMO" stands for the sub-folder "DEMO" of the
        // panels root.
        const std::string folder = mdlMain::g_strPanelsRoot + "/" + strToolID;
        if (folderExists(folder)) {
            if (askToSaveChanges()) ProjectCommands::current().OpenTracewiseProject(folder);
            return;
        }
        ui::services().messageBox("The project " + strToolID + " could not be found.");
        // The entry goes from the menu and from the stored list together, so the two stay in step.
        if (fileMenu.exists(strToolID)) fileMenu.remove(strToolID);
        list->Remove(strToolID);
        return;
    }
    if (CheckIfToolExistInFileMenu(strToolID)) fileMenu.remove(strToolID);
}
