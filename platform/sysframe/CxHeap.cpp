/*
 * Keeps a byte budget over zeroed C runtime blocks: Alloc charges the requested size, and Free
 * must be given that same size, since no block records its own.
 */
#include "sysframe/CxHeap.h"

#include <cstdlib>

int32_t CxHeap::Create(uint32_t size, uint32_t) {
    if (size == 0) return 1;
    size_ = size;
    used_ = 0;
    return 0;
}

uint32_t CxHeap::availMax() const {
    std::size_t used = used_.load();
    return used >= size_ ? 0 : static_cast<uint32_t>(size_ - used);
}

void* CxHeap::Alloc(std::size_t size) {
    if (size_ == 0 || used_.load() + size > size_) return nullptr;
    // calloc may return null for 0 bytes, so an empty request gets one byte and is charged
    // nothing.
    void* p = std::calloc(1, size ? size : 1);
    if (p) used_ += size;
    return p;
}

void CxHeap::Free(void* block, std::size_t size) {
    if (!block) return;
    std::free(block);
    used_ -= size;
}
