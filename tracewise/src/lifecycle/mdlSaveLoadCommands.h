#pragma once
// The project lifecycle as the main window, the control panel and start-up
// call it: new, open by folder, save and save under a new name, the building of
// a new project from CAD data, and the open and save-as dialogs. Every outcome
// is shown to the user; the results say whether the project was saved,
// opened or built.

#include <string>

namespace mdlSaveLoad {

// Saves the open project into its folder: the project file and the ".VX" data
// written beside each other (the old pair stays until both new files are
// complete), the recent list, the runtime copy, and the component-changes file
// applied since the open deleted. False on any failure, after one box naming
// the path and the cause; the project then still counts as changed.
bool saveProject();
// Saves the open project under `strNewName` (a name the Save As dialog
// accepted, its folder existing): the project is renamed, its runtime copy
// carried over, and both files written into the new folder. On a failure the
// project keeps its old names and False is returned after one box.
bool saveProjectAs(const std::string& strNewName);

// File/New: the save question for a changed project, then the Start New
// Project dialog.
void startNewProject();

// Opens the project saved in the folder `strPath`, a folder directly below the
// projects root; True when the project was opened.
bool OpenTracewiseProject(const std::string& strPath);

// Builds a new, open project named `strProjectName` from the CAD file named in
// the main window's file dialog; `strCADFormat` is "Tavrin Works VIRDEX (.VX)"
// or "K7R Panel Program (NDFs)". False on any failure, the user told and the
// program without a project.
bool loadNewProject(const std::string& strProjectName, const std::string& strCADFormat);

// Switches the sixteen own layers of the open project off.
void hideOwnLayers();

// The open-project dialog (frmFileOpenProject.OpenProjectDialog).
void OpenProjectDialog();
// The Save Project As dialog (frmFileSaveProject.SaveProjectDialog).
bool SaveProjectDialog();

// Installs these commands as the shell's ProjectCommands (the program calls it
// before start-up); a test that installed its own keeps them.
void connectLifecycle();

}  // namespace mdlSaveLoad
