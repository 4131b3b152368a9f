#pragma once
// Writing the open project into package libraries: Update Existing Library
// (packages, land patterns and links, tuned subtypes), Update Library
// Thresholds, Update Source Libraries and Create New Library. Each run writes
// in one transaction per library and rolls it back on failure; a new library
// is built beside its target and renamed over it when complete. The runs talk
// to the user only through Feedback.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "compat/Error.h"

namespace mdlPackageLibraryWrite {

// The file dialogs' filter for package libraries.
inline constexpr const char* kFileFilter = "Package Library (*.mdb)|*.mdb";
// The installation's template; no operation writes into a file of that name.
inline constexpr const char* kTemplateName = "PackageLibrary.mdb";

enum class Buttons { Ok, YesNo };
enum class Icon { None, Warning, Critical, Exclamation };
enum class Answer { Ok, Yes, No };
// The collision dialog's answers.
enum Collision : int16_t { Rename = 0, Overwrite = 1, Skip = 2, SkipAll = 3 };

struct Progress {
    std::string message;
    double min = 0;
    double max = 1;
    double value = 0;
    bool bringToFront = false;
    bool pump = false;
};

class Feedback {
public:
    virtual ~Feedback() = default;
    // Shows the progress window as given (a later call replaces every field).
    virtual void progress(const Progress& p) = 0;
    // The collision dialog for `kind` ("Package" or "Threshold"); `name` in and out.
    virtual Collision collision(const std::string& kind, const std::string& message, std::string& name) = 0;
    // The input; empty on Cancel.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
    // An empty title is the program's title.
    virtual Answer messageBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) = 0;
    // A statement failed: True goes on with the next one (debug mode).
    virtual bool goOnAfterFailure(const compat::Error& /*error*/) { return false; }
};

// What the user chose in the step's grids, in selected-row order.
struct Selection {
    std::vector<std::string> packages;                         // "Package Name" cells
    std::vector<std::pair<std::string, std::string>> subtypes;  // "Family" and "Subtype" cells
};

// The end of a run that failed: the error, and whether the last query opened
// (it chooses the message).
struct Outcome {
    bool ok = true;
    bool lastQueryOpened = true;
    compat::Error error{0, "", ""};
    // Land patterns written under a new name: (new name, project name), in order.
    std::vector<std::pair<std::string, std::string>> renamedLandPatterns;
    // Update Source Libraries: the libraries written completely before the failure.
    std::vector<std::string> writtenLibraries;
    std::string failedLibrary;
};

// ---- Files -----------------------------------------------------------------

// The file name (without folder) is the template's, in any case.
bool isReservedName(const std::string& path);
// Lacks the owner's write permission.
bool isReadOnly(const std::string& path);
// Adds the owner's write permission, keeping the rest; raises on failure.
void makeWritable(const std::string& path);
// The template in `folder`, found without regard to case; empty when missing.
std::string findTemplate(const std::string& folder);

// ---- Runs ------------------------------------------------------------------

// Update Existing Library into the existing, writable library at `path`:
// packages, then land patterns and links, then tuned subtypes. On success the
// closing list of renamed land patterns has been shown.
Outcome updateExistingLibrary(const std::string& path, const Selection& selection, Feedback& feedback);
// Update Library Thresholds: the selected tuned subtypes alone.
Outcome updateLibraryThresholds(const std::string& path, const Selection& selection, Feedback& feedback);

// One selected row of the packages grid for Update Source Libraries.
struct SourceRow {
    std::string status;
    std::string package;
    std::string sourceLibrary;
};
// Every library is checked (template name, existence, write permission)
// before anything is written; a refusal shows its message and writes nothing
// (ok stays True). Then one transaction per library.
Outcome updateSourceLibraries(const std::vector<SourceRow>& rows, Feedback& feedback);

// Create New Library at `path` (any existing file there is replaced only once
// the new one is complete). `templatePath` is the template to copy; one that
// cannot be opened, or is no plain file, shows its message and returns ok with
// nothing written. The library is built in "<path>.new" (a number after it
// when that is taken), held (compat::WorkHold on the descriptor that made it)
// while the run lasts; a file that cannot be made, held or written fails
// naming `path` and the cause, and a run whose file another program took
// leaves that file alone. What runs that are over left in the folder goes
// first.
Outcome createNewLibrary(const std::string& path, const std::string& templatePath, const Selection& selection,
                         Feedback& feedback);

// The application id (in the SQLite header) a library Create New Library
// builds carries until the transaction that completes it; a finished library
// gets the template's back.
inline constexpr std::int32_t kUnfinishedLibraryId = 0x54576e62;

// Removes from `folder` what Create New Library runs that are over (killed
// part-way) left there: each library being built ("<name>.new", "<name>.new2",
// a database carrying kUnfinishedLibraryId) that no running one holds, with
// its rollback journal ("<name>.new-journal"), and a journal whose library is
// gone. A user's library of such a name stays. The library a killed run was
// to replace was never touched.
void removeLeftNewLibraries(const std::string& folder);

namespace detail {
// Called with its name right after Create New Library made the file it builds
// the library in, before it holds it; tests time another program's work by
// it. An empty hook calls nothing.
using NewFileHook = std::function<void(const std::string&)>;
void setNewFileHook(NewFileHook hook);
}  // namespace detail

// ---- Threshold import ------------------------------------------------------

// One marked row of a threshold database's Libraries_and_Subtypes, its four
// fields kept apart.
struct ImportKey {
    std::string library;
    std::string family;
    std::string subtype;
    std::string ltKey;
};

// The last values the saving read, for the debug dump.
struct ImportTrace {
    std::string sql;
    std::string threshold;
    std::string comment;
    std::string value;
};

// Reads every Thresholds row of the key's LTKey from the open threshold
// database, then writes them into the project's tuned thresholds: family,
// algorithm, names, values and comments trimmed and upper-cased, the subtype
// trimmed. False when the rows cannot be queried (nothing written); a row that
// cannot be read raises before anything is written. `mapSubtype` is called
// with the family and each subtype created. `changed` becomes True with the
// first threshold written.
bool importSubtype(const ImportKey& key, const std::function<void(const std::string&, const std::string&)>& mapSubtype,
                   bool& changed, ImportTrace& trace);

}  // namespace mdlPackageLibraryWrite
