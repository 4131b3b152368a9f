/*
 * Copies, turns and rescales frame regions, and builds a counted text field. Copying and turning
 * go through prim::runB or prim::runC and scan the source region, writing to the same coordinates
 * of the destination. Scaling prepares two region sets itself and scans the destination, computing
 * its pixels from the source. The row functions get their frames and factors through the pointer
 * given to ScanRows.
 */
#include <cmath>
#include <cstring>

#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"
#include "vexarlib/primitives/PrimNumbers.h"

namespace {

int32_t copyFB(t_FBRec* source, const t_PrimRegionSet& set, t_FBRec* destination) {
    if (const int32_t st = CheckRegionSet(source, &set, 1)) return st;
    // A destination too small for the region is left untouched.
    const t_BorderRegion& box = set.box.border;
    // The bounds are exclusive, so x2 may equal the width. Only the region has to fit, not the
    // whole source, because prim::pixel steps by the destination's own width.
    if (!prim::usableFrame(destination) || box.x2 > destination->width || box.y2 > destination->height) return 1;
    const int32_t n = ScanRows(
        source, &set,
        [](const t_ScanSegment& s, t_FBRec* d) {
            std::memcpy(prim::pixel(d, s.x, s.y), s.pixels, sizeof(float) * static_cast<std::size_t>(s.length));
            return s.length;
        },
        destination);
    return n == 0 ? 3 : 0;
}

// Sine and cosine of the angle, and the middle of the source, for example (2, 2) in a 5 x 5 frame.
struct Turn {
    const t_FBRec* source;
    t_FBRec* destination;
    double s, c, cx, cy;
};

// Works backwards: for a destination pixel it looks up the source pixel that lands there, so the
// turned image has no gaps. A refused call returns without a status.
void rotate(t_FBRec* source, const t_PrimRegionSet& set, float angle, t_FBRec* destination) {
    if (CheckRegionSet(source, &set, 1) != 0 || !std::isfinite(angle)) return;
    // Both frames have the source's size; any other destination is left untouched.
    if (!prim::usableFrame(destination) || destination->width != source->width ||
        destination->height < source->height)
        return;
    const double t = angle * 0.01745329252;
    Turn turn{source, destination, std::sin(t), std::cos(t), (source->width - 1) * 0.5, (source->height - 1) * 0.5};
    ScanRows(
        source, &set,
        [](const t_ScanSegment& seg, const Turn* r) {
            const int32_t W = r->source->width, H = r->source->height;
            const double dy = seg.y - r->cy;
            float* out = prim::pixel(r->destination, seg.x, seg.y);
            for (int32_t i = 0; i < seg.length; ++i) {
                const double dx = seg.x + i - r->cx;
                // Adding 0.5 before the conversion picks the nearest source pixel. At 90 degrees
                // in a 5 x 5 frame, destination (4, 2) has dx = 2 and dy = 0 and reads source (2,
                // 0).
                const int32_t sx = prim::truncToInt32(r->c * dx + r->s * dy + r->cx + 0.5);
                const int32_t sy = prim::truncToInt32(-r->s * dx + r->c * dy + r->cy + 0.5);
                // The position read may lie outside the region but not outside the frame; where it
                // leaves the frame, the destination pixel keeps its old value.
                if (sx >= 0 && sx < W && sy >= 0 && sy < H) out[i] = r->source->pixels[static_cast<std::ptrdiff_t>(sy) * W + sx];
            }
            return seg.length;
        },
        &turn);
}

struct Scale {
    const t_FBRec* source;
    double sx1, sy1, sw, sh, y1, dw, dh;
};

int32_t scale(const Scale& k, t_FBRec* destination, const t_PrimRegionSet& target) {
    // The scan runs over the destination, so seg.pixels is the output here, not the input.
    ScanRows(
        destination, &target,
        [](const t_ScanSegment& seg, const Scale* k) {
            const t_FBRec* src = k->source;
            // With sh = 4, dh = 8 and sy1 = 10, the fourth target row gives 4 * 3 / 8 + 10 = 11.5,
            // so rows 11 and 12 are mixed half and half. For a whole fy both rows are the same and
            // b is 0.
            const double fy = k->sh * (seg.y - k->y1) / k->dh + k->sy1;
            const int32_t y0 = static_cast<int32_t>(std::floor(fy)), y1 = static_cast<int32_t>(std::ceil(fy));
            const double b = fy - std::floor(fy);
            const float* top = src->pixels + static_cast<std::ptrdiff_t>(y0) * src->width;
            const float* bottom = src->pixels + static_cast<std::ptrdiff_t>(y1) * src->width;
            for (int32_t i = 0; i < seg.length; ++i) {
                const float fx = static_cast<float>(k->sw * i / k->dw + k->sx1);
                const int32_t x0 = static_cast<int32_t>(std::floor(fx)), x1 = static_cast<int32_t>(std::ceil(fx));
                const double a = fx - std::floor(fx);
                // Blends along x within both rows first; b then weighs the two results.
                const double upper = top[x0] + a * (top[x1] - top[x0]);
                const double lower = bottom[x0] + a * (bottom[x1] - bottom[x0]);
                seg.pixels[i] = static_cast<float>(upper + b * (lower - upper));
            }
            return seg.length;
        },
        &k);
    return 0;
}

}  // namespace

extern "C" {

int32_t CopyFB_B(t_FBRec* source, t_PrimBorderData* regions, t_FBRec* destination) {
    return prim::runB(source, regions, [&](const t_PrimRegionSet& s) { return copyFB(source, s, destination); });
}

int32_t CopyFB_C(t_FBRec* source, const t_PrimCenterData* regions, t_FBRec* destination) {
    return prim::runC(source, regions, [&](const t_PrimRegionSet& s) { return copyFB(source, s, destination); });
}

void RotateFrameBuffer_B(t_FBRec* source, t_PrimBorderData* regions, float angle, t_FBRec* destination) {
    prim::runB(source, regions, [&](const t_PrimRegionSet& s) {
        rotate(source, s, angle, destination);
        // The entry returns nothing, so this value only gives runB a status to pass on.
        return 0;
    });
}

int32_t scaleRegion_C(t_FBRec* source, const t_PrimCenterData* sourceRegions, t_FBRec* destination,
                      const t_PrimCenterData* destinationRegions) {
    if (!prim::usableFrame(source) || !prim::usableFrame(destination) || !sourceRegions || !destinationRegions)
        return PrimReturnCode(9);
    t_PrimRegionSet from, to;
    PrepareRegions_C(source, sourceRegions, &from);
    PrepareRegions_C(destination, destinationRegions, &to);
    if (from.count != 1 || to.count != 1) return PrimReturnCode(2);
    if (!RegionInFrame(source, &from.region1.border) || !RegionInFrame(destination, &to.region1.border))
        return PrimReturnCode(1);
    // Only the destination set is scanned, so it alone gets this further check. Of the source
    // region just the corner and size are used, not its shape.
    if (const int32_t st = CheckRegionSet(destination, &to, 1)) return PrimReturnCode(st);
    const t_PrimRegionPair &s = from.region1, &d = to.region1;
    const Scale k{source, static_cast<double>(s.border.x1), static_cast<double>(s.border.y1),
                  static_cast<double>(s.center.w), static_cast<double>(s.center.h), static_cast<double>(d.border.y1),
                  static_cast<double>(d.center.w), static_cast<double>(d.center.h)};
    return PrimReturnCode(scale(k, destination, to));
}

// Writes the count, the text and zeros, (n & 0xFF) + 2 bytes in all, which field must hold. With n
// = 5 and "AB" that is 2, 'A', 'B' and four zeros; longer text is cut to the size, and a null text
// counts as empty.
char* MakeCountedString(char* field, const char* text, uint32_t n) {
    if (!field) return field;
    const std::size_t size = n & 0xFF;
    const std::size_t length = text ? std::strlen(text) : 0;
    const std::size_t kept = length < size ? length : size;
    field[0] = static_cast<char>(kept);
    // One byte more than the size is cleared, so a zero follows the text even when it fills the
    // field.
    std::memset(field + 1, 0, size + 1);
    if (kept) std::memcpy(field + 1, text, kept);
    return field;
}

}  // extern "C"
