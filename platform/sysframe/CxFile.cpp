/*
 * Writes through one C stream, which the destructor closes, dropping the status; call Close to
 * learn of a failed final flush.
 */
#include "sysframe/CxFile.h"

CxFile::CxFile(const char* path, uint32_t, uint32_t, uint32_t, uint32_t) : path_(path ? path : "") {}

CxFile::~CxFile() { Close(); }

int32_t CxFile::CreateAlways() {
    Close();
    file_ = std::fopen(path_.c_str(), "wb");
    return file_ ? 0 : 1;
}

int32_t CxFile::Write(const void* data, uint32_t length, uint32_t* written) {
    if (written) *written = 0;
    if (!file_ || (!data && length)) return 1;
    std::size_t n = length ? std::fwrite(data, 1, length, file_) : 0;
    if (written) *written = static_cast<uint32_t>(n);
    // A short write fails but still gives its count: 3 of 5 bytes sets 3 and returns 1.
    return n == length ? 0 : 1;
}

int32_t CxFile::Close() {
    if (!file_) return 0;
    int r = std::fclose(file_);
    file_ = nullptr;
    return r == 0 ? 0 : 1;
}
