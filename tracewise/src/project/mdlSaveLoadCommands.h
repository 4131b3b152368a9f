#pragma once
// The project lifecycle as the main window, the control panel and start-up call
// it: save, new, open by folder, build from CAD data, and the open and save-as
// dialogs. The lifecycle itself is not built yet: each procedure says so in a
// box and reports failure.

#include <string>

namespace mdlSaveLoad {

// Saves the open project into its folder; False when it was not saved.
bool saveProject();
// The New Project command: the save question, then the new-project dialog.
void startNewProject();
// Opens the project stored in the folder `strPath`; False when it was not opened.
bool OpenTracewiseProject(const std::string& strPath);
// Builds a new project named `strProjectName` from the CAD file named in the
// main window's file dialog; False on failure (the user has been told).
bool loadNewProject(const std::string& strProjectName, const std::string& strCADFormat);
// The open-project dialog (frmFileOpenProject.OpenProjectDialog).
void OpenProjectDialog();
// The Save Project As dialog (frmFileSaveProject.SaveProjectDialog).
bool SaveProjectDialog();

}  // namespace mdlSaveLoad
