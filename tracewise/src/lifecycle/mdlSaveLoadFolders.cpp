/*
 * Checks project names and finds, lists and dates the folders and files of projects. Lookups
 * report trouble through their results: a path that can't be examined counts as absent, and a
 * listing logs what it skipped and returns the rest. Both listings go through entries(), whose
 * sorted order also decides which project file findProjectFile() falls back on. The name and path
 * checks work on text or resolved paths and change nothing on disk; only the step log and the
 * error log are written.
 */
#include "lifecycle/mdlSaveLoadFolders.h"

#include <algorithm>
#include <sys/stat.h>
#include <ctime>

#include "app/DirectoryUtilk7rState.h"
#include "app/FileUtilk7r.h"
#include "app/mdlFormatDataNames.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlTimeReport.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"

namespace fs = std::filesystem;

namespace mdlSaveLoad {

std::string nameKeyFilterList() { return mdlFormatData::keyFilterList(); }

// The wildcards are appended with the list's own delimiter, because describeInvalidCharacters()
// splits the list at it.
std::string nameRefusedList() {
    return mdlFormatData::invalidNameList() + std::string(mdlFormatData::kListDelimiter) + "?" +
           std::string(mdlFormatData::kListDelimiter) + "*";
}

bool checkProjectName(std::string_view name, std::string& message) {
    std::string cleaned;
    if (!mdlFormatData::describeInvalidCharacters(name, nameRefusedList(), message,
                                                  mdlFormatData::kProjectNameMaxLength, cleaned,
                                                  mdlFormatData::kListDelimiter))
        return false;
    // The first check covers listed characters and the length; this one covers characters that
    // Windows-1252 has no code for. The encoded text itself is not needed, only whether the call
    // throws.
    try {
        compat::encodeWindows1252(name);
    } catch (const compat::Error&) {
        // Name the first character the code page lacks.
        for (std::size_t i = 0; i < name.size();) {
            // The lead byte of a UTF-8 sequence gives its length, so each character is tried
            // whole: an omega starts with 0xCE and takes 2 bytes, a euro sign with 0xE2 and takes
            // 3. Stepping by single bytes would cut characters apart and put fragments into the
            // message.
            std::size_t n = 1;
            const unsigned char c = static_cast<unsigned char>(name[i]);
            if (c >= 0xF0) n = 4;
            else if (c >= 0xE0) n = 3;
            else if (c >= 0xC0) n = 2;
            const std::string_view ch = name.substr(i, n);
            try {
                compat::encodeWindows1252(ch);
            } catch (const compat::Error&) {
                message = std::string(name) + "\r\n\r\nContains the character \"" + std::string(ch) +
                          "\", which the panel program's files cannot hold.";
                return false;
            }
            i += n;
        }
        // Reached when the whole name failed although each piece alone could be encoded; the name
        // is still refused, only without a culprit.
        message = std::string(name) + "\r\n\r\nContains a character the panel program's files cannot hold.";
        return false;
    }
    message.clear();
    return true;
}

std::string projectFolderPath(const std::string& name) { return mdlMain::g_strPanelsRoot + "/" + name; }

bool folderExists(const fs::path& path) {
    // The error_code overload keeps a denied or broken path from throwing; such a path simply
    // gives false.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool fileExists(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

fs::path findEntry(const fs::path& folder, std::string_view name) { return compat::findCaseInsensitive(folder, name); }

namespace {

std::vector<fs::path> entries(const fs::path& folder, bool wantFolders) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A missing folder gives an empty list without a log entry.
    if (!folderExists(folder)) return out;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        logSkipped("A folder could not be listed", folder, ec.message());
        return out;
    }
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            logSkipped("A folder could not be listed to its end", folder, ec.message());
            break;
        }
        std::error_code kind;
        const bool isFolder = it->is_directory(kind);
        if (kind) {
            logSkipped("An entry could not be examined", it->path(), kind.message());
            continue;
        }
        // Entries that are neither folder nor regular file, such as sockets, appear in neither
        // listing.
        if (isFolder == wantFolders && (wantFolders || it->is_regular_file(kind))) out.push_back(it->path());
    }
    // Directory iteration has no defined order; sorting makes the results repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<fs::path> subFolders(const fs::path& root) { return entries(root, true); }
std::vector<fs::path> filesIn(const fs::path& folder) { return entries(folder, false); }

// A project file named like the project wins over the first in sorted order: with "Alpha.k7r" and
// "Panel.K7R", the name "panel" gives the second and "Other" the first. The result is empty when
// there is none. hasVx reports a .VX file of whatever name, not one matching the result.
fs::path findProjectFile(const fs::path& folder, const std::string& name, bool& hasVx) {
    fs::path first, named;
    hasVx = false;
    for (const fs::path& file : filesIn(folder)) {
        const std::string ext = compat::upperCase(file.extension().string());
        if (ext == ".K7R") {
            if (first.empty()) first = file;
            if (named.empty() && compat::equalsIgnoreCase(file.stem().string(), name)) named = file;
        } else if (ext == ".VX") {
            hasVx = true;
        }
    }
    return named.empty() ? first : named;
}

compat::DateTime modificationTime(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    const std::time_t seconds = st.st_mtime;
    std::tm local{};
    localtime_r(&seconds, &local);
    // The C library counts years from 1900 and months from 0, so March arrives as 2 and leaves as
    // 3. The time is local, and a file that can't be read gives a default DateTime.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string lastPathComponent(std::string_view storedPath) {
    // A path ending in a separator gives an empty name.
    const std::size_t sep = storedPath.find_last_of("/\\");
    return std::string(sep == std::string_view::npos ? storedPath : storedPath.substr(sep + 1));
}

bool isPlainFolderName(std::string_view name) {
    // "." and ".." contain no separator but would lead to the folder itself or its parent, so they
    // are refused by name.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || compat::isControlByte(static_cast<unsigned char>(c))) return false;
    return true;
}

// True only for something below the root, not for the root itself. Resolving both paths first
// removes ".." parts and follows links. Comparing part by part keeps "/p/panels2" out of
// "/p/panels", which a plain text prefix test would let in.
bool liesInside(const fs::path& path, const fs::path& root) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec || r.empty()) return false;
    auto pi = p.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
        if (ri->empty()) continue;  // a trailing separator of the root
        if (pi == p.end() || *pi != *ri) return false;
    }
    // The root has matched completely; at least one further named part must remain for the path to
    // lie below it.
    for (; pi != p.end(); ++pi)
        if (!pi->empty()) return true;
    return false;
}

void writeStepLog(const std::string& name, const std::string& text, bool newFile) {
    std::string path = DirectoryUtilk7r::getStepLogPath(name);
    // Started anew by removing the old one: a log needs no synced replacement.
    if (newFile) {
        // A failed removal does not stop the log from being written.
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    mdlTimeReport::writeTimeReport(path, text, false);
}

void logSkipped(const std::string& what, const fs::path& path, const std::string& cause) {
    std::string log;
    std::string message = what + ": " + path.string();
    FileUtilk7r::logError(log, message, false, cause, "", "mdlSaveLoad", false, false);
}

}  // namespace mdlSaveLoad
