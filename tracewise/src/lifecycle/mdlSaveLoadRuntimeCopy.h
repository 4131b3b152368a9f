#pragma once
// The runtime copy of a saved project: the compiled runtime folder of the
// project's current panel (RTFROOT / runtime panel name), copied once into the
// project folder while the project has no finished export, and kept from then
// on. The runtime panel name is read from the project's board instances, so it
// is trusted only as one plain short name; every folder deleted or copied must
// lie inside the project folder or the runtime root. Failures raise error 75
// naming the path.

#include <filesystem>
#include <string>

class clsProject;

namespace mdlSaveLoad {

// The current panel's runtime panel name when it is one plain short name
// (letters and digits, at most eight); else "" (a refused name is logged).
std::string usableRuntimePanelName();

// Save: for a new project an old copy in the folder goes; then, without a
// finished export, the runtime folder is copied when there is no copy yet.
void saveRuntimeCopy(const clsProject& project, const std::filesystem::path& projectFolder, bool newProject);

// Save As into `newFolder`: unless the name stays and the export is finished,
// the copy in the new folder is made anew from the old folder's copy, else
// from the runtime folder.
void saveAsRuntimeCopy(const clsProject& project, const std::filesystem::path& oldFolder,
                       const std::filesystem::path& newFolder, bool nameChanges);

// Deletes a folder with everything in it, read-only entries included; only a
// folder inside `root`.
void forceRemoveFolder(const std::filesystem::path& folder, const std::filesystem::path& root);

}  // namespace mdlSaveLoad
