#pragma once
// The engine's own pool of scratch image buffers, all of one size. Alloc hands
// out a free buffer's header sized as asked (at most the pool's size), marked
// as scratch (flag 0x10); Free takes it back. Thread-safe.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "framestore/CImgBuf.h"
#include "framestore/CImgBufPrvHdr.h"

class CLocalImgBufs {
public:
    // 0 on success.
    int32_t Create(int32_t count, int32_t width, int32_t height);
    // Null when every buffer is in use or the size exceeds the pool's.
    CImgBufPrvHdr* Alloc(int32_t width, int32_t height);
    // 0 when the header is one of this pool's buffers in use, else -1.
    int32_t Free(const CImgBufPrvHdr* header);
    bool owns(const CImgBufPrvHdr* header) const;
    int32_t count() const;
    int32_t inUse() const;

private:
    mutable std::mutex mutex_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<std::unique_ptr<CImgBuf>> buffers_;
    std::vector<bool> used_;
};
