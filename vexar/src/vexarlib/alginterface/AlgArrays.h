#pragma once
// Plain functions on float arrays that the profile primitives fill and the
// plug-ins own: smoothing, differences, extreme and level searches, the
// parabola through three points, and the small strided vector routines the
// primitives use for row arithmetic. first and last are inclusive indices;
// the caller keeps them inside its array.

#include <cstdint>

struct JointContext;

extern "C" {

// Moving average of width over values[first..last], edges replicated
// (MakeSmooth) or taken round the range as a ring (MakeSmooth_Ring). A width
// below 2 changes nothing.
void MakeSmooth(float* values, int32_t first, int32_t last, int32_t width);
void MakeSmooth_Ring(float* values, int32_t first, int32_t last, int32_t width);
// values[first + k] = P(first + k + step - step / 2) - P(first + k - step / 2),
// P clamping into first .. last; not divided by the step.
void MakeDerivs(float* values, int32_t first, int32_t last, int32_t step);
// The differences of input into output, each divided by the mils it spans.
void MakeDerivsInMils(const float* input, int32_t first, int32_t last, int32_t step, JointContext* context,
                      float* output);

void FindMinMaxDataBin(const float* values, int32_t first, int32_t last, int32_t* minIndex, int32_t* maxIndex);
int32_t FindMinDataBin(const float* values, int32_t first, int32_t last);
int32_t FindMaxDataBin(const float* values, int32_t first, int32_t last);
// First index whose magnitude exceeds both neighbours' (direction 1 scans from
// the end), or -1.
int32_t FindFirstLocalExtrema(const float* values, int32_t first, int32_t last, int16_t direction);
// Where the profile first reaches level (sense 0: at or above, 1: at or below)
// from start, forward (direction 0) or backward (1), interpolated; 0 or 15.
int32_t SubPixelProfileSearch(const float* values, int32_t start, int32_t low, int32_t high, int32_t direction,
                              int32_t sense, float level, float* position);
// y = a x^2 + b x + c through three points; 0 (and zeros) when two x coincide.
int16_t CalculateQuadratic(float x1, float y1, float x2, float y2, float x3, float y3, float* a, float* b, float* c);

// Strided vector routines: strides in elements, may be negative; n elements.
void vadd(const float* a, int32_t sa, const float* b, int32_t sb, float* c, int32_t sc, int32_t n);
void vmsb(const float* a, int32_t sa, const float* b, int32_t sb, const float* c, int32_t sc, float* d, int32_t sd,
          int32_t n);
void vdist(const float* a, int32_t sa, const float* b, int32_t sb, float* c, int32_t sc, int32_t n);
void vsdiv(const float* a, int32_t sa, const float* scalar, float* c, int32_t sc, int32_t n);
// The sum in single precision, rounded after every addition.
void sve(const float* a, int32_t sa, float* sum, int32_t n);
void vfill(const float* value, float* c, int32_t sc, int32_t n);
void vmov(const int32_t* a, int32_t sa, int32_t* c, int32_t sc, int32_t n);
void vfltu16(const uint16_t* a, int32_t sa, float* c, int32_t sc, int32_t n);
// mode 1 truncates, any other mode rounds by adding 0.5 and truncating; the
// low 16 bits of the integer are kept.
void vfix16(const float* a, int32_t sa, int16_t* c, int32_t sc, int32_t n, int32_t mode);

// Vector-library routines without a portable version: each only warns.
void vsub(...);
void vdiv(...);
void vmul(...);
void vsmul(...);
void vsqrt(...);
void vexp(...);
void vlog(...);
void vrcip(...);
void vreal(...);
void cfft2d(...);
void rfft2d(...);
void uprft2(...);

}  // extern "C"
