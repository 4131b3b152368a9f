#pragma once
// Folders of a panel's NDF program: the panel folder below the NDF root and one
// folder per board side inside it, each named by its short hash name.

#include <string>

namespace DirectoryUtilk7r {

// g_strNdfRoot + "/" + the short name of panelName; asserts a non-empty name.
std::string getPanelNdfDirectory(const std::string& panelName);
// The panel folder + "/" + the short name of sideBoardName; asserts a non-empty side name.
std::string getBoardNdfDirectory(const std::string& panelName, const std::string& sideBoardName);

}  // namespace DirectoryUtilk7r
