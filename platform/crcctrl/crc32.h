#pragma once
// CRC-32 of IEEE 802.3 (reflected polynomial EDB88320, initial value and final
// XOR FFFFFFFF), computed sixteen bytes at a time, and its text form.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace crcctrl {

// CRC-32 of the bytes; no bytes give 0.
uint32_t crc32(const void* data, size_t size);
inline uint32_t crc32(std::string_view bytes) { return crc32(bytes.data(), bytes.size()); }

// Running form: start from kCrc32Start, feed the bytes piece by piece, finish with crc32Finish.
inline constexpr uint32_t kCrc32Start = 0xFFFFFFFFu;
uint32_t crc32Update(uint32_t state, const void* data, size_t size);
inline constexpr uint32_t crc32Finish(uint32_t state) { return state ^ 0xFFFFFFFFu; }

// One byte at a time over the plain table: the reference the fast form is checked against.
uint32_t crc32Bytewise(const void* data, size_t size);

// Eight upper-case hex digits ("CBF43926").
std::string checksumText(uint32_t crc);

}  // namespace crcctrl
