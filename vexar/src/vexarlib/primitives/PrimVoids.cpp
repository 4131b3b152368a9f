/*
 * Finds voids inside a joint region and measures each one in two stages. LocateVoids filters the
 * image for edges in a scratch frame, erodes and labels it, and treats every label of four or more
 * pixels as a candidate. A candidate clear of the voids already listed goes twice through
 * VoidSendSpokes, which reads four spoke profiles in the original frame, finds edges in them and
 * fits a centre and diameter. Survivors are checked for exclusion zone and size, then appended to
 * the caller's list. The background gray from VoidGetBackground is needed first, because both the
 * edge threshold and the thickness conversions rest on it.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"
#include "vexarlib/primitives/PrimNumbers.h"
#include "vexarlib/alginterface/SolderThicknessConversion.h"

namespace {

// The caller's voids array needs room for this many entries, since LocateVoids stops only when the
// count reaches it.
constexpr int32_t maxVoids = 10;
constexpr int32_t blobRecords = 255;

// Edge points of one spoke measurement, offsets from the spoke centre in the
// region's own frame.
struct EdgePoints {
    int32_t count = 0;
    float x[8] = {}, y[8] = {};
    // Four spokes with at most two edges each fill the eight slots exactly; a point beyond that is
    // dropped.
    void add(float px, float py) {
        if (count < 8) x[count] = px, y[count] = py, ++count;
    }
};

// The spoke profile turned into solder thickness and differenced; the first
// edge inward and outward from its middle that is stronger than minEdgeMils.
void findEdges(const t_AlgDescriptor* diag, JointContext* context, const t_FBRec* frame, int32_t angle,
               const t_CenterRegion* region, t_ProfileData& p, int32_t code, float minEdgeMils, float background,
               EdgePoints& points) {
    // The profile is overwritten in place, first with thickness and then with its differences, so
    // a profile can be passed here only once.
    const int32_t first = p.first, last = p.last;
    const SolderThicknessConversion thickness(context);
    for (int32_t i = first; i <= last; ++i) p.bins[i] = thickness(background, p.bins[i] - background);
    MakeDerivs(p.bins, first, last, 4);
    // The middle is kept twice, as a float for distances and as an integer for the search start.
    // With last = 49 they are 24.5 and 24.
    const float mid = static_cast<float>(last) * 0.5f;
    const int32_t m = last / 2;
    int32_t inward = -1, outward = -1;
    // Both searches start at the middle and stop at the first hit, so the edge nearest the spoke
    // centre wins over a stronger one further out. They look for opposite signs of the difference,
    // and a side without a hit stays at -1 and adds no point.
    for (int32_t j = m; j >= first + 1; --j)
        if (-p.bins[j] > minEdgeMils) {
            inward = j;
            break;
        }
    for (int32_t k = m; k <= last - 4; ++k)
        if (p.bins[k] > minEdgeMils) {
            outward = k;
            break;
        }
    if (inward >= 0) {
        // Distance from the middle in bins, plus one: with mid = 24.5, an inward edge at bin 20
        // gives 5.5 and an outward edge at bin 30 gives 6.5. The spoke code then turns it into an
        // x, y offset, and the diagonal spokes use the same distance on both axes.
        const float d = mid - static_cast<float>(inward) + 1;
        switch (code) {
            case 0: points.add(-d, 0); break;
            case 45: points.add(-d, d); break;
            case 90: points.add(0, -d); break;
            default: points.add(-d, -d); break;
        }
    }
    if (outward >= 0) {
        const float u = static_cast<float>(outward) - mid + 1;
        switch (code) {
            case 0: points.add(u, 0); break;
            case 45: points.add(u, -u); break;
            case 90: points.add(0, u); break;
            default: points.add(u, u); break;
        }
    }
    if (DrawPlots(diag)) {
        int32_t colours[1024];
        float low = p.bins[first], high = p.bins[first];
        // A side without an edge is coloured out to the end of the profile.
        const int32_t from = inward >= 0 ? inward : first, to = outward >= 0 ? outward : last;
        for (int32_t i = first; i <= last; ++i) {
            colours[i] = i >= from && i <= to ? 1 : 6;
            low = std::min(low, p.bins[i]);
            high = std::max(high, p.bins[i]);
        }
        AutoDrawMultiColorArrayPlot(diag, p.bins, first, last, low, std::max(high, 10.0f), colours, 0,
                                    "Spoke Thick Profile", AutoDecideScreenLoc_C(frame, region, angle));
    }
}

// Confirms one blob as a void; its centre and diameter when it is one.
bool confirm(const t_AlgDescriptor* diag, JointContext* context, t_FBRec* frame, int32_t angle,
             const t_CenterRegion* region, float minEdgeMils, float background, t_BlobData& blob, int32_t& diameter) {
    int16_t isVoid = 0;
    VoidSendSpokes(diag, context, frame, angle, region, minEdgeMils, background, &blob, &diameter, &isVoid);
    if (!isVoid) return false;
    isVoid = 0;
    VoidSendSpokes(diag, context, frame, angle, region, minEdgeMils, background, &blob, &diameter, &isVoid);
    return isVoid != 0;
}

float centreThickness(JointContext* context, t_FBRec* frame, int32_t angle, const t_BlobData& blob, int32_t diameter,
                      float background) {
    // Averages over a circle half as wide as the void, but at least 3 pixels: diameter 20 gives
    // 10, diameter 4 gives 3.
    const int16_t size = static_cast<int16_t>(std::max(diameter / 2, 3));
    const t_PrimCenterData centre{angle, 1,
                                  t_CenterRegion{prim::circle, static_cast<int16_t>(prim::truncToInt32(blob.x)),
                                                 static_cast<int16_t>(prim::truncToInt32(blob.y)), size, size},
                                  t_CenterRegion{}};
    t_MeanData mean{};
    if (Average_C(frame, &centre, &mean) != 0) {
        AlgWarning(context, "Error in Average call of Voiding.");
        // A failed average yields thickness 0 and a warning; the void itself is still recorded.
        return 0.0f;
    }
    return SolderThicknessMils(context, background, mean.mean - background);
}

// Appends without checking for room, so the caller must make sure that *voidCount is below
// maxVoids. Both diameter limits are exclusive.
void record(const t_AlgDescriptor* diag, JointContext* context, t_FBRec* frame, int32_t angle, int32_t* voidCount,
            t_VoidData* voids, const t_VoidData& v, float minDiameterMils, float maxDiameterMils) {
    const int32_t x = prim::truncToInt32(v.x), y = prim::truncToInt32(v.y);
    if (ExcludedZone(context, x, y, 0)) {
        AutoWriteText(diag, "Void in the Exclusion zone & was ignored");
        return;
    }
    if (!(minDiameterMils < v.diameterMils && v.diameterMils < maxDiameterMils)) return;
    voids[(*voidCount)++] = v;
    if (DrawDecisionCursors(diag)) {
        AutoPrintf(diag, " Void #%d  Diameter= %6.2f mils  Center Thickness= %6.2f\n", *voidCount, v.diameterMils,
                   v.centreThicknessMils);
        const int16_t d = static_cast<int16_t>(prim::truncToInt32(v.diameterPixels));
        const t_CenterRegion c{prim::circle, static_cast<int16_t>(x), static_cast<int16_t>(y), d, d};
        DrawRegion_C(frame, &c, 4, 0, angle);
    }
}

}  // namespace

extern "C" {

// Returns -1 for unusable arguments or when no scratch frame can be allocated, otherwise the
// result of freeing that frame. *voidCount is not reset here: entries already in the list count
// towards the limit and take part in the overlap test, so the caller must set it beforehand.
int32_t LocateVoids(JointContext* context, const t_AlgDescriptor* diag, t_FBRec* frame, int32_t angle,
                    int32_t acrossY, int32_t side, const t_CenterRegion* region, int32_t* voidCount,
                    t_VoidData* voids, float minDiameterMils, float maxDiameterMils, float minEdgeMils) {
    if (!prim::usableFrame(frame) || !region || !voidCount || !voids) return -1;
    if (DrawPlots(diag)) DrawRegion_C(frame, region, 5, 0, angle);
    const float background = VoidGetBackground(diag, context, frame, angle, region);
    AutoPrintf(diag, "\nLocal Background = %6.2f\n", background);
    // The edge image holds gray differences while minEdgeMils is a thickness, so the limit is
    // converted at this background. The spoke test takes minEdgeMils itself, because its profiles
    // are converted to thickness.
    const float edgeThreshold = DeltaGrayThicknessMils(context, background, minEdgeMils);
    t_BorderRegion bounds;
    ConvertRegion_CtoB(region, &bounds);
    t_PrimBorderData r{angle, 1, bounds, t_BorderRegion{}};
    t_FBRec* scratch = AllocateFrameBuffer(frame->width, frame->height);
    if (!scratch) return -1;
    // Pixels the edge filter does not reach (the corners of a round region)
    // must not carry an earlier image into the labelling.
    std::memset(scratch->pixels, 0, sizeof(float) * static_cast<std::size_t>(scratch->width) * scratch->height);
    Edge_B(frame, scratch, 6, acrossY, &r, side);
    VoidSpatialProcessing(diag, scratch, angle, &bounds, edgeThreshold, &r);
    t_BlobData blobs[blobRecords];
    std::memset(blobs, 0, sizeof blobs);
    int32_t blobCount = 0;
    LabelImage_B(scratch, blobs, &r, &blobCount);
    AutoPrintf(diag, "Number of Blobs (labeled regions) =  %d\n", blobCount);
    // Goes through all records instead of stopping at blobCount; those that labelling did not
    // touch are still zero and drop out at the pixel count test.
    for (int32_t i = 0; i < blobRecords; ++i) {
        t_BlobData& blob = blobs[i];
        if (*voidCount >= maxVoids) {
            AutoPrintf(diag, "# of voids is greater than the max. # allowed ( %d ).\n", maxVoids);
            AutoWriteText(diag, "All the other voids are ignored!");
            break;
        }
        // Up to 3 pixels, x and y still hold coordinate sums rather than a centroid, so they must
        // not be used as a position.
        if (blob.count < 4) continue;
        // Tested with the labelled centroid, before the spoke passes, so a second blob from a
        // known void costs no measurement.
        if (VoidCheckOverlap(voidCount, voids, prim::truncToInt32(blob.x), prim::truncToInt32(blob.y))) {
            AutoWriteText(diag, "Overlap! Blob (white color) was ignored");
            continue;
        }
        if (DrawPlots(diag)) {
            int32_t shown = 0;
            DrawPixelsBetweenGrays(scratch, angle, &bounds, i % 16 + 1, i + 1, i + 2, &shown);
            AlgPause();
        }
        int32_t diameter = 0;
        if (!confirm(diag, context, frame, angle, region, minEdgeMils, background, blob, diameter)) {
            if (AnyDiag(diag)) AutoWriteText(diag, "Not a void, less than 4 edges found at required strength.\n");
            continue;
        }
        t_VoidData v{blob.x, blob.y, PixelsToMils(context, static_cast<float>(diameter)), static_cast<float>(diameter),
                     centreThickness(context, frame, angle, blob, diameter, background)};
        record(diag, context, frame, angle, voidCount, voids, v, minDiameterMils, maxDiameterMils);
    }
    return FreeFrameBuffer(scratch);
}

// Takes two strips 4 pixels high, half a pitch above and below the region, and averages the gray
// levels from 0 up to their joint median, which leaves the brighter half out. A null region, a
// failed call or an empty sum gives 0.
float VoidGetBackground(const t_AlgDescriptor* diag, JointContext* context, t_FBRec* frame, int32_t angle,
                        const t_CenterRegion* region) {
    if (!region) return 0.0f;
    const int32_t h = prim::roundToInt32(PitchPixels(context) * 0.5);
    const t_CenterRegion below{region->shape, region->cx, static_cast<int16_t>(region->cy + h), region->w, 4};
    const t_CenterRegion above{region->shape, region->cx, static_cast<int16_t>(region->cy - h), region->w, 4};
    if (DrawPlots(diag)) {
        DrawRegion_C(frame, &below, 6, 0, angle);
        DrawRegion_C(frame, &above, 6, 0, angle);
    }
    const t_PrimCenterData strips{angle, 2, below, above};
    t_HistogramData histogram;
    if (Histogram_C(frame, &strips, &histogram) != 0) {
        AlgWarning(context, "Error in Voiding call of Histogram.");
        return 0.0f;
    }
    float median = 0.0f;
    if (const int32_t status = FindHistogramBin(&histogram, 0.5f, &median); status != 0) {
        char text[128];
        std::snprintf(text, sizeof text, "Error in void background : %s", GetPrimErrorString(status));
        AlgWarning(context, text);
        return 0.0f;
    }
    const int32_t m = prim::truncToInt32(median);
    if (m < 0) return 0.0f;
    double sum = 0.0;
    int64_t count = 0;
    // Each level is weighted by its pixel count: with the median in bin 110, 30 pixels at 100 and
    // 10 at 110 give 4100 / 40 = 102.5.
    for (int32_t b = 0; b <= m && b < 256; ++b) {
        sum += static_cast<double>(b) * histogram.bins[b];
        count += static_cast<int64_t>(histogram.bins[b]);
    }
    return count == 0 ? 0.0f : static_cast<float>(sum / static_cast<double>(count));
}

// Erodes the edge image in place at the threshold, whatever the diagnostics say; the rest only
// draws. LocateVoids labels the eroded image.
void VoidSpatialProcessing(const t_AlgDescriptor* diag, t_FBRec* edges, int32_t angle, const t_BorderRegion* bounds,
                           float threshold, t_PrimBorderData* regions) {
    Erosion_B(edges, threshold, regions);
    if (!DrawPlots(diag) || !bounds) return;
    int32_t above = 0;
    DrawPixelsBetweenGrays(edges, angle, bounds, 6, prim::truncToInt32(threshold), 255, &above);
    AutoPrintf(diag, "Pixels above thresholds = %d", above);
    AlgPause();
}

void VoidSendSpokes(const t_AlgDescriptor* diag, JointContext* context, t_FBRec* frame, int32_t angle,
                    const t_CenterRegion* region, float minEdgeMils, float background, t_BlobData* blob,
                    int32_t* diameter, int16_t* isVoid) {
    // With a null argument nothing is written, not even *isVoid, so callers clear it first.
    if (!region || !blob || !diameter || !isVoid) return;
    *isVoid = 0;
    // The square measured follows the region's height, up to 50 pixels a side.
    const int16_t s = static_cast<int16_t>(std::min<int32_t>(region->h, 50));
    const int32_t bx = prim::truncToInt32(blob->x), by = prim::truncToInt32(blob->y);
    const t_CenterRegion spokeRegion{prim::rectangle, static_cast<int16_t>(bx), static_cast<int16_t>(by), s, s};
    AutoDrawRegion_C(diag, frame, &spokeRegion, 10, angle);
    if (DrawDecisionCursors(diag)) {
        const t_CenterRegion marker{prim::rectangle, static_cast<int16_t>(bx), static_cast<int16_t>(by), 3, 3};
        DrawRegion_C(frame, &marker, 4, 0, angle);
    }
    const t_PrimCenterData spokes{angle, 1, spokeRegion, t_CenterRegion{}};
    t_SpokeData data;
    if (const int32_t status = Spoke_C(frame, &spokes, 3, &data); status != 0) {
        AutoPrintf(diag, "Spoke call failed in voiding,region not tested:%s\n", GetPrimErrorString(status));
        return;
    }
    EdgePoints points;
    // Profiles are taken in the order 0, 90, 45, 135 degrees because the fit uses only the first
    // three points, which puts the horizontal and vertical edges first.
    static constexpr int32_t lines[4] = {0, 2, 1, 3}, codes[4] = {0, 90, 45, 135};
    for (int32_t k = 0; k < 4; ++k)
        findEdges(diag, context, frame, angle, region, data.profiles[lines[k]], codes[k], minEdgeMils, background,
                  points);
    // Four points are required although three are fitted. A spoke gives at most two, so the fitted
    // three always come from at least two spokes.
    if (points.count < 4) return;
    int32_t cx = 0, cy = 0, d = 0;
    if (!CalculateCenter(points.x[0], points.y[0], points.x[1], points.y[1], points.x[2], points.y[2], &cx, &cy, &d))
        return;
    blob->x += static_cast<float>(cx);
    blob->y += static_cast<float>(cy);
    *diameter = d;
    t_BorderRegion b;
    ConvertRegion_CtoB(region, &b);
    const float x = blob->x, y = blob->y;
    const int32_t r = d / 2;
    // Inside the region, and the whole void clear of the frame's 3-pixel margin.
    if (!(b.x1 < x && x < b.x2 && b.y1 < y && y < b.y2)) return;
    // With d = 20 the radius is 10, so x = 13 is rejected (13 - 10 is not above 3) and x = 14
    // passes.
    if (!(x - r > 3 && x + r < frame->width - 3 && y - r > 3 && y + r < frame->height - 3)) return;
    *isVoid = 1;
}

// Returns 1 when the point lies within one full diameter of a listed void's centre. For a void at
// (100, 100) with diameter 10, (106, 108) overlaps since 36 + 64 = 100, while (107, 108) gives 113
// and does not.
int16_t VoidCheckOverlap(const int32_t* voidCount, const t_VoidData* voids, int32_t x, int32_t y) {
    if (!voidCount || !voids) return 0;
    const int32_t n = std::min(*voidCount, maxVoids);
    for (int32_t i = 0; i < n; ++i) {
        // Squares are formed in 64 bits so that large offsets cannot overflow.
        const int64_t dx = prim::truncToInt32(x - voids[i].x), dy = prim::truncToInt32(y - voids[i].y);
        const int64_t D = prim::truncToInt32(voids[i].diameterPixels);
        if (D * D >= dx * dx + dy * dy) return 1;
    }
    return 0;
}

}  // extern "C"
