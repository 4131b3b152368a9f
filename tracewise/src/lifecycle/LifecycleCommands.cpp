/*
 * Passes the shell's project commands on to the mdlSaveLoad functions and the two project dialogs,
 * and keeps no state of its own. connectLifecycle offers the single instance to ProjectCommands,
 * through which the shell reaches it. For an NDF import it hands out the base class's services
 * with the lifecycle's own callbacks put in.
 */
#include "lifecycle/LifecycleCommands.h"

#include "project/mdlMainSurfaceMapLoader.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadDefaults.h"
#include "lifecycle/mdlSaveLoadNames.h"
#include "lifecycle/frmFileOpenProject.h"
#include "lifecycle/frmFileSaveProject.h"

bool LifecycleCommands::saveProject() { return mdlSaveLoad::saveProject(); }
void LifecycleCommands::startNewProject() { mdlSaveLoad::startNewProject(); }
bool LifecycleCommands::OpenTracewiseProject(const std::string& strPath) {
    return mdlSaveLoad::OpenTracewiseProject(strPath);
}
bool LifecycleCommands::loadNewProject(const std::string& strProjectName, const std::string& strCADFormat) {
    return mdlSaveLoad::loadNewProject(strProjectName, strCADFormat);
}
void LifecycleCommands::OpenProjectDialog() { frmFileOpenProject::OpenProjectDialog(); }
bool LifecycleCommands::SaveProjectDialog() { return frmFileSaveProject::SaveProjectDialog(); }

// Starts from the base class's set and replaces four callbacks, so any other service keeps what
// ProjectCommands gave it.
mdlNDFLoad::NdfLoadServices LifecycleCommands::ndfLoadServices() {
    mdlNDFLoad::NdfLoadServices services = ProjectCommands::ndfLoadServices();
    services.setDefaultFovRules = [] { mdlSaveLoad::setDefaultFOVRules(); };
    services.surfaceMapNdfToDataStruct = mdlMain::SurfaceMapNDFToDataStruct;
    services.correctIllegalNamesInModel = mdlSaveLoad::correctIllegalNamesInModel;
    services.resetThresholdMap = mdlSaveLoad::resetThresholdMap;
    return services;
}

// Built on the first call and kept until the program ends, so the pointer given to install stays
// valid.
LifecycleCommands& LifecycleCommands::instance() {
    static LifecycleCommands commands;
    return commands;
}

namespace mdlSaveLoad {

void OpenProjectDialog() { frmFileOpenProject::OpenProjectDialog(); }
bool SaveProjectDialog() { return frmFileSaveProject::SaveProjectDialog(); }

// Installing returns the commands that stood before; when there were some, they are put back, so a
// set installed earlier wins over this one.
void connectLifecycle() {
    ProjectCommands* previous = ProjectCommands::install(&LifecycleCommands::instance());
    if (previous) ProjectCommands::install(previous);
}

}  // namespace mdlSaveLoad
