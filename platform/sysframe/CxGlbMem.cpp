/*
 * Provides a block of memory, mapped from a regular file or anonymous. Both forms of Create close
 * the former block first, so a failed one leaves the object empty. mapped_ tells Close whether
 * there is a mapping to undo.
 */
#include "sysframe/CxGlbMem.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

namespace {
// The data pointer of an empty block.
alignas(8) unsigned char emptyBlock[8];
}  // namespace

CxGlbMem::CxGlbMem(const char* name) : name_(name ? name : "") {}

CxGlbMem::~CxGlbMem() { Close(); }

int32_t CxGlbMem::Create(const char* path, uint32_t flags) {
    Close();
    if (!path) return 1;
    bool write = (flags & writeThrough) != 0;
    int fd = ::open(path, write ? O_RDWR : O_RDONLY);
    if (fd < 0) return 1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) > std::numeric_limits<uint32_t>::max()) {
        ::close(fd);
        return 1;
    }
    // mmap refuses a length of 0, so an empty file gets the static block: a non-null pointer with
    // size 0, which Close mustn't unmap.
    if (st.st_size == 0) {
        ::close(fd);
        data_ = emptyBlock;
        size_ = 0;
        mapped_ = false;
        return 0;
    }
    // With MAP_SHARED, changes to a writable block reach the file. The mapping outlasts the
    // descriptor, which can be closed at once.
    void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), write ? PROT_READ | PROT_WRITE : PROT_READ,
                     MAP_SHARED, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) return 1;
    data_ = p;
    size_ = static_cast<uint32_t>(st.st_size);
    mapped_ = true;
    return 0;
}

int32_t CxGlbMem::Create(uint32_t size, uint32_t) {
    Close();
    if (size == 0) {
        data_ = emptyBlock;
        size_ = 0;
        return 0;
    }
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return 1;
    data_ = p;
    size_ = size;
    mapped_ = true;
    return 0;
}

int32_t CxGlbMem::Close() {
    int32_t r = 0;
    if (mapped_ && data_) r = ::munmap(data_, size_) == 0 ? 0 : 1;
    data_ = nullptr;
    size_ = 0;
    mapped_ = false;
    return r;
}
