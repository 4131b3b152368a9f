#pragma once
// The files a save writes beside a project's ".k7r" and ".VX" pair before it
// puts them in place, and what the open does with those a killed save left.
//
// A save writes ".<name>.saving.<pid>" for both files (each named so only when
// complete), keeps the previous CAD data as ".<name>.VX.previous.<pid>",
// renames the CAD data into place and then the project file. Killed between
// those two renames it leaves the new ".VX" with the old ".k7r"; the open
// finishes such a save before it reads the pair. A first save (no ".VX" in
// place) has no CAD data to keep: it renames the project file first, and the
// open finishes it from its complete files whenever both are written.
//
// A save holds the folder it writes in (compat::WorkHold) from its first file
// to its last rename: a leftover in a folder that no process holds is of a
// save that is over, whatever process number its name carries.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mdlSaveLoad {

// The temporary a save of this process writes for `target`, and the name the
// previous ".VX" is kept under while the new pair goes in place.
std::filesystem::path saveTemporaryFor(const std::filesystem::path& target);
std::filesystem::path keptPreviousFor(const std::filesystem::path& target);

// True for a file a save of this program leaves when it is killed part-way:
// the temporaries and the kept previous CAD data beside a ".k7r" or ".VX" file
// (".P.k7r.saving.12", ".P.VX.previous.12"), the atomic writer's temporary of
// either (".P.k7r.0123456789abcdef.tmp", also of a ".saving" one) and the CAD
// writer's (".P.VX.saving.12.~vxtmp").
bool isSaveLeftover(const std::string& name);

// Puts a pair that belongs together in place in a project folder a killed save
// left mixed (new ".VX", old ".k7r" or none): the save is finished from its
// complete project-file temporary, or else the previous ".VX" is put back; a
// first save is finished from its complete files; a box says which. Then the
// files of those saves are removed, but never a complete file that has none
// in place. All of it holds the folder as a save does; the boxes come after.
// False, after a box naming the files and the cause, when neither could be
// done, or when the folder cannot be held (a save of another program runs in
// it).
bool completeInterruptedSave(const std::filesystem::path& folder);

// The project file as this program last read (the open) or wrote it (a
// save); forgotten when a new project replaces the open one.
void rememberProjectFile(const std::filesystem::path& k7r);
void forgetProjectFile();
// True when `k7r` is the remembered project file and another program has
// replaced or changed it since; false when nothing is remembered for it, it
// is missing, or only its mode, links or times changed (its bytes as they were).
bool replacedSinceRemembered(const std::filesystem::path& k7r);

// When `folder` lacks "<name>.VX" or "<name>.k7r" but a save that is over
// left both complete, so that completeInterruptedSave puts them in place: that
// save's CAD data; else empty.
std::filesystem::path interruptedSaveCompletesPair(const std::filesystem::path& folder, const std::string& name);

// True while a save holds `folder`; the box an open is refused with then.
bool saveRunsIn(const std::filesystem::path& folder);
void tellSaveRunsIn(const std::filesystem::path& folder);
// For an open that found `folder` without the pair of `name` after it let the
// folder go: true, after the box above, when a save of another program holds
// the folder now or has put the pair in place since; false, showing nothing,
// when the project is incomplete.
bool tellSaveRanIn(const std::filesystem::path& folder, const std::string& name);

// A file as this program read or wrote it: what stat gives and the CRC-32 of
// its bytes (nullopt when they could not be read).
struct FileIdentity {
    std::filesystem::path path;
    struct stat st {};
    std::optional<uint32_t> content;
};

// The files as they are when it is made (device, inode, size, modification and
// change times, bytes); changed() when one of them is replaced, changed, made
// or removed since. A change of a file's mode, links or times alone is none.
class FilesSeen {
public:
    explicit FilesSeen(const std::vector<std::filesystem::path>& files);
    bool changed() const;
    const std::vector<std::pair<std::filesystem::path, std::optional<FileIdentity>>>& files() const { return seen_; }

private:
    std::vector<std::pair<std::filesystem::path, std::optional<FileIdentity>>> seen_;
};

// rememberProjectFile with what `seen` took of the file when it holds it: the
// file is not read once more.
void rememberProjectFile(const FilesSeen& seen, const std::filesystem::path& k7r);

}  // namespace mdlSaveLoad
