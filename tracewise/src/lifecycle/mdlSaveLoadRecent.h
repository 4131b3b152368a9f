#pragma once
// The recent-project list of the File menu and the runtime folder of the
// project's current panel, both kept current by the save commands.

#include <string>

namespace mdlSaveLoad {

// Moves or adds the project name at the head of clsPlexora.colToolBarProjectList
// and of the File menu's recent-project tools (the tool's id is the project
// name); four remain. The first project of an empty list also adds the
// separator before the recent tools. Errors are shown only in a debug mode.
void updateRecentProjectList(const std::string& strProjectName);

// The folder part of the runtime folders of the current panel's first board
// instance that has one ("PANEL" of "PANEL\BOARD"); True when one was found.
// Never raises.
bool getCurrentPanelName(std::string& strPanelName);

}  // namespace mdlSaveLoad
