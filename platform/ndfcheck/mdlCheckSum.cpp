#include "ndfcheck/mdlCheckSum.h"

#include <cstdint>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "compat/Error.h"
#include "crcctrl/CrcCtrl.h"
#include "crcctrl/crc32.h"
#include "ndfcheck/NdfOutputFile.h"

namespace mdlCheckSum {
namespace {

// The current file's counted lines, as the checksum runs over them while they
// are written (the control's mode 1 over the same bytes gives the same text).
// The lines are gathered and the checksum taken over many at a time, where it
// runs sixteen bytes a step; g_checksumState covers the bytes before the gathered ones.
uint32_t g_checksumState = crcctrl::kCrc32Start;
uint64_t g_checksumLength = 0;
constexpr size_t kGathered = 16 * 1024;
char g_gathered[kGathered];
size_t g_gatheredUsed = 0;

void takeGathered() {
    g_checksumState = crcctrl::crc32Update(g_checksumState, g_gathered, g_gatheredUsed);
    g_gatheredUsed = 0;
}

void count(std::string_view bytes) {
    if (bytes.empty()) return;
    g_checksumLength += bytes.size();
    if (g_gatheredUsed + bytes.size() > kGathered) {
        takeGathered();
        if (bytes.size() > kGathered) {
            g_checksumState = crcctrl::crc32Update(g_checksumState, bytes.data(), bytes.size());
            return;
        }
    }
    std::memcpy(g_gathered + g_gatheredUsed, bytes.data(), bytes.size());
    g_gatheredUsed += bytes.size();
}

// What one pass over a line found while copying it.
struct LineLook {
    bool plain;        // ASCII without a control byte but tab: its bytes are its Windows-1252 bytes
    bool mayHoldWord;  // holds a "K", so it may hold ".CHECKSUM"
};

#if defined(__SSE2__)
// copyAndLook for a line of at least sixteen bytes, sixteen at a time.
LineLook copyAndLook16(char* to, char* gathered, std::string_view line) {
    // Taken as signed, a byte from 0x80 lies below the blank too: one compare finds both; DEL is the
    // one control byte above it.
    const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), k = _mm_set1_epi8('K');
    const __m128i del = _mm_set1_epi8(0x7F);
    __m128i stop = _mm_setzero_si128(), kay = stop;
    const auto copyAt = [&](size_t i) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), w);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(gathered + i), w);
        stop = _mm_or_si128(stop, _mm_andnot_si128(_mm_cmpeq_epi8(w, tab), _mm_cmplt_epi8(w, blank)));
        stop = _mm_or_si128(stop, _mm_cmpeq_epi8(w, del));
        kay = _mm_or_si128(kay, _mm_cmpeq_epi8(w, k));
    };
    const size_t n = line.size();
    size_t i = 0;
    for (; i + 16 <= n; i += 16) copyAt(i);
    if (i < n) copyAt(n - 16);
    return {_mm_movemask_epi8(stop) == 0, _mm_movemask_epi8(kay) != 0};
}
#endif

// Copies the line to `to` and `gathered` a word at a time and looks at its
// bytes on the way. The last word overlaps the one before it rather than
// reading past the line.
LineLook copyAndLook(char* to, char* gathered, std::string_view line) {
#if defined(__SSE2__)
    // Sixteen bytes a step where the line has them.
    if (line.size() >= 16) return copyAndLook16(to, gathered, line);
#endif
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    // Some byte of w is zero, or below the blank (exact answers, though not exact places).
    const auto anyZero = [](uint64_t w) { return (w - kOnes) & ~w & kHigh; };
    const auto anyBelowBlank = [](uint64_t w) { return (w - kOnes * ' ') & ~w & kHigh; };
    uint64_t high = 0, stop = 0, kay = 0;
    const auto look = [&](uint64_t w) {
        high |= w;
        // Only a word with such a byte is looked at byte by byte: a tab is text.
        if (anyBelowBlank(w))
            for (int b = 0; b < 64; b += 8) {
                const auto c = static_cast<unsigned char>(w >> b);
                stop |= c < ' ' && c != '\t';
            }
        stop |= anyZero(w ^ (kOnes * 0x7F)) != 0;
        kay |= anyZero(w ^ (kOnes * 'K'));
    };
    const char* from = line.data();
    const size_t n = line.size();
    if (n >= 8) {
        uint64_t w;
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::memcpy(&w, from + i, 8);
            std::memcpy(to + i, &w, 8);
            std::memcpy(gathered + i, &w, 8);
            look(w);
        }
        if (i < n) {
            std::memcpy(&w, from + n - 8, 8);
            std::memcpy(to + n - 8, &w, 8);
            std::memcpy(gathered + n - 8, &w, 8);
            look(w);
        }
    } else if (n > 0) {
        // Fewer than eight bytes, with blanks standing in for the rest of the word.
        uint64_t w = kOnes * ' ';
        std::memcpy(&w, from, n);
        std::memcpy(to, from, n);
        std::memcpy(gathered, from, n);
        look(w);
    }
    return {(high & kHigh) == 0 && stop == 0, kay != 0};
}

void refuseBeyondControl(uint64_t length) {
    if (length > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        throw compat::Error(compat::err::Overflow, "mdlCheckSum:computeChecksum",
                            "The checksum cannot cover more than 2147483647 bytes");
}

}  // namespace

bool isLeftOutOfChecksum(std::string_view line) {
    return line.empty() || line.find(".CHECKSUM") != std::string_view::npos;
}

void resetChecksum() {
    g_checksumState = crcctrl::kCrc32Start;
    g_checksumLength = 0;
    g_gatheredUsed = 0;
}

void addLineToChecksum(std::string_view line) {
    if (isLeftOutOfChecksum(line)) return;
    std::string scratch;
    count(NdfOutputFile::encodeLine(line, {}, scratch));
}

void printLine(NdfOutputFile& file, std::string_view line) {
    // A plain line goes straight into the file's bytes and the gathered lines of
    // the checksum, copied and looked at in one pass; the gathered copy counts
    // only when the line does.
    const size_t n = line.size();
    char* at = n <= kGathered ? file.room(n + 2) : nullptr;
    if (at) {
        if (g_gatheredUsed + n > kGathered) takeGathered();
        const LineLook found = copyAndLook(at, g_gathered + g_gatheredUsed, line);
        if (found.plain) {
            if (n > 0 && (!found.mayHoldWord || !isLeftOutOfChecksum(line))) {
                g_gatheredUsed += n;
                g_checksumLength += n;
            }
            at[line.size()] = '\r';
            at[line.size() + 1] = '\n';
            file.keep(line.size() + 2);
            return;
        }
    }
    // Anything else is encoded first; its faults name the file and the line.
    std::string scratch;
    const std::string_view bytes = NdfOutputFile::encodeLine(line, file.name(), scratch);
    if (!isLeftOutOfChecksum(bytes)) count(bytes);
    file.writeEncodedLine(bytes);
}

void printChecksumLine(NdfOutputFile& file) {
    file.writeEncodedLine("");
    file.writeEncodedLine(".CHECKSUM: " + computeChecksum());
}

std::string checksumOfBytes(std::string_view bytes) {
    refuseBeyondControl(bytes.size());
    crcctrl::CrcCtrl crcCtl;
    crcCtl.setMode(crcctrl::CrcCtrl::kModeCrc32);
    int32_t length = static_cast<int32_t>(bytes.size());
    int32_t status = 0;
    crcCtl.calculate(bytes, length, false, status);
    if (status != crcctrl::CrcCtrl::kStatusOk)
        throw compat::Error(compat::err::Internal, "mdlCheckSum:computeChecksum",
                            "The checksum control refused the bytes (status " + std::to_string(status) + ")");
    return crcCtl.checksumText();
}

std::string computeChecksum() {
    refuseBeyondControl(g_checksumLength);
    takeGathered();
    return crcctrl::checksumText(crcctrl::crc32Finish(g_checksumState));
}

}  // namespace mdlCheckSum
