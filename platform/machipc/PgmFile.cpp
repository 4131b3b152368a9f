/*
 * Reads and writes binary PGM images as rows of float grey values. Reading loads the whole file,
 * checks signature, header and length in turn, and fills the result only when all of them pass.
 * Writing clamps and rounds each value to a whole level, builds header and pixels in one block and
 * writes it at once. Depths above 255 use two bytes per pixel, high byte first, in both
 * directions.
 */
#include "machipc/PgmFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Next header number, skipping white space and "#" comments.
bool headerNumber(const std::string& data, std::size_t& pos, long& value) {
    // Loops because blanks and comments may alternate; a comment ends at its newline, which the
    // next round skips as white space.
    for (;;) {
        while (pos < data.size() && std::isspace(static_cast<unsigned char>(data[pos]))) ++pos;
        if (pos < data.size() && data[pos] == '#') {
            while (pos < data.size() && data[pos] != '\n') ++pos;
            continue;
        }
        break;
    }
    std::size_t start = pos;
    value = 0;
    while (pos < data.size() && std::isdigit(static_cast<unsigned char>(data[pos]))) {
        value = value * 10 + (data[pos] - '0');
        // Testing after each digit keeps the value far from overflow: it is at most 1000000 before
        // the next digit, so at most 10000009 after it.
        if (value > 1000000) return false;
        ++pos;
    }
    // False when no digit was found, which covers the end of the data and a minus sign.
    return pos > start;
}
}  // namespace

bool PgmFile::read(const std::filesystem::path& file, PgmFile& out, std::string& error) {
    // A folder opens as a stream but throws on the first read.
    std::error_code ec;
    std::ifstream in;
    // Cleared so that a value left by some earlier call is not reported as the cause.
    errno = 0;
    const bool folder = std::filesystem::is_directory(file, ec);
    if (!folder) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        // A folder is never opened, so errno says nothing about it and the cause is given here.
        const int cause = folder ? EISDIR : errno;
        error = "Cannot open image file " + file.string() + (cause ? std::string(": ") + std::strerror(cause) : "");
        return false;
    }
    std::string data;
    try {
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        error = "Cannot read image file " + file.string();
        return false;
    }
    if (data.size() < 2 || data[0] != 'P' || data[1] != '5') {
        error = "Image file " + file.string() + " is not a binary PGM (P5) file";
        return false;
    }
    std::size_t pos = 2;
    long w = 0, h = 0, maxval = 0;
    if (!headerNumber(data, pos, w) || !headerNumber(data, pos, h) || !headerNumber(data, pos, maxval) || w <= 0 ||
        h <= 0) {
        error = "Image file " + file.string() + " has a malformed PGM header";
        return false;
    }
    if (maxval < 1 || maxval > 65535) {
        error = "Image file " + file.string() + " has an unsupported depth (maxval " + std::to_string(maxval) + ")";
        return false;
    }
    if (pos >= data.size() || !std::isspace(static_cast<unsigned char>(data[pos]))) {
        error = "Image file " + file.string() + " has a malformed PGM header";
        return false;
    }
    // Skips exactly one white-space byte. Skipping more could eat pixels, as a grey value of 10 or
    // 32 looks like white space.
    ++pos;
    const std::size_t bytesPer = maxval > 255 ? 2 : 1;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Comes before the resize, so a header that claims more pixels than the file holds is refused
    // without allocating them. Extra bytes after the pixels are ignored.
    if (data.size() - pos < count * bytesPer) {
        error = "Image file " + file.string() + " is cut short: " + std::to_string(data.size() - pos) + " of " +
                std::to_string(count * bytesPer) + " pixel bytes";
        return false;
    }
    out.width = static_cast<int32_t>(w);
    out.height = static_cast<int32_t>(h);
    out.maxval = static_cast<int32_t>(maxval);
    out.pixels.resize(count);
    const auto* p = reinterpret_cast<const unsigned char*>(data.data() + pos);
    // In the two-byte form the bytes 15 and 255 give 15 * 256 + 255 = 4095.
    for (std::size_t i = 0; i < count; ++i)
        out.pixels[i] = bytesPer == 1 ? static_cast<float>(p[i]) : static_cast<float>((p[2 * i] << 8) | p[2 * i + 1]);
    return true;
}

bool PgmFile::write(const std::filesystem::path& file, int32_t width, int32_t height, const std::vector<float>& pixels,
                    int32_t maxval) {
    // A depth the format (and the reader) cannot hold is refused, not wrapped.
    if (width <= 0 || height <= 0 || maxval <= 0 || maxval > 65535 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    // Opening empties an existing file, which is why the arguments are checked first. A failure
    // after this point can leave an incomplete file behind.
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const std::string header =
        "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n" + std::to_string(maxval) + "\n";
    // Nearest value with halves away from zero; not-a-number gives 0. The
    // fraction c - floor(c) is exact in float, so no wider type is needed.
    const bool wide = maxval > 255;
    const std::size_t count = pixels.size();
    const std::size_t size = header.size() + count * (wide ? 2 : 1);
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
    std::memcpy(bytes.get(), header.data(), header.size());
    unsigned char* to = bytes.get() + header.size();
    const float top = static_cast<float>(maxval);
    const float* from = pixels.data();
    auto quantised = [top](float v) {
        // The argument order matters: with v first, std::max would hand a not-a-number through to
        // the integer conversion.
        const float c = std::min(std::max(0.0f, v), top);  // max(0, NaN) is 0
        const auto q = static_cast<int32_t>(c);
        // 2.5 leaves a fraction of 0.5 and becomes 3, while 2.25 stays 2. The clamp to `top`, a
        // whole number, keeps rounding from passing maxval.
        return q + (c - static_cast<float>(q) >= 0.5f ? 1 : 0);
    };
    if (wide) {
        for (std::size_t i = 0; i < count; ++i) {
            const int32_t q = quantised(from[i]);
            // Level 4095 is stored as 15, then 255, matching read().
            to[2 * i] = static_cast<unsigned char>((q >> 8) & 0xFF);
            to[2 * i + 1] = static_cast<unsigned char>(q & 0xFF);
        }
    } else {
        // Shared by both loops below: the plain one carries on where the blocks of sixteen stop,
        // or does all the work without SSE2. For 35 pixels the blocks cover 32 and the plain loop
        // the last 3.
        std::size_t i = 0;
#if defined(__SSE2__)
        // As quantised(), sixteen at a time: maxps(v, 0) is 0 for not-a-number
        // as max(0, v) is, and levels of at most 255 pack without saturating.
        // For every float c in 0 .. 255, c + 0.49999997 truncates to
        // quantised(c) (c + 0.5 would round 0.49999997 up to 1).
        const __m128 zero = _mm_setzero_ps(), high = _mm_set1_ps(top);
        const __m128 belowHalf = _mm_set1_ps(std::nextafter(0.5f, 0.0f));
        auto four = [&](std::size_t at) {
            // The value must be the first operand of the maximum, since the instruction returns
            // the second when either is not a number.
            const __m128 c = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(from + at), zero), high);
            return _mm_cvttps_epi32(_mm_add_ps(c, belowHalf));
        };
        for (; i + 16 <= count; i += 16) {
            // Packs four groups of 32-bit levels to 16 bits, then to bytes, keeping pixel order.
            // The loads and the store accept unaligned addresses, which `to` needs because the
            // header's length varies.
            const __m128i lo = _mm_packs_epi32(four(i), four(i + 4)), hi = _mm_packs_epi32(four(i + 8), four(i + 12));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < count; ++i) to[i] = static_cast<unsigned char>(quantised(from[i]) & 0xFF);
    }
    out.write(reinterpret_cast<const char*>(bytes.get()), static_cast<std::streamsize>(size));
    // A failure to flush the last bytes (a full disc) only shows on closing.
    out.close();
    // Covers the write and the close together, as a stream keeps its failed state.
    return static_cast<bool>(out);
}
