/*
 * Resolves a file name without regard to case and accepts only a regular file, so a directory
 * yields an empty string.
 */
#include "shell/main/ShellPaths.h"

#include <filesystem>

#include "compat/Paths.h"

namespace ShellPaths {

std::string existingFile(const std::string& path) {
    if (path.empty()) return {};
    std::error_code ec;
    const std::filesystem::path found = compat::resolveCaseInsensitive(path);
    // With the error code passed in, a failing check counts as "no file" instead of throwing.
    return !found.empty() && std::filesystem::is_regular_file(found, ec) ? found.string() : std::string();
}

}  // namespace ShellPaths
