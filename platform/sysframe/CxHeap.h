#pragma once
// The engine's framework heap. Only its size and the largest free block are
// used: blocks come from the C runtime, so availMax is the created size less
// what was taken through Alloc.

#include <atomic>
#include <cstddef>
#include <cstdint>

class CxHeap {
public:
    // 0 when the heap is made (size above 0), else 1.
    int32_t Create(uint32_t size, uint32_t flags);
    uint32_t availMax() const;
    void* Alloc(std::size_t size);
    void Free(void* block, std::size_t size);

private:
    uint32_t size_ = 0;
    std::atomic<std::size_t> used_{0};
};
