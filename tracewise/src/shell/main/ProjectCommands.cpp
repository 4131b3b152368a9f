/*
 * Routes the shell's project commands through one replaceable pointer: current() yields the
 * installed object or, while none is installed, a default whose lifecycle commands do nothing. The
 * two NDF reads do real work even in the default: each makes its own StepNdfFeedback for the call
 * and hands it to mdlNDFLoad.
 */
#include "shell/main/ProjectCommands.h"

#include <utility>

#include "project/mdlNDFLoadConvert.h"
#include "project/mdlNDFLoadImport.h"
#include "shell/main/StepNdfFeedback.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"

namespace {
ProjectCommands& defaultCommands() {
    static ProjectCommands commands;
    return commands;
}
// Returned by reference so that install() can swap the pointer in place. The object is not owned
// and must outlive its installation.
ProjectCommands*& installed() {
    static ProjectCommands* p = nullptr;
    return p;
}
}  // namespace

bool ProjectCommands::saveProject() { return false; }
void ProjectCommands::startNewProject() {}
bool ProjectCommands::OpenTracewiseProject(const std::string&) { return false; }
bool ProjectCommands::loadNewProject(const std::string&, const std::string&) { return false; }
void ProjectCommands::OpenProjectDialog() {}
bool ProjectCommands::SaveProjectDialog() { return false; }
bool ProjectCommands::ImportNDFThroughVIRDEX(const std::string& strNDFDirectory) {
    // Any change made to the folder text during the import stays in this copy and does not reach
    // the caller.
    std::string folder = strNDFDirectory;
    StepNdfFeedback feedback;
    return mdlNDFLoad::ImportNDFThroughVIRDEX(folder, feedback);
}
bool ProjectCommands::readNdfDirectories(const std::string& strPanelName, const std::string& strFolder) {
    StepNdfFeedback feedback;
    // ndfLoadServices() is virtual, so the services of an installed subclass are used here too.
    return mdlNDFLoad::readNdfDirectories(strPanelName, strFolder, feedback, ndfLoadServices());
}

mdlNDFLoad::NdfLoadServices ProjectCommands::ndfLoadServices() {
    mdlNDFLoad::NdfLoadServices services;
    // The control panel is fetched when the picker is filled, not when the services are put
    // together.
    services.fillBoardPicker = [] { mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard); };
    return services;
}

ProjectCommands& ProjectCommands::current() { return installed() ? *installed() : defaultCommands(); }

// The result is null when the default was in use; passing it to install() again restores the
// earlier state.
ProjectCommands* ProjectCommands::install(ProjectCommands* commands) { return std::exchange(installed(), commands); }
