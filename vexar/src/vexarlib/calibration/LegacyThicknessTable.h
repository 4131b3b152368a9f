#pragma once
// The arithmetic of a legacy thickness table (769 floats: the background-gray
// factor of gray g at g + 1, the thickness of gray ratio r at 257 + r, the gray
// ratio of t tenths of a mil at 513 + t), inline for the engine's conversions
// and for the renderer, which draws with the same rule the algorithms measure by.

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

#ifdef __SSE2__
// Four lanes of the rules above, each step the operation the scalar form takes
// (callers keep fused multiply-adds out of the scalar forms they compare with).

// interpolated() of four positions.
inline __m128 interpolatedFour(const float* table, int32_t first, __m128 position) {
    const __m128i i = _mm_cvttps_epi32(position);
    alignas(16) int32_t at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), i);
    const float* t = table + first;
    const __m128 a = _mm_setr_ps(t[at[0]], t[at[1]], t[at[2]], t[at[3]]);
    const __m128 b = _mm_setr_ps(t[at[0] + 1], t[at[1] + 1], t[at[2] + 1], t[at[3] + 1]);
    return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), _mm_sub_ps(position, _mm_cvtepi32_ps(i))));
}

// thicknessOfFactor() of four delta grays and their factors.
inline __m128 thicknessOfFactorFour(const float* table, __m128 factor, __m128 deltaGray) {
    const __m128 ratio = _mm_div_ps(deltaGray, factor);
    const __m128 positive = _mm_and_ps(_mm_cmpgt_ps(ratio, _mm_setzero_ps()), ratio);
    const __m128 top = _mm_set1_ps(254.0f), high = _mm_cmpge_ps(positive, top);
    return interpolatedFour(table, 257, _mm_or_ps(_mm_and_ps(high, top), _mm_andnot_ps(high, positive)));
}

// deltaGrayOfFactor() of four thicknesses at one factor.
inline __m128 deltaGrayOfFactorFour(const float* table, float factor, __m128 thicknessMils) {
    __m128 tenths = _mm_mul_ps(thicknessMils, _mm_set1_ps(10.0f));
    tenths = _mm_and_ps(_mm_cmpgt_ps(tenths, _mm_setzero_ps()), tenths);  // not above 0 (or not a number): 0
    tenths = _mm_min_ps(_mm_set1_ps(254.0f), tenths);
    return _mm_mul_ps(_mm_set1_ps(factor), interpolatedFour(table, 513, tenths));
}
#endif

}  // namespace legacytable
