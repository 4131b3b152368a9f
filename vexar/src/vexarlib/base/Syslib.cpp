/*
 * Implements the SYSLIB file routines on the C and C++ runtime, translating engine paths through
 * enginepaths. Failures mostly pass through syslibError, which formats a numbered message and
 * hands it to setLastErrorText; the return value only says that something failed. A search reads
 * its whole directory at the start and then steps through that snapshot, so syslibFindFirst must
 * come before syslibFindNext, and syslibFindClose must end it. Opened files and searches are heap
 * objects the caller has to close.
 */
#include "vexarlib/base/Syslib.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "compat/TextFile.h"
#include "utilkit/FileList.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"

struct SyslibFind {
    std::vector<SyslibDirEntry> entries;
    // Index of the entry syslibFindNext will hand out; syslibFindFirst starts it at 1 because it
    // has already delivered entry 0.
    std::size_t next = 0;
};

namespace {

// The position is the error code callers pass, so entries must not be reordered. The placeholders
// fix the arguments: 10 and 15 take two strings, 16 a string and two ints, 0, 9 and 11 none.
const char* const messages[] = {
    "No Error.",
    "Error opening file: %s",
    "Error reading file: %s",
    "Error writing file: %s",
    "Error closing file: %s",
    "Error deleting file: %s",
    "Error finding file %s",
    "Error accessing file: %s",
    "Error creating file: %s",
    "Insufficient memory",
    "Error renaming file: %s to %s",
    "Error in heap memory",
    "Error changing directory: %s",
    "Error making directory: %s",
    "Error accessing printer: %s",
    "Error copying file: %s to %s",
    "Error: The file path %s is too long. It was expected to be of length %d, but was %d instead.",
};

std::vector<SyslibDirEntry> findAll(const char* pattern) {
    std::vector<SyslibDirEntry> out;
    if (!pattern) return out;
    std::string p = enginepaths::toSlashes(pattern);
    std::size_t slash = p.rfind('/');
    // A pattern without a slash searches the current directory, and one whose only slash is
    // leading searches "/". So DATA\*.RTF becomes directory DATA and leaf *.RTF.
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
    std::string leaf = slash == std::string::npos ? p : p.substr(slash + 1);
    std::filesystem::path folder = enginepaths::resolveExisting(dir);
    if (folder.empty()) return out;
    FileList list(leaf, folder.string());
    for (const auto& name : list.files()) {
        struct stat st {};
        // A name that can't be examined, for instance because it was deleted after the listing, is
        // left out and does not fail the search.
        if (::stat((folder / name).c_str(), &st) != 0) continue;
        SyslibDirEntry e;
        e.name = name;
        e.lastWriteSeconds = st.st_mtim.tv_sec;
        e.lastWriteNanos = st.st_mtim.tv_nsec;
        e.size = static_cast<uint64_t>(st.st_size);
        out.push_back(e);
    }
    return out;
}

}  // namespace

// The variable arguments must match the placeholders of the chosen message. A number outside the
// table ignores them and is printed itself: 40 gives "Unknown error 40".
void syslibError(int message, int systemError, ...) {
    const int count = static_cast<int>(sizeof messages / sizeof messages[0]);
    const char* format = message >= 0 && message < count ? messages[message] : "Unknown error %d";
    char text[256];
    va_list args;
    va_start(args, systemError);
    if (message >= 0 && message < count)
        std::vsnprintf(text, sizeof text, format, args);
    else
        std::snprintf(text, sizeof text, format, message);
    va_end(args);
    // The finished text goes through "%s" so that a percent sign in a file name is not taken for a
    // placeholder.
    setLastErrorText("SYSLIB", message, systemError, "%s", text);
}

// Returns zero-filled memory from calloc, to be released with free. A size of zero or less is
// reported as insufficient memory.
void* syslibAlloc(int size) {
    void* p = size > 0 ? std::calloc(1, static_cast<std::size_t>(size)) : nullptr;
    if (!p) syslibError(9, errno);
    return p;
}

SyslibFile* syslibOpen(const char* path, const char* mode) {
    if (!path || !mode) {
        syslibError(1, EINVAL, path ? path : "");
        return nullptr;
    }
    std::FILE* f = std::fopen(enginepaths::openPath(path).c_str(), mode);
    if (!f) {
        syslibError(1, errno, enginepaths::shownPath(path).c_str());
        return nullptr;
    }
    const std::size_t length = std::strlen(path);
    // The length of the path as passed in counts, not of the translated one: 256 characters are
    // accepted, 257 are not. The check follows the open, so a long path that can't be opened
    // reports message 1, not 16.
    if (length > syslib::maxPath) {
        std::fclose(f);
        syslibError(16, 0, enginepaths::shownPath(path).c_str(), static_cast<int>(syslib::maxPath), static_cast<int>(length));
        return nullptr;
    }
    auto* handle = new (std::nothrow) SyslibFile;
    if (!handle) {
        std::fclose(f);
        syslibError(9, ENOMEM);
        return nullptr;
    }
    handle->file = f;
    handle->path = path;
    return handle;
}

int syslibRead(SyslibFile* file, void* buffer, int length) {
    if (!file || !file->file || !buffer || length < 0) return -1;
    std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(length), file->file);
    if (std::ferror(file->file)) {
        syslibError(2, errno, enginepaths::shownPath(file->path).c_str());
        return -1;
    }
    // A short read gives 0 and stores no error, although the buffer already holds the bytes that
    // were there: asking for 10 with 4 left returns 0.
    return n == static_cast<std::size_t>(length) ? length : 0;
}

int syslibClose(SyslibFile* file) {
    if (!file) return 0;
    // The path is copied because the handle is deleted before the error text is built.
    std::string path = file->path;
    // fclose writes out buffered data, so a failed late write can first show up here. The handle
    // is gone either way and must not be used again.
    int r = file->file ? std::fclose(file->file) : 0;
    delete file;
    if (r != 0) {
        syslibError(4, errno, enginepaths::shownPath(path).c_str());
        return 0;
    }
    return 1;
}

SyslibFind* syslibFindFirst(const char* pattern, SyslibDirEntry* entry) {
    auto found = findAll(pattern);
    if (found.empty()) {
        syslibError(6, ENOENT, pattern ? pattern : "");
        return nullptr;
    }
    auto* search = new SyslibFind{std::move(found), 1};
    if (entry) *entry = search->entries[0];
    return search;
}

// Reaching the end also stores message 6, so a 0 here is the normal way for a loop to finish.
int syslibFindNext(SyslibFind* search, SyslibDirEntry* entry) {
    if (!search || search->next >= search->entries.size()) {
        syslibError(6, ENOENT, "");
        return 0;
    }
    if (entry) *entry = search->entries[search->next];
    ++search->next;
    return 1;
}

void syslibFindClose(SyslibFind* search) { delete search; }

int syslibFindNewest(const char* pattern, SyslibDirEntry* entry) {
    SyslibDirEntry current;
    SyslibFind* search = syslibFindFirst(pattern, &current);
    if (!search) return 0;
    SyslibDirEntry newest = current;
    while (syslibFindNext(search, &current)) {
        // Nanoseconds decide only within the same second: 100 s 5 ns beats 100 s 3 ns. On an exact
        // tie the entry found first stays.
        if (current.lastWriteSeconds > newest.lastWriteSeconds ||
            (current.lastWriteSeconds == newest.lastWriteSeconds && current.lastWriteNanos > newest.lastWriteNanos))
            newest = current;
    }
    syslibFindClose(search);
    if (entry) *entry = newest;
    return 1;
}

int syslibCopyFile(const char* source, const char* target) {
    int systemError = 0;
    if (source && target) {
        // Cleared so that an old value is not reported as the cause; where errno stays 0, ENOENT
        // or EIO stands in below.
        errno = 0;
        const std::filesystem::path from = enginepaths::resolveExisting(source);
        std::ifstream in;
        if (!from.empty()) in.open(from, std::ios::binary);
        if (!in.is_open()) {
            systemError = errno ? errno : ENOENT;
        } else {
            // Through a temporary beside the target: a copy cut short (a full
            // disk) leaves the target as it was, never a part of the source.
            try {
                compat::AtomicFileWriter out(enginepaths::newFilePath(target));
                std::vector<char> block(std::size_t{1} << 16);
                while (in) {
                    in.read(block.data(), static_cast<std::streamsize>(block.size()));
                    // The last read usually comes up short and sets the fail state, yet its bytes
                    // still count: a 70000-byte file arrives as 65536 and then 4464.
                    if (in.gcount() > 0) out.writeBytes(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
                }
                // The loop ends at end of file and on a device error alike; only bad() tells them
                // apart, and throwing skips the commit.
                if (in.bad()) throw std::runtime_error("read");
                out.commit();
                return 1;
            } catch (const std::exception&) {
                systemError = errno ? errno : EIO;
            }
        }
    }
    syslibError(15, systemError, enginepaths::shownPath(source ? source : "").c_str(),
                enginepaths::shownPath(target ? target : "").c_str());
    return 0;
}
