#include "vexarlib/board/BoardFileAccess.h"

#include <sys/stat.h>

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
    return std::fopen(systemPath(enginePath).c_str(), mode);
}

bool removeFile(std::string_view enginePath) {
    const std::filesystem::path p = enginepaths::resolveExisting(enginePath);
    std::error_code ec;
    return !p.empty() && std::filesystem::remove(p, ec);
}

std::string printed(const char* format, ...) {
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

}  // namespace boardfileaccess
