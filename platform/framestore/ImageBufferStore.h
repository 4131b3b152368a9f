#pragma once
// The machine's table of image buffers, shared by the image server (which fills
// buffers with the images of views) and the engine's image-buffer controls
// (which read them). The host or the image server creates the one store of the
// process; while none exists, CImgBufCtrl::Open fails. Besides the image
// buffers the store has one display buffer (display type 2, index 0).
// The entry table is guarded by the store's lock; a buffer's pixels belong to
// whoever holds the buffer.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "framestore/CImgBuf.h"
#include "framestore/ImgBufEntry.h"

class ImageBufferStore {
public:
    ImageBufferStore(int32_t count, int32_t width, int32_t height);

    static std::shared_ptr<ImageBufferStore> create(int32_t count, int32_t width, int32_t height);
    static std::shared_ptr<ImageBufferStore> instance();
    static void destroy();

    int32_t count() const { return static_cast<int32_t>(buffers_.size()); }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // A buffer by index (null outside the table).
    CImgBuf* buffer(int32_t index);
    CImgBuf* display() { return display_.get(); }

    // Takes a free buffer for (view, slice): its index, or -1 when all are in use.
    int32_t claim(int32_t view, int32_t slice);
    // Frees a buffer; false when it was not in use.
    bool release(int32_t index);
    void releaseAll();
    bool inUse(int32_t index) const;
    int32_t usedCount() const;
    // The buffer in use that holds (view, slice), or -1.
    int32_t find(int32_t view, int32_t slice) const;
    bool entry(int32_t index, ImgBufEntry& out) const;
    // Records the slice a buffer was filled with (served for slice -1).
    void setSlice(int32_t index, int32_t slice);

private:
    int32_t width_;
    int32_t height_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<CImgBuf>> buffers_;
    std::vector<ImgBufEntry> entries_;
    std::vector<bool> used_;
    std::unique_ptr<CImgBuf> display_;
};
