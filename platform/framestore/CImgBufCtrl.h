#pragma once
// The engine's view of the machine's image-buffer table (ImageBufferStore).
// Open succeeds once the image server has made the store; buffers are then
// reached by index: type 0 an image buffer (only while it holds an image),
// type 2 the display buffer 0.

#include <cstdint>
#include <memory>

#include "framestore/CImgBuf.h"
#include "framestore/CImgBufPrvHdr.h"
#include "framestore/ImgBufEntry.h"

class ImageBufferStore;

class CImgBufCtrl {
public:
    static constexpr int32_t imageType = 0;
    static constexpr int32_t displayType = 2;
    static constexpr int32_t errNotOpen = static_cast<int32_t>(0xFFF20001u);

    CImgBufCtrl();
    ~CImgBufCtrl();

    int32_t Open(int32_t flags);
    int32_t Close();
    bool isOpen() const { return store_ != nullptr; }
    // Opens a kind of buffer of the table; 0 while the control is open.
    int32_t OpenBuf(int32_t kind, int32_t first, int32_t second);

    CImgBuf* GetCImgPtr(int32_t index, int32_t type);
    // The private header of image buffer `index` (frame fields set), or null.
    CImgBufPrvHdr* InitCImgBufPrvHdr(int32_t index);
    // The buffer holding (view, slice), or -1.
    int32_t FindBuf(int32_t view, int32_t slice, int32_t flags);
    bool GetEntry(int32_t index, ImgBufEntry& entry) const;

private:
    std::shared_ptr<ImageBufferStore> store_;
};
