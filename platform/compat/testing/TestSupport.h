#pragma once
// Helpers shared by every test: a temporary folder removed at the end of the
// test, a golden-text comparison that names the first differing line, file
// helpers and a scoped environment variable.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "compat/Error.h"
#include "compat/Paths.h"
#include "compat/WorkHold.h"

namespace twtest {

// A fresh folder below the system's temporary folder, removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Bytes of a file (binary); fails the test when it cannot be read.
std::string readFileBytes(const std::filesystem::path& p);
void writeFileBytes(const std::filesystem::path& p, std::string_view bytes);

// Equal texts, or a failure naming the first differing line (1-based) and both lines.
::testing::AssertionResult sameText(std::string_view expected, std::string_view actual);

// Compares `actual` with the golden file `goldenPath` (relative paths are taken
// from the source tree). With TW_UPDATE_GOLDEN=1 in the environment the golden
// file is written instead.
::testing::AssertionResult matchesGolden(const std::filesystem::path& goldenPath, std::string_view actual);

// Root of the source tree (TW_SOURCE_DIR set by CTest, else the compile-time root).
std::filesystem::path sourceDir();
// Root of the build tree the tests were built in.
std::filesystem::path binaryDir();

// The compat::Error that `fn` raises; a test failure (and an error numbered 0) when it raises none.
template <class Fn>
compat::Error catchError(Fn&& fn) {
    try {
        fn();
    } catch (const compat::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return compat::Error(0, "", "");
}

// Sets (or unsets, with nullopt) an environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Every file the process writes takes its first `bytes` bytes and no more
// for the scope, as on a disk that fills up (a file-size limit; its signal is
// ignored, so that a write past it fails with EFBIG).
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::uintmax_t old_ = 0;
    void (*oldSignal_)(int) = nullptr;
};

// Asks `hook` before every compat::renameEntry for the scope: an error it
// returns makes that rename fail.
class ScopedRenameHook {
public:
    explicit ScopedRenameHook(compat::detail::RenameHook hook) { compat::detail::setRenameHook(std::move(hook)); }
    ~ScopedRenameHook() { compat::detail::setRenameHook({}); }
    ScopedRenameHook(const ScopedRenameHook&) = delete;
    ScopedRenameHook& operator=(const ScopedRenameHook&) = delete;
};

// Calls `hook` with its path right after each compat::WorkHold is let go, for the scope.
class ScopedReleaseHook {
public:
    explicit ScopedReleaseHook(compat::detail::ReleaseHook hook) { compat::detail::setReleaseHook(std::move(hook)); }
    ~ScopedReleaseHook() { compat::detail::setReleaseHook({}); }
    ScopedReleaseHook(const ScopedReleaseHook&) = delete;
    ScopedReleaseHook& operator=(const ScopedReleaseHook&) = delete;
};

// The error an injected rename failure gives.
inline std::error_code injectedRenameFailure() { return std::make_error_code(std::errc::operation_not_permitted); }

}  // namespace twtest
