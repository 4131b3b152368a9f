#pragma once
// What the shell asks of the project lifecycle and of the NDF import. The
// lifecycle sits above the shell (its forms and procedures use the shell's
// forms), so the shell reaches it only through the commands installed here:
// start-up of the program installs the lifecycle's (mdlSaveLoad::connectLifecycle),
// a test installs its own. Until then the lifecycle commands do nothing and
// report failure; the NDF import forwards to mdlNDFLoad.

#include <string>

#include "project/mdlNDFLoadImport.h"

class ProjectCommands {
public:
    virtual ~ProjectCommands() = default;

    virtual bool saveProject();
    virtual void startNewProject();
    virtual bool OpenTracewiseProject(const std::string& strPath);
    virtual bool loadNewProject(const std::string& strProjectName, const std::string& strCADFormat);
    virtual void OpenProjectDialog();
    virtual bool SaveProjectDialog();
    virtual bool ImportNDFThroughVIRDEX(const std::string& strNDFDirectory);
    // Reads the panel program in `strFolder` (empty: the panel's folder below NDFROOT).
    virtual bool readNdfDirectories(const std::string& strPanelName, const std::string& strFolder = "");

    static ProjectCommands& current();
    // Installs `commands` (null: the default) and returns the one it replaces.
    static ProjectCommands* install(ProjectCommands* commands);

protected:
    // What the NDF reader needs of the shell; the lifecycle adds its own.
    virtual mdlNDFLoad::NdfLoadServices ndfLoadServices();
};
