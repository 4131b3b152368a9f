#pragma once
// One image buffer: a width x height block of float gray values (row-major,
// stride = width) and its private header.

#include <cstdint>
#include <vector>

#include "framestore/CImgBufPrvHdr.h"
#include "framestore/ImgBufEntry.h"

class CImgBuf {
public:
    CImgBuf(int32_t width, int32_t height, int32_t index);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    float* pixels() { return pixels_.data(); }
    const float* pixels() const { return pixels_.data(); }
    // The header with its frame fields set to this buffer's pixels and size.
    CImgBufPrvHdr* header();
    // The header's address, without touching it.
    const CImgBufPrvHdr* headerAddress() const { return &header_; }
    // Takes over the image of `source` (pixels, size and offsets); the three
    // words are the copy's options, 0 for a plain copy. 0 on success.
    int32_t Copy(const CImgBuf& source, int32_t x, int32_t y, int32_t mode);
    // Takes over the image a frame header describes (pixels, size, offsets).
    int32_t CopyFrame(const CImgBufPrvHdr& frame);
    void clear();
    // Saves the image as an 8-bit grey TIF (TifFile.h) at the path; the mode
    // word is the caller's (1: one plain strip). 0 on success, else the
    // system's error code.
    int32_t SaveTIF(const char* path, int32_t mode) const;

private:
    int32_t width_;
    int32_t height_;
    std::vector<float> pixels_;
    CImgBufPrvHdr header_;
};
