#pragma once
// The errors controls raise, with the numbers the runtime used: 9 for an index
// out of range, 5 for a missing key or tool, 380 for an invalid property value,
// 457 for a key already taken, and the cancel of a common dialog.

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

inline constexpr int32_t errSubscript = 9;
inline constexpr int32_t errMissing = 5;
inline constexpr int32_t errInvalidValue = 380;
inline constexpr int32_t errDuplicateKey = 457;
inline constexpr int32_t errCancel = 32755;

[[noreturn]] void raiseError(int32_t number, std::string_view source, std::string_view detail);
[[noreturn]] void raiseIndexError(std::string_view source, std::string_view what, long long i, long long first,
                                  long long end);
// Raises error 9 unless first <= i < end.
inline void checkIndex(std::string_view source, std::string_view what, long long i, long long first, long long end) {
    if (i < first || i >= end) raiseIndexError(source, what, i, first, end);
}

}  // namespace ui
