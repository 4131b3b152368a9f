#pragma once
// The state one writing run shares between its passes.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/Connection.h"
#include "library/mdlPackageLibraryWrite.h"

class clsLandPattern;
class clsPackage;

namespace mdlPackageLibraryWrite::detail {

inline constexpr const char* kSource = "mdlPackageLibraryWrite";

struct Run {
    explicit Run(Feedback& f) : feedback(f) {}
    Feedback& feedback;
    bool lastQueryOpened = true;
    // Project package name (upper-cased) to the name it stands under in the library.
    std::map<std::string, std::string> packageNames;
    std::vector<std::pair<std::string, std::string>> renamedLandPatterns;
    // Land patterns of the model already resolved in this run, and the links known present.
    std::map<const clsLandPattern*, std::string> landPatternNames;
    std::set<std::pair<std::string, std::string>> links;
    Progress bar;

    // A statement; a failure raises unless the feedback goes on.
    void execute(std::string_view sql, const db::Values& values);
    // A query; records whether it opened and raises when it did not.
    db::Rows query(std::string_view sql, const db::Values& values = {});
    bool exists(std::string_view sql, const db::Values& values);
    void showProgress() { feedback.progress(bar); }
    // Adds 1 to the bar below its maximum.
    void step();
};

// The package's Package row (positional, or named without the seventh
// column) and its Pin rows under `libraryName`; values out of the library's
// range raise naming the package and pin.
void insertPackage(Run& run, const clsPackage& p, const std::string& libraryName, bool named);
// Updates the Package rows of the package's own name and replaces its pins.
void updatePackage(Run& run, const clsPackage& p);
void insertPins(Run& run, const clsPackage& p, const std::string& libraryName);

// The package pass of Update Existing Library.
void packagePass(Run& run, const std::string& path, const std::vector<std::string>& packages);
// The land-pattern and link pass: the land patterns of the components whose
// package is selected, compared with and renamed against the library's.
// `perBoard` shows a bar per board (Create New Library).
void landPatternPass(Run& run, const std::vector<std::string>& packages, bool perBoard);
// The tuned-subtype pass, one routine for Update Existing Library and
// Update Library Thresholds; `conflicts` False writes every row as it is.
void tunedSubtypePass(Run& run, const std::vector<std::pair<std::string, std::string>>& subtypes, bool conflicts);

std::string upper(std::string_view s);
std::string fileNameOf(const std::string& path);

}  // namespace mdlPackageLibraryWrite::detail
