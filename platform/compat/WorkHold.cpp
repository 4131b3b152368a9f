#include "WorkHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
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

// Takes the lock without waiting; the descriptor on success, else -1.
int take(const std::filesystem::path& path) {
    const int fd = openForHold(path);
    if (fd < 0) return -1;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

WorkHold::WorkHold(const std::filesystem::path& path) : fd_(take(path)) {}

WorkHold::~WorkHold() { release(); }

WorkHold::WorkHold(WorkHold&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

WorkHold& WorkHold::operator=(WorkHold&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void WorkHold::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool isHeld(const std::filesystem::path& path) {
    const int fd = openForHold(path);
    if (fd < 0) return false;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    const bool held = rc != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace compat
