/*
 * Strided array arithmetic with C linkage: element i of an operand sits at i times its own stride,
 * counted in elements, not bytes. The working routines make one forward pass and do nothing to the
 * output array when n is zero or negative. The other entry points only raise a warning through
 * notPorted and write no result.
 */
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "vexarlib/alginterface/AlgArrays.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/primitives/PrimNumbers.h"

namespace {

// Widens before multiplying, so a product beyond 32 bits, such as 70000 * 70000, is still a valid
// offset.
std::ptrdiff_t at(int32_t i, int32_t stride) { return static_cast<std::ptrdiff_t>(i) * stride; }

void notPorted(const char* name) {
    char text[128];
    std::snprintf(text, sizeof text, "WARNING: the portable version of vector routine %s is not yet implemented.\n",
                  name);
    SYS_WarningError(text);
}

}  // namespace

extern "C" {

void vadd(const float* a, int32_t sa, const float* b, int32_t sb, float* c, int32_t sc, int32_t n) {
    for (int32_t i = 0; i < n; ++i) c[at(i, sc)] = a[at(i, sa)] + b[at(i, sb)];
}

// The product comes first and c is subtracted from it: 2 * 3 - 1 = 5.
void vmsb(const float* a, int32_t sa, const float* b, int32_t sb, const float* c, int32_t sc, float* d, int32_t sd,
          int32_t n) {
    for (int32_t i = 0; i < n; ++i) d[at(i, sd)] = a[at(i, sa)] * b[at(i, sb)] - c[at(i, sc)];
}

void vdist(const float* a, int32_t sa, const float* b, int32_t sb, float* c, int32_t sc, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        const float x = a[at(i, sa)], y = b[at(i, sb)];
        c[at(i, sc)] = std::sqrt(x * x + y * y);
    }
}

void vsdiv(const float* a, int32_t sa, const float* scalar, float* c, int32_t sc, int32_t n) {
    // Read once before the loop, so the scalar may itself be an element of the output array.
    const float s = *scalar;
    for (int32_t i = 0; i < n; ++i) c[at(i, sc)] = a[at(i, sa)] / s;
}

void sve(const float* a, int32_t sa, float* sum, int32_t n) { *sum = prim::sumFloats(a, sa, n); }

void vfill(const float* value, float* c, int32_t sc, int32_t n) {
    const float v = *value;
    for (int32_t i = 0; i < n; ++i) c[at(i, sc)] = v;
}

// Copies front to back, which matters when the two ranges overlap.
void vmov(const int32_t* a, int32_t sa, int32_t* c, int32_t sc, int32_t n) {
    for (int32_t i = 0; i < n; ++i) c[at(i, sc)] = a[at(i, sa)];
}

void vfltu16(const uint16_t* a, int32_t sa, float* c, int32_t sc, int32_t n) {
    for (int32_t i = 0; i < n; ++i) c[at(i, sc)] = static_cast<float>(a[at(i, sa)]);
}

// Mode 1 drops the fraction; any other mode adds 0.5 first, so 2.6 becomes 2 or 3. Only the low 16
// bits are kept, so large values wrap instead of saturating: 40000 is stored as -25536.
void vfix16(const float* a, int32_t sa, int16_t* c, int32_t sc, int32_t n, int32_t mode) {
    for (int32_t i = 0; i < n; ++i) {
        const float v = mode == 1 ? a[at(i, sa)] : a[at(i, sa)] + 0.5f;
        c[at(i, sc)] = static_cast<int16_t>(static_cast<uint16_t>(prim::truncToInt64(v) & 0xFFFF));
    }
}

// These stubs accept any arguments and ignore them, so the caller's output keeps its old contents.
void vsub(...) { notPorted("vsub"); }
void vdiv(...) { notPorted("vdiv"); }
void vmul(...) { notPorted("vmul"); }
void vsmul(...) { notPorted("vsmul"); }
void vsqrt(...) { notPorted("vsqrt"); }
void vexp(...) { notPorted("vexp"); }
void vlog(...) { notPorted("vlog"); }
void vrcip(...) { notPorted("vrcip"); }
void vreal(...) { notPorted("vreal"); }
void cfft2d(...) { notPorted("cfft2d"); }
void rfft2d(...) { notPorted("rfft2d"); }
void uprft2(...) { notPorted("uprft2"); }

}  // extern "C"
