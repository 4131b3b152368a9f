#include "WorkHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

namespace compat {

namespace {

int openForHold(const std::filesystem::path& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int lock(int fd, int how) {
    int rc;
    do {
        rc = ::flock(fd, how | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Takes the lock on `fd` without waiting; `fd` on success, else -1 (`fd`
// closed) with `error` set.
int takeOn(int fd, std::error_code& error) {
    if (lock(fd, LOCK_EX) != 0) {
        error = std::error_code(errno, std::generic_category());
        ::close(fd);
        return -1;
    }
    error.clear();
    return fd;
}

int take(const std::filesystem::path& path, std::error_code& error) {
    const int fd = openForHold(path);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category());
        return -1;
    }
    return takeOn(fd, error);
}

// A descriptor of its own on the file open as `fd`, or -1 with `error` set.
int copyOf(int fd, std::error_code& error) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) error = std::error_code(errno, std::generic_category());
    return copy;
}

// Runs `attempt` (a held descriptor, or -1 with `error` set) again every 2 ms
// for up to `wait` while another process holds the lock.
template <class Attempt>
int takeWaiting(std::chrono::milliseconds wait, std::error_code& error, const Attempt& attempt) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const int fd = attempt(error);
        if (fd >= 0 || error != std::errc::resource_unavailable_try_again ||
            std::chrono::steady_clock::now() >= until)
            return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

detail::ReleaseHook& releaseHook() {
    static detail::ReleaseHook hook;
    return hook;
}

}  // namespace

WorkHold::WorkHold(const std::filesystem::path& path) : path_(path) { fd_ = take(path, error_); }

WorkHold::WorkHold(const std::filesystem::path& path, std::chrono::milliseconds wait) : path_(path) {
    fd_ = takeWaiting(wait, error_, [&](std::error_code& error) { return take(path, error); });
}

WorkHold::WorkHold(int fd, const std::filesystem::path& path, std::chrono::milliseconds wait) : path_(path) {
    fd_ = takeWaiting(wait, error_, [&](std::error_code& error) {
        const int copy = copyOf(fd, error);
        return copy < 0 ? -1 : takeOn(copy, error);
    });
}

WorkHold::~WorkHold() { release(); }

WorkHold::WorkHold(WorkHold&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::exchange(other.error_, {})), path_(std::move(other.path_)) {}

WorkHold& WorkHold::operator=(WorkHold&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        error_ = std::exchange(other.error_, {});
        path_ = std::move(other.path_);
    }
    return *this;
}

void WorkHold::release() {
    if (fd_ < 0) return;
    // Let go explicitly: a hold on a caller's descriptor shares its lock with it.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    if (const detail::ReleaseHook& hook = releaseHook()) hook(path_);
}

namespace detail {
void setReleaseHook(ReleaseHook hook) { releaseHook() = std::move(hook); }
}  // namespace detail

bool isHeld(const std::filesystem::path& path) {
    const int fd = openForHold(path);
    if (fd < 0) return false;
    const bool held = lock(fd, LOCK_SH) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace compat
