#pragma once
// A lock a process holds on a file or folder it is working on. The kernel lets
// it go when the process ends, however it ends, so a leftover whose holder is
// gone is told apart from one still being written, also after a restart, when
// its process number may belong to another program.

#include <filesystem>

namespace compat {

class WorkHold {
public:
    WorkHold() = default;
    // Holds `path` (a file or a folder); held() is false when it is missing or
    // another process holds it. Programs this one starts don't inherit the hold.
    explicit WorkHold(const std::filesystem::path& path);
    ~WorkHold();
    WorkHold(WorkHold&& other) noexcept;
    WorkHold& operator=(WorkHold&& other) noexcept;
    WorkHold(const WorkHold&) = delete;
    WorkHold& operator=(const WorkHold&) = delete;

    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

// True while a WorkHold on `path` lives, in this process or any other; false
// when none does or `path` is missing.
bool isHeld(const std::filesystem::path& path);

}  // namespace compat
