// Opening a saved project: the checksum check of its panel program, the
// project folder's files and version, the load of CAD data, model and project
// file, and everything the open brings in line afterwards. The open reads as
// the list of its steps; an error in any step ends it through one failure path
// (in a debug mode the user may go on with the next step).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DirectoryUtilk7rNdf.h"
#include "app/FileUtilk7r.h"
#include "app/FileUtilk7rNdf.h"
#include "app/clsPlexora.h"
#include "app/colProcesses.h"
#include "model/mdlLayerTypeColors.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainNoProject.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/DateTime.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colThreshInitial.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "model/mdlMainNewProject.h"
#include "model/mdlModelRefs.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "ndf/mdlNDFLoadXout.h"
#include "ndf/mdlNDFLoadThresholds.h"
#include "ndfcheck/mdlPackageChecksum.h"
#include "project/mdlMainSurfaceMapLoader.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadDefaults.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "lifecycle/mdlSaveLoadProjectData.h"
#include "lifecycle/mdlSaveLoadSaveFiles.h"
#include "project/mdlSaveLoadSurfaceMapCheck.h"
#include "lifecycle/mdlSaveLoadVersion.h"
#include "lifecycle/frmDialogNdfFailCrc.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "shell/viewstates/mdlGraphicState.h"
#include "lifecycle/frmStepStartNewProject.h"
#include "ui/UiServices.h"

namespace fs = std::filesystem;

namespace mdlSaveLoad {
namespace {

using mdlModel::objectRef;

// One box per message, in the order in which the reader reported them.
void showMessages(const NdfReadMessages& messages) {
    for (const NdfReadMessage& m : messages) ui::services().messageBox(m.text, ui::MsgButtons::Ok, ui::MsgIcon::None, m.title);
}

// What the steps of one open share.
struct OpenState {
    std::string path;
    std::string name;
    std::string ndfFolder;  // no separator at the end
    fs::path projectFile;
    // True only when THRSHLDS.NDF passed its checksum and was read; the last step resets the
    // threshold map only in that case.
    bool thresholdsRead = false;
    // Filled while the project file is read, but shown to the user only in the last step, when the
    // project is open.
    ProjectFileReadReport report;
};

// How a step ends the open.
enum class Step { Next, Ended };

// The ending of a failure: the program without a project, the viewer back.
Step endWithoutProject() {
    // Also used by steps that run before the progress window is shown. It returns Ended so that a
    // step can end with it in one statement; the error path in the main loop calls it for its
    // effect alone.
    mdlMain::showLoadingPicture(false);
    mdlMain::resetNoProjectUI();
    ShellForms::unload(frmPlexoraProgressBar::kName);
    ui::services().setMousePointer(ui::MousePointer::Default);
    return Step::Ended;
}

Step failIncomplete() {
    ui::services().messageBox("The referenced project does not contain a complete set of data files\n\nIt cannot be loaded",
                              ui::MsgButtons::Ok, ui::MsgIcon::Critical, mdiPlexora::kTitle);
    return endWithoutProject();
}

// Refuses a folder that is not directly below the projects root or whose name
// is no project name: Save would write outside the root under such a name.
bool folderAllowed(const std::string& path, std::string& name) {
    // A path with a separator at the end has no file name of its own, so the name is then taken
    // from the parent: both /p/A12 and /p/A12/ give "A12". The name is filled in before the
    // checks, so it counts only when the result is true.
    const fs::path folder = fs::path(path).lexically_normal();
    name = (folder.has_filename() ? folder.filename() : folder.parent_path().filename()).string();
    std::error_code ec;
    // Both sides are resolved before they are compared, so another spelling of the same root, for
    // example with "..", does not lead to a refusal.
    const fs::path parent = fs::weakly_canonical(fs::path(path) / "..", ec);
    const fs::path root = fs::weakly_canonical(mdlMain::g_strPanelsRoot, ec);
    std::string message;
    // An empty root is refused outright, since nothing can lie directly below a root that is not
    // set.
    if (mdlMain::g_strPanelsRoot.empty() || ec || parent != root || !isPlainFolderName(name)) {
        ui::services().messageBox("The project folder " + path + " cannot be opened: it is not a folder directly below "
                                  "the projects root " + mdlMain::g_strPanelsRoot + ".",
                                  ui::MsgButtons::Ok, ui::MsgIcon::Critical, mdiPlexora::kTitle);
        return false;
    }
    // Tested apart from the place of the folder, so that the user reads which rule the name
    // breaks.
    if (!checkProjectName(name, message)) {
        ui::services().messageBox("The project folder " + path + " cannot be opened: its name is no project name.\r\n\r\n"
                                  "The project name: " + message,
                                  ui::MsgButtons::Ok, ui::MsgIcon::Critical, mdiPlexora::kTitle);
        return false;
    }
    return true;
}

// The project name the file gives: Save builds the project's paths from it, so
// it must pass the name rule and be its folder's own name.
bool projectNameAllowed(const OpenState& s) {
    // Can only be asked once loadProjectData has succeeded, because the name is the one read from
    // the file.
    const std::string& name = objectRef(gProject, "gProject").strName;
    std::string message;
    std::string why;
    // When the name is no plain folder name, checkProjectName is not called and message stays
    // empty; the text then ends after "which is no project name." The comparison with the folder
    // is exact, so "a12" in the folder "A12" is refused.
    if (!isPlainFolderName(name) || !checkProjectName(name, message))
        why = "which is no project name." + (message.empty() ? std::string() : "\r\n\r\nThe project name: " + message);
    else if (name != s.name)
        why = "which is not the name of its folder " + s.name + ".";
    else
        return true;
    ui::services().messageBox("The project file " + s.projectFile.string() +
                                  " cannot be opened: the attribute \"name\" of its element Project holds \"" + name +
                                  "\", " + why,
                              ui::MsgButtons::Ok, ui::MsgIcon::Critical, mdiPlexora::kTitle);
    return false;
}

// The extension is compared in upper case, so "x.ndf" and "x.NDF" both count.
bool isNdf(const fs::path& file) { return compat::upperCase(file.extension().string()) == ".NDF"; }

// The panel program's files whose checksum trailer fails: full path -> name.
compat::OrderedDictionary<std::string> failedChecksums(const fs::path& ndfFolder) {
    compat::OrderedDictionary<std::string> failed;
    auto test = [&](const fs::path& file) {
        bool ok = false;
        // An exception counts as a failed checksum, so one unreadable file ends up in the list the
        // user decides on instead of ending the whole open.
        try {
            ok = mdlPackage::verifyFileChecksum(file.string());
        } catch (const std::exception&) {
            ok = false;  // a file that cannot be read cannot be trusted either
        }
        // The full path is the key because a file of the same name can exist in the main folder
        // and in a side folder.
        if (!ok && !failed.Exists(file.string())) failed.Add(file.string(), file.filename().string());
    };
    const std::string version = compat::upperCase(FileUtilk7r::getVersionNdfName());
    for (const fs::path& file : filesIn(ndfFolder)) {
        const std::string upper = compat::upperCase(file.filename().string());
        // In the main folder three files are left out of the test: the version file, ALGO_THR.NDF
        // and XOUT.NDF. Names are compared in upper case, so their spelling on disk does not
        // matter.
        if (isNdf(file) && upper != version && upper != "ALGO_THR.NDF" && upper != "XOUT.NDF") test(file);
    }
    // Goes one level deep and passes over BACKUP. In a side folder only ALGO_THR.NDF is left out,
    // so an XOUT.NDF found there is tested.
    for (const fs::path& side : subFolders(ndfFolder)) {
        if (compat::upperCase(side.filename().string()) == "BACKUP") continue;
        for (const fs::path& file : filesIn(side))
            if (isNdf(file) && compat::upperCase(file.filename().string()) != "ALGO_THR.NDF") test(file);
    }
    return failed;
}

// Has the defaults of a new project, but no name, format or VX path; loading the project file
// comes afterwards. The processes are a copy, so additions do not reach the application settings.
std::shared_ptr<clsProject> emptyProject() {
    auto project = mdlMain::newProjectFromValues(projectValuesFromSettings());
    project->colProcesses(objectRef(objectRef(g_clsPlexora, "g_clsPlexora").colProcesses(), "colProcesses").CopySelf());
    project->colProcesses()->addMissingDefaults();
    return project;
}

void logReadFailures(const OpenState& s) {
    for (const ProjectFileReadFailure& f : s.report.failures)
        logLoadStep("Project file " + s.projectFile.string() + ", line " + std::to_string(f.lngLine) + ", element " +
                    f.strElement + ", " + f.strItem + ": " + f.strDescription);
}

void warnReadFailures(const OpenState& s) {
    // Must stay ahead of front(), which needs at least one entry. The box names only the first
    // failure and refers to the log for the rest, so logReadFailures has to run before it.
    if (s.report.failures.empty()) return;
    const ProjectFileReadFailure& f = s.report.failures.front();
    ui::services().messageBox("The project file " + s.projectFile.string() + " was opened, but " +
                                  std::to_string(s.report.failures.size()) +
                                  " of its entries could not be read and were left out.\r\n\r\nThe first: line " +
                                  std::to_string(f.lngLine) + ", element " + f.strElement + ", " + f.strItem + ": " +
                                  f.strDescription + "\r\n\r\nEach is listed in " + projectLoadLogPath() + ".",
                              ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, mdiPlexora::kTitle);
}

// The general failure: logged, then the user told; in a debug mode the user
// may go on with the next step (True).
bool goOnAfterError(const compat::Error& e) {
    std::string log, message = "An error occured within mdlSaveLoad:OpenTracewiseProject";
    FileUtilk7r::logError(log, message, false, e.description, std::to_string(e.number), e.source, false, false);
    const std::string text =
        "The referenced project is either invalid, corrupted,\r\nor contains an incomplete set of data files.\r\n\r\n"
        "Project load aborted, and no project loaded.";
    // Outside a debug mode an error always ends the open. In a debug mode Yes leads to the next
    // step; the failed one is not repeated, so whatever it had not done stays undone.
    if (!mdlMain::g_blnDebug) {
        ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, mdiPlexora::kTitle);
        return false;
    }
    return ui::services().messageBox(text + "\r\n\r\nSince you are in debug mode, would you like to attempt to load "
                                            "anyway?",
                                     ui::MsgButtons::YesNo, ui::MsgIcon::Critical,
                                     "This question only appears in debug mode.") == ui::MsgResult::Yes;
}

}  // namespace

bool OpenTracewiseProject(const std::string& strPath) {
    clsPlexora& settings = objectRef(g_clsPlexora, "g_clsPlexora");
    OpenState s;
    s.path = strPath;

    // The steps run in the order of this list and share their results through s. They capture the
    // local variables by reference, which holds because the list is run and dropped within this
    // call. A step ends the open by returning Ended or by throwing.
    const std::vector<std::function<Step()>> steps = {
        // 1, 2: the log, the name, the NDF folder.
        [&] {
            logLoadStep("Start Project Load", true, true);
            logLoadStep("Start Initialize Project Load");
            ui::services().setMousePointer(ui::MousePointer::Hourglass);
            // A refusal at this point leaves the project that is open now untouched, so only the
            // mouse pointer is put back and endWithoutProject is not called.
            if (!folderAllowed(strPath, s.name)) {
                ui::services().setMousePointer(ui::MousePointer::Default);
                return Step::Ended;
            }
            // The path is built from the name, so this has to wait until the name has passed its
            // checks.
            s.ndfFolder = DirectoryUtilk7r::getPanelNdfDirectory(s.name);
            return Step::Next;
        },
        // 3: the panel program's checksums.
        [&] {
            // Without an NDF folder, or without a project.tracewise in it, there is nothing to
            // compare and the open goes on untested.
            if (!folderExists(s.ndfFolder) || !fileExists(findEntry(s.ndfFolder, "project.tracewise"))) return Step::Next;
            const auto failed = failedChecksums(s.ndfFolder);
            if (failed.Count() == 0) return Step::Next;
            // Three ways out: kContinue opens the project in spite of the failed files, kLoadNdf
            // has it rebuilt from the panel program, and any other answer gives up. The last two
            // both end this open with false, so false does not tell the caller that no project is
            // loaded.
            const int16_t answer = frmDialogNdfFailCrc::NDFFailCRCwithNDFOption(failed);
            if (answer == frmDialogNdfFailCrc::kContinue) return Step::Next;
            if (answer == frmDialogNdfFailCrc::kLoadNdf) frmStepStartNewProject::instance().reloadProjectFromNdfFiles(s.name);
            ui::services().setMousePointer(ui::MousePointer::Default);
            return Step::Ended;
        },
        // 4, 5: the loading picture; an interrupted save put right; the project file and the CAD data must be there.
        [&] {
            // From this step on the loading picture is up, so every ending has to go through
            // endWithoutProject, and the project that was open before is lost with it.
            mdlMain::showLoadingPicture(true);
            // Comes before the search for the files, because finishing an interrupted save can
            // change which files are there.
            if (!completeInterruptedSave(strPath)) return endWithoutProject();
            bool hasVx = false;
            s.projectFile = findProjectFile(strPath, s.name, hasVx);
            if (!s.projectFile.empty() && hasVx) return Step::Next;
            // The general message about incomplete data appears only when tellSaveRanIn returns
            // false, so the user does not get two explanations for the same missing files.
            return tellSaveRanIn(strPath, s.name) ? endWithoutProject() : failIncomplete();
        },
        // 6: the version.
        [&] {
            std::string version;
            // A newer version is an expected case with its own message. An unreadable one leaves
            // the switch and throws, which takes it through the general failure path, where a
            // debug mode offers to go on.
            switch (checkProjectFileVersion(s.projectFile, version)) {
                case ProjectFileVersion::Readable:
                    return Step::Next;
                case ProjectFileVersion::Newer:
                    ui::services().messageBox(kNewerVersionText, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                                              std::string(mdiPlexora::kTitle) + " - Unable to open project");
                    return endWithoutProject();
                case ProjectFileVersion::Unreadable:
                    break;
            }
            throw compat::Error(compat::err::TypeMismatch, "mdlSaveLoad:OpenTracewiseProject",
                                "The first line of " + s.projectFile.string() + " names no version: \"" + version + "\"");
        },
        // 7, 8, 9, 10: the progress window and the new, empty project.
        [&] {
            frmPlexoraProgressBar& bar = frmPlexoraProgressBar::instance();
            bar.setCaption("K7R Tracewise File Load");
            bar.show(ui::Modeless, &mdiPlexora::instance());
            bar.lblMessage.setCaption("Initialize Project Load");
            bar.ProgressBar.setVisible(false);
            ui::services().setMousePointer(ui::MousePointer::Hourglass);
            ui::pumpEvents();
            // Unsaved changes belonged to the project that is replaced a few lines below; left
            // set, the flag would make Start New Project ask about saving changes that no longer
            // exist.
            settings.blnSave = false;
            frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
            cp.setControlPanelDefaults();
            if (cp.cmdStartNewProject.visible()) cp.cmdStartNewProject.setFocus();
            // The previous project is released here, and later steps work on this one through
            // gProject.
            gProject = emptyProject();
            logLoadStep("End Initialize Project Load", true);
            return Step::Next;
        },
        // 11: CAD data, model and project file, both of one save: a save of
        // another program that ran meanwhile refuses the open.
        [&] {
            // Has to be made before the load: it holds the state of the project file and the CAD
            // data to which changed() compares, and a state taken afterwards would miss a change
            // made during the reading.
            const FilesSeen seen({s.projectFile, cadDataOf(s.projectFile)});
            rememberProjectFile(seen, s.projectFile);
            const bool loaded = loadProjectData(s.projectFile.string(), s.ndfFolder + "/", &s.report);
            // Looked at before the result of the load, because a save running at the same time may
            // itself be why the load failed. Even a load that succeeded is thrown away here, as it
            // may have mixed the files of two saves.
            if (saveRunsIn(strPath) || seen.changed()) {
                tellSaveRunsIn(strPath);
                return endWithoutProject();
            }
            if (loaded) {
                // The name comes from inside the file and can differ from the folder that was
                // checked in the first step, hence a second check.
                if (!projectNameAllowed(s)) return endWithoutProject();
                // The reader's one message, in a debug mode only.
                if (mdlMain::g_blnDebug && !s.report.strMessage.empty())
                    ui::services().messageBox(s.report.strMessage, ui::MsgButtons::Ok, ui::MsgIcon::None,
                                              mdiPlexora::kTitle);
                return Step::Next;
            }
            ui::services().messageBox("The selected project is invalid or corrupt.\r\n\r\nProject cannot be loaded.",
                                      ui::MsgButtons::Ok, ui::MsgIcon::Critical, "Project cannot be loaded.");
            return endWithoutProject();
        },
        // 12: a first board with an outline.
        [&] {
            const colBoards& boards = objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards");
            // The count is tested first because Item(1) needs a board. One extent other than zero
            // is enough. Only the first board is looked at, whereas loadNewProject refuses a file
            // for any board without an outline.
            if (boards.Count() > 0 && (boards.Item(1)->dblXExtent != 0 || boards.Item(1)->dblYExtent != 0))
                return Step::Next;
            // The cleaning up comes first here, so the loading picture and the progress window are
            // gone when the box opens. Its result is not used; Ended is returned below.
            endWithoutProject();
            ui::services().messageBox("No board outline was defined within the selected file.\r\nPlease resolve the "
                                      "problem in VIRDEX before reloading.",
                                      ui::MsgButtons::Ok, ui::MsgIcon::Critical, "Cannot open VX file.");
            return Step::Ended;
        },
        // 13, 14: open; tools; caption; the default threshold file re-based.
        [&] {
            const clsProject& project = objectRef(gProject, "gProject");
            // Set only once the data, the name and the outline have passed; the result of the
            // whole open depends on this flag.
            settings.blnProjectOpen = true;
            ui::Toolbar& toolBar = mdiPlexora::instance().toolBar;
            toolBar.tools().item("ID_SaveProject").setEnabled(true);
            toolBar.tools().item("ID_SaveProjectAs").setEnabled(true);
            toolBar.tools().item("ID_Origin").setState(project.blnOriginOn ? 1 : 0);
            toolBar.tools().item("ID_Sampling").setState(project.blnSampling ? 1 : 0);
            mdlMain::updateMainCaption();
            setDefaultThresholdFile();
            return Step::Next;
        },
        // 15: the panel program's thresholds.
        [&] {
            // A panel program without this file is no error: the thresholds from the project file
            // stay, or the next step reads the defaults.
            const fs::path file = findEntry(s.ndfFolder, "THRSHLDS.NDF");
            if (!fileExists(file)) return Step::Next;
            // Tested again although step 3 looks at the same folder: the user may have chosen to
            // continue in spite of failures, and step 3 is skipped when project.tracewise is not
            // there. A file that fails is left out with a message, and the open goes on.
            if (mdlPackage::verifyFileChecksum(file.string())) {
                showMessages(mdlNDFLoad::readThresholdsFile(file.string(), true, "", "").messages);
                s.thresholdsRead = true;
            } else {
                ui::services().messageBox("File: " + s.ndfFolder + "/" + "THRSHLDS.NDF" + " was edited out of " +
                                              "Tracewise" + " and cannot be loaded.",
                                          ui::MsgButtons::Ok, ui::MsgIcon::None, mdiPlexora::kTitle);
            }
            return Step::Next;
        },
        // 16: the application's default thresholds when the project has none.
        [&] {
            clsProject& project = objectRef(gProject, "gProject");
            // Has to follow the step above, so that thresholds read from THRSHLDS.NDF count. The
            // collection itself may be null, which is treated like an empty one. Only then is the
            // project's default threshold file replaced by that of the application.
            if (project.colThresholdsInitial() && project.colThresholdsInitial()->Count() > 0) return Step::Next;
            project.strDefaultThresholdFile = settings.getDefaultThresholdFile();
            showMessages(mdlNDFLoad::readThresholdsFile(project.strDefaultThresholdFile, false, "", "").messages);
            return Step::Next;
        },
        // 17, 18: surface maps and the x-out list.
        [&] {
            checkSurfaceMapFiles(mdlMain::SurfaceMapNDFToDataStruct);
            // The reader returns its error instead of throwing it. It is logged and the step goes
            // on, so a faulty x-out list does not stop the project from opening.
            if (const auto error = mdlNDFLoad::ReadXoutNDF(s.ndfFolder + "/")) {
                std::string log, message = mdlNDFLoad::kXoutErrorMessage;
                FileUtilk7r::logError(log, message, false, error->description, std::to_string(error->number),
                                      error->source, true, false);
            }
            logLoadStep("End Loading Defaults", true);
            return Step::Next;
        },
        // 19: the viewing tool's test-status changes.
        [&] {
            for (const auto& [key, status] : g_dictTestStatusChanges) {
                // The key is split at its first bar: "U7|2" gives "U7" and "2". Without a bar,
                // substr(0, npos) takes the whole key and the second part is an empty string.
                const std::size_t bar = key.find('|');
                setComponentTestStatus(key.substr(0, bar), bar == std::string::npos ? std::string() : key.substr(bar + 1),
                                       status);
            }
            return Step::Next;
        },
        // 20: views.
        [&] {
            logLoadStep("Start Setup View Structures");
            mdlGraphicState::initializeViews();
            logLoadStep("End Setup View Structures", true);
            return Step::Next;
        },
        // 21, 22, 23: graphics and the saved view state.
        [&] {
            logLoadStep("Start Update Graphics");
            mdlLayerTypeColors::loadLayerTypes();
            mdlLayerTypeColors::ensureLayerColorSettings();
            // Puts an opened project in the state in which a new one leaves ownLayer, with these
            // layers switched off. The numbers come from the project just loaded.
            hideOwnLayers();
            const std::string state = objectRef(gProject, "gProject").strCurrentState;
            std::vector<std::string> parts;
            // Splits at each underscore and always yields at least one part: "A_BR_TB" gives
            // three, and "A__TB" also gives three, with an empty one in the middle, so the
            // positions are kept.
            for (std::size_t from = 0;;) {
                const std::size_t at = state.find('_', from);
                parts.push_back(state.substr(from, at == std::string::npos ? std::string::npos : at - from));
                if (at == std::string::npos) break;
                from = at + 1;
            }
            // Fewer than three parts do not describe a view, so the control panel with fixed
            // values is shown instead. Parts after the third are ignored.
            if (parts.size() >= 3)
                mdlGraphicState::applyFormView(parts[0], parts[1], parts[2], true);
            else
                mdlGraphicState::applyFormView(frmPlexoraControlPanel::kName, "BR", "TB", true);
            mdlMain::applySelectionColors();
            logLoadStep("End Update Graphics", true);
            return Step::Next;
        },
        // 24, 25: the board picker and the control panel.
        [&] {
            logLoadStep("Strart Populating Data Controls");
            // Needs the loaded boards, so it cannot move ahead of the load.
            mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
            mdlProcessControlPanel::refreshControlPanel();
            logLoadStep("End Populating Data Controls", true);
            frmPlexoraProgressBar::instance().lblMessage.setCaption("Project Load Completed");
            ui::pumpEvents();
            ShellForms::unload(frmPlexoraProgressBar::kName);
            ui::services().setMousePointer(ui::MousePointer::Default);
            return Step::Next;
        },
        // 26, 27: subtype numbering and threshold map; the viewer shown.
        [&] {
            mdlBoardProcesses::updateSubtypeStructure();
            // Follows the subtype numbering above. When the thresholds came from elsewhere, the
            // map is left as it is.
            if (s.thresholdsRead) resetThresholdMap();
            logLoadStep("End Project Load", true);
            ui::services().setMousePointer(ui::MousePointer::Default);
            mdlMain::showLoadingPicture(false);
            // Reported last, when the loading picture is gone and the project is usable: entries
            // that could not be read do not stop the open. The log is written first because the
            // box refers to it.
            logReadFailures(s);
            warnReadFailures(s);
            return Step::Next;
        },
    };

    for (const auto& step : steps) {
        // The try stands inside the loop, so an error concerns a single step and the loop can go
        // on with the next one when goOnAfterError allows it.
        try {
            if (step() == Step::Ended) return false;
        } catch (const compat::Error& e) {
            // The comma runs the cleaning up for its effect and then returns false. When the user
            // chooses to go on, the handler simply ends and the loop takes the next step.
            if (!goOnAfterError(e)) return endWithoutProject(), false;
        } catch (const std::exception& e) {
            // Other standard exceptions, such as those of std::filesystem, carry no number and
            // source as compat::Error does. They are wrapped in one so that they are logged and
            // shown in the same way.
            if (!goOnAfterError(compat::Error(compat::err::Internal, "mdlSaveLoad:OpenTracewiseProject", e.what())))
                return endWithoutProject(), false;
        }
    }
    // Reaching this line does not prove success, since in a debug mode failed steps may have been
    // passed over; so the project and the open flag are both tested.
    return gProject != nullptr && settings.blnProjectOpen;
}

}  // namespace mdlSaveLoad
