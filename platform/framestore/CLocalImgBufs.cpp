/*
 * Lends out scratch buffers by header address, with used_[i] telling whether buffers_[i] is lent.
 * Create must come first, since an empty pool has nothing to lend; Free finds the buffer again by
 * comparing addresses.
 */
#include "framestore/CLocalImgBufs.h"

int32_t CLocalImgBufs::Create(int32_t count, int32_t width, int32_t height) {
    if (count <= 0 || width <= 0 || height <= 0) return 1;
    std::lock_guard<std::mutex> lock(mutex_);
    width_ = width;
    height_ = height;
    // Destroys the old buffers, so headers lent before a second Create become invalid.
    buffers_.clear();
    for (int32_t i = 0; i < count; ++i) buffers_.push_back(std::make_unique<CImgBuf>(width, height, i));
    used_.assign(buffers_.size(), false);
    return 0;
}

CImgBufPrvHdr* CLocalImgBufs::Alloc(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < used_.size(); ++i) {
        if (used_[i]) continue;
        used_[i] = true;
        // header() sets the full pool size, and the asked size is written over it afterwards. In a
        // 100 x 80 pool, Alloc(50, 40) gives a 50 x 40 header over storage for 8000 floats. The
        // pixels keep their old values.
        CImgBufPrvHdr* h = buffers_[i]->header();
        h->width = width;
        h->height = height;
        h->xOffsetNm = h->yOffsetNm = 0;
        h->keepMark = 0;
        h->flags = CImgBufPrvHdr::scratchFlag;
        return h;
    }
    return nullptr;
}

int32_t CLocalImgBufs::Free(const CImgBufPrvHdr* header) {
    if (!header) return -1;
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < buffers_.size(); ++i) {
        if (buffers_[i]->headerAddress() != header) continue;
        // A second Free of the same header ends here.
        if (!used_[i]) return -1;
        used_[i] = false;
        return 0;
    }
    return -1;
}

// True for the pool's free buffers as well as the lent ones.
bool CLocalImgBufs::owns(const CImgBufPrvHdr* header) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& b : buffers_)
        if (b->headerAddress() == header) return true;
    return false;
}

int32_t CLocalImgBufs::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int32_t>(buffers_.size());
}

int32_t CLocalImgBufs::inUse() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int32_t n = 0;
    for (bool u : used_) n += u ? 1 : 0;
    return n;
}
