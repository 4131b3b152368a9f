#pragma once
// A lock a process holds on a file or folder it is working on. The kernel lets
// it go when the process ends, however it ends, so a leftover whose holder is
// gone is told apart from one still being written, also after a restart, when
// its process number may belong to another program.

#include <chrono>
#include <filesystem>
#include <functional>
#include <system_error>

namespace compat {

class WorkHold {
public:
    WorkHold() = default;
    // Holds `path` (a file or a folder); held() is false when it is missing or
    // another process holds it. Programs this one starts don't inherit the hold.
    explicit WorkHold(const std::filesystem::path& path);
    // The same, trying again for up to `wait` while another process holds it:
    // an isHeld of another program holds it for a moment too.
    WorkHold(const std::filesystem::path& path, std::chrono::milliseconds wait);
    // The same on the file open as `fd` (which stays the caller's): the hold is
    // on that file, whatever `path` comes to name, so a file just made is held
    // without being opened again by its name (which could name another by
    // then). `path` names it for the release hook. Holds on one descriptor are
    // one lock: take one.
    WorkHold(int fd, const std::filesystem::path& path, std::chrono::milliseconds wait);
    ~WorkHold();
    WorkHold(WorkHold&& other) noexcept;
    WorkHold& operator=(WorkHold&& other) noexcept;
    WorkHold(const WorkHold&) = delete;
    WorkHold& operator=(const WorkHold&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why the hold was not taken (std::errc::resource_unavailable_try_again
    // while another process holds it); empty once it is.
    std::error_code error() const { return error_; }
    void release();

private:
    int fd_ = -1;
    std::error_code error_;
    std::filesystem::path path_;
};

// How long work that must not run unheld (a save, an export) tries for its hold.
inline constexpr std::chrono::milliseconds kHoldWait{500};

// True while a WorkHold on `path` lives, in this process or any other; false
// when none does or `path` is missing. Tested with a shared lock taken and let
// go at once, so that two tests never see each other.
bool isHeld(const std::filesystem::path& path);

namespace detail {
// Called with its path right after a hold is let go; tests time another
// program's work by it. An empty hook calls nothing.
using ReleaseHook = std::function<void(const std::filesystem::path&)>;
void setReleaseHook(ReleaseHook hook);
}  // namespace detail

}  // namespace compat
