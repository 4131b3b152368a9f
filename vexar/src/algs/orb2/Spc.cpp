// SPC: the measurement of every ball in every slice (subview pass), learning
// and the SPC-complete count (end of a joint), and the store's lifecycle.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Orb2Common.h"
#include "Orb2Records.h"
#include "SpcStore.h"
#include "vexarlib/alginterface/AlgArrays.h"
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/alginterface/SolderThicknessConversion.h"

namespace orb2 {

// Sorts a slice by its height into bands of 1 mil either side of half the ball height and of the
// full height. With a ball height of 20, z 5 gives 2, 10 gives 3, 15 gives 4, 20 gives 5 and 25
// gives 6; below the pad gives 0. A context zone of 1 overrides the height.
int32_t spcSliceZone(int32_t contextZone, float zMils, float ballHeight) {
    if (contextZone == 1) return 1;
    if (zMils < 0.0f) return 0;
    if (zMils < ballHeight / 2.0f - 1.0f) return 2;
    if (zMils < ballHeight / 2.0f + 1.0f) return 3;
    if (zMils < ballHeight - 1.0f) return 4;
    if (zMils < ballHeight + 1.0f) return 5;
    return 6;
}

// Adds one joint's stored diameters and thicknesses to the learned statistics of its subtype. It
// reads what SpcMeasureSubview stored for each slice, so it must run after the joint's last slice
// has been measured.
void SpcLearn(const JointContext* c, t_LearnedSubtypeRecord* record) {
    // A first count of 0 marks a record not yet used; its ten entries are then cleared and
    // labelled. Later joints keep the labels and the accumulated values.
    if (record->statistics[0].count == 0) {
        struct Stat {
            const char* name;
            int32_t row;
        };
        // The entries alternate diameter and thickness slice by slice, while the threshold rows
        // hold the five diameters first and the five thicknesses after them. The order must match
        // the way values is filled below.
        static constexpr Stat order[10] = {{"BALL_DIAM1", 0},  {"BALL_THICK1", 5}, {"BALL_DIAM2", 1},
                                           {"BALL_THICK2", 6}, {"BALL_DIAM3", 2},  {"BALL_THICK3", 7},
                                           {"BALL_DIAM4", 3},  {"BALL_THICK4", 8}, {"BALL_DIAM5", 4},
                                           {"BALL_THICK5", 9}};
        const int32_t family = GetAlgFamilyNumber("ORB2");
        const int32_t algorithm = GetAlgorithmNumber(family, "SPC");
        for (int k = 0; k < 10; ++k) {
            t_LearnedStat& s = record->statistics[k];
            std::memset(&s, 0, sizeof s);
            s.subtype = JointSubtype(c);
            s.thresholdRow = order[k].row;
            // Copying one character less than the field holds leaves the zero from memset as the
            // terminator.
            std::strncpy(s.name, order[k].name, sizeof s.name - 1);
            s.family = static_cast<uint8_t>(family);
            s.algorithm = static_cast<uint8_t>(algorithm);
        }
    }
    record->statisticCount = 10;
    // The record holds five slices' statistics; later slices are not learned.
    const int32_t p = SYS_ProcId();
    const int32_t j = ViewRelJNum(c);
    const int32_t slices = std::min(NumSlices(c), 5);
    float values[10];
    for (int32_t i = 0; i < slices; ++i) {
        // Slice i fills places 2i and 2i + 1, so the third slice goes to 4 and 5, which are
        // BALL_DIAM3 and BALL_THICK3.
        values[2 * i] = GetSpcDiameter(c, p, j, i);
        values[2 * i + 1] = GetSpcThickness(c, p, j, i);
    }
    int32_t status = 0;
    // With three slices six values are learned and the last four entries stay as they are. The
    // cast requires each statistic to be laid out as LearnValue expects a t_LearnedValue. Without
    // slices the call is skipped and the header becomes 0.
    if (slices > 0)
        LearnValue(&status, values, 2 * slices, reinterpret_cast<t_LearnedValue*>(record->statistics));
    record->header = static_cast<uint32_t>(status);
}

namespace {

const t_AlgDescriptor* spcDesc() { return descriptor(algSpc); }

float spcThreshold(const JointContext* c, uint32_t row) { return floatThreshold(algSpc, c, static_cast<int32_t>(row)); }

// The mean gray of the 3 x 3 pixels at (x, y); false, the joint not measured, when they leave the frame.
bool sampleGray(const JointContext* c, t_FBRec* image, int32_t angle, int32_t x, int32_t y, int32_t k, bool midpoints,
                float& mean) {
    mean = 0.0f;
    if (GetPixel3x3(image, x, y, angle, &mean) != 0) {
        char text[96];
        std::snprintf(text, sizeof text,
                      midpoints ? "Unable to determine gray level for staggered bilinear interpolation %d."
                                : "Unable to determine gray level for bilinear interpolation %d.\n",
                      k);
        // The joint is marked here, so callers need only pass the false on.
        AlgJointNotMeasured(c, text);
        return false;
    }
    if (AnyDiag(spcDesc())) {
        const t_CenterRegion dot{0, static_cast<int16_t>(x), static_cast<int16_t>(y), 3, 3};
        AutoDrawRegion_C(spcDesc(), image, &dot, 5, angle);
    }
    return true;
}

// The background plane around the pad in `scratch` from four samples, and
// their mean; false, the joint not measured, when a sample or the plane fails.
// How far SPC reads around a ball is counted in Orb2Reach.h, the compiler's room.
bool SpcBackgroundBilinear(const JointContext* c, t_FBRec* image, t_FBRec* scratch, int32_t angle, float& mean) {
    // The box grows by g in total, half on each side: a pad 30 wide with g 40 gives a box 70 wide,
    // whose edges lie 20 pixels outside the pad.
    const int32_t g = static_cast<int32_t>(IPDPixels(c));
    t_CenterRegion box = PadLoc_C(c);
    box.shape = 0;
    box.w = static_cast<int16_t>(box.w + g);
    box.h = static_cast<int16_t>(box.h + g);
    t_BorderRegion b{};
    ConvertRegion_CtoB(&box, &b);
    // Samples run clockwise on the image, from the top middle or from the corner at x2, y1. The
    // same order is handed to the interpolation, so the two must change together. The chain stops
    // at the first failure, which leaves one message and the later values unset.
    const bool midpoints = longThreshold(algSpc, c, spc::gridType) == 1;
    float v[4];
    const bool sampled =
        midpoints ? sampleGray(c, image, angle, box.cx, b.y1, 1, true, v[0]) &&
                        sampleGray(c, image, angle, b.x2, box.cy, 2, true, v[1]) &&
                        sampleGray(c, image, angle, box.cx, b.y2, 3, true, v[2]) &&
                        sampleGray(c, image, angle, b.x1, box.cy, 4, true, v[3])
                  : sampleGray(c, image, angle, b.x2, b.y1, 1, false, v[0]) &&
                        sampleGray(c, image, angle, b.x2, b.y2, 2, false, v[1]) &&
                        sampleGray(c, image, angle, b.x1, b.y2, 3, false, v[2]) &&
                        sampleGray(c, image, angle, b.x1, b.y1, 4, false, v[3]);
    // Some entries of v may be unset after a failure, so nothing below may run.
    if (!sampled) return false;
    const float low = std::min(std::min(v[0], v[1]), std::min(v[2], v[3]));
    const float high = std::max(std::max(v[0], v[1]), std::max(v[2], v[3]));
    const t_PrimCenterData arg = regionArgument(angle, box, box, 1);
    const int32_t status = midpoints ? BilinearInterpMidpoints_C(scratch, &arg, v[0], v[1], v[2], v[3], low, high)
                                     : BilinearInterpCorners_C(scratch, &arg, v[0], v[1], v[2], v[3], low, high);
    if (status != 0) {
        AlgJointNotMeasured(c, "Unable to determine gray level for bilinear interpolation 4.\n");
        return false;
    }
    mean = (v[0] + v[1] + v[2] + v[3]) / 4.0f;
    return true;
}

// The mean gray of a rectangle. A failing primitive gives a warning and a gray of 100, so the
// joint is still measured, with that value in place of the strip's.
float stripMean(const JointContext* c, t_FBRec* image, int32_t angle, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    t_PrimBorderData arg{};
    arg.angle = angle;
    arg.count = 1;
    arg.region1 = t_BorderRegion{0, static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                                 static_cast<int16_t>(y2)};
    arg.region2 = arg.region1;
    t_MeanData mean{};
    const int32_t status = Average_B(image, &arg, &mean);
    if (status == 0) return mean.mean;
    AlgWarning(c, withError("Error in ORB2 SPC call of Average: \n", status).c_str());
    return 100.0f;
}

// Averages two strips at distance d from the pad's centre, one to the left and one above, each
// spanning twice the pad's size along its length. If one strip fails and the other reads 140, the
// result is (100 + 140) / 2 = 120.
float SpcBackgroundPre8(const JointContext* c, t_FBRec* image, int32_t angle) {
    const t_CenterRegion pad = PadLoc_C(c);
    const int32_t d = static_cast<int32_t>(IPDPixels(c) * spcThreshold(c, spc::diamSearchDist));
    const float left = stripMean(c, image, angle, pad.cx - d, pad.cy - pad.h, pad.cx - d + 3, pad.cy + pad.h);
    const float top = stripMean(c, image, angle, pad.cx - pad.w, pad.cy - d, pad.cx + pad.w, pad.cy - d + 3);
    return (left + top) / 2.0f;
}

// The background gray; false, the joint not measured, when the plane the contour reads cannot be made.
bool SpcBackground(const JointContext* c, t_FBRec* image, t_FBRec* scratch, int32_t angle, float& background) {
    // The plane is built even when the other method supplies the background, because SpcContour
    // reads it from scratch. A failed plane therefore stops the joint under both methods.
    if (!SpcBackgroundBilinear(c, image, scratch, angle, background)) return false;
    if (longThreshold(algSpc, c, spc::backgroundMethod) != 1) background = SpcBackgroundPre8(c, image, angle);
    return true;
}

// The maximum over [first, last], starting from 0 at bin 0; the last of equal maxima wins.
int32_t profileMaximum(const float* v, int32_t first, int32_t last, float& value) {
    value = 0.0f;
    int32_t bin = 0;
    for (int32_t i = first; i <= last; ++i)
        if (v[i] >= value) {
            value = v[i];
            bin = i;
        }
    return bin;
}

void plotEdge(const t_ProfileData& p, int32_t edge, float maximum, const char* caption) {
    // Colours are looked up by bin number, so the array runs from 0 to last even if first is
    // higher. An edge outside that range is not marked.
    std::vector<int32_t> colours(static_cast<std::size_t>(p.last + 1), 8);
    if (edge >= 0 && edge <= p.last) colours[static_cast<std::size_t>(edge)] = 7;
    AutoDrawMultiColorArrayPlot(spcDesc(), p.bins, p.first, p.last, 0.0f, 1.1f * maximum, colours.data(), 0, caption,
                                0);
}

// Finds where the two profiles cross a level, one from each end: p1 is searched from first up to
// its maximum, p2 from last back to its own. Both are read over p1's range, which the caller has
// already given to p2.
void SpcProfileEdges(const JointContext* c, t_ProfileData& p1, t_ProfileData& p2, float& firstEdge,
                     float& secondEdge) {
    const int32_t first = p1.first, last = p1.last;
    MakeSmooth(p1.bins, first, last, 3);
    MakeSmooth(p2.bins, first, last, 3);
    float max1 = 0.0f, max2 = 0.0f;
    const int32_t bin1 = profileMaximum(p1.bins, first, last, max1);
    const int32_t bin2 = profileMaximum(p2.bins, first, last, max2);
    // Method 1 takes the level from the nominal thickness. During learning that is replaced by
    // method 0, so the level comes from the profile itself.
    int32_t m = longThreshold(algSpc, c, spc::thicknessMethod);
    if (m == 1 && WritingLearnedSubtypeData(spcDesc())) {
        AutoPrintf(spcDesc(), "%s", "Setting THICKNESS_METHOD to 0 during learning\n");
        m = 0;
    }
    const int32_t s = sliceRow(SliceNum(c));
    const float ef = spcThreshold(c, spc::edgeThickness1 + static_cast<uint32_t>(s));
    float level1, level2;
    // The level is a fraction of each profile's own maximum: a maximum of 4 and a fraction of 0.5
    // give 2. In the other branch both sides share one level from the nominal thickness.
    if (m == 0 || m == 2) {
        level1 = max1 * ef;
        level2 = max2 * ef;
    } else {
        level1 = level2 = SpcNominalThickness(c, SYS_ProcId(), s) * ef;
    }
    // Status 15 means that the level was not crossed, for instance when the nominal level lies
    // above the maximum. The edge then falls back to the maximum's bin, and the joint still counts
    // as measured.
    if (SubPixelProfileSearch(p1.bins, first, first, bin1, 0, 0, level1, &firstEdge) == 15) {
        firstEdge = static_cast<float>(bin1);
        AutoPrintf(spcDesc(), "%s", "Left solder edge at threshold not found, using max.\n");
    }
    if (SubPixelProfileSearch(p2.bins, last, bin2, last, 1, 0, level2, &secondEdge) == 15) {
        secondEdge = static_cast<float>(bin2);
        AutoPrintf(spcDesc(), "%s", "Right solder edge at threshold not found, using max.\n");
    }
    if (AnyDiag(spcDesc())) {
        plotEdge(p1, static_cast<int32_t>(firstEdge), max1,
                 m == 2 ? "Forward Edge in circle delta gray profile" : "Forward Edge in circle thickness profile");
        plotEdge(p2, static_cast<int32_t>(secondEdge), max2,
                 m == 2 ? "Reverse Edge in circle delta gray profile" : "Reverse Edge in circle thickness profile");
    }
}

// The ball's edges along the image x (direction 0) or y (-90) direction, in
// pixels; false, the joint not measured, when a profile fails.
bool SpcProfileDiameter(const JointContext* c, t_FBRec* image, int32_t direction, int32_t angle, float& firstEdge,
                        float& secondEdge) {
    const t_CenterRegion pad = PadLoc_C(c);
    // Both edges start at the pad's centre, so they hold a defined value on the early returns.
    firstEdge = secondEdge = static_cast<float>(direction == 0 ? pad.cx : pad.cy);
    const int32_t s = sliceRow(SliceNum(c));
    const int32_t e = static_cast<int32_t>(IPDPixels(c) * spcThreshold(c, spc::diamSearchDist));
    // The width of the band across the profile, as a fraction of the nominal diameter: 40 pixels
    // and 0.5 give 20. Adding 0.5 rounds to the nearest pixel.
    const int32_t a = static_cast<int32_t>(MilsToPixels(c, SpcNominalDiameter(c, SYS_ProcId(), s)) *
                                               spcThreshold(c, spc::diamSearchFrac1 + static_cast<uint32_t>(s)) +
                                           0.5f);
    t_CenterRegion r{1, pad.cx, pad.cy, 0, 0};
    // The region is long in the direction measured, the pad plus the search distance, and a wide
    // across it.
    r.w = static_cast<int16_t>(direction == 0 ? pad.w + e : a);
    r.h = static_cast<int16_t>(direction == 0 ? a : pad.h + e);
    const t_PrimCenterData arg = regionArgument(angle, r, r, 1);
    t_ProfileData p1Bins;  // the primitive clears it
    t_ProfileData* p1 = &p1Bins;
    t_ProfileData p2Bins;  // the primitive clears it
    t_ProfileData* p2 = &p2Bins;
    const int32_t s1 = CircleProfile_C(image, &arg, direction, 0, p1);
    if (s1 != 0) {
        AlgJointNotMeasured(c, withError("Error in ORB2 call of Profile: \n", s1).c_str());
        return false;
    }
    const int32_t s2 = CircleProfile_C(image, &arg, direction, 1, p2);
    if (s2 != 0) {
        AlgJointNotMeasured(c, withError("Error in ORB2 SPC call of Profile: \n", s2).c_str());
        return false;
    }
    // A mismatch is only warned about; p1's range is then used for both profiles.
    if (p2->first != p1->first || p2->last != p1->last) AlgWarning(c, "End Points don't match!\n");
    if (AnyDiag(spcDesc())) {
        AutoDrawRegion_C(spcDesc(), image, &r, 7, angle);
        AutoDrawArrayPlot(spcDesc(), p1->bins, p1->first, p1->last, 0.0f, 255.0f, 7, 0,
                          "Forward Circle Profile Across Pad", 0);
        AutoDrawArrayPlot(spcDesc(), p2->bins, p2->first, p2->last, 0.0f, 255.0f, 7, 0,
                          "Reverse Circle Profile Across Pad", 0);
    }
    const int32_t first = p1->first, last = p1->last;
    // Checked before smoothing and indexing, since the bins are numbered 0 to 1023.
    if (first < 0 || last > 1023 || last < first) {
        char text[120];
        std::snprintf(text, sizeof text, "Error in ORB2 SPC call of Profile: \nbins %d to %d, outside 0 to 1023\n",
                      static_cast<int>(first), static_cast<int>(last));
        AlgJointNotMeasured(c, text);
        return false;
    }
    MakeSmooth(p1->bins, first, last, 2);
    const bool deltaOnly = longThreshold(algSpc, c, spc::thicknessMethod) == 2;
    const SolderThicknessConversion thickness(c);
    for (t_ProfileData* p : {p1, p2}) {
        // The end bins are read before the loop overwrites them. With ends of 100 and 110 ten bins
        // apart, the fifth bin after the start has a baseline of 105, so a gray of 125 leaves 20.
        // A profile of one bin takes slope 0 instead of dividing by zero.
        const float start = p->bins[first];
        const float step = last > first ? (p->bins[last] - start) / static_cast<float>(last - first) : 0.0f;
        // Each bin over the straight line between the end bins, converted a block at a time.
        constexpr int32_t block = 64;
        float baselines[block], deltas[block];
        for (int32_t at = first; at <= last; at += block) {
            // The last block may be shorter: 150 bins go as 64, 64 and 22.
            const int32_t n = std::min(block, last - at + 1);
            for (int32_t k = 0; k < n; ++k) {
                baselines[k] = start + step * static_cast<float>(at + k - first);
                deltas[k] = p->bins[at + k] - baselines[k];
            }
            if (deltaOnly)
                std::copy(deltas, deltas + n, p->bins + at);
            else
                thickness.run(baselines, deltas, p->bins + at, n);
        }
        p->first = first;
        p->last = last;
    }
    SpcProfileEdges(c, *p1, *p2, firstEdge, secondEdge);
    AutoPrintf(spcDesc(), "%s",
               direction == 0 ? "The HORIZONTAL diameter is plotted on the image\n"
                              : "The VERTICAL diameter is plotted on the image\n");
    return true;
}

// Writes one joint's row for one slice. The values go out by position, so their order is part of
// the output, and the slice number and zone are read back from the store, which must be filled
// first.
void SpcWriteResults(const JointContext* c, int32_t slice, int32_t p, float diameter, float thickness, float sliceZ,
                     float subviewDiameter, float circularity, float flattening) {
    writeBlock(c, algSpc, 0, accept, true,
               {static_cast<float>(GetSpcSliceNumber(c, p, slice)), static_cast<float>(GetSpcSliceZone2(c, p, slice)),
                diameter, thickness, sliceZ, subviewDiameter, circularity, flattening});
}

}  // namespace

// Measures each joint of the view in one slice: edges in both directions, background, thickness,
// then contour. Results go to the store and are written in a second pass, because each row carries
// the average diameter of the whole subview.
void SpcMeasureSubview(JointContext* c, t_FBRec* image, int32_t angle) {
    const int32_t p = SYS_ProcId();
    const int32_t s = SliceNum(c);
    // Slice 0 requests the store even if one is ready; later slices do so only when it is not. If
    // it is still not ready, nothing is measured.
    if (s == 0 || !SpcStoreReady(c)) SpcAllocStore(c);
    if (!SpcStoreReady(c) || !image) return;
    // One micron is 0.03937 mils, so 254 microns become about 10.
    const float z = static_cast<float>(ZMicronsPadRel(c) * 0.03937);
    SetSpcSliceZ(c, p, s, z);
    SetSpcSliceZone(c, p, s, spcSliceZone(SliceZone(c), z, spcThreshold(c, spc::ballHeight)));
    SetSpcViewSliceNumber(c, p, s, ViewRelSliceNum(c) + 1);
    SetSpcSliceNumber(c, p, s, s + 1);

    // One scratch frame serves the joints in turn. Past this point the function must not return
    // before the release at its end, which is why failures below use continue.
    t_FBRec* scratch = AllocateFrameBuffer(image->width, image->height);
    if (!scratch) return;
    const t_AlgDescriptor* d = spcDesc();
    const bool learning = WritingLearnedSubtypeData(d) != 0;
    // A joint a slice could not measure is measured no further in the view and
    // stays out of the subview's average.
    float sum = 0.0f;
    int32_t measured = 0;
    while (SetNextJoint(c) >= 0) {
        const int32_t j = ViewRelJNum(c);
        if (!SpcMeasured(c, p, j)) continue;
        float background = 0.0f;
        float left = 0, right = 0, top = 0, bottom = 0;
        // The tests stop at the first failure, which has already reported the joint; marking it in
        // the store makes later slices skip it.
        if (!SpcProfileDiameter(c, image, 0, angle, left, right) ||
            !SpcProfileDiameter(c, image, -90, angle, top, bottom) ||
            !SpcBackground(c, image, scratch, angle, background)) {
            SetSpcNotMeasured(c, p, j);
            continue;
        }
        // The diameter is the mean of both directions: widths of 40 and 44 pixels give 42, which
        // is then converted to mils.
        const float d1 = right - left, d2 = bottom - top;
        const float diameter = PixelsToMils(c, (d1 + d2) * 0.5f);
        const float dH = PixelsToMils(c, d1), dV = PixelsToMils(c, d2);
        SetSpcDiameter(c, p, j, s, diameter);
        SetSpcDiameterH(c, p, j, s, dH);
        SetSpcDiameterV(c, p, j, s, dV);
        const t_SpcLocation loc{left, right, top, bottom, (left + right) * 0.5f, (top + bottom) * 0.5f};
        SetSpcLocation(c, p, j, s, &loc);

        // While learning, the measured diameter sets the circle, so the thickness does not depend
        // on a nominal value. Otherwise the circle keeps the nominal size whatever the ball
        // measures.
        const float nominal = learning ? diameter : SpcNominalDiameter(c, p, s);
        const auto n = static_cast<int16_t>(MilsToPixels(c, nominal));
        const t_CenterRegion circle{1, static_cast<int16_t>((left + right) * 0.5f + 0.5f),
                                    static_cast<int16_t>((top + bottom) * 0.5f + 0.5f), n, n};
        const t_PrimCenterData arg = regionArgument(angle, circle, circle, 1);
        t_MeanData mean{};
        const int32_t status = Average_C(image, &arg, &mean);
        if (status != 0) {
            AlgJointNotMeasured(c, withError("Error in ORB2 SPC call of Average: \n", status).c_str());
            // The diameter is already in the store at this point, but the mark keeps the joint out
            // of the second pass.
            SetSpcNotMeasured(c, p, j);
            continue;
        }
        // Added after the last step that can fail, so sum and measured cover the same joints.
        sum += diameter;
        ++measured;
        const float thickness = SolderThicknessMils(c, background, mean.mean - background);
        SetSpcThickness(c, p, j, s, thickness);
        if (AnyDiag(d)) {
            const t_BorderRegion box{0, static_cast<int16_t>(left + 0.5f), static_cast<int16_t>(top + 0.5f),
                                     static_cast<int16_t>(right + 0.5f), static_cast<int16_t>(bottom + 0.5f)};
            AutoDrawRegion_B(d, image, &box, 8, angle);
            AutoPrintf(d, "First   Diameter: %6.3f mils\n", dH);
            AutoPrintf(d, "Second  Diameter: %6.3f mils\n", dV);
            AutoPrintf(d, "Average Diameter: %6.3f mils\n", diameter);
            AutoPrintf(d, "Thickness within Nominal Diameter: %6.3f mils\n", thickness);
            AutoPause(d, 1);
        }
        // Must run before the next joint, whose background plane overwrites scratch.
        SpcContour(c, image, scratch, angle, background);
    }
    // A subview without measured joints has no average.
    SetSpcSubviewDiameter(c, p, s, measured > 0 ? sum / static_cast<float>(measured) : 0.0f);
    const float subviewDiameter = GetSpcSubviewDiameter(c, p, s);
    // This pass relies on SetNextJoint starting again from the first joint once it has returned a
    // negative value.
    while (SetNextJoint(c) >= 0) {
        const int32_t j = ViewRelJNum(c);
        if (!SpcMeasured(c, p, j)) continue;
        SpcWriteResults(c, s, p, GetSpcDiameter(c, p, j, s), GetSpcThickness(c, p, j, s), z, subviewDiameter,
                        GetSpcCircularity(c, p, j, s), GetSpcFlattening(c, p, j, s));
    }
    FreeFrameBuffer(scratch);
}

namespace {

void endOfJoint(const JointContext* c) {
    // Slices count from 0, so with five slices the work is done at slice 4 and skipped at the
    // others.
    if (SliceNum(c) != NumSlices(c) - 1) return;
    // A joint marked as not measured in some slice is not learned, since its stored values may be
    // incomplete. Without a record the learning is skipped.
    if (WritingLearnedSubtypeData(descriptor(algSpc)) && SpcMeasured(c, SYS_ProcId(), ViewRelJNum(c)))
        if (auto* record = static_cast<t_LearnedSubtypeRecord*>(AlgGetLearnedSubtypeData(c))) SpcLearn(c, record);
    // Counted for unmeasured joints too, so the component's count does not depend on the
    // measurement succeeding.
    incrementComponentToPinsWithSpcCompleteMap(ComponentNum(c));
}

}  // namespace

// Dispatches by message number. For a slice, 16 has to come before 17, because the end of a joint
// learns from what the measurement stored. Other numbers are ignored, and the result is 0 in each
// case, so failures show in the joint's record and not here.
int32_t SpcEntry(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    switch (message) {
        case 8:
            SpcForgetStores();
            break;
        case 14:
            SpcFreeStore();
            break;
        case 16:
            SpcMeasureSubview(c, image, angle);
            break;
        case 17:
            endOfJoint(c);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace orb2
