#pragma once
// A results file read by the retest merge: every read is checked against the
// file's size first, so a cut or damaged file gives a file exception naming
// the file, what was read and where, and never a read or an allocation
// beyond the file.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class ResFileInput {
public:
    // Opens the file of an engine path (FileOpenException when it cannot be opened).
    explicit ResFileInput(const std::string& name);
    ~ResFileInput();
    ResFileInput(const ResFileInput&) = delete;
    ResFileInput& operator=(const ResFileInput&) = delete;

    uint64_t size() const { return size_; }
    const std::filesystem::path& path() const { return path_; }
    void close();
    // A second descriptor of the open file (-1 when it is closed), which keeps it from being freed.
    int duplicateDescriptor() const;

    void read(uint64_t offset, void* out, uint64_t length, const char* what);
    // Appends bytes of the file to an open output file descriptor (kernel copy where it can).
    void copyTo(int out, uint64_t offset, uint64_t length, const char* what);
    std::vector<uint8_t> read(uint64_t offset, uint64_t length, const char* what);
    [[noreturn]] void damaged(const char* what, uint64_t offset) const;

private:
    std::string name_;
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;
};
