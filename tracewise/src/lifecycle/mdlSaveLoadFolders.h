#pragma once
// What the lifecycle's procedures and dialogs share about folders and names:
// the project-name rule, the projects root and its project folders, the NDF
// folder of a project, listings that skip (and log) what cannot be read, files
// found without regard to case, modification times as the user's dates, and the
// plain folder names that may be joined into a path.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "compat/DateTime.h"

namespace mdlSaveLoad {

// The characters the key release of a name box removes: "/", blank, "\", ":",
// "?", "*", double quote, "<", ">", "|" and the regional decimal symbol.
std::string nameKeyFilterList();
// The characters OK and Save refuse: the key filter's and "@", "#", ".", ",",
// "'", "`", ";" and tab besides (both lists together).
std::string nameRefusedList();
// True when `name` is a valid project name: not longer than 26 characters, none
// of nameRefusedList() and only characters of Windows-1252 (the name goes into
// 8-bit files and the short hash name). Otherwise `message` explains it, in the
// form of mdlFormatData::describeInvalidCharacters.
bool checkProjectName(std::string_view name, std::string& message);

// The projects root + "/" + name.
std::string projectFolderPath(const std::string& name);

bool folderExists(const std::filesystem::path& path);
bool fileExists(const std::filesystem::path& path);
// The entry of `folder` named `name` without regard to case; empty when none.
std::filesystem::path findEntry(const std::filesystem::path& folder, std::string_view name);

// The sub-folders of `root`, sorted by name. A root that cannot be read gives
// none; an entry that cannot be examined is skipped and logged.
std::vector<std::filesystem::path> subFolders(const std::filesystem::path& root);
// The files directly in `folder`, sorted by name, the same way.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder);

// The project file of a project folder: of its ".k7r" files (any case) the one
// named after the folder, else the first by name; empty when there is none.
// `hasVx` tells whether the folder holds a ".vx" file (any case).
std::filesystem::path findProjectFile(const std::filesystem::path& folder, const std::string& name, bool& hasVx);

// The last-modification time of a file as local time.
compat::DateTime modificationTime(const std::filesystem::path& file);

// The last component of a path stored in a file, split at "\" or "/".
std::string lastPathComponent(std::string_view storedPath);
// True for a name that may stand for one folder below a root: not empty, no
// separator, not "." or "..", no control character.
bool isPlainFolderName(std::string_view name);
// True when `path` (links resolved) lies inside `root` (links resolved), not the root itself.
bool liesInside(const std::filesystem::path& path, const std::filesystem::path& root);

// One line of the step log `name` ("ExistingProjectLoad.log") in the program's
// state folder; `newFile` starts the log anew. Failures are swallowed.
void writeStepLog(const std::string& name, const std::string& text, bool newFile = false);

// Logs a listing or file step that was skipped, naming the path and the cause.
void logSkipped(const std::string& what, const std::filesystem::path& path, const std::string& cause);

}  // namespace mdlSaveLoad
