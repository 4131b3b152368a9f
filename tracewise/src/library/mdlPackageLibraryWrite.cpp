// The runs: files checked, one transaction per library, the closing list.

#include "library/mdlPackageLibraryWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "compat/Text.h"
#include "compat/WorkHold.h"
#include "library/PackageLibrarySchema.h"
#include "library/mdlDatabase.h"
#include "library/mdlPackageLibraryWriteRun.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/mdlModelRefs.h"

namespace fs = std::filesystem;
namespace schema = PackageLibrarySchema;

namespace mdlPackageLibraryWrite {

using namespace detail;

namespace {

constexpr const char* kCrLf = "\r\n";

// Runs `body` inside one transaction on the library at `path`; any failure
// rolls it back and closes the library.
void inTransaction(const std::string& path, Run& run, Outcome& out, const std::function<void()>& body) {
    bool began = false;
    try {
        if (!mdlDatabase::openDatabase(path))
            throw compat::Error(compat::err::FileAccess, kSource, path + ": the library cannot be opened");
        const std::string differs = mdlDatabase::packageLibraryDifference();
        if (!differs.empty()) {
            run.lastQueryOpened = false;  // the box of a library without the proper tables
            throw compat::Error(compat::err::FileAccess, kSource,
                                path + ": the file is not a package library as this program makes them: " + differs);
        }
        mdlDatabase::beginTransaction();
        began = true;
        body();
        mdlDatabase::commitTransaction();
        began = false;
        mdlDatabase::closeDatabase();
    } catch (const compat::Error& e) {
        out.ok = false;
        out.error = e;
    } catch (const std::exception& e) {
        out.ok = false;
        out.error = compat::Error(compat::err::Internal, kSource, e.what());
    }
    out.lastQueryOpened = run.lastQueryOpened;
    if (!out.ok) {
        try {
            if (began) mdlDatabase::rollbackTransaction();
        } catch (const compat::Error&) {
        }
        try {
            if (mdlDatabase::connection().isOpen()) mdlDatabase::closeDatabase();
        } catch (const compat::Error&) {
        }
    }
}

void showRenamed(Run& run) {
    if (run.renamedLandPatterns.empty()) return;
    std::string text = std::string("Due to land patten name collisions.") + kCrLf +
                       "The following land pattern names have been changed in updated package library." + kCrLf;
    for (const auto& [renamed, name] : run.renamedLandPatterns)
        text += std::string(kCrLf) + "Land pattern: " + name + " was changed to: " + renamed;
    run.feedback.messageBox(text, Buttons::Ok, Icon::None, {});
}

double atLeastOne(size_t n) { return n < 1 ? 1.0 : static_cast<double>(n); }

NewFileHook& newFileHook() {
    static NewFileHook hook;
    return hook;
}

constexpr std::string_view kNew = ".new";
constexpr std::string_view kJournal = "-journal";

// SQLite's file header: its first bytes, and where the application id lies
// (four bytes, most significant first).
constexpr std::string_view kDatabaseHeader{"SQLite format 3\0", 16};
constexpr std::size_t kApplicationIdAt = 68;

bool isDatabaseHeader(std::string_view head) {
    return head.size() >= kApplicationIdAt + 4 && head.substr(0, kDatabaseHeader.size()) == kDatabaseHeader;
}

std::int32_t applicationId(std::string_view head) {
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < 4; ++i) id = id << 8 | static_cast<unsigned char>(head[kApplicationIdAt + i]);
    return static_cast<std::int32_t>(id);
}

void setApplicationId(std::string& head, std::int32_t value) {
    const auto id = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) head[kApplicationIdAt + i] = static_cast<char>(id >> (8 * (3 - i)) & 0xff);
}

// `path` names the file open as `fd`.
bool names(int fd, const fs::path& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

std::string causeOf(int error) { return std::error_code(error, std::generic_category()).message(); }

// Reads up to `size` bytes, fewer only at the end of the file; -1 on failure.
ssize_t readFully(int fd, char* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, into + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

bool writeFully(int fd, const char* from, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, from, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        from += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int d) : fd(d) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The file a Create New Library run builds its library in, open and held by
// the run right after it is made. Only while `ours` does the run write,
// rename or remove what its name names.
struct NewFile {
    fs::path name;
    Descriptor file;
    compat::WorkHold hold;
    bool ours = false;
    // Its application id before the mark; the finished library gets it back.
    std::int32_t applicationId = 0;
    ~NewFile() { hold.release(); }
    bool stillNamed() const { return ours && names(file.fd, name); }
};

// Makes "<target>.new" (a number after it when that is taken) beside
// `target` and holds it; false, with `failure` naming the file and the
// cause, when it cannot be made or held or when another program's file took
// its name before the hold.
bool makeNewFile(const fs::path& target, NewFile& made, std::string& failure) {
    for (int i = 0;; ++i) {
        const fs::path name =
            target.parent_path() / (target.filename().string() + std::string(kNew) + (i ? std::to_string(i) : ""));
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EEXIST && i < 100) continue;
        if (fd < 0) {
            failure = name.string() + ": " + causeOf(errno);
            return false;
        }
        made.name = name;
        made.file.fd = fd;
        break;
    }
    if (const NewFileHook& hook = newFileHook()) hook(made.name.string());
    // Waits out the moment another run's clean-up looks at the new file.
    made.hold = compat::WorkHold(made.file.fd, made.name, compat::kHoldWait);
    if (!made.hold.held()) {
        failure = made.name.string() + " is held by another program; it is left to it";
        return false;
    }
    if (!names(made.file.fd, made.name)) {
        failure = made.name.string() + " was replaced by another program's file, which is left as it is";
        return false;
    }
    made.ours = true;
    return true;
}

// Copies the template `templatePath`, open as `from`, into the new file,
// marked as a library being built (the clean-up removes no other file), with
// the mode the program's new files get (0666 less the umask; a copy would give
// it the template's), writable by its owner so that the library can be built
// in it.
bool copyInto(int from, const std::string& templatePath, NewFile& made, std::string& failure) {
    std::string chunk(1 << 16, '\0');
    bool first = true;
    for (;;) {
        const ssize_t n = readFully(from, chunk.data(), chunk.size());
        if (n < 0) {
            failure = templatePath + " cannot be read: " + causeOf(errno);
            return false;
        }
        if (n == 0) break;
        std::string_view part(chunk.data(), static_cast<std::size_t>(n));
        if (first && isDatabaseHeader(part)) {
            made.applicationId = applicationId(part);
            if (made.applicationId == kUnfinishedLibraryId) made.applicationId = 0;
            setApplicationId(chunk, kUnfinishedLibraryId);
        }
        first = false;
        if (!writeFully(made.file.fd, chunk.data(), part.size())) {
            failure = made.name.string() + ": " + causeOf(errno);
            return false;
        }
    }
    struct stat st {};
    if (::fstat(made.file.fd, &st) != 0 || ::fchmod(made.file.fd, (st.st_mode & 0777) | S_IRUSR | S_IWUSR) != 0) {
        failure = made.name.string() + ": " + causeOf(errno);
        return false;
    }
    return true;
}

// A name "<name>.new" or "<name>.new<number>", with "-journal" after it
// (`journal` says which) or without.
bool isNewLibraryName(std::string_view file, bool& journal) {
    journal = file.ends_with(kJournal);
    if (journal) file.remove_suffix(kJournal.size());
    std::size_t end = file.size();
    while (end > 0 && file[end - 1] >= '0' && file[end - 1] <= '9') --end;
    const std::string_view head = file.substr(0, end);
    return head.size() > kNew.size() && head.ends_with(kNew) && (end == file.size() || file[end] != '0');
}

// Removes `library` when it is what a run that is over left: a database
// carrying the mark of a library being built that no run holds. It is held
// while it is looked at and removed, so that no run takes it meanwhile.
bool removeIfLeft(const fs::path& library) {
    const Descriptor file(::open(library.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const compat::WorkHold hold(file.fd, library, std::chrono::milliseconds(0));
    if (!hold.held()) return false;
    std::string head(kApplicationIdAt + 4, '\0');
    const ssize_t n = readFully(file.fd, head.data(), head.size());
    if (n != static_cast<ssize_t>(head.size()) || !isDatabaseHeader(head) || applicationId(head) != kUnfinishedLibraryId ||
        !names(file.fd, library))
        return false;
    std::error_code ec;
    return fs::remove(library, ec);
}

}  // namespace

namespace detail {
void setNewFileHook(NewFileHook hook) { newFileHook() = std::move(hook); }
}  // namespace detail

void removeLeftNewLibraries(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> libraries, journals;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        bool journal = false;
        if (!isNewLibraryName(it->path().filename().string(), journal)) continue;
        std::error_code kind;
        if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
        (journal ? journals : libraries).push_back(it->path());
    }
    // A library a running Create New Library builds is held, and stays, as
    // does every file of the name that no run of this program made.
    std::vector<fs::path> removed;
    for (const fs::path& library : libraries)
        if (removeIfLeft(library)) removed.push_back(library);
    const auto among = [](const std::vector<fs::path>& list, const fs::path& p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    };
    for (const fs::path& journal : journals) {
        std::string name = journal.filename().string();
        name.resize(name.size() - kJournal.size());
        const fs::path library = journal.parent_path() / name;
        // It goes with its library, or when that is gone.
        if (among(removed, library) || !fs::exists(library, ec)) fs::remove(journal, ec);
    }
}

bool isReservedName(const std::string& path) { return compat::equalsIgnoreCase(fileNameOf(path), kTemplateName); }

bool isReadOnly(const std::string& path) {
    std::error_code ec;
    const fs::perms p = fs::status(path, ec).permissions();
    return !ec && (p & fs::perms::owner_write) == fs::perms::none;
}

void makeWritable(const std::string& path) {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec) throw compat::Error(compat::err::FileAccess, kSource, path + ": cannot be made writable: " + ec.message());
}

std::string findTemplate(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (compat::equalsIgnoreCase(it->path().filename().string(), kTemplateName) && it->is_regular_file(ec))
            return it->path().string();
    return {};
}

Outcome updateExistingLibrary(const std::string& path, const Selection& selection, Feedback& feedback) {
    Run run(feedback);
    Outcome out;
    run.bar = {"Updating Package Library: " + path + "...", 0,
               atLeastOne(selection.packages.size() + selection.subtypes.size()), 0, false, true};
    run.showProgress();
    inTransaction(path, run, out, [&] {
        packagePass(run, path, selection.packages);
        landPatternPass(run, selection.packages, false);
        tunedSubtypePass(run, selection.subtypes, true);
    });
    out.renamedLandPatterns = run.renamedLandPatterns;
    if (out.ok) showRenamed(run);
    return out;
}

Outcome updateLibraryThresholds(const std::string& path, const Selection& selection, Feedback& feedback) {
    Run run(feedback);
    Outcome out;
    run.bar = {"Updating Threshold Library: " + fileNameOf(path) + "...", 0, atLeastOne(selection.subtypes.size()),
               0, false, true};
    run.showProgress();
    inTransaction(path, run, out, [&] { tunedSubtypePass(run, selection.subtypes, true); });
    return out;
}

Outcome updateSourceLibraries(const std::vector<SourceRow>& rows, Feedback& feedback) {
    Run run(feedback);
    Outcome out;
    run.bar = {"Updating Source Libraries...", 0, atLeastOne(rows.size()), 0, false, true};
    run.showProgress();
    // The libraries in order of first use, each with its rows.
    std::vector<std::pair<std::string, std::vector<std::string>>> libraries;
    size_t passedOver = 0;
    for (const SourceRow& row : rows) {
        if (row.sourceLibrary.empty() || row.status != "Modified") {
            ++passedOver;
            continue;
        }
        auto it = std::find_if(libraries.begin(), libraries.end(),
                               [&](const auto& l) { return l.first == row.sourceLibrary; });
        if (it == libraries.end()) it = libraries.insert(libraries.end(), {row.sourceLibrary, {}});
        it->second.push_back(row.package);
    }
    auto refuse = [&](const std::string& text, const std::string& library) {
        feedback.messageBox(text + kCrLf + kCrLf + "Library: " + library, Buttons::Ok, Icon::None, {});
    };
    for (const auto& [library, packages] : libraries) {
        std::error_code ec;
        if (isReservedName(library)) {
            refuse(std::string("The specified library can not be updated because it is a system file.") + kCrLf +
                       kCrLf + "Please select a different package library.",
                   library);
            return out;
        }
        if (!fs::is_regular_file(library, ec)) {
            refuse("Please select an existing database for updating an library.", library);
            return out;
        }
    }
    for (const auto& [library, packages] : libraries) {
        if (!isReadOnly(library)) continue;
        if (feedback.messageBox(std::string("The database chosen is set to be Read Only.") + kCrLf +
                                    "Would you like to make it writable and use it anyway?" + kCrLf + kCrLf +
                                    "Library: " + library,
                                Buttons::YesNo, Icon::None, "Make database writable?") != Answer::Yes)
            return out;
    }
    for (const auto& [library, packages] : libraries) {
        if (!isReadOnly(library)) continue;
        try {
            makeWritable(library);
        } catch (const compat::Error& e) {
            out.ok = false;
            out.error = e;
            out.failedLibrary = library;
            return out;
        }
    }
    for (size_t i = 0; i < passedOver; ++i) run.step();
    clsProject& project = mdlModel::objectRef(gProject, "gProject");
    for (const auto& entry : libraries) {
        const std::string& library = entry.first;
        const auto& packages = entry.second;  // a plain name: a structured binding is not captured by every compiler
        inTransaction(library, run, out, [&] {
            const colPackages& all = mdlModel::objectRef(project.colPackages(), "colPackages");
            for (const std::string& name : packages) {
                updatePackage(run, *all.Item(name));
                run.step();
            }
        });
        if (!out.ok) {
            out.failedLibrary = library;
            return out;
        }
        out.writtenLibraries.push_back(library);
    }
    return out;
}

Outcome createNewLibrary(const std::string& path, const std::string& templatePath, const Selection& selection,
                         Feedback& feedback) {
    Run run(feedback);
    Outcome out;
    // The new library is built beside its target and renamed over it when complete.
    const fs::path target(path);
    std::error_code ec;
    removeLeftNewLibraries(target.parent_path().string());
    // A template that is no plain file (a folder, a pipe that would never end) is one that cannot be opened.
    const Descriptor from(::open(templatePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat templateStatus {};
    if (from.fd < 0 || ::fstat(from.fd, &templateStatus) != 0 || !S_ISREG(templateStatus.st_mode)) {
        const std::string folder = compat::upperCase(fs::path(templatePath).parent_path().string());
        feedback.messageBox(std::string("Could not update package library.") + kCrLf + kCrLf +
                                "Please make sure that:" + kCrLf + "\t- " + folder + " is writable and not in use" +
                                kCrLf + "\t- " + folder + "\\PACKAGELIBRARY.MDB exists",
                            Buttons::Ok, Icon::Critical, {});
        return out;
    }
    const auto cannotBeMade = [&](const std::string& why) { return path + ": the new library cannot be made: " + why; };
    const auto fail = [&](const std::string& why) {
        out.ok = false;
        out.error = compat::Error(compat::err::FileAccess, kSource, cannotBeMade(why));
    };
    NewFile temporary;
    std::string failure;
    if (!makeNewFile(target, temporary, failure) || !copyInto(from.fd, templatePath, temporary, failure)) {
        fail(failure);
        if (temporary.stillNamed()) fs::remove(temporary.name, ec);
        return out;
    }
    run.bar = {"Inserting checked packages to Package Library: " + target.stem().string() + "...", 0,
               atLeastOne(selection.packages.size()), 0, false, true};
    run.showProgress();
    inTransaction(temporary.name.string(), run, out, [&] {
        clsProject& project = mdlModel::objectRef(gProject, "gProject");
        const colPackages& all = mdlModel::objectRef(project.colPackages(), "colPackages");
        for (const std::string& name : selection.packages) {
            const clsPackage& p = *all.Item(name);
            // A package the template already holds is replaced, so that each is there once.
            if (run.exists(schema::kSelectPackage, {p.strName}))
                updatePackage(run, p);
            else
                insertPackage(run, p, p.strName, true);
            run.step();
        }
        landPatternPass(run, selection.packages, true);
        if (!selection.subtypes.empty()) {
            run.bar = {"Inserting tuned thresholds...", 0, atLeastOne(selection.subtypes.size()), 0, false, true};
            run.showProgress();
            tunedSubtypePass(run, selection.subtypes, false);
        }
        // The complete library no longer carries the mark of one being built.
        mdlDatabase::executeSql("PRAGMA application_id = " + std::to_string(temporary.applicationId) + ";");
    });
    if (!out.ok) {
        // The build's own error, its number and source kept, named for the library.
        out.error.description = cannotBeMade(out.error.description);
    } else if (!temporary.stillNamed()) {
        fail(temporary.name.string() + " was replaced by another program's file, which is left as it is");
        temporary.ours = false;
    } else {
        fs::rename(temporary.name, target, ec);
        if (ec) {
            out.ok = false;
            out.error = compat::Error(compat::err::FileAccess, kSource,
                                      path + ": the new library cannot replace it: " + ec.message());
        }
    }
    if (!out.ok) {
        if (temporary.stillNamed()) fs::remove(temporary.name, ec);
        return out;
    }
    out.renamedLandPatterns = run.renamedLandPatterns;
    showRenamed(run);
    return out;
}

}  // namespace mdlPackageLibraryWrite
