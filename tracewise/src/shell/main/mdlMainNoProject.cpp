/*
 * Moves the main window between having a project and having none, and opens the panel named on the
 * command line. openPanelFromCommandLine looks for an existing project first and otherwise imports
 * a matching NDF folder. The import ends in finishNewProjectLoad when it succeeds and in
 * resetNoProjectUI when loading fails after the conversion. These steps share gProject and the
 * settings object, whose blnSave and blnProjectOpen later decide whether the user is asked to
 * save.
 */
#include "shell/main/mdlMainNoProject.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/clsPlexora.h"
#include "model/mdlLayerTypeColors.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Text.h"
#include "compat/Paths.h"
#include "compat/TextFile.h"
#include "model/clsProject.h"
#include "project/mdlNDFLoadConvert.h"
#include "shell/main/ProjectCommands.h"
#include "app/ShellForms.h"
#include "shell/main/ShellText.h"
#include "shell/main/ShellPaths.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace mdlMain {

namespace {

// The sub-folders of a root by name; none when the root is gone.
std::vector<fs::path> subFolders(const std::string& root) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec)) return out;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) out.push_back(it->path());
    // Directory iteration has no fixed order; sorting makes the first match the same on every run.
    std::sort(out.begin(), out.end());
    return out;
}

// The first line of the folder's "DIR_ID.DAT", trimmed and upper-cased; "" when
// the file is missing, empty or unreadable.
std::string folderPanelName(const fs::path& folder) {
    try {
        // The file is found whatever the case of its name, which matters on file systems that
        // distinguish case.
        const fs::path file = compat::resolveCaseInsensitive(folder / "DIR_ID.DAT");
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return {};
        const std::vector<std::string> lines = compat::readTextLines(file);
        return lines.empty() ? std::string() : compat::upperCase(ShellText::trimBlanks(lines.front()));
    } catch (const std::exception&) {
        return {};
    }
}

void removeTemporaryVx() {
    std::error_code ec;
    // A missing file is no error here, so this can be called twice in one import.
    fs::remove(g_strSettingsDir + "/TempNDF.VX", ec);
}

// Converts the folder, loads the result as a new project and then reads the NDF directories.
// blnSave is off during the import and comes back on only in finishNewProjectLoad. A failed
// conversion returns before the loading picture is shown; later failures must take the picture
// down and reset the window.
void importNdfFolder(const fs::path& folder, const std::string& panelName) {
    clsPlexora& settings = *g_clsPlexora;
    ProjectCommands& commands = ProjectCommands::current();
    settings.blnSave = false;
    // The temporary CAD file goes on every way out, and nothing else is deleted.
    struct TemporaryVx {
        // Being declared before the hold, this object is destroyed after it: the folder is
        // released first, then the file is removed.
        ~TemporaryVx() { removeTemporaryVx(); }
    } temporary;
    // The panel folder stays held from the conversion to the end of the reading.
    const mdlNDFLoad::NdfImportHold hold;
    if (!commands.ImportNDFThroughVIRDEX(folder.string() + "/")) return;
    showLoadingPicture(true);
    if (!commands.loadNewProject(panelName, "K7R Panel Program (NDFs)")) {
        showLoadingPicture(false);
        resetNoProjectUI();
        return;
    }
    // By now a project may be partly filled; resetNoProjectUI drops it, so no half-read panel
    // stays open.
    if (!commands.readNdfDirectories(panelName, folder.string() + "/")) {
        showLoadingPicture(false);
        resetNoProjectUI();
        ui::services().setMousePointer(ui::MousePointer::Default);
        return;
    }
    removeTemporaryVx();
    finishNewProjectLoad();
    ui::services().setMousePointer(ui::MousePointer::Default);
}

}  // namespace

// The picture is made visible before the viewer is hidden, and the reverse on the way back, so one
// of the two is always showing.
void showLoadingPicture(bool show) {
    frmPlexoraGraphicPanel& gp = frmPlexoraGraphicPanel::instance();
    if (show) {
        gp.imgLoading.move(0, 0, gp.width(), gp.height());
        gp.imgLoading.setEnabled(true);
        gp.imgLoading.setVisible(true);
        gp.VXEditor.setVisible(false);
    } else {
        gp.VXEditor.setVisible(true);
        gp.imgLoading.setVisible(false);
        gp.imgLoading.setEnabled(false);
    }
}

// Brings the window to its normal state after an import: viewer, process state, views and colours
// first, then the tools, and last the removal of the loading picture and the progress form.
void finishNewProjectLoad() {
    clsPlexora& settings = *g_clsPlexora;
    settings.strActiveForm = frmPlexoraControlPanel::kName;
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
    auto& viewer = vxeditor::instance();
    viewer.updateView();      // 165
    viewer.setDrawing(true);  // 31
    mdlProcessControlPanel::setProcessState("cmdStartNewProject", mdlProcessControlPanel::kPhaseFinished);
    ViewStateCalls::initializeViews();
    mdlLayerTypeColors::loadLayerTypes();
    mdlLayerTypeColors::ensureLayerColorSettings();
    applySelectionColors();
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    progress.lblMessage.setCaption("Initial data load done.");
    progress.ProgressBar.setVisible(false);
    // Lets the new caption be painted before the view work that follows.
    ui::pumpEvents();
    ViewStateCalls::applyFormView(frmPlexoraControlPanel::kName, "BR", "TB", true);
    // The text joins the form, level and side passed to applyFormView just above.
    if (gProject) gProject->strCurrentState = "frmPlexoraControlPanel_BR_TB";
    viewer.zoomExtents();  // 15
    viewer.updateView();   // 165
    ui::Toolbar& toolBar = mdiPlexora::instance().toolBar;
    toolBar.tools().item("ID_SaveProject").setEnabled(true);
    toolBar.tools().item("ID_SaveProjectAs").setEnabled(true);
    toolBar.tools().item("ID_Origin").setState(1);
    showLoadingPicture(false);
    // From here on, leaving an open project brings up the save question of askToSaveChanges.
    settings.blnSave = true;
    if (gProject) gProject->strCurrentState = "frmPlexoraControlPanel_BR_TB";
    ShellForms::unload(frmPlexoraProgressBar::kName);
}

void resetNoProjectUI() {
    mdiPlexora& main = mdiPlexora::instance();
    main.toolBar.tools().item("ID_SaveProject").setEnabled(false);
    main.toolBar.tools().item("ID_SaveProjectAs").setEnabled(false);
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    cp.cboPickBoard.clear();
    if (gProject) {
        // The control panel is refreshed while the project still exists; only then is the project
        // released, and the defaults are set afterwards.
        mdlProcessControlPanel::refreshControlPanel();
        gProject.reset();
    }
    cp.setControlPanelDefaults();
    ShellForms::unload(frmPlexoraProgressBar::kName);
    auto& viewer = vxeditor::instance();
    viewer.loadFile("", false);  // 221
    const std::string splash = ShellPaths::existingFile(g_strImagesDir + "/Splash_k7r.jpg");
    if (!splash.empty()) viewer.showPicture(splash, true);  // 209
    ViewStateCalls::setNoProjectToolbar();
    updateMainCaption();
    if (g_clsPlexora) g_clsPlexora->blnProjectOpen = false;
}

// Only the first switch is looked at, and it must begin with P and hold a quoted name. The line
// /p"demo 1" /x is upper-cased, the piece between the two slashes is P"DEMO 1" and the result is
// DEMO 1. Without a closing quote the name runs to the end of the piece; anything else that does
// not fit gives "".
std::string panelNameOfCommandLine(const std::string& commandLine) {
    if (commandLine.empty()) return {};
    const std::string line = compat::upperCase(commandLine);
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) return {};
    const std::size_t next = line.find('/', slash + 1);
    const std::string piece = line.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
    if (piece.empty() || piece.front() != 'P') return {};
    const std::size_t quote = piece.find('"');
    if (quote == std::string::npos) return {};
    const std::size_t close = piece.find('"', quote + 1);
    return piece.substr(quote + 1, close == std::string::npos ? std::string::npos : close - quote - 1);
}

void openPanelFromCommandLine(const std::string& commandLine) {
    const std::string name = panelNameOfCommandLine(commandLine);
    if (name.empty()) return;
    if (ui::services().messageBox("The panel " + name + " is currently loaded by the K7R System Software.\r\n\r\n" +
                                      "Would you like Tracewise to load this panel?",
                                  ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Confirm existing panel load") !=
        ui::MsgResult::Yes)
        return;

    // The name is only compared, never joined into a path.
    const std::string wanted = ShellText::trimBlanks(name);
    // The name was upper-cased during parsing, so upper-casing the folder name makes the match
    // ignore case. Existing projects come first, so a panel already imported is opened and not
    // converted again.
    for (const fs::path& folder : subFolders(g_strPanelsRoot))
        if (compat::upperCase(folder.filename().string()) == wanted) {
            ProjectCommands::current().OpenTracewiseProject(folder.string());
            return;
        }
    // Here the name inside DIR_ID.DAT counts, not the folder's own name; folders without a
    // readable name are skipped.
    for (const fs::path& folder : subFolders(g_strNdfRoot)) {
        const std::string panel = folderPanelName(folder);
        if (!panel.empty() && panel == name) {
            importNdfFolder(folder, name);
            return;
        }
    }
    // Cancel unloads the main window, while OK leaves the program running without a project.
    if (ui::services().messageBox("The panel program specified could not be located. Press OK to launch Tracewise "
                                  "without a program loaded, or Cancel to return to the K7R Menu.",
                                  ui::MsgButtons::OkCancel, ui::MsgIcon::None, "K7R Tracewise") == ui::MsgResult::Cancel)
        mdiPlexora::instance().unload();
}

}  // namespace mdlMain
