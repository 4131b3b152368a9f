// The default threshold file of a fresh installation.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "compat/Error.h"
#include "compat/Paths.h"
#include "compat/TextFile.h"

namespace fs = std::filesystem;

namespace {

// The ORB2 family's initial thresholds at the engine's own defaults.
const char* const kBuiltInThresholds[] = {
    "######################################################",
    "# FILE: BRISK.thresholds",
    "# The initial thresholds of a new project: the ORB2 family's",
    "# nominal joint, misalignment and void search at the engine's",
    "# own defaults. Written by Tracewise where none was found.",
    "######################################################",
    "",
    "@ORB2_SPC 0 BALL_DIAM1 30 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 BALL_THICK1 10 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 EDGE_THICKNESS1 0.65 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 BALL_DIAM2 30 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 BALL_THICK2 10 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 EDGE_THICKNESS2 0.65 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 BALL_DIAM3 30 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 BALL_THICK3 10 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 EDGE_THICKNESS3 0.65 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 BALL_DIAM4 30 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 BALL_THICK4 10 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 EDGE_THICKNESS4 0.65 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 BALL_DIAM5 30 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 BALL_THICK5 10 \"\" \"\" \"initial\"",
    "@ORB2_SPC 0 EDGE_THICKNESS5 0.65 \"\" \"\" \"initial\"",
    "@ORB2_Misalignment 0 MAX_DIST_FROM_CAD 20 \"\" \"\" \"initial\"",
    "@ORB2_Voiding 0 FAST_OR_ACC 0 \"\" \"\" \"initial\"",
    "@ORB2_Voiding 0 SENSITIVITY 0.1 \"\" \"\" \"initial\"",
    "@ORB2_Voiding 0 EDGE_ZONE_SIZE 4 \"\" \"\" \"initial\"",
};

}  // namespace

// Returns true when there is nothing to do, that is when no path is set or the file is already
// there, as well as after a successful write. False means that the write threw; the failure has
// then been logged here, so the caller needs no message of its own.
bool clsPlexora::writeMissingDefaultThresholdFile() const {
    const std::string path = getDefaultThresholdFile();
    if (path.empty()) return true;
    std::error_code ec;
    // An existing file is left untouched, so thresholds edited by the user survive every start.
    // The overload with an error code does not throw for a file system error: it answers false,
    // and the code goes on to attempt the write.
    if (fs::exists(compat::resolveOrSelf(path), ec)) return true;
    try {
        // Creates the whole chain of missing folders. A failure goes into ec and does not stop the
        // method, so a folder that could not be made shows up as a failure of the write that
        // follows.
        fs::create_directories(fs::path(path).parent_path(), ec);
        // The pair of pointers copies the whole array, so lines can be added to or removed from
        // the table without a count to maintain.
        compat::writeTextLinesAtomic(path, {std::begin(kBuiltInThresholds), std::end(kBuiltInThresholds)});
        return true;
    } catch (const std::exception& e) {
        // A compat::Error carries its own number and description. For other exceptions the cast
        // gives null, and the log gets the what() text with the number Internal.
        const auto* error = dynamic_cast<const compat::Error*>(&e);
        std::string logName, message = "The default threshold file " + path + " could not be written";
        FileUtilk7r::logError(logName, message, false, error ? error->description : std::string(e.what()),
                              std::to_string(error ? error->number : compat::err::Internal),
                              "clsPlexora:writeMissingDefaultThresholdFile", false, false);
        return false;
    }
}
