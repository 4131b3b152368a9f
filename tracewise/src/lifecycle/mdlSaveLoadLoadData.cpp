// Loading a saved project's data: CAD data, component changes, the model from
// the CAD data, then the project file over it.

#include <filesystem>
#include <memory>

#include "app/DirectoryUtilk7rState.h"
#include "app/clsPlexora.h"
#include "app/clsXMLErrorHandler.h"
#include "shell/main/mdlMainNoProject.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
#include "lifecycle/mdlSaveLoadComponentChanges.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "lifecycle/mdlSaveLoadProjectData.h"
#include "projectfile/clsXMLProject.h"
#include "saxxml/SaxReader.h"
#include "app/frmPlexoraProgressBar.h"
#include "ui/UiServices.h"

namespace fs = std::filesystem;

namespace mdlSaveLoad {

// Runs the load of a saved project as a fixed sequence on the shared project object, logging the
// start and end of its main stages. The CAD file's path is derived from the project file's, and
// its data must load before component changes are read and the model is built. The XML is parsed
// last, over that model. Two globals keep per-load state and are reset on each run.
compat::OrderedDictionary<std::string> g_dictTestStatusChanges;
std::string g_strAppliedComponentChanges;

std::string projectLoadLogPath() { return DirectoryUtilk7r::getStepLogPath("ExistingProjectLoad.log"); }

void logLoadStep(const std::string& text, bool blankAfter, bool newFile) {
    writeStepLog("ExistingProjectLoad.log", blankAfter ? text + "\r\n" : text, newFile);
}

namespace {

// Pumps events because the load runs without returning to the message loop, so the new caption
// could otherwise stay unpainted.
void progressMessage(const std::string& text) {
    frmPlexoraProgressBar& bar = frmPlexoraProgressBar::instance();
    bar.lblMessage.setCaption(text);
    bar.ProgressBar.setVisible(false);
    ui::pumpEvents();
}

}  // namespace

// For "Demo.k7r" this looks for "Demo.VX" beside it and also accepts "demo.vx"; with no match it
// still returns the expected path, so the caller has a name to load and report.
fs::path cadDataOf(const fs::path& projectFile) {
    const std::string vxName = projectFile.stem().string() + ".VX";
    const fs::path vx = findEntry(projectFile.parent_path(), vxName);
    return vx.empty() ? projectFile.parent_path() / vxName : vx;
}

bool loadProjectData(const std::string& projectFile, const std::string& ndfFolder, ProjectFileReadReport* report) {
    clsProject& project = mdlModel::objectRef(gProject, "gProject");
    clsPlexora& settings = mdlModel::objectRef(g_clsPlexora, "g_clsPlexora");
    saxxml::SaxReader reader;
    auto handler = std::make_shared<clsXMLProject>();
    reader.setContentHandler(handler);
    reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());

    logLoadStep("Start vx file load");
    // Cleared before the first step that can fail, so an aborted load leaves nothing from the
    // previous project.
    g_dictTestStatusChanges = {};
    g_strAppliedComponentChanges.clear();
    const fs::path vx = cadDataOf(projectFile);
    const bool loaded = project.LoadVXFile(vx.string());
    logLoadStep("End vx file load", true);
    if (!loaded) return false;

    const fs::path changes = findEntry(ndfFolder, "ComponentChanges.xml");
    if (fileExists(changes) && readComponentChanges(changes.string())) {
        settings.blnSave = true;
        g_strAppliedComponentChanges = changes.string();
    }

    logLoadStep("Start ocx data gets");
    if (!project.GetFiles()) {
        mdlMain::resetNoProjectUI();
        ui::services().setMousePointer(ui::MousePointer::Default);
        return false;
    }
    logLoadStep("End ocx data gets", true);

    progressMessage("Loading Package Data");
    logLoadStep("Start xml read");
    reader.parseFile(projectFile);
    logLoadStep("End xml read", true);
    // Failures collected by the handler do not change the result: the function still returns true,
    // and only a caller that passed a report sees them. After an earlier false return the report
    // is untouched.
    if (report) {
        report->failures = handler->failures();
        report->strMessage = handler->readErrorMessage();
    }

    progressMessage("Loading Defaults");
    logLoadStep("Start Loading Defaults");
    // Set after the parse, so the path located on disk replaces any value assigned earlier.
    project.strVXFile = vx.string();
    mdlMain::showPanelSplitLine();
    return true;
}

}  // namespace mdlSaveLoad
