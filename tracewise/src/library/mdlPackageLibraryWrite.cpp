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

// A copy of `from` in a new file beside `target` (its name + ".new", a number
// after it when that is taken), with the mode the program's new files get
// (0666 less the umask; copy_file would give it the template's), writable by
// its owner so that the library can be built in it, and held in `hold` from
// its creation. Empty, with `ec` set, when it cannot be made.
fs::path copyAsNewFile(const std::string& from, const fs::path& target, compat::WorkHold& hold, std::error_code& ec) {
    ec.clear();
    fs::path made;
    mode_t mode = 0;
    for (int i = 0; made.empty(); ++i) {
        const fs::path name =
            target.parent_path() / (target.filename().string() + std::string(kNew) + (i ? std::to_string(i) : ""));
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST && i < 100) continue;
        if (fd < 0) {
            ec.assign(errno, std::generic_category());
            return {};
        }
        if (const NewFileHook& hook = newFileHook()) hook(name.string());
        // Waits out the moment another run's isHeld of the new file holds it.
        hold = compat::WorkHold(name, compat::kHoldWait);
        struct stat st {};
        ::fstat(fd, &st);
        ::close(fd);
        mode = (st.st_mode & 0777) | S_IRUSR | S_IWUSR;
        made = name;
    }
    fs::copy_file(from, made, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::permissions(made, static_cast<fs::perms>(mode), fs::perm_options::replace, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(made, ignored);
        return {};
    }
    return made;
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

// A database file (what SQLite writes first), or an empty file: a copy of
// the template that did not get its first bytes.
bool isDatabaseOrEmpty(const fs::path& file) {
    std::error_code ec;
    if (fs::file_size(file, ec) == 0 && !ec) return true;
    constexpr std::string_view kHeader{"SQLite format 3\0", 16};
    std::string head(kHeader.size(), '\0');
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    const std::size_t n = std::fread(head.data(), 1, head.size(), f);
    std::fclose(f);
    return n == head.size() && head == kHeader;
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
    // does a file of the name that is no database.
    std::vector<fs::path> kept;
    for (const fs::path& library : libraries) {
        if (compat::isHeld(library) || !isDatabaseOrEmpty(library)) {
            kept.push_back(library);
            continue;
        }
        fs::remove(library, ec);
    }
    const auto among = [](const std::vector<fs::path>& list, const fs::path& p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    };
    for (const fs::path& journal : journals) {
        std::string name = journal.filename().string();
        name.resize(name.size() - kJournal.size());
        const fs::path library = journal.parent_path() / name;
        // It goes with its library, or when that is gone.
        if ((among(libraries, library) && !among(kept, library)) || !fs::exists(library, ec)) fs::remove(journal, ec);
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
    compat::WorkHold building;
    const fs::path temporary = copyAsNewFile(templatePath, target, building, ec);
    if (ec) {
        const std::string folder = compat::upperCase(fs::path(templatePath).parent_path().string());
        feedback.messageBox(std::string("Could not update package library.") + kCrLf + kCrLf +
                                "Please make sure that:" + kCrLf + "\t- " + folder + " is writable and not in use" +
                                kCrLf + "\t- " + folder + "\\PACKAGELIBRARY.MDB exists",
                            Buttons::Ok, Icon::Critical, {});
        return out;
    }
    run.bar = {"Inserting checked packages to Package Library: " + target.stem().string() + "...", 0,
               atLeastOne(selection.packages.size()), 0, false, true};
    run.showProgress();
    inTransaction(temporary.string(), run, out, [&] {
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
    });
    if (out.ok) {
        fs::rename(temporary, target, ec);
        if (ec) {
            out.ok = false;
            out.error = compat::Error(compat::err::FileAccess, kSource,
                                      path + ": the new library cannot replace it: " + ec.message());
        }
    }
    if (!out.ok) {
        fs::remove(temporary, ec);
        return out;
    }
    out.renamedLandPatterns = run.renamedLandPatterns;
    showRenamed(run);
    return out;
}

}  // namespace mdlPackageLibraryWrite
