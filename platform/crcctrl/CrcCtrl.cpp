/*
 * Refuses a wrong mode before a wrong length, and computes a CRC only after both checks, so a
 * refused call reads no data.
 */
#include "crcctrl/CrcCtrl.h"

#include "crcctrl/crc32.h"

namespace crcctrl {

void CrcCtrl::calculate(std::string_view data, int32_t& length, bool flag, int32_t& status) {
    calculate(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()), length, flag,
              status);
}

void CrcCtrl::calculate(std::span<const uint8_t> data, int32_t& length, bool /*flag*/, int32_t& status) {
    // Cleared ahead of the checks, so a refusal cannot leave an earlier text behind.
    text_.clear();
    if (mode_ != kModeCrc32) {
        status = kStatusBadMode;
        return;
    }
    if (length < 0 || static_cast<uint64_t>(length) > data.size()) {
        status = kStatusBadLength;
        return;
    }
    text_ = crcctrl::checksumText(crc32(data.data(), static_cast<size_t>(length)));
    status = kStatusOk;
}

}  // namespace crcctrl
