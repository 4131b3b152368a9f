#include "framestore/TifFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace tiffile {

namespace {

constexpr uint16_t tagCount = 11;
constexpr uint32_t ifdOffset = 8;
constexpr uint32_t ifdSize = 2 + tagCount * 12 + 4;
constexpr uint32_t resolutionOffset = ifdOffset + ifdSize;  // two rationals
constexpr uint32_t pixelOffset = resolutionOffset + 16;

void put16(char* at, uint32_t v) {
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Header, IFD and resolutions: everything before the pixels.
void writeHead(char* b, uint32_t width, uint32_t height) {
    std::memcpy(b, "II*\0", 4);
    put32(b + 4, ifdOffset);
    char* e = b + ifdOffset;
    put16(e, tagCount);
    e += 2;
    const auto entry = [&e](uint16_t tag, uint16_t type, uint32_t value) {
        put16(e, tag);
        put16(e + 2, type);
        put32(e + 4, 1);
        if (type == 3)
            put16(e + 8, value), put16(e + 10, 0);
        else
            put32(e + 8, value);
        e += 12;
    };
    constexpr uint16_t shortType = 3, longType = 4, rationalType = 5;
    entry(256, longType, width);               // ImageWidth
    entry(257, longType, height);              // ImageLength
    entry(258, shortType, 8);                  // BitsPerSample
    entry(259, shortType, 1);                  // Compression: none
    entry(262, shortType, 1);                  // PhotometricInterpretation: BlackIsZero
    entry(273, longType, pixelOffset);         // StripOffsets
    entry(277, shortType, 1);                  // SamplesPerPixel
    entry(278, longType, height);              // RowsPerStrip: one strip
    entry(279, longType, width * height);      // StripByteCounts
    entry(282, rationalType, resolutionOffset);      // XResolution
    entry(283, rationalType, resolutionOffset + 8);  // YResolution
    put32(e, 0);                               // no next IFD
    char* r = b + resolutionOffset;
    put32(r, 72), put32(r + 4, 1), put32(r + 8, 72), put32(r + 12, 1);
}

void convert(const float* pixels, std::size_t count, char* out) {
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<char>(toGray(pixels[i]));
}

}  // namespace

uint8_t toGray(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 254.5f) return 255;
    return static_cast<uint8_t>(value + 0.5f);
}

std::string grayTif(const float* pixels, int32_t width, int32_t height) {
    const uint32_t w = width > 0 ? static_cast<uint32_t>(width) : 0;
    const uint32_t h = height > 0 ? static_cast<uint32_t>(height) : 0;
    const std::size_t count = static_cast<std::size_t>(w) * h;
    std::string b(pixelOffset + count, '\0');
    writeHead(b.data(), w, h);
    if (pixels) convert(pixels, count, b.data() + pixelOffset);
    return b;
}

int32_t writeGrayTif(const char* path, const float* pixels, int32_t width, int32_t height) {
    if (!path || !pixels || width <= 0 || height <= 0) return EINVAL;
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return errno ? errno : EIO;
    char head[pixelOffset];
    std::memset(head, 0, sizeof head);
    writeHead(head, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    bool ok = std::fwrite(head, 1, sizeof head, f) == sizeof head;
    // Row by row through one buffer, so the image is never held twice.
    char row[4096];
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t at = 0; ok && at < count; at += sizeof row) {
        const std::size_t n = count - at < sizeof row ? count - at : sizeof row;
        convert(pixels + at, n, row);
        ok = std::fwrite(row, 1, n, f) == n;
    }
    int32_t code = ok ? 0 : (errno ? errno : EIO);
    if (std::fclose(f) != 0 && code == 0) code = errno ? errno : EIO;
    if (code != 0) std::remove(path);
    return code;
}

bool readGrayTif(const std::string& b, int32_t& width, int32_t& height, std::vector<uint8_t>& pixels) {
    const auto u16 = [&b](std::size_t at) -> uint32_t {
        return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
    };
    const auto u32 = [&](std::size_t at) -> uint32_t { return u16(at) | u16(at + 2) << 16; };
    if (b.size() < 8 || b.compare(0, 4, std::string("II*\0", 4)) != 0) return false;
    const std::size_t ifd = u32(4);
    if (ifd + 2 > b.size()) return false;
    const std::size_t n = u16(ifd);
    if (ifd + 2 + n * 12 + 4 > b.size()) return false;
    struct Field {
        uint32_t type, count, value;
    };
    std::map<uint32_t, Field> tags;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t e = ifd + 2 + i * 12;
        const uint32_t type = u16(e + 2);
        tags[u16(e)] = {type, u32(e + 4), type == 3 ? u16(e + 8) : u32(e + 8)};
    }
    const auto get = [&tags](uint32_t tag, uint32_t missing) {
        auto it = tags.find(tag);
        return it == tags.end() ? missing : it->second.value;
    };
    const uint32_t w = get(256, 0), h = get(257, 0);
    if (w == 0 || h == 0 || w > 65536 || h > 65536 || get(258, 1) != 8 || get(259, 1) != 1 || get(277, 1) != 1)
        return false;
    auto offsets = tags.find(273), counts = tags.find(279);
    if (offsets == tags.end() || counts == tags.end() || offsets->second.count != counts->second.count) return false;
    const std::size_t strips = offsets->second.count;
    const auto stripValue = [&](const Field& f, std::size_t i, uint32_t& out) {
        if (strips == 1) return out = f.value, true;
        const std::size_t size = f.type == 3 ? 2 : 4;
        const std::size_t at = static_cast<std::size_t>(f.value) + i * size;
        if (at + size > b.size()) return false;
        out = size == 2 ? u16(at) : u32(at);
        return true;
    };
    pixels.clear();
    const std::size_t total = static_cast<std::size_t>(w) * h;
    for (std::size_t i = 0; i < strips; ++i) {
        uint32_t at = 0, count = 0;
        if (!stripValue(offsets->second, i, at) || !stripValue(counts->second, i, count)) return false;
        if (static_cast<std::size_t>(at) + count > b.size() || pixels.size() + count > total) return false;
        pixels.insert(pixels.end(), b.begin() + at, b.begin() + at + count);
    }
    if (pixels.size() != total) return false;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

}  // namespace tiffile
