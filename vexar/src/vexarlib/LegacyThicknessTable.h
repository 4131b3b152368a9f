#pragma once
// The arithmetic of a legacy thickness table (769 floats: the background-gray
// factor of gray g at g + 1, the thickness of gray ratio r at 257 + r, the gray
// ratio of t tenths of a mil at 513 + t), inline for the engine's conversions
// and for the renderer, which draws with the same rule the algorithms measure by.

#include <cstdint>

namespace legacytable {

// A gray base outside 0 .. 255 (or not a number) is held at the nearer end.
inline float clampedGrayBase(float grayBase) {
    if (grayBase > 255.0f) return 255.0f;
    if (!(grayBase >= 0.0f)) return 0.0f;
    return grayBase;
}

// Linear between the entries first + i and first + i + 1 of a table section.
inline float interpolated(const float* table, int32_t first, float position) {
    const int32_t i = static_cast<int32_t>(position);
    return table[first + i] + (table[first + i + 1] - table[first + i]) * (position - static_cast<float>(i));
}

// The background-gray factor of a gray base, between the entries of its two neighbouring grays.
inline float grayFactor(const float* table, float grayBase) {
    return interpolated(table, 1, clampedGrayBase(grayBase));
}

// The thickness of a delta gray at a background whose factor is given; a
// zero factor gives no number, which reads as no darkening.
inline float thicknessOfFactor(const float* table, float factor, float deltaGray) {
    float ratio = deltaGray / factor;
    if (!(ratio > 0.0f))
        ratio = 0.0f;
    else if (ratio >= 254.0f)
        ratio = 254.0f;
    return interpolated(table, 257, ratio);
}

// The delta gray of a thickness at a background whose factor is given.
inline float deltaGrayOfFactor(const float* table, float factor, float thicknessMils) {
    float tenths = thicknessMils * 10.0f;
    if (!(tenths > 0.0f))
        tenths = 0.0f;
    else if (tenths > 254.0f)
        tenths = 254.0f;
    return factor * interpolated(table, 513, tenths);
}

}  // namespace legacytable
