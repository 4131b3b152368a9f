#pragma once
// A directory entry found by the SYSLIB search: name, last-write time
// (seconds since the epoch, with nanoseconds) and size.

#include <cstdint>
#include <string>

struct SyslibDirEntry {
    std::string name;
    int64_t lastWriteSeconds = 0;
    int64_t lastWriteNanos = 0;
    uint64_t size = 0;
};
