#pragma once
// A framework global memory block: either a mapping of an existing file
// (flag 512 read-only, 256 written through to the file) or a new zeroed shared
// block of a given size. A 0-byte file maps as an empty block (size 0, a valid
// data pointer). Status 0 is success.

#include <cstdint>
#include <string>

class CxGlbMem {
public:
    static constexpr uint32_t readOnly = 512;
    static constexpr uint32_t writeThrough = 256;

    explicit CxGlbMem(const char* name = "");
    ~CxGlbMem();
    CxGlbMem(const CxGlbMem&) = delete;
    CxGlbMem& operator=(const CxGlbMem&) = delete;

    int32_t Create(const char* path, uint32_t flags);
    int32_t Create(uint32_t size, uint32_t flags);
    void* GetDataPtr() const { return data_; }
    uint32_t GetDataSize() const { return size_; }
    int32_t Close();

private:
    std::string name_;
    void* data_ = nullptr;
    uint32_t size_ = 0;
    bool mapped_ = false;
};
