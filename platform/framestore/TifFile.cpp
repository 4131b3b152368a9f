/*
 * Writes and reads plain 8-bit grey TIF images. Both writers put a fixed 162-byte head in front of
 * one strip of pixels, which convert rounds from float to bytes: grayTif returns the result as a
 * string, and writeGrayTif sends it to a file. The reader is a little wider, since it follows the
 * offsets in the file and accepts several strips.
 */
#include "framestore/TifFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tiffile {

namespace {

// Must equal the number of entry calls in writeHead, because the offsets below are worked out from
// it.
constexpr uint16_t tagCount = 11;
constexpr uint32_t ifdOffset = 8;
// A 2-byte count, 11 entries of 12 bytes and a 4-byte link make 138. The resolutions therefore
// start at 8 + 138 = 146 and the pixels at 146 + 16 = 162.
constexpr uint32_t ifdSize = 2 + tagCount * 12 + 4;
constexpr uint32_t resolutionOffset = ifdOffset + ifdSize;  // two rationals
constexpr uint32_t pixelOffset = resolutionOffset + 16;

// Shifting fixes the low byte first on any processor, as the "II" mark promises.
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
    // Appends one 12-byte entry and moves e on. The value count is 1 for every tag here; a short
    // fills the first two bytes of the value field and the rest is zeroed.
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
    // TIFF wants the entries in rising tag order, so a new tag must go in at its place.
    entry(256, longType, width);               // ImageWidth
    entry(257, longType, height);              // ImageLength
    entry(258, shortType, 8);                  // BitsPerSample
    entry(259, shortType, 1);                  // Compression: none
    entry(262, shortType, 1);                  // PhotometricInterpretation: BlackIsZero
    entry(273, longType, pixelOffset);         // StripOffsets
    entry(277, shortType, 1);                  // SamplesPerPixel
    entry(278, longType, height);              // RowsPerStrip: one strip
    entry(279, longType, width * height);      // StripByteCounts
    // A rational takes 8 bytes and doesn't fit the 4-byte value field, so the entry holds its
    // offset.
    entry(282, rationalType, resolutionOffset);      // XResolution
    entry(283, rationalType, resolutionOffset + 8);  // YResolution
    put32(e, 0);                               // no next IFD
    char* r = b + resolutionOffset;
    put32(r, 72), put32(r + 4, 1), put32(r + 8, 72), put32(r + 12, 1);
}

inline uint8_t gray(float value) {
    // Written as a negated test because every comparison with NaN is false.
    if (!(value > 0.0f)) return 0;  // NaN as well
    // Rounds to the nearest value: 0.4 gives 0, 0.5 gives 1, 254.4 gives 254. From 254.5 up the
    // result is fixed at 255, so the cast can't meet a value too large for a byte.
    return value < 254.5f ? static_cast<uint8_t>(value + 0.5f) : 255;
}

void convert(const float* pixels, std::size_t count, char* out) {
    std::size_t i = 0;
#ifdef __SSE2__
    // Sixteen at a time: maxps gives its second operand (0) for NaN.
    const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    // Clamps to 0 to 255, adds a half and cuts off the fraction, which matches gray; 255 becomes
    // 255.5 and then 255 again.
    const auto four = [&](std::size_t at) {
        const __m128 v = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(pixels + at), zero), top);
        return _mm_cvttps_epi32(_mm_add_ps(v, half));
    };
    // The frame is larger than the caches: ask for it 2 KB ahead.
    constexpr std::size_t ahead = 512;
    for (; i + 16 <= count; i += 16) {
        if (i + ahead < count) _mm_prefetch(reinterpret_cast<const char*>(pixels + i + ahead), _MM_HINT_T0);
        // Narrows four groups of four 32-bit values to 16 bits and then to bytes, in pixel order.
        // The values are already within 0 to 255, so the saturating packs change nothing.
        const __m128i low = _mm_packs_epi32(four(i), four(i + 4)), high = _mm_packs_epi32(four(i + 8), four(i + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    // Does the remainder, or everything without SSE2. Of 35 pixels, 32 go in two vector rounds and
    // 3 here.
    for (; i < count; ++i) out[i] = static_cast<char>(gray(pixels[i]));
}

}  // namespace

uint8_t toGray(float value) { return gray(value); }

std::string grayTif(const float* pixels, int32_t width, int32_t height) {
    // A size of 0 or less counts as 0 and leaves just the head.
    const uint32_t w = width > 0 ? static_cast<uint32_t>(width) : 0;
    const uint32_t h = height > 0 ? static_cast<uint32_t>(height) : 0;
    const std::size_t count = static_cast<std::size_t>(w) * h;
    std::string b(pixelOffset + count, '\0');
    writeHead(b.data(), w, h);
    // Without pixels the image stays black, as the string was filled with zeros.
    if (pixels) convert(pixels, count, b.data() + pixelOffset);
    return b;
}

namespace {

// Writes all n bytes; 0 or the system's error code.
int32_t writeAll(int fd, const char* p, std::size_t n) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (n > 0) {
        const ssize_t put = ::write(fd, p, n);
        if (put < 0) {
            // A signal interrupted the call before anything was written, so it is simply repeated.
            if (errno == EINTR) continue;
            return errno ? errno : EIO;
        }
        p += put;
        n -= static_cast<std::size_t>(put);
    }
    return 0;
}

}  // namespace

int32_t writeGrayTif(const char* path, const float* pixels, int32_t width, int32_t height) {
    // Stricter than grayTif: an empty image or missing pixels is an error here, and no file is
    // touched.
    if (!path || !pixels || width <= 0 || height <= 0) return EINVAL;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // One buffer per thread, kept between saves: the file goes out in one write call.
    thread_local std::vector<char> file;
    file.resize(pixelOffset + count);
    // The buffer may hold the previous save. Clearing the head is enough, since convert writes
    // every byte behind it.
    std::memset(file.data(), 0, pixelOffset);
    writeHead(file.data(), static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    convert(pixels, count, file.data() + pixelOffset);
    // Never through a link in the image's place (ELOOP).
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return errno ? errno : EIO;
    int32_t code = writeAll(fd, file.data(), file.size());
    // close can report a write error that came late; an earlier error code is kept.
    if (::close(fd) != 0 && code == 0) code = errno ? errno : EIO;
    // Removes the incomplete file. Opening had already emptied any image that stood at this path.
    if (code != 0) std::remove(path);
    return code;
}

// Reads the first directory of a little-endian, uncompressed file with 8 bits and one sample per
// pixel. On failure width and height stay untouched, but pixels may have been cleared or partly
// filled.
bool readGrayTif(const std::string& b, int32_t& width, int32_t& height, std::vector<uint8_t>& pixels) {
    // Goes through uint8_t because char may be signed and would spread its sign bit. There is no
    // range check inside, so callers compare with b.size() first.
    const auto u16 = [&b](std::size_t at) -> uint32_t {
        return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
    };
    const auto u32 = [&](std::size_t at) -> uint32_t { return u16(at) | u16(at + 2) << 16; };
    if (b.size() < 8 || b.compare(0, 4, std::string("II*\0", 4)) != 0) return false;
    const std::size_t ifd = u32(4);
    if (ifd + 2 > b.size()) return false;
    const std::size_t n = u16(ifd);
    // Checks the whole entry table once, so the loop below can read without further tests.
    if (ifd + 2 + n * 12 + 4 > b.size()) return false;
    struct Field {
        uint32_t type, count, value;
    };
    std::map<uint32_t, Field> tags;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t e = ifd + 2 + i * 12;
        const uint32_t type = u16(e + 2);
        // If a tag occurs twice, the later entry wins.
        tags[u16(e)] = {type, u32(e + 4), type == 3 ? u16(e + 8) : u32(e + 8)};
    }
    const auto get = [&tags](uint32_t tag, uint32_t missing) {
        auto it = tags.find(tag);
        return it == tags.end() ? missing : it->second.value;
    };
    const uint32_t w = get(256, 0), h = get(257, 0);
    // A missing tag takes the default given to get. Without BitsPerSample that is 1, which is
    // refused; missing compression or samples per pixel give 1 and pass.
    if (w == 0 || h == 0 || w > 65536 || h > 65536 || get(258, 1) != 8 || get(259, 1) != 1 || get(277, 1) != 1)
        return false;
    auto offsets = tags.find(273), counts = tags.find(279);
    if (offsets == tags.end() || counts == tags.end() || offsets->second.count != counts->second.count) return false;
    const std::size_t strips = offsets->second.count;
    const auto stripValue = [&](const Field& f, std::size_t i, uint32_t& out) {
        // A single value stands in the entry itself; with several strips the entry holds the
        // offset of an array. For longs at offset 200, strip 3 is read at 200 + 3 * 4 = 212.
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
        // Tested before the copy, so a strip can neither reach past the file nor bring in more
        // than width x height bytes.
        if (static_cast<std::size_t>(at) + count > b.size() || pixels.size() + count > total) return false;
        pixels.insert(pixels.end(), b.begin() + at, b.begin() + at + count);
    }
    // The strips together must give exactly one byte per pixel; too few is a failure as well.
    if (pixels.size() != total) return false;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

}  // namespace tiffile
