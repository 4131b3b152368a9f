#pragma once
// The checksum control behind the ".CHECKSUM: " trailer of the panel program's
// files. Its callers set the mode (property 1) to 1, hand it the prepared bytes
// with their length (method 6) and read the checksum text (property 2); every
// verifier of the trailer goes through it, and the NDF writer runs the same
// crc32 routine over its lines as it writes them, so a text written by one
// always compares equal in another.
//
// Mode 1 is CRC-32 (IEEE 802.3) of exactly the bytes given, as eight upper-case
// hex digits. Another mode, or a length below 0 or beyond the buffer, gives an
// error status and an empty text.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace crcctrl {

class CrcCtrl {
public:
    // Dispatch numbers of the members.
    static constexpr int kModeProperty = 1;
    static constexpr int kChecksumTextProperty = 2;
    static constexpr int kCalculateMethod = 6;

    static constexpr int32_t kModeCrc32 = 1;

    // Status values of calculate().
    static constexpr int32_t kStatusOk = 0;
    static constexpr int32_t kStatusBadMode = 1;
    static constexpr int32_t kStatusBadLength = 2;

    // Property 1.
    int32_t mode() const { return mode_; }
    void setMode(int32_t mode) { mode_ = mode; }

    // Method 6: the checksum of the first `length` bytes of `data`. `flag` has no
    // effect (callers pass False); `length` is left as given; `status` receives
    // one of the status values.
    void calculate(std::span<const uint8_t> data, int32_t& length, bool flag, int32_t& status);
    void calculate(std::string_view data, int32_t& length, bool flag, int32_t& status);

    // Property 2: the text of the last calculation ("" before the first and after an error status).
    const std::string& checksumText() const { return text_; }

private:
    int32_t mode_ = 0;
    std::string text_;
};

}  // namespace crcctrl
