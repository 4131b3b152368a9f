/*
 * Gives the board loader its file operations on engine paths, each first resolved to a system
 * path. Existing files are looked up through enginepaths::resolveExisting, whose empty result
 * means not found; only systemPath, and openFile through it, goes on to a path for a new file.
 * Failures come back as false or null, without throwing for a missing file or recording an engine
 * error.
 */
#include "vexarlib/board/BoardFileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>

#include "compat/TextFile.h"
#include "vexarlib/base/EnginePaths.h"

namespace boardfileaccess {

std::string systemPath(std::string_view enginePath) {
    const std::filesystem::path existing = enginepaths::resolveExisting(enginePath);
    return (existing.empty() ? enginepaths::newFilePath(enginePath) : existing).string();
}

namespace {

template <class Bytes>
bool readWhole(std::string_view enginePath, Bytes& bytes) {
    bytes.clear();
    const std::filesystem::path p = enginepaths::resolveExisting(enginePath);
    if (p.empty()) return false;
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return false;
    struct stat st {};
    bool ok = ::fstat(fileno(f), &st) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        // The second resize trims to the bytes really read, in case the file shrank after its size
        // was taken.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        ok = !std::ferror(f);
    }
    std::fclose(f);
    return ok;
}

}  // namespace

bool readWholeFile(std::string_view enginePath, std::string& bytes) { return readWhole(enginePath, bytes); }

bool readWholeFile(std::string_view enginePath, std::vector<uint8_t>& bytes) { return readWhole(enginePath, bytes); }

std::vector<std::string> textLines(std::string_view bytes) {
    std::vector<std::string> lines = compat::splitLines(bytes);
    for (std::string& l : lines)
        while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.pop_back();
    return lines;
}

std::FILE* openFile(std::string_view enginePath, const char* mode) {
    const std::string_view m(mode);
    // "r+" counts as writing too, but gets no O_CREAT below, so the file must already exist.
    const bool writes = m.find_first_of("wa+") != std::string_view::npos;
    if (!writes) return std::fopen(systemPath(enginePath).c_str(), mode);
    // A file the engine writes is written where it lies, never through a link (ELOOP).
    int flags = O_CLOEXEC | O_NOFOLLOW | (m.find('+') != std::string_view::npos ? O_RDWR : O_WRONLY);
    if (m.find('w') != std::string_view::npos) flags |= O_CREAT | O_TRUNC;
    if (m.find('a') != std::string_view::npos) flags |= O_CREAT | O_APPEND;
    const int fd = ::open(systemPath(enginePath).c_str(), flags, 0666);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, mode);
    // fdopen takes over the descriptor only on success; otherwise it must be closed here or it
    // would leak.
    if (!f) ::close(fd);
    return f;
}

bool isLink(std::string_view enginePath) {
    const std::filesystem::path p = enginepaths::resolveExisting(enginePath);
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report the target.
    return !p.empty() && ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool removeFile(std::string_view enginePath) {
    const std::filesystem::path p = enginepaths::resolveExisting(enginePath);
    std::error_code ec;
    return !p.empty() && std::filesystem::remove(p, ec);
}

std::string printed(const char* format, ...) {
    va_list args, again;
    va_start(args, format);
    // The first vsnprintf, which only measures, uses up its argument list, so the second needs a
    // copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // The size passed includes the terminating NUL, which lands on the string's own terminator.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

}  // namespace boardfileaccess
