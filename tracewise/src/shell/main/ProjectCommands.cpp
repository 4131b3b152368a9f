#include "shell/main/ProjectCommands.h"

#include <utility>

#include "ndf/mdlNDFLoadImport.h"
#include "project/mdlSaveLoadCommands.h"

namespace {
ProjectCommands& defaultCommands() {
    static ProjectCommands commands;
    return commands;
}
ProjectCommands*& installed() {
    static ProjectCommands* p = nullptr;
    return p;
}
}  // namespace

bool ProjectCommands::saveProject() { return mdlSaveLoad::saveProject(); }
void ProjectCommands::startNewProject() { mdlSaveLoad::startNewProject(); }
bool ProjectCommands::OpenTracewiseProject(const std::string& strPath) {
    return mdlSaveLoad::OpenTracewiseProject(strPath);
}
bool ProjectCommands::loadNewProject(const std::string& strProjectName, const std::string& strCADFormat) {
    return mdlSaveLoad::loadNewProject(strProjectName, strCADFormat);
}
void ProjectCommands::OpenProjectDialog() { mdlSaveLoad::OpenProjectDialog(); }
bool ProjectCommands::SaveProjectDialog() { return mdlSaveLoad::SaveProjectDialog(); }
bool ProjectCommands::ImportNDFThroughVIRDEX(const std::string& strNDFDirectory) {
    return mdlNDFLoad::ImportNDFThroughVIRDEX(strNDFDirectory);
}
bool ProjectCommands::readNdfDirectories(const std::string& strPanelName) {
    return mdlNDFLoad::readNdfDirectories(strPanelName);
}

ProjectCommands& ProjectCommands::current() { return installed() ? *installed() : defaultCommands(); }

ProjectCommands* ProjectCommands::install(ProjectCommands* commands) { return std::exchange(installed(), commands); }
