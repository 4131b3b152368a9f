#pragma once
// The program's own folder for what it writes about a user's run: the step
// logs of project open and the component backup of the Assign Packages step.
// An installed program's folder is read-only, so it is the user's state folder:
// $XDG_STATE_HOME/tracewise when that is an absolute path, else
// ~/.local/state/tracewise. Files that belong to one running program go into a
// sub-folder named after its process id, so two programs never share them.

#include <string>

namespace DirectoryUtilk7r {

// The state folder, created when missing (a folder that cannot be made is
// still returned; the writer that uses it reports the failure).
std::string getProgramStateDirectory();
// The state folder + "/" + the process id, created when missing.
std::string getProcessStateDirectory();
// A step log of the program ("ExistingProjectLoad.log") in the state folder.
std::string getStepLogPath(const std::string& name);

}  // namespace DirectoryUtilk7r
