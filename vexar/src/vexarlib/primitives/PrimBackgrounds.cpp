/*
 * Samples the gray beside a pad and uses it as the background of what is measured on the joint.
 * Two strips, placed by stripShift and stripHeight on either side of a centre, go through
 * stripProfile to Profile_C and come back as profiles. They are either merged into one background
 * or kept as a separate pair. Later steps take these as input: a thickness profile is computed bin
 * by bin against one background, and frame pixels are reduced by a value interpolated between the
 * pair. The background must therefore be built first and use the same bin positions.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtimefiles/SubviewRecord.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"
#include "vexarlib/primitives/PrimNumbers.h"
#include "vexarlib/primitives/PrimProfileBins.h"
#include "vexarlib/alginterface/SolderThicknessConversion.h"

namespace {

float truncated(double v) { return static_cast<float>(std::trunc(v)); }

// The distance of the strips from the pad centre: half the pitch plus a part
// of the IPD (kept within the 16-bit coordinates the strips are made of).
int64_t stripShift(const JointContext* context, float offsetFactor) {
    const float ipd = truncated(IPDPixels(context));
    // The pitch loses its fraction before the halving, and the division drops any odd pixel: pitch
    // 41.7, IPD 20.9 and factor 0.5 give 41 / 2 = 20 plus 20 * 0.5 = 10, a shift of 30.
    const int32_t half = prim::truncToInt32(PitchPixels(context)) / 2;
    return std::clamp<int64_t>(prim::truncToInt32(half + ipd * offsetFactor), -65536, 65536);
}

int16_t stripHeight(const JointContext* context, float heightFactor) {
    // At least two rows, however small the factor: an IPD of 20.9 with factor 0.05 gives 20 * 0.05
    // = 1, which is raised to 2.
    const double h = std::max(static_cast<double>(truncated(IPDPixels(context)) * heightFactor), 2.0);
    return static_cast<int16_t>(prim::truncToInt32(h));
}

// A zero profile over first = cx - w / 2 .. last = first + w, kept inside the bins.
void zeroProfile(t_ProfileData* p, int32_t cx, int32_t w) {
    int32_t first = cx - w / 2, last = first + w;
    first = std::clamp(first, 0, prim::profileBins - 1);
    last = std::clamp(last, 0, prim::profileBins - 1);
    p->first = first;
    p->last = last;
    for (int32_t i = first; i < last; ++i) p->bins[i] = 0.0f;
}

// Bins first .. last of one profile into another.
void copyBins(const t_ProfileData& from, t_ProfileData* to) {
    // Just the bins move over; first and last of the target keep what they held.
    const int32_t first = std::clamp(from.first, 0, prim::profileBins - 1);
    const int32_t last = std::clamp(from.last, 0, prim::profileBins - 1);
    for (int32_t i = first; i <= last; ++i) to->bins[i] = from.bins[i];
}

// Mean of bins first .. last and the mean of those strictly above it.
float upperMean(const t_ProfileData& p, int32_t first, int32_t last) {
    double sum = 0.0;
    for (int32_t i = first; i <= last; ++i) sum += p.bins[i];
    // Bins 10, 10 and 40 have the mean 20, and 40 alone lies above it, so the result is 40. Where
    // no bin lies above, as with equal bins, the plain mean is returned. The range must hold at
    // least one bin, since its length is the divisor.
    const double mean = sum / (last - first + 1);
    double upper = 0.0;
    int32_t n = 0;
    for (int32_t i = first; i <= last; ++i)
        if (p.bins[i] > mean) upper += p.bins[i], ++n;
    return static_cast<float>(n > 0 ? upper / n : mean);
}

// Draws the strip, then measures it as a single region. A failure is reported with the given text
// but does not end the work: the status goes back so that the caller can fall back on the other
// side.
int32_t stripProfile(JointContext* context, t_FBRec* frame, const t_AlgDescriptor* diag, int32_t angle,
                     const t_CenterRegion& strip, t_ProfileData* out, const char* failure) {
    AutoDrawRegion_C(diag, frame, &strip, 15, angle);
    const t_PrimCenterData argument{angle, 1, strip, t_CenterRegion{}};
    const int32_t status = Profile_C(frame, &argument, 0, out);
    if (status != 0) AlgPrimWarning(context, failure, status);
    return status;
}

constexpr const char* rightFailed = "Error in profile primitive for right side background\n";
constexpr const char* leftFailed = "Error in profile primitive for left side background\n";
constexpr const char* noBackground = "Error, no background profiles available, check CAD or thresholds\n";

}  // namespace

extern "C" {

// A shift factor of 0 puts the two strips at equal distances from the pad centre.
void GetBackgroundProfile(JointContext* context, t_FBRec* frame, int32_t angle, const t_AlgDescriptor* diag,
                          float heightFactor, float offsetFactor, float maxDifferenceMils, float widthFactor,
                          t_ProfileData* result) {
    GetShiftedBackgroundProfile(context, frame, angle, diag, heightFactor, offsetFactor, maxDifferenceMils,
                                widthFactor, 0.0f, result);
}

// Measures the right strip straight into result and the left one into a local profile. What stays
// in result is the one side that could be measured, the lighter side if the two differ too much,
// or their average.
void GetShiftedBackgroundProfile(JointContext* context, t_FBRec* frame, int32_t angle, const t_AlgDescriptor* diag,
                                 float heightFactor, float offsetFactor, float maxDifferenceMils, float widthFactor,
                                 float shiftFactor, t_ProfileData* result) {
    if (!result) return;
    const t_CenterRegion pad = PadLoc_C(context);
    const float ipd = IPDPixels(context), ipdWhole = truncated(ipd);
    const int64_t shift = stripShift(context, offsetFactor);
    // shiftFactor moves both strips the same way, because the second is placed relative to the
    // first. With cy 200, shift 30 and a whole IPD of 20, factor 0 gives strips at 170 and 230,
    // and factor 0.5 gives 180 and 240.
    t_CenterRegion strip{pad.shape, pad.cx,
                         static_cast<int16_t>(prim::truncToInt32(pad.cy - shift + ipdWhole * shiftFactor)),
                         static_cast<int16_t>(prim::truncToInt32(ipd * widthFactor + pad.w)),
                         stripHeight(context, heightFactor)};
    const bool right = stripProfile(context, frame, diag, angle, strip, result, rightFailed) == 0;
    strip.cy = static_cast<int16_t>(strip.cy + 2 * shift);
    t_ProfileData left;
    const bool leftFound = stripProfile(context, frame, diag, angle, strip, &left, leftFailed) == 0;
    if (!right && !leftFound) {
        AlgWarning(context, noBackground);
        zeroProfile(result, strip.cx, strip.w);
        std::memcpy(&left, result, sizeof left);
    } else if (!right) {
        std::memcpy(result, &left, sizeof left);
    }
    // True when both sides were measured or both failed. With just one side, result already holds
    // it and there is nothing to compare.
    if (right == leftFound) {
        // The range of the right profile serves for both sides.
        const int32_t first = result->first, last = result->last;
        const float upperRight = upperMean(*result, first, last), upperLeft = upperMean(left, first, last);
        const float base = std::min(upperRight, upperLeft);
        // The gray difference is turned into mils so that it can be held against
        // maxDifferenceMils: means of 120 and 100 are passed as base 100 and difference 20.
        const float t = SolderThicknessMils(context, base, std::fabs(upperRight - upperLeft));
        if (t >= maxDifferenceMils) {
            // Only the lighter side: the one with the lower gray.
            if (upperRight > upperLeft) {
                std::memcpy(result, &left, sizeof left);
                AutoWriteText(diag, "Using only the lighter left background profile.\n");
            } else {
                AutoWriteText(diag, "Using only the lighter right background profile.\n");
            }
        } else {
            for (int32_t i = first; i <= last; ++i) result->bins[i] = (left.bins[i] + result->bins[i]) * 0.5f;
            AutoWriteText(diag, "Using the average of background profiles from both sides.\n");
        }
    }
    AutoDrawArrayPlot(diag, result->bins, result->first, result->last, 10.0f, 200.0f, 15, 1,
                      "BKG Grayscale Along the Pad", AutoDecideScreenLoc_C(frame, &pad, angle));
}

// Keeps the sides apart and centres the strips on the given region, not on the pad, so that a
// background can later be interpolated across y. If one side fails, its bins are filled from the
// other, which makes that interpolation constant.
void GetDualBackgroundProfiles(JointContext* context, t_FBRec* frame, int32_t angle, const t_AlgDescriptor* diag,
                               const t_CenterRegion* region, float heightFactor, float offsetFactor,
                               t_ProfileData* negative, t_ProfileData* positive) {
    if (!region || !negative || !positive) return;
    const int64_t shift = stripShift(context, offsetFactor);
    t_CenterRegion strip{prim::rectangle, region->cx, static_cast<int16_t>(region->cy - shift), region->w,
                         stripHeight(context, heightFactor)};
    const bool negativeFound = stripProfile(context, frame, diag, angle, strip, negative, rightFailed) == 0;
    strip.cy = static_cast<int16_t>(strip.cy + 2 * shift);
    const bool positiveFound = stripProfile(context, frame, diag, angle, strip, positive, leftFailed) == 0;
    if (!negativeFound && !positiveFound) {
        AlgWarning(context, noBackground);
        zeroProfile(negative, strip.cx, strip.w);
        copyBins(*negative, positive);
    } else if (!negativeFound) {
        copyBins(*positive, negative);
    } else if (!positiveFound) {
        copyBins(*negative, positive);
    }
    // Both plots share one screen side, which is worked out just when AnyDiag asks for output.
    if (AnyDiag(diag)) {
        const int32_t side = AutoDecideScreenLoc_C(frame, region, angle);
        AutoDrawArrayPlot(diag, negative->bins, negative->first, negative->last, 10.0f, 200.0f, 15, 1,
                          "Neg Background Profile", side);
        AutoDrawArrayPlot(diag, positive->bins, positive->first, positive->last, 10.0f, 200.0f, 15, 1,
                          "Pos Background Profile", side);
    }
}

void GetThicknessProfile(JointContext* context, t_FBRec* frame, const t_ProfileData* background,
                         t_ProfileData* thickness, const t_PrimCenterData* regions) {
    if (!background || !thickness || !regions) return;
    t_ProfileData p;
    if (Profile_C(frame, regions, 0, &p) != 0) {
        AlgWarning(context, "Error returned from Profile Primitive in GetThicknessProfile\n");
        // The work goes on after a failure, so thickness still gets a range and values. The
        // clearing comes first because zeroProfile sets no more than first, last and the bins of
        // its own range.
        std::memset(&p, 0, sizeof p);
        zeroProfile(&p, regions->region1.cx, regions->region1.w);
    }
    thickness->first = p.first;
    thickness->last = p.last;
    const SolderThicknessConversion convert(context);
    // The loop follows the range of the new profile, so background needs values in those same
    // bins; its own first and last are not looked at.
    for (int32_t i = p.first; i <= p.last; ++i) {
        float d = p.bins[i] - background->bins[i];
        // The negated test turns NaN into 0 along with the negative differences.
        if (!(d > 0.0f)) d = 0.0f;
        thickness->bins[i] = convert(background->bins[i], d);
    }
}

void ConvertPixelsToDeltaGray(JointContext* context, t_FBRec* source, int32_t angle, int32_t,
                              const t_CenterRegion* region, float offsetFactor, t_FBRec* destination,
                              const t_ProfileData* negative, const t_ProfileData* positive) {
    if (!region || !negative || !positive) return;
    // Every pixel is turned as a one-pixel region: an angle the bounds turn
    // refuses is reported once, not once per pixel.
    if (angle % 90 != 0 || angle < -SubviewRecord::maxAngle || angle > SubviewRecord::maxAngle) {
        SYS_CriticalError("Non-cardinal rotations must use RotateRegion_C, not RotateRegion_B\n");
        return;
    }
    t_BorderRegion b;
    ConvertRegion_CtoB(region, &b);
    // Here the fraction is dropped once, after the sum, unlike in stripShift: pitch 41.7, IPD 20.9
    // and factor 0.5 give 20.85 + 10.45 = 31.3, so 31 and not 30.
    const int64_t shift = std::clamp<int64_t>(
        prim::truncToInt32(PitchPixels(context) * 0.5 + IPDPixels(context) * offsetFactor), -65536, 65536);
    const int64_t yNeg = region->cy - shift, yPos = region->cy + shift;
    // Columns beyond the profiles' bins have no background; at a cardinal
    // angle no position beyond the frames' larger side lies in them.
    const int32_t side = std::max({source ? source->width : 0, source ? source->height : 0,
                                   destination ? destination->width : 0, destination ? destination->height : 0});
    const int32_t x1 = std::max<int32_t>(b.x1, 0), x2 = std::min<int32_t>({b.x2, prim::profileBins - 1, side - 1});
    const int32_t y1 = std::max<int32_t>(b.y1, 0), y2 = std::min<int32_t>(b.y2, side - 1);
    for (int32_t x = x1; x <= x2; ++x)
        for (int32_t y = y1; y <= y2; ++y) {
            // With yNeg 80, yPos 120 and y 90, t is 0.25; bins of 100 and 140 then give a
            // background of 110, and a pixel of 130 is written as 20. Rows outside the two strip
            // centres extrapolate. A shift of 0 would divide by zero, so the negative profile is
            // used alone.
            const double t = shift == 0 ? 0.0 : static_cast<double>(y - yNeg) / (yPos - yNeg);
            const double background = negative->bins[x] + t * (positive->bins[x] - negative->bins[x]);
            float pixel;
            // A pixel that GetPixel refuses is passed over, leaving its place in destination as it
            // was.
            if (GetPixel(source, x, y, angle, &pixel) != 0) continue;
            const double d = pixel - background;
            PutPixel(destination, x, y, angle, d > 0 ? static_cast<float>(d) : 0.0f);
        }
}

}  // extern "C"
