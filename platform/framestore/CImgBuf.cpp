/*
 * Keeps a float image and the header that describes it in step. The size and the pixel vector are
 * the master data; header() copies them into the header, and the constructor and both copy methods
 * call it last because a new vector may lie at another address.
 */
#include "framestore/CImgBuf.h"

#include <algorithm>

#include "framestore/TifFile.h"

// Negative sizes count as 0 and give an empty image.
CImgBuf::CImgBuf(int32_t width, int32_t height, int32_t index)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f) {
    header_.bufferIndex = index;
    header();
}

CImgBufPrvHdr* CImgBuf::header() {
    header_.pixels = pixels_.data();
    header_.width = width_;
    header_.height = height_;
    return &header_;
}

int32_t CImgBuf::Copy(const CImgBuf& source, int32_t, int32_t, int32_t) {
    width_ = source.width_;
    height_ = source.height_;
    pixels_ = source.pixels_;
    // The whole header is taken over, so the buffer's own table index is saved first and put back.
    int32_t index = header_.bufferIndex;
    header_ = source.header_;
    header_.bufferIndex = index;
    header_.flags &= ~CImgBufPrvHdr::scratchFlag;
    header();
    return 0;
}

int32_t CImgBuf::CopyFrame(const CImgBufPrvHdr& frame) {
    // A refused frame leaves the buffer as it was.
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return 1;
    width_ = frame.width;
    height_ = frame.height;
    pixels_.assign(frame.pixels, frame.pixels + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    header_.xOffsetNm = frame.xOffsetNm;
    header_.yOffsetNm = frame.yOffsetNm;
    header_.keepMark = 0;
    header_.flags = 0;
    header();
    return 0;
}

void CImgBuf::clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0.0f);
    header_.xOffsetNm = header_.yOffsetNm = 0;
    header_.keepMark = 0;
}

int32_t CImgBuf::SaveTIF(const char* path, int32_t) const {
    return tiffile::writeGrayTif(path, pixels_.data(), width_, height_);
}
