#pragma once
// The private header of an image buffer. It starts with the fields of the
// engine's frame record (pixels, width, height), so the engine hands a header
// to algorithms as their frame; behind them the image's x and y offsets in
// nanometres, the keep mark, the flags (0x10: a scratch buffer of the local
// pool) and the buffer's index in its table.

#include <cstddef>
#include <cstdint>

struct CImgBufPrvHdr {
    static constexpr uint32_t scratchFlag = 0x10;

    float* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xOffsetNm = 0;
    int32_t yOffsetNm = 0;
    int32_t keepMark = 0;
    uint32_t flags = 0;
    int32_t bufferIndex = -1;
};

static_assert(offsetof(CImgBufPrvHdr, pixels) == 0);
static_assert(offsetof(CImgBufPrvHdr, width) == sizeof(float*));
static_assert(offsetof(CImgBufPrvHdr, height) == sizeof(float*) + 4);
