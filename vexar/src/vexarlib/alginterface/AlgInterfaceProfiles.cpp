/*
 * Builds a circle's offset table in integer steps and zeroes profile buffers, skipping null
 * pointers.
 */
#include <algorithm>
#include <cstring>

#include "vexarlib/alginterface/AlgInterface.h"

extern "C" {

// The table needs radius + 1 entries, as each step writes a point and its mirror across the
// diagonal. Radius 2 gives 2, 2, 1.
void CircleOctantPoints(uint16_t* table, int32_t radius) {
    if (!table || radius < 0) return;
    int32_t x = radius, e = radius / 2, i = 0;
    while (x >= i) {
        e -= i;
        table[i] = static_cast<uint16_t>(x);
        table[x] = static_cast<uint16_t>(i);
        if (e <= 0) {
            --x;
            e += x;
        }
        ++i;
    }
}

void ClearProfileBins(float* bins, void* scratch) {
    // Sizes are fixed: 1024 floats here and 4096 bytes for scratch.
    if (bins) std::fill(bins, bins + 1024, 0.0f);
    if (scratch) std::memset(scratch, 0, 4096);
}

}  // extern "C"
