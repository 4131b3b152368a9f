/*
 * Finds the user's state folder and creates it on demand; the process folder and the step log
 * paths build on it, so asking for either creates it too.
 */
#include "app/DirectoryUtilk7rState.h"

#include <unistd.h>

#include <filesystem>

#include "compat/Environment.h"

namespace fs = std::filesystem;

namespace DirectoryUtilk7r {
namespace {

std::string made(const fs::path& folder) {
    // Selects the overload that reports through an error code; the other throws when a folder
    // cannot be made.
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder.string();
}

}  // namespace

std::string getProgramStateDirectory() {
    fs::path base = compat::environmentVariable("XDG_STATE_HOME");
    // A relative value would depend on the current working directory, so it is treated like an
    // empty one.
    if (base.empty() || base.is_relative()) base = fs::path(compat::homeFolder()) / ".local" / "state";
    return made(base / "tracewise");
}

std::string getProcessStateDirectory() {
    return made(fs::path(getProgramStateDirectory()) / std::to_string(static_cast<long>(::getpid())));
}

std::string getStepLogPath(const std::string& name) { return getProgramStateDirectory() + "/" + name; }

}  // namespace DirectoryUtilk7r
