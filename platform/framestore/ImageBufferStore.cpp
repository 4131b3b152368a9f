/*
 * Holds the process's current store of image buffers and keeps track of which buffer belongs to
 * which view and slice. One mutex guards the pointer to the current store, and each store has
 * another for its entries. A buffer is claimed, filled, found by view and slice, and released;
 * buffers_, entries_ and used_ run in parallel under the same index.
 */
#include "framestore/ImageBufferStore.h"

namespace {
std::mutex& storeMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<ImageBufferStore>& theStore() {
    static std::shared_ptr<ImageBufferStore> s;
    return s;
}
}  // namespace

ImageBufferStore::ImageBufferStore(int32_t count, int32_t width, int32_t height)
    : width_(width), height_(height), display_(std::make_unique<CImgBuf>(width, height, 0)) {
    for (int32_t i = 0; i < count; ++i) buffers_.push_back(std::make_unique<CImgBuf>(width, height, i));
    entries_.resize(buffers_.size());
    used_.assign(buffers_.size(), false);
}

// Replaces the current store. Those who still hold the earlier one keep it alive through their
// shared pointers and go on working with it, apart from the new one.
std::shared_ptr<ImageBufferStore> ImageBufferStore::create(int32_t count, int32_t width, int32_t height) {
    auto s = std::make_shared<ImageBufferStore>(count, width, height);
    std::lock_guard<std::mutex> lock(storeMutex());
    theStore() = s;
    return s;
}

std::shared_ptr<ImageBufferStore> ImageBufferStore::instance() {
    std::lock_guard<std::mutex> lock(storeMutex());
    return theStore();
}

void ImageBufferStore::destroy() {
    std::lock_guard<std::mutex> lock(storeMutex());
    // Drops just this reference; the buffers go when the last holder lets go.
    theStore().reset();
}

// Needs no lock, because buffers_ does not change after the constructor. The pointer is valid as
// long as the store lives.
CImgBuf* ImageBufferStore::buffer(int32_t index) {
    if (index < 0 || index >= count()) return nullptr;
    return buffers_[static_cast<std::size_t>(index)].get();
}

// Takes the lowest free index. It does not look for an equal pair, so claiming the same view and
// slice twice takes two buffers, and find then gives the lower one. The pixels are not cleared.
int32_t ImageBufferStore::claim(int32_t view, int32_t slice) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < used_.size(); ++i) {
        if (used_[i]) continue;
        used_[i] = true;
        entries_[i] = ImgBufEntry{-1, view, slice};
        return static_cast<int32_t>(i);
    }
    return -1;
}

bool ImageBufferStore::release(int32_t index) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Covers both an index outside the table and a buffer that is already free.
    if (index < 0 || index >= count() || !used_[static_cast<std::size_t>(index)]) return false;
    used_[static_cast<std::size_t>(index)] = false;
    entries_[static_cast<std::size_t>(index)] = ImgBufEntry{};
    return true;
}

void ImageBufferStore::releaseAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    used_.assign(used_.size(), false);
    entries_.assign(entries_.size(), ImgBufEntry{});
}

bool ImageBufferStore::inUse(int32_t index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return index >= 0 && index < static_cast<int32_t>(used_.size()) && used_[static_cast<std::size_t>(index)];
}

int32_t ImageBufferStore::usedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int32_t n = 0;
    for (bool u : used_) n += u ? 1 : 0;
    return n;
}

// Entries of free buffers hold view -1 and slice -1, so used_ is tested first to keep them from
// matching a search for those values.
int32_t ImageBufferStore::find(int32_t view, int32_t slice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < used_.size(); ++i)
        if (used_[i] && entries_[i].view == view && entries_[i].slice == slice) return static_cast<int32_t>(i);
    return -1;
}

// True for a free buffer too, whose entry then reads -1 throughout.
bool ImageBufferStore::entry(int32_t index, ImgBufEntry& out) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (index < 0 || index >= static_cast<int32_t>(entries_.size())) return false;
    out = entries_[static_cast<std::size_t>(index)];
    return true;
}

// After claim(7, -1) gives buffer 0, setSlice(0, 3) makes find(7, 3) return 0, while find(7, -1)
// no longer does.
void ImageBufferStore::setSlice(int32_t index, int32_t slice) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (index >= 0 && index < static_cast<int32_t>(entries_.size())) entries_[static_cast<std::size_t>(index)].slice = slice;
}
