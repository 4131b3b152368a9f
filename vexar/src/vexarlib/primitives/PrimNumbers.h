#pragma once
// Number conversions shared by the primitives: truncations that never convert
// a float out of the target's range, and the single-precision running sum.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace prim {

// Truncation toward zero; NaN gives 0, values beyond the range the nearest end.
inline int64_t truncToInt64(double v) {
    if (!(v == v)) return 0;
    if (v >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

inline int32_t truncToInt32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Rounding half away from zero, within the int32 range.
inline int32_t roundToInt32(double v) { return truncToInt32(std::round(v)); }

// Sum rounded to single precision after every addition.
inline float sumFloats(const float* a, int32_t stride, int32_t n) {
    float s = 0.0f;
    for (int32_t i = 0; i < n; ++i) s = s + a[static_cast<std::ptrdiff_t>(i) * stride];
    return s;
}

}  // namespace prim
