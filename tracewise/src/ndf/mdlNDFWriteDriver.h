#pragma once
// The export driver: writes the panel program of the open project's current
// panel (or, for Test As Single Board, of the master panel composed from it)
// into the panel folder below the NDF root, named by the hashed project name:
// DIR_ID.DAT, the eleven panel-level files, and two side folders for every
// distinct board. Messages, the confirmation and the progress window go
// through exportState().feedback (the Export and Compile step passes its own;
// without one nothing is shown and every question is answered Yes).
//
// The program is written into a folder beside the panel folder
// ("<name>.export-<pid>-<n>") and put in place of the panel folder only when
// every file is written, by one swap of the two folders where the file system
// allows it (two renames where it does not); ComponentChanges.xml and the
// BACKUP folder of the old program are linked (else copied) into the new one
// before. A failed or killed export so leaves the last complete program with
// them under the panel folder's name (the two renames excepted, between which
// the old program waits under an aside name). A first export that finds a
// panel folder another program's export put there meanwhile keeps that
// program and says so. The export holds the panel folder and the folder
// it writes (compat::WorkHold) while it runs. Before it writes, an export
// removes what one that is over left beside the panel folder and puts back a
// panel program left under an aside name ("<name>.inuse-<pid>-<n>"); the
// program's start and the NDF import do the same for every panel folder.

#include <filesystem>
#include <functional>
#include <string>

class NdfFeedback;

namespace mdlNDFWrite {

// Entry of the export. `folder` is the NDF root without a trailing separator;
// on return it holds the panel folder with a trailing "/" once the driver got
// that far. Shows the result box; every error, also one raised before the
// driver runs, is reported and makes the result False.
bool exportNdfs(std::string& folder, bool testAsSingleBoard);

// The driver. `folder` is the NDF root with a trailing "/"; it is replaced by
// the panel folder. Outside debug mode errors are shown and give False; the
// master panel and board are removed again on every path.
bool writePanelProgram(std::string& folder, bool testAsSingleBoard);

// DIR_ID.DAT with the project name, then the eleven panel-level writers in
// order, stepping the progress bar after each success; False at the first failure.
bool writePanelLevelFiles(const std::filesystem::path& panelFolder, const std::string& panelName);

// Empties an existing panel folder, keeping ComponentChanges.xml and the BACKUP
// folder (any letter case). Symbolic links are removed, never followed. False
// when the folder does not exist, is in use (could not be renamed, tested
// without moving it), or an entry cannot be removed.
bool clearPanelFolder(const std::filesystem::path& path);

// Puts back every panel program below the NDF root `ndfRoot` that an export
// which is over (no live process holds it) left under an aside name, each with
// a box saying so, and removes what else such exports left there, carrying
// kept entries into the panel folder. False, after a box, when a program
// cannot be put back.
bool putBackLeftPrograms(const std::filesystem::path& ndfRoot, NdfFeedback& feedback);

// The line of text that names the project in a folder's DIR_ID.DAT; empty
// when the file is missing or unreadable.
std::string panelFolderProject(const std::filesystem::path& panelFolder);

namespace detail {
// How the driver and clearPanelFolder remove one entry (a file, a link or a whole folder);
// tests replace it to make a removal fail.
using RemoveEntry = std::function<void(const std::filesystem::path&)>;
void setRemoveEntry(RemoveEntry remove);
}  // namespace detail

}  // namespace mdlNDFWrite
