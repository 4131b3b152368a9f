/*
 * Takes the user from picking source data to a loaded new project. cmdSelectFile_Click follows the
 * option buttons to a file or panel dialog, and chosen() records the result with its format;
 * actionConfirm checks the name and runs the route for that format. The VX route just loads the
 * project, while the NDF route converts, loads and then reads the panel files; both end in
 * finishNewProject. reloadProjectFromNdfFiles enters the NDF route directly, without the dialog's
 * checks.
 */
#include "lifecycle/frmStepStartNewProject.h"

#include <filesystem>

#include "app/Assert.h"
#include "app/DirectoryUtilk7rNdf.h"
#include "app/clsPlexora.h"
#include "app/mdlFormatDataNames.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainNoProject.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Environment.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "lifecycle/mdlSaveLoadNameBox.h"
#include "project/mdlNDFLoadConvert.h"
#include "shell/main/ProjectCommands.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "shell/main/mdiPlexora.h"
#include "lifecycle/frmDialogOpenNDF.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;
namespace fs = std::filesystem;

frmStepStartNewProject& frmStepStartNewProject::instance() { return ShellForms::get<frmStepStartNewProject>(kName); }

frmStepStartNewProject::frmStepStartNewProject() : Form(kName) {
    setCaption("Start New Project");
    lbl1.setFontBold(true);
    lbl2.setFontBold(true);
    optVIRDEX.setValue(true);
    cmdSelectFile.setDefaultButton(true);
    txtFile.setLocked(true);
    txtFile.setEnabled(false);
    txtFile.setBackColor(0x8000000F);
    txtName.setMaxLength(mdlFormatData::kProjectNameMaxLength);
    // OK stays disabled until chosen() has recorded a source, and chooseNothing disables it again.
    cmdOK.setEnabled(false);
    cmdCancel.setCancelButton(true);

    cmdSelectFile.click.on([this] { cmdSelectFile_Click(); });
    txtName.gotFocus.on([this] { mdlMain::selectAllText(txtName); });
    txtName.keyUp.on([this](int&, int) { mdlSaveLoad::cleanNameBox(txtName); });
    cmdOK.click.on([this] { actionConfirm(); });
    cmdCancel.click.on([this] { cmdCancel_Click(); });
    cmdHelp.click.on([] {
        if (g_clsPlexora) frmPlexoraInstantHelp::instance().CallMainHelp(g_clsPlexora->strActiveForm);
    });

    const ui::WindowDecl window = ui::WindowDecl::fixedDialog(6000, 3600);
    arrange(window,
            L::column({L::item(lbl1).fixedHeight(255),
                       L::frame(frmFileType, L::column({L::item(optVIRDEX), L::item(optNDF)})).fixedHeight(1080),
                       L::row({L::item(cmdSelectFile).fixedWidth(1335), L::item(txtFile).stretch(1)}).fixedHeight(375),
                       L::item(lbl2).fixedHeight(255), L::item(txtName).fixedHeight(285), L::spacer(),
                       L::row({L::item(cmdHelp).fixedWidth(1215), L::spacer(), L::item(cmdOK).fixedWidth(1215),
                               L::item(cmdCancel).fixedWidth(1215)})
                           .fixedHeight(375)}));
}

void frmStepStartNewProject::Form_Load() {
    strChosenFormat_.clear();
    strNdfFolderPath_.clear();
    strNdfPanelName_.clear();
    if (g_clsPlexora) g_clsPlexora->strActiveForm = kName;
    // The captions double as format values: chosen() stores a caption and actionConfirm compares
    // it with these constants, so any other caption text would match neither route.
    optVIRDEX.setCaption(kFormatVx);
    optNDF.setCaption(kFormatNdf);
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
}

void frmStepStartNewProject::Form_Unload(int&) {
    if (g_clsPlexora) g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
}

void frmStepStartNewProject::cmdCancel_Click() {
    // Form_Unload sets this too, but only after the help refresh on the next line. Setting it here
    // lets the refresh run with the control panel already active.
    if (g_clsPlexora) g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
    unload();
}

void frmStepStartNewProject::cmdSelectFile_Click() {
    if (optVIRDEX.value())
        selectVxFile();
    else
        selectNdfFolder();
}

// Also reached when a dialog is cancelled: an earlier good choice is given up, and a source has to
// be picked again.
void frmStepStartNewProject::chooseNothing() {
    txtFile.setText("");
    txtName.setText("");
    cmdOK.setEnabled(false);
    cmdSelectFile.setFocus();
}

// The format recorded here decides the route, not the option button. After a panel folder is
// picked, switching the option without selecting again still runs the NDF route.
void frmStepStartNewProject::chosen(const std::string& file, const std::string& name, const std::string& format) {
    txtFile.setText(file);
    txtName.setText(name);
    txtName.setFocus();
    cmdOK.setEnabled(true);
    cmdOK.setDefaultButton(true);
    strChosenFormat_ = format;
}

void frmStepStartNewProject::selectVxFile() {
    clsPlexora& settings = *g_clsPlexora;
    ui::CommonDialog& dialog = mdiPlexora::instance().CommonDialog;
    dialog.cancelError = false;
    dialog.filter = "VIRDEX .VX File (*.vx)|*.vx";
    // "C:\" of the original is the user's home folder here.
    dialog.initDir = mdlSaveLoad::folderExists(settings.strVXPath) ? settings.strVXPath : compat::homeFolder();
    // The dialog object is shared and may hold an older name. With cancelError off a cancel raises
    // nothing, so the empty name is what shows it.
    dialog.fileName.clear();
    dialog.showOpen();
    const std::string file = dialog.fileName;
    if (file.empty() || !mdlSaveLoad::fileExists(file)) return chooseNothing();
    // The file name without its extension becomes the suggested project name: "Demo.vx" gives
    // "Demo".
    chosen(file, fs::path(file).stem().string(), optVIRDEX.caption());
    settings.strVXPath = fs::path(file).parent_path().string();
}

void frmStepStartNewProject::selectNdfFolder() {
    std::string folder, panel;
    frmDialogOpenNDF::OpenNDFFile(folder, panel, this);
    if (folder.empty() || panel.empty()) return chooseNothing();
    strNdfFolderPath_ = folder;
    strNdfPanelName_ = panel;
    chosen(folder, panel, optNDF.caption());
}

// Each refusal returns with the dialog open and the focus in the name box. After the checks the
// form is hidden but stays loaded, since the route still needs the recorded format, folder and
// panel name.
void frmStepStartNewProject::actionConfirm() {
    const std::string name = txtName.text();
    if (name.empty()) {
        ui::services().messageBox("A project name is required.", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                                  "Start New Project");
        txtName.setFocus();
        return;
    }
    std::string message;
    if (!mdlSaveLoad::checkProjectName(name, message)) {
        ui::services().messageBox("The project name: " + message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                                  "Start New Project");
        txtName.setFocus();
        return;
    }
    const std::string folder = mdlSaveLoad::projectFolderPath(name);
    if (mdlSaveLoad::folderExists(folder) &&
        ui::services().messageBox("Project: " + folder + " already exists.\nContinuing will overwrite the existing "
                                                          "project.\r\n\r\nDo you want to continue?",
                                  ui::MsgButtons::YesNo, ui::MsgIcon::None, "Start New Project",
                                  ui::MsgDefault::Second) != ui::MsgResult::Yes) {
        txtName.setFocus();
        return;
    }
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    setEnabled(false);
    hide();
    if (strChosenFormat_ == kFormatVx) {
        loadNewProjectFromVxFile(name);
    } else if (strChosenFormat_ == kFormatNdf) {
        std::string panel = strNdfPanelName_;
        loadNewProjectFromNdfFiles(panel, name, strNdfFolderPath_);
    } else {
        // Reached when no format was recorded, for example if this is called before a source was
        // chosen.
        Assert::check(false, "frmStepStartNewProject.actionConfirm");
    }
    // The route's result is not read, so the dialog closes after a failed load as well.
    unload();
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// Needed only once loadNewProject has succeeded and the panel files then fail to read; the earlier
// failures return without this reset.
void frmStepStartNewProject::abandonLoad() {
    mdlMain::showLoadingPicture(false);
    mdlMain::resetNoProjectUI();
    ui::services().setMousePointer(ui::MousePointer::Default);
}

bool frmStepStartNewProject::loadNewProjectFromVxFile(const std::string& strProjectName) {
    Assert::check(!strProjectName.empty(), "frmStepStartNewProject.loadNewProjectFromVxFile()");
    g_clsPlexora->blnSave = false;
    mdlMain::showLoadingPicture(true);
    if (!mdlSaveLoad::loadNewProject(strProjectName, kFormatVx)) {
        mdlMain::showLoadingPicture(false);
        return false;
    }
    finishNewProject();
    return true;
}

bool frmStepStartNewProject::loadNewProjectFromNdfFiles(std::string& strNdfPanelName,
                                                        const std::string& strProjectName,
                                                        const std::string& strNdfFolder) {
    Assert::check(!strNdfPanelName.empty() && !strProjectName.empty(),
                  "frmStepStartNewProject.loadNewProjectFromNdfFiles()");
    g_clsPlexora->blnSave = false;
    // A given folder is used as it stands and must already end with "/"; only the looked-up
    // directory gets one added.
    const std::string folder =
        strNdfFolder.empty() ? DirectoryUtilk7r::getPanelNdfDirectory(strNdfPanelName) + "/" : strNdfFolder;
    ProjectCommands& commands = ProjectCommands::current();
    // The panel folder stays held from the conversion to the end of the reading.
    const mdlNDFLoad::NdfImportHold hold;
    // Comes before the loading picture is shown, so a failed conversion has no picture to take
    // down.
    if (!commands.ImportNDFThroughVIRDEX(folder)) return false;
    mdlMain::showLoadingPicture(true);
    if (!mdlSaveLoad::loadNewProject(strProjectName, kFormatNdf)) {
        mdlMain::showLoadingPicture(false);
        return false;
    }
    if (!commands.readNdfDirectories(strNdfPanelName, folder)) {
        abandonLoad();
        return false;
    }
    // The converter's temporary CAD file.
    const std::string temporary = mdiPlexora::instance().CommonDialog.fileName;
    std::error_code ignored;
    // Runs after both the load and the reading have succeeded. The error_code overload does not
    // throw when the file cannot be deleted, so a leftover file does not fail a finished load.
    if (!temporary.empty()) fs::remove(temporary, ignored);
    finishNewProject();
    return true;
}

bool frmStepStartNewProject::reloadProjectFromNdfFiles(const std::string& strProjectName) {
    // The route takes the panel name by non-const reference, hence the local copy. The omitted
    // folder argument is empty, which selects the directory lookup by panel name.
    std::string panel = strProjectName;
    return loadNewProjectFromNdfFiles(panel, strProjectName);
}

void frmStepStartNewProject::finishNewProject() { mdlMain::finishNewProjectLoad(); }
