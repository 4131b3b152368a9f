/*
 * Gives access to the process's ImageBufferStore through a shared pointer taken in Open. Until
 * Open succeeds, and again after Close, lookups give null, -1 or false.
 */
#include "framestore/CImgBufCtrl.h"

#include "framestore/ImageBufferStore.h"

CImgBufCtrl::CImgBufCtrl() = default;
CImgBufCtrl::~CImgBufCtrl() = default;

int32_t CImgBufCtrl::Open(int32_t) {
    // The shared pointer keeps this store alive even after ImageBufferStore::destroy or a later
    // create.
    store_ = ImageBufferStore::instance();
    return store_ ? 0 : errNotOpen;
}

int32_t CImgBufCtrl::Close() {
    store_.reset();
    return 0;
}

int32_t CImgBufCtrl::OpenBuf(int32_t, int32_t, int32_t) { return store_ ? 0 : errNotOpen; }

CImgBuf* CImgBufCtrl::GetCImgPtr(int32_t index, int32_t type) {
    if (!store_) return nullptr;
    if (type == displayType) return index == 0 ? store_->display() : nullptr;
    if (type != imageType || !store_->inUse(index)) return nullptr;
    return store_->buffer(index);
}

// Unlike GetCImgPtr, this also serves a buffer that is not in use.
CImgBufPrvHdr* CImgBufCtrl::InitCImgBufPrvHdr(int32_t index) {
    if (!store_) return nullptr;
    CImgBuf* b = store_->buffer(index);
    return b ? b->header() : nullptr;
}

int32_t CImgBufCtrl::FindBuf(int32_t view, int32_t slice, int32_t) { return store_ ? store_->find(view, slice) : -1; }

bool CImgBufCtrl::GetEntry(int32_t index, ImgBufEntry& entry) const { return store_ && store_->entry(index, entry); }
