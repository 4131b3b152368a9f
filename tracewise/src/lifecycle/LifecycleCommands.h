#pragma once
// The shell's ProjectCommands over the project lifecycle; the NDF import stays
// the shell's default (mdlNDFLoad). Tests derive from it to replace the NDF
// import by a double.

#include <string>

#include "shell/main/ProjectCommands.h"

class LifecycleCommands : public ProjectCommands {
public:
    bool saveProject() override;
    void startNewProject() override;
    bool OpenTracewiseProject(const std::string& strPath) override;
    bool loadNewProject(const std::string& strProjectName, const std::string& strCADFormat) override;
    void OpenProjectDialog() override;
    bool SaveProjectDialog() override;

    // The program's one instance.
    static LifecycleCommands& instance();

protected:
    mdlNDFLoad::NdfLoadServices ndfLoadServices() override;
};
