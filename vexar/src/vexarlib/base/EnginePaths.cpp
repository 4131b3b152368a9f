/*
 * Maps the engine's Windows-form paths to real ones. Every function that takes an engine path
 * converts it with toSlashes and, where files may exist, walks it component by component through
 * findEntry. The callers differ in what they do with a missing part: report it as empty, keep it
 * as given, or keep just the file name exact. The two renames take paths that are already
 * resolved.
 */
#include "vexarlib/base/EnginePaths.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "compat/Paths.h"

namespace enginepaths {
namespace {

// The entry of `folder` named `name`: exact first, else the first match
// ignoring the case of a-z in byte order; empty when none.
std::filesystem::path findEntry(const std::filesystem::path& folder, const std::string& name) {
    return compat::findCaseInsensitive(folder, name, compat::NameCase::Ascii);
}

}  // namespace

std::string toSlashes(std::string_view enginePath) {
    std::string out;
    out.reserve(enginePath.size());
    for (char c : enginePath) {
        char d = c == '\\' ? '/' : c;
        // Joins runs at the front as well, so "\\srv\x" becomes "/srv/x".
        if (d == '/' && !out.empty() && out.back() == '/') continue;
        out.push_back(d);
    }
    return out;
}

std::filesystem::path resolveExisting(std::string_view enginePath) {
    const std::filesystem::path p(toSlashes(enginePath));
    if (p.empty()) return {};
    std::error_code ec;
    // A path spelled as on disk is taken whole, without looking up each component.
    if (std::filesystem::exists(p, ec)) return p;
    std::filesystem::path current = p.root_path();
    for (const auto& part : p.relative_path()) {
        const std::string name = part.string();
        if (name.empty() || name == ".") continue;
        // Appended as it is, since it names the parent and not an entry to be matched.
        if (name == "..") {
            current /= "..";
            continue;
        }
        current = findEntry(current, name);
        // One missing component makes the whole result empty, which the callers read as "does not
        // exist".
        if (current.empty()) return {};
    }
    return current;
}

std::filesystem::path openPath(std::string_view enginePath) {
    std::filesystem::path p = resolveExisting(enginePath);
    return p.empty() ? std::filesystem::path(toSlashes(enginePath)) : p;
}

// The file name is not looked up: asking for "res.dat" beside an existing "RES.DAT" names a second
// file.
std::filesystem::path newFilePath(std::string_view enginePath) {
    const std::filesystem::path p(toSlashes(enginePath));
    const std::filesystem::path folder = p.parent_path();
    if (folder.empty()) return p;
    std::filesystem::path resolved = resolveExisting(folder.string());
    return (resolved.empty() ? folder : resolved) / p.filename();
}

std::string shownPath(std::string_view enginePath) {
    if (enginePath.empty()) return {};
    const std::filesystem::path existing = resolveExisting(enginePath);
    return (existing.empty() ? newFolderPath(enginePath) : existing).string();
}

std::filesystem::path newFolderPath(std::string_view enginePath) {
    const std::filesystem::path p(toSlashes(enginePath));
    std::filesystem::path current = p.root_path();
    // Turns false at the first missing component. Nothing can exist below that, so the rest is
    // appended without lookups: with only "/Data" on disk, "/data/New/Sub" gives "/Data/New/Sub".
    bool resolving = true;
    for (const auto& part : p.relative_path()) {
        const std::string name = part.string();
        if (name.empty() || name == ".") continue;
        if (resolving && name != "..") {
            const std::filesystem::path found = findEntry(current, name);
            if (!found.empty()) {
                current = found;
                continue;
            }
            resolving = false;
        }
        current /= name;
    }
    return current;
}

bool plainRename(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // A file system without the flag: a hard link fails as well on an existing name.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Linking comes before unlinking so that the file has a name at every moment; if the link
    // fails, the old name is untouched.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

bool readLines(std::string_view enginePath, std::size_t maxLength, std::vector<std::string>& lines) {
    lines.clear();
    std::ifstream in(openPath(enginePath), std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        // Measured after CR is stripped. Stopping here still returns true, so the caller cannot
        // tell a cut reading from a complete one.
        if (line.size() > maxLength) break;
        lines.push_back(line);
    }
    return true;
}

}  // namespace enginepaths
