#pragma once
// A framework file opened for writing: CreateAlways makes (or empties) the file
// at the path given to the constructor, Write appends, Close ends it. Status 0
// is success.

#include <cstdint>
#include <cstdio>
#include <string>

class CxFile {
public:
    CxFile(const char* path, uint32_t access, uint32_t share, uint32_t creation, uint32_t flags);
    ~CxFile();
    CxFile(const CxFile&) = delete;
    CxFile& operator=(const CxFile&) = delete;

    int32_t CreateAlways();
    int32_t Write(const void* data, uint32_t length, uint32_t* written = nullptr);
    int32_t Close();
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
};
