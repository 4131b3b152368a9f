#include "lifecycle/mdlSaveLoadSaveFiles.h"

#include <cerrno>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "compat/Paths.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "compat/WorkHold.h"
#include "crcctrl/crc32.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "ui/UiServices.h"

namespace fs = std::filesystem;

namespace mdlSaveLoad {
namespace {

constexpr std::string_view kSaving = ".saving.";
constexpr std::string_view kPrevious = ".previous.";
constexpr const char* kTitle = "K7R Tracewise";

enum class Kind { Saving, Previous };

// A name ".<target>.saving.<pid>" or ".<target>.previous.<pid>" of a ".k7r" or ".VX" target.
struct SaveFileName {
    std::string target;
    Kind kind = Kind::Saving;
    long pid = 0;
};

bool isSavedFileName(const std::string& name) {
    const std::string ext = compat::upperCase(fs::path(name).extension().string());
    return ext == ".K7R" || ext == ".VX";
}

bool isVx(const std::string& name) { return compat::upperCase(fs::path(name).extension().string()) == ".VX"; }

std::optional<SaveFileName> parseSaveFileName(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') return std::nullopt;
    const std::size_t dot = name.rfind('.');
    const std::string_view digits = name.substr(dot + 1);
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    for (const auto& [text, kind] : {std::pair{kSaving, Kind::Saving}, std::pair{kPrevious, Kind::Previous}}) {
        if (dot + 1 < text.size() + 1) continue;
        const std::size_t at = dot + 1 - text.size();
        if (name.substr(at, text.size()) != text) continue;
        SaveFileName parsed{std::string(name.substr(1, at - 1)), kind, std::stol(std::string(digits))};
        if (isSavedFileName(parsed.target)) return parsed;
    }
    return std::nullopt;
}

// The save file a leftover belongs to: the name itself, or the one the atomic
// writer or the CAD writer was writing.
std::optional<SaveFileName> saveFileOf(const std::string& name, bool* written = nullptr) {
    std::string inner;
    if (written) *written = false;
    if (compat::isAtomicTemporaryName(name, &inner)) {
        if (isSavedFileName(inner)) return SaveFileName{inner, Kind::Saving, 0};
        return saveFileOf(inner);
    }
    constexpr std::string_view kVxTemporary = ".~vxtmp";
    if (name.ends_with(kVxTemporary)) return saveFileOf(name.substr(0, name.size() - kVxTemporary.size()));
    if (written) *written = true;
    return parseSaveFileName(name);
}

// What one killed save left of its complete files.
struct Interrupted {
    fs::path previousVx, vxTarget, vxSaving, k7rSaving, k7rTarget;
    // A later save: the CAD data is in place, the project file is not.
    bool mixed() const { return !previousVx.empty() && vxSaving.empty() && !k7rSaving.empty(); }
    // A first save (no CAD data before it), which puts the project file in
    // place before the CAD data: both files complete, the CAD data not in place.
    bool firstUnfinished() const {
        return previousVx.empty() && !vxSaving.empty() && !fileExists(vxTarget) &&
               (!k7rSaving.empty() || fileExists(k7rTarget));
    }
};

// The entry of `folder` of that name in any letter case, else the name itself.
fs::path resolveOrSelfIn(const fs::path& folder, const std::string& name) {
    const fs::path found = findEntry(folder, name);
    return found.empty() ? folder / name : found;
}

// The saves whose files lie in `folder`, by the process number in their names.
// Only for a folder no save holds: every one of them is over.
std::map<long, Interrupted> interruptedSaves(const fs::path& folder, const std::vector<fs::path>& files) {
    std::map<long, Interrupted> saves;
    for (const fs::path& file : files) {
        bool written = false;
        const std::optional<SaveFileName> name = saveFileOf(file.filename().string(), &written);
        if (!name) continue;
        Interrupted& s = saves[name->pid];
        if (!written) continue;
        if (name->kind == Kind::Previous) {
            if (!isVx(name->target)) continue;
            s.previousVx = file;
            s.vxTarget = folder / name->target;
        } else if (isVx(name->target)) {
            s.vxSaving = file;
            s.vxTarget = folder / name->target;
            if (s.k7rTarget.empty()) s.k7rTarget = resolveOrSelfIn(folder, fs::path(name->target).stem().string() + ".k7r");
        } else {
            s.k7rSaving = file;
            s.k7rTarget = folder / name->target;
            if (s.vxTarget.empty()) s.vxTarget = resolveOrSelfIn(folder, fs::path(name->target).stem().string() + ".VX");
        }
    }
    return saves;
}

void tell(const std::string& text, ui::MsgIcon icon) {
    ui::services().messageBox(text, ui::MsgButtons::Ok, icon, kTitle);
}

// The boxes of a repair, shown once the folder is let go: a box left open
// keeps no save of another program waiting.
struct Told {
    std::string text;
    ui::MsgIcon icon;
};
using Boxes = std::vector<Told>;

// Puts a first save's complete files in place, the project file first as the
// save does; false when one cannot be.
bool finishFirst(const Interrupted& s, Boxes& boxes) {
    const std::string head =
        s.k7rSaving.empty()
            ? "The last save of this project was stopped after its project file " + s.k7rTarget.string() +
                  " was put in place and before its CAD data " + s.vxTarget.string() + " was."
            : "The last save of this project was stopped before its project file " + s.k7rTarget.string() +
                  " and its CAD data " + s.vxTarget.string() + " were put in place.";
    std::error_code ec;
    fs::path failed = s.k7rSaving;
    if (!s.k7rSaving.empty()) compat::renameEntry(s.k7rSaving, s.k7rTarget, ec);
    if (!ec) {
        failed = s.vxSaving;
        compat::renameEntry(s.vxSaving, s.vxTarget, ec);
    }
    if (!ec) {
        boxes.push_back({head + "\r\n\r\nThe save was finished from its complete " +
                             (s.k7rSaving.empty()
                                  ? std::string()
                                  : "project file " + s.k7rSaving.filename().string() + " and its complete ") +
                             "CAD data " + s.vxSaving.filename().string() + ": the project opens as it was saved then.",
                         ui::MsgIcon::Information});
        return true;
    }
    boxes.push_back({head + "\r\n\r\nThe save could not be finished (" + ec.message() + ": " + failed.string() +
                         "). The project cannot be opened until its complete files are renamed into place.",
                     ui::MsgIcon::Critical});
    return false;
}

// Finishes the save, else puts the previous CAD data back; false when neither goes.
bool repair(const Interrupted& s, Boxes& boxes) {
    if (s.firstUnfinished()) return finishFirst(s, boxes);
    const std::string head = "The last save of this project was stopped after its CAD data " + s.vxTarget.string() +
                             " was replaced and before its project file " + s.k7rTarget.string() + " was.";
    std::error_code finish;
    compat::renameEntry(s.k7rSaving, s.k7rTarget, finish);
    if (!finish) {
        boxes.push_back({head + "\r\n\r\nThe save was finished from its complete project file " +
                             s.k7rSaving.filename().string() + ": the project opens as it was saved then.",
                         ui::MsgIcon::Information});
        return true;
    }
    if (s.previousVx.empty()) {
        boxes.push_back({head + "\r\n\r\nThe save could not be finished (" + finish.message() + ": " +
                             s.k7rSaving.string() +
                             "), and the project had no earlier CAD data. The project cannot be opened until its "
                             "complete project file is renamed into place.",
                         ui::MsgIcon::Critical});
        return false;
    }
    std::error_code back;
    compat::renameEntry(s.previousVx, s.vxTarget, back);
    if (!back) {
        boxes.push_back({head + "\r\n\r\nThe save could not be finished (" + finish.message() +
                             "), so the previous CAD data was put back: the project opens as it was before that save.",
                         ui::MsgIcon::Exclamation});
        return true;
    }
    boxes.push_back({head + "\r\n\r\nNeither could the save be finished (" + finish.message() + ": " +
                         s.k7rSaving.string() + ") nor the previous CAD data be put back (" + back.message() + ": " +
                         s.previousVx.string() +
                         "). The project cannot be opened until one of the two is renamed into place.",
                     ui::MsgIcon::Critical});
    return false;
}

}  // namespace

fs::path saveTemporaryFor(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + std::string(kSaving) + std::to_string(::getpid()));
}

fs::path keptPreviousFor(const fs::path& target) {
    return target.parent_path() /
           ("." + target.filename().string() + std::string(kPrevious) + std::to_string(::getpid()));
}

bool isSaveLeftover(const std::string& name) { return saveFileOf(name).has_value(); }

bool saveRunsIn(const fs::path& folder) { return compat::isHeld(folder); }

void tellSaveRunsIn(const fs::path& folder) {
    tell("The project in " + folder.string() +
             " is being saved by another program right now.\r\n\r\nOpen it again when that save is over.",
         ui::MsgIcon::Exclamation);
}

bool tellSaveRanIn(const fs::path& folder, const std::string& name) {
    bool hasVx = false;
    if (!saveRunsIn(folder) && (findProjectFile(folder, name, hasVx).empty() || !hasVx)) return false;
    tellSaveRunsIn(folder);
    return true;
}

namespace {

// What completeInterruptedSave does once it holds `folder`.
bool repairAndClean(const fs::path& folder, Boxes& boxes) {
    const std::vector<fs::path> files = filesIn(folder);
    for (const auto& [pid, s] : interruptedSaves(folder, files))
        if ((s.mixed() || s.firstUnfinished()) && !repair(s, boxes)) return false;
    // The pair on disk is whole now: what those saves left is not needed,
    // except a complete file that is the only one of its name.
    for (const fs::path& file : files) {
        bool written = false;
        const std::optional<SaveFileName> name = saveFileOf(file.filename().string(), &written);
        if (!name || !fileExists(file)) continue;
        if (written && name->kind == Kind::Saving && !fileExists(folder / name->target)) continue;
        std::error_code ec;
        if (!fs::remove(file, ec) && ec)
            logSkipped("A temporary file of an interrupted save could not be removed", file, ec.message());
    }
    return true;
}

}  // namespace

bool completeInterruptedSave(const fs::path& folder) {
    if (!folderExists(folder)) return true;
    Boxes boxes;
    bool whole = false;
    {
        // Held while other saves' files are renamed and removed: a save that
        // starts meanwhile waits for it or is refused, and never runs under it.
        const compat::WorkHold hold(folder, compat::kHoldWait);
        if (!hold.held()) {
            if (hold.error() == std::errc::resource_unavailable_try_again)
                tellSaveRunsIn(folder);
            else
                tell("The project folder " + folder.string() +
                         " could not be held to put right what earlier saves left in it: " + hold.error().message() +
                         ".\r\n\r\nThe project was not read.",
                     ui::MsgIcon::Critical);
            return false;
        }
        whole = repairAndClean(folder, boxes);
    }
    for (const Told& box : boxes) tell(box.text, box.icon);
    return whole;
}

namespace {

// The CRC-32 of the file's bytes; nullopt when it cannot be read. Read a
// piece at a time into one buffer: no copy of a large project file is made
// for it, and a file cut short meanwhile is read as far as it goes.
std::optional<uint32_t> contentOf(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    static std::vector<char> buffer(size_t{1} << 20);
    uint32_t state = crcctrl::kCrc32Start;
    bool read = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) read = false;
        if (n <= 0) break;
        state = crcctrl::crc32Update(state, buffer.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    if (!read) return std::nullopt;
    return crcctrl::crc32Finish(state);
}

std::optional<struct stat> statOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return st;
}

std::optional<FileIdentity> identityOf(const fs::path& file) {
    const fs::path path = fs::absolute(file).lexically_normal();
    const std::optional<struct stat> st = statOf(path);
    if (!st) return std::nullopt;
    return FileIdentity{path, *st, contentOf(path)};
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A save renames a new file over the old one: another file, or the same
// number given again to a later one, written at another time. A change in
// place that keeps the size and sets the time back still changes the change
// time, which no program can set; but so does a change of the mode, the
// links or the access time, which leaves the bytes: with the change time
// alone differing, the bytes tell.
bool sameFile(const FileIdentity& was, const struct stat& now) {
    const struct stat& st = was.st;
    if (st.st_dev != now.st_dev || st.st_ino != now.st_ino || st.st_size != now.st_size ||
        !sameTime(st.st_mtim, now.st_mtim))
        return false;
    return sameTime(st.st_ctim, now.st_ctim) || (was.content && contentOf(was.path) == was.content);
}

// The project file as this program last read or wrote it.
std::optional<FileIdentity>& remembered() {
    static std::optional<FileIdentity> file;
    return file;
}

}  // namespace

void rememberProjectFile(const fs::path& k7r) { remembered() = identityOf(k7r); }

void rememberProjectFile(const FilesSeen& seen, const fs::path& k7r) {
    const fs::path path = fs::absolute(k7r).lexically_normal();
    for (const auto& [file, id] : seen.files())
        if (file == path) {
            remembered() = id;
            return;
        }
    rememberProjectFile(k7r);
}

void forgetProjectFile() { remembered().reset(); }

bool replacedSinceRemembered(const fs::path& k7r) {
    const std::optional<FileIdentity>& was = remembered();
    if (!was || was->path != fs::absolute(k7r).lexically_normal()) return false;
    const std::optional<struct stat> now = statOf(was->path);
    return now && !sameFile(*was, *now);
}

FilesSeen::FilesSeen(const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        const std::optional<FileIdentity> id = identityOf(file);
        seen_.push_back({id ? id->path : fs::absolute(file).lexically_normal(), id});
    }
}

bool FilesSeen::changed() const {
    for (const auto& [path, was] : seen_) {
        const std::optional<struct stat> now = statOf(path);
        if (now.has_value() != was.has_value() || (now && !sameFile(*was, *now))) return true;
    }
    return false;
}

fs::path interruptedSaveCompletesPair(const fs::path& folder, const std::string& name) {
    if (saveRunsIn(folder)) return {};
    for (const auto& [pid, s] : interruptedSaves(folder, filesIn(folder)))
        if ((s.mixed() || s.firstUnfinished()) && compat::equalsIgnoreCase(s.vxTarget.filename().string(), name + ".VX"))
            return s.mixed() ? s.vxTarget : s.vxSaving;
    return {};
}

}  // namespace mdlSaveLoad
