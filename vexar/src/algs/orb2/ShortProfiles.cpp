/*
 * Judges gray profiles taken along a straight region or round a ring, looking for runs of bins
 * that exceed a reference by a level derived from a thickness threshold. Both profile functions
 * fetch and smooth the profile, subtract the background or the learned values, gather runs and
 * hand them to ShortReportSegment; one rejected run rejects the region. While learning is on, an
 * accepted profile is then averaged into the learned view, and diagnostics plot it. Long profiles
 * are walked with a stride so that they fit the view, and judging, learning and plotting must
 * share that stride.
 */
#include "ShortProfiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Orb2Common.h"
#include "vexarlib/alginterface/AlgArrays.h"
#include "vexarlib/alginterface/AlgPrimitives.h"

namespace orb2 {
namespace {

// Row numbers in the threshold table, read for the joint's subtype. They are positions in that
// table, so a value may change only together with it. A ring has its own thickness row, while the
// width row serves straight regions and rings alike.
enum Row : int32_t {
    minThickMilsSide = 0,
    minThknessInside = 1,
    minThknessOutside = 2,
    minWidthMils = 3,
    minThickMilsRing = 12
};

// Slot 1 belongs to processor 1 and slot 0 to any other number, so an unexpected number still
// lands inside the array. Both start at zero, and ShortReportSegment raises but does not lower
// them.
float largest[2];

float shortThreshold(const JointContext* c, const t_AlgDescriptor* d, int32_t row) {
    return FloatThreshValue(d->threshTable, JointSubtype(c), row);
}

// The pattern must take exactly two %d values. Text beyond 159 characters is cut off.
std::string format(const char* f, int32_t a, int32_t b) {
    char text[160];
    std::snprintf(text, sizeof text, f, a, b);
    return text;
}

// Bins one learned value stands for: 1, or more while the profile is longer
// than the view's capacity (a view is used only with learning on or learned data).
int32_t learnedStep(int32_t bins, const t_ShortLearnedView* view, bool learnedData) {
    // The step is bins divided by capacity, rounded up: 1000 bins with a capacity of 360 leave
    // 640, then 280, so the step is 3 and 334 values are stored. The capacity test matters because
    // subtracting zero would loop forever.
    int32_t n = bins, step = 1;
    if (learnedData && view && view->capacity > 0)
        while (n > view->capacity) {
            n -= view->capacity;
            ++step;
        }
    return step;
}

// Bin numbers index arrays of 1024 entries. A range of one bin passes, an empty one does not.
bool validRange(const t_ProfileData& p) { return p.first >= 0 && p.last <= 1023 && p.last >= p.first; }

// The learned values of a view, expanded (at most its capacity); only the
// first count are ever read, so the rest is not cleared.
struct Learned {
    float values[360];
    int32_t count = 0;
    explicit Learned(const t_ShortLearnedView* v) {
        if (!v || !v->whole || !v->fraction) return;
        count = std::clamp(v->capacity, 0, 360);
        for (int32_t k = 0; k < count; ++k) values[k] = learnedValue(*v, k);
    }
    // An index past the copied values, or a view without data, yields 0 instead of reading the
    // uncleared tail.
    float at(int32_t k) const { return k >= 0 && k < count ? values[k] : 0.0f; }
};

}  // namespace

float& largestShortThickness(int32_t processor) { return largest[processor == 1 ? 1 : 0]; }

// Turns one finished run into a box or an arc, tests its width and reports it. For straight
// regions end and run are pixels; for a ring they are degrees, and run becomes pixels before the
// width test. The result is reject only for a run that is wide enough and not in an excluded zone.
int32_t ShortReportSegment(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                           const t_CenterRegion* region, int32_t type, int32_t end, int32_t run, float minWidthPixels,
                           float minWidthMils, int32_t background, float largestDelta) {
    t_CenterRegion box{0, region->cx, region->cy, region->w, region->h};
    int32_t arc = 0, inner = 0, outer = 0;
    if (type == 0) {
        // Bins are numbered by image coordinate, so the box is centred half a run back from end:
        // end 40 and run 10 give centre 35 and width 10.
        box.cx = static_cast<int16_t>(end - run / 2);
        box.w = static_cast<int16_t>(run);
    } else if (type == 1 || type == 2) {
        box.cy = static_cast<int16_t>(end - run / 2);
        box.h = static_cast<int16_t>(run);
    } else {
        arc = run;
        // The ring's h is the diameter of its middle line and w its radial width, so h 40 and w 10
        // give radii 15 and 25.
        inner = (region->h - region->w) / 2;
        outer = (region->w + region->h) / 2;
        const double mid = static_cast<double>(end - arc / 2);
        // Twice the constant is one degree in radians. An end beyond 360, from a run across the
        // seam, needs no wrapping here because sine and cosine repeat.
        const double radians = 2.0 * mid * 0.00872664626;
        box.cx = static_cast<int16_t>(static_cast<int32_t>(inner * std::cos(radians) + region->cx));
        box.cy = static_cast<int16_t>(static_cast<int32_t>(inner * std::sin(radians) + region->cy));
        box.w = box.h = 1;
        // A run that starts exactly at the seam is turned back once for drawing: end 378 with arc
        // 18 becomes 0 to 18.
        if (end - arc == 360) end = arc;
        // The width is the chord across the inner circle: radius 15 and an arc of 60 degrees give
        // about 15 pixels. From 180 degrees on the chord would shrink again, so the inner diameter
        // is used, here 30.
        run = arc < 180 ? static_cast<int32_t>(2.0 * inner * std::sin(2.0 * (arc / 2.0) * 0.00872664626)) : 2 * inner;
    }
    const float thickness = SolderThicknessMils(c, static_cast<float>(background), largestDelta);
    // Raised before the width and zone tests, so narrow and excluded runs count too.
    float& most = largestShortThickness(SYS_ProcId());
    most = std::max(most, thickness);
    const float widthMils = PixelsToMils(c, static_cast<float>(run));
    int32_t decision = accept;
    bool excluded = false;
    if (static_cast<float>(run) >= minWidthPixels) {
        // The run's centre alone is tested against the zones; for a ring that is the point at mid
        // arc on the inner circle.
        if (ExcludedZone(c, box.cx, box.cy, angle)) {
            excluded = true;
        } else {
            decision = reject;
            // The measurements belong between an opened header and its end. If the header cannot
            // be opened they are skipped, but the run is still rejected.
            if (WriteAlgCharacHeader(c, reject, characteristic(algShort, 0)) == 0) {
                WriteMeasurement(thickness);
                WriteMeasurement(widthMils);
                WriteCharacteristicEnd();
            }
        }
    }
    if (AnyDiag(d)) {
        if (excluded) {
            if (type == 3)
                AutoDrawPartialRing(d, image, region->cx, region->cy, inner, outer, end - arc, end, 7, angle);
            else
                AutoDrawRegion_C(d, image, &box, 7, angle);
            AutoWriteText(d, "The yellow short is in an excluded zone: not rejected\n");
            AutoWriteText(d, "******** ACCEPT Short ********\n");
        } else {
            AutoPrintf(d, "Short Max Thickness (mils)  = %6.2f\n", thickness);
            AutoWriteDecisionText(d, type == 3 && arc >= 180 ? "Short width (mils) extends" : "Short width (mils)",
                                  widthMils, 1, minWidthMils, decision, "Short");
            if (type == 3)
                AutoDrawDecisionNoPausePartialRing(d, image, region->cx, region->cy, inner, outer, end - arc, end,
                                                   angle, decision);
            else
                AutoDrawDecisionNoPause_C(d, image, &box, angle, decision);
        }
    }
    return decision;
}

// Keeps a running mean in which every learned joint weighs the same: with count 3, an old value of
// 100 and a new one of 120 give 100 * 0.75 + 120 * 0.25 = 105. With count 0 the old value has
// weight 0, so the former contents do not matter.
void ShortLearnProfile(const t_ProfileData* profile, t_ShortLearnedView* view, float background, int32_t step) {
    if (!view || !view->whole || !view->fraction || step < 1) return;
    const int32_t n = std::max(view->count, 0);
    const float a = 1.0f / static_cast<float>(n + 1);
    const float b = static_cast<float>(n) * a;
    int32_t i = profile->first, k = 0;
    for (; i <= profile->last && k < view->capacity; i += step, ++k) {
        const float old = learnedValue(*view, k);
        // The profile functions leave differences in the bins; where the reference was the
        // background, adding it restores the gray. The upper clamp keeps the whole part within one
        // byte.
        const float value = std::clamp(old * b + (background + profile->bins[i]) * a, 0.0f, 255.996f);
        view->whole[k] = static_cast<uint8_t>(value);
        view->fraction[k] = static_cast<uint8_t>((value - std::floor(value)) * 255.0f);
    }
    view->background = a * background + b * view->background;
    view->count = n + 1;
    // The length counts bins, not stored values: it is the offset of the last stored bin plus 1.
    // Bins 0 to 10 at step 3 store 0, 3, 6 and 9, which gives 10.
    view->length = (i - profile->first) - step + 1;
}

// Clears the bins between strides in the caller's profile and gives them their own colour, so the
// profile is not fit for measuring afterwards.
void ShortPlotProfile(const t_AlgDescriptor* d, t_FBRec* image, int32_t angle, const t_CenterRegion* region,
                      t_ProfileData* profile, int32_t step, float level) {
    if (!validRange(*profile) || step < 1) return;
    int32_t colours[1024] = {};
    int32_t hi = 0, lo = 0;
    for (int32_t i = profile->first; i <= profile->last; i += step) {
        const float v = profile->bins[i];
        colours[i] = v >= level ? 4 : (v < 0.0f ? 7 : 1);
        hi = std::max(hi, static_cast<int32_t>(v));
        lo = std::min(lo, static_cast<int32_t>(v));
        for (int32_t j = i + 1; j < i + step && j <= profile->last; ++j) {
            profile->bins[j] = 0.0f;
            colours[j] = 13;
        }
    }
    // The axis covers at least -30 to 50 and otherwise reaches one past the extremes, so a peak of
    // 72 gives a top of 73.
    const float low = static_cast<float>(std::min(lo - 1, -30));
    const float high = static_cast<float>(std::max(hi + 1, 50));
    const int32_t layout = AutoDecideScreenLoc_C(image, region, angle);
    AutoDrawMultiColorArrayPlot(d, profile->bins, profile->first, profile->last, low, high, colours, 1,
                                "Delta Gray Short Profile", layout);
}

int32_t ShortSideProfile(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                         t_ShortLearnedView* view, float background, const t_CenterRegion* region, int32_t type,
                         bool useLearned, bool drift, bool learning, bool lengthTolerance) {
    int32_t decision = accept;
    const float t = learning ? 25.5f
                             : shortThreshold(c, d, type == 0 ? minThickMilsSide
                                                              : (type == 1 ? minThknessInside : minThknessOutside));
    t_ProfileData profileBins;  // the primitive clears it
    t_ProfileData* profile = &profileBins;
    t_PrimCenterData arg{angle, 1, *region, *region};
    const int32_t status = Profile_C(image, &arg, type == 0 ? 0 : -90, profile);
    // Bins outside 0 to 1023 count as a failure even with status 0, and are caught before one is
    // read. The joint is recorded as not measured and the result is accept, so no short is
    // reported.
    if (status != 0 || !validRange(*profile)) {
        char text[256];
        std::snprintf(text, sizeof text, "Error in Short call of Profile, Short not checked:\n %s\n",
                      GetPrimErrorString(status));
        AlgJointNotMeasured(c, text);
        return accept;
    }
    AutoDrawRegion_C(d, image, region, 12, angle);
    const int32_t first = profile->first;
    int32_t last = profile->last;
    // The smoothed profile finds a run; the profile as measured gives its width,
    // which the smoothing would widen by its window.
    const std::vector<float> unsmoothed(profile->bins + first, profile->bins + last + 1);
    MakeSmooth(profile->bins, first, last, 3);
    // While learning, a bin must exceed its reference by 255 gray to count, so profiles pass and
    // can be learned.
    const float level = learning ? 255.0f : DeltaGrayThicknessMils(c, background, t);
    const float minMils = shortThreshold(c, d, minWidthMils);
    const float minPixels = MilsToPixels(c, minMils);
    useLearned = useLearned && view;
    const Learned learned(useLearned ? view : nullptr);
    // Moves the learned values to the present background: 110 learned over a background of 100,
    // with 90 now, gives an offset of 10 and a reference of 100.
    const float driftOffset = useLearned && drift ? view->background - background : 0.0f;
    const bool compare = useLearned && view->count > 0;

    const int32_t step = learnedStep(last - first + 1, view, useLearned || learning);
    bool tolerance = lengthTolerance;
    if (useLearned && tolerance) {
        const int32_t span = last - first;
        // Compares the last offsets the stride reaches. A span of 100 at step 3 reaches 99, and a
        // learned length of 97 reaches 96; the difference of 3 is tolerated. Above 4 the mismatch
        // is warned about instead.
        if (std::abs(view->length - 1 - (span - span % step)) > 4) tolerance = false;
    }

    bool open = false;
    int32_t runLength = 0;
    float runLargest = 0.0f;
    // Closes the open run. A reject sticks: later accepted runs do not clear it.
    auto judge = [&](int32_t end) {
        if (ShortReportSegment(c, d, image, angle, region, type, end, runLength, minPixels, minMils,
                               static_cast<int32_t>(background), runLargest) != accept)
            decision = reject;
        open = false;
    };
    int32_t a = first;
    for (int32_t k = 0; a <= last; a += step, ++k) {
        if (compare && a - first + 1 > view->length) {
            if (!tolerance)
                AlgWarning(c, format("Learned Data is suspect, profile is longer than learned :\nNum learned = %d, "
                                     "Num used = %d\n",
                                     view->length, a - first)
                                  .c_str());
            // Leaving the loop would drop a pending run, so it is judged up to the last bin
            // compared.
            if (open) judge(a - step);
            break;
        }
        const float reference = compare ? learned.at(k) - driftOffset : background;
        const float delta = profile->bins[a] - reference;
        profile->bins[a] = delta;
        if (delta >= level) {
            if (!open) {
                open = true;
                runLength = 0;
                runLargest = 0.0f;
            }
            // Smoothed bins open and close the run, but the width grows only where the measured
            // bin reaches the level too. At step 1, seven smoothed bins with five measured ones
            // count 5.
            if (unsmoothed[static_cast<std::size_t>(a - first)] - reference >= level) runLength += step;
            runLargest = std::max(runLargest, delta);
            // No further bin can close a run that reaches the end of the profile.
            if (a + step > last) judge(a);
        } else if (open) {
            judge(a);
        }
    }
    // Here a stands one step past the last bin compared. With tolerance the range is cut to that
    // bin without a warning.
    if (compare && a - step - first + 1 < view->length) {
        if (tolerance)
            last = a - step;
        else
            AlgWarning(c, format("Learned Data is suspect, profile is shorter than learned :\nNum learned = %d, Num "
                                 "used in profile = %d\n",
                                 view->length, a - step - first + 1)
                              .c_str());
    } else if (tolerance) {
        last = a - step;
    }
    // If the loop stopped at the first bin, a - step lies before it; the maximum keeps the range
    // from becoming empty.
    profile->last = std::max(last, first);
    // Learning must follow the comparison, because it overwrites the length that the checks above
    // read.
    if (decision == accept && learning) ShortLearnProfile(profile, view, background, step);
    if (AnyDiag(d)) {
        if (useLearned && view->count <= 0)
            AutoWriteText(d, "WARNING: No joint data has been learned for this short region.\n");
        ShortPlotProfile(d, image, angle, region, profile, step, level);
    }
    return decision;
}

// Judges a ring as ShortSideProfile does a straight region, but in degrees, with runs allowed to
// cross the seam between the last and first bins, and without a length tolerance.
int32_t ShortRingProfile(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                         t_ShortLearnedView* view, float background, const t_CenterRegion* ring, int32_t type,
                         bool useLearned, bool drift, bool learning) {
    int32_t decision = accept;
    const float t = learning ? 25.5f : shortThreshold(c, d, minThickMilsRing);
    const auto innerSize = static_cast<int16_t>(ring->h - ring->w), outerSize = static_cast<int16_t>(ring->h + ring->w);
    t_PrimCenterData arg{angle, 2, t_CenterRegion{1, ring->cx, ring->cy, innerSize, innerSize},
                         t_CenterRegion{1, ring->cx, ring->cy, outerSize, outerSize}};
    t_ProfileData profileBins;  // the primitive clears it
    t_ProfileData* profile = &profileBins;
    const int32_t status = RingProfile_C(image, &arg, profile);
    if (status != 0 || !validRange(*profile)) {
        char text[256];
        std::snprintf(text, sizeof text, "Error in Short call of Profile, Short not checked:\n %s\n",
                      GetPrimErrorString(status));
        AlgJointNotMeasured(c, text);
        return accept;
    }
    AutoDrawRegion_C(d, image, &arg.region1, 12, angle);
    AutoDrawRegion_C(d, image, &arg.region2, 12, angle);
    const int32_t first = profile->first, last = profile->last;
    MakeSmooth_Ring(profile->bins, first, last, 3);
    const float level = learning ? 255.0f : DeltaGrayThicknessMils(c, background, t);
    const float minMils = FloatThreshValue(d->threshTable, JointSubtype(c), minWidthMils);
    const float minPixels = MilsToPixels(c, minMils);
    useLearned = useLearned && view;
    const Learned learned(useLearned ? view : nullptr);
    const float driftOffset = useLearned && drift ? view->background - background : 0.0f;
    const bool compare = useLearned && view->count > 0;
    // The bins share the full turn evenly: 100 bins are 3.6 degrees each.
    const float binAngle = 360.0f / static_cast<float>(last - first + 1);

    const int32_t step = learnedStep(last - first + 1, view, useLearned || learning);
    // The walk overwrites the profile with differences. Reading gray from this copy keeps a bin
    // that is visited again from having its reference subtracted twice.
    float raw[1024];
    std::copy(profile->bins, profile->bins + 1024, raw);
    auto deltaOf = [&](int32_t bin, int32_t k) {
        return compare ? raw[bin] - learned.at(k) + driftOffset : raw[bin] - background;
    };
    // Starting below the level keeps a run across the seam whole: with bins 0 to 99 and a run from
    // 95 to 4, starting at 0 would split it into two narrower runs. If no bin is below the level,
    // the start stays at first and the ring is one run.
    int32_t start = first, startK = 0;
    for (int32_t b = first, k = 0; b <= last; b += step, ++k)
        if (deltaOf(b, k) < level) {
            start = b;
            startK = k;
            break;
        }

    bool open = false;
    float runAngle = 0.0f;
    float runLargest = 0.0f;
    auto judge = [&](int32_t a) {
        if (ShortReportSegment(c, d, image, angle, ring, type, static_cast<int32_t>(static_cast<float>(a) * binAngle),
                               static_cast<int32_t>(runAngle), minPixels, minMils, static_cast<int32_t>(background),
                               runLargest) != accept)
            decision = reject;
        open = false;
    };
    // The position a counts on past last, so a run's end angle stays above its start, while bin
    // and k wrap to pick the gray and the learned value.
    int32_t a = start, bin = start, k = startK;
    for (; a <= start + last; a += step) {
        if (compare && a - start + 1 > view->length) {
            AlgWarning(c, format("Learned Data is suspect, profile is longer than learned :\nNum learned = %d, Num "
                                 "used = %d\n",
                                 view->length, a - start)
                              .c_str());
            if (open) judge(a - step);
            break;
        }
        const float delta = deltaOf(bin, k);
        profile->bins[bin] = delta;
        if (delta >= level) {
            if (!open) {
                open = true;
                runAngle = 0.0f;
                runLargest = 0.0f;
            }
            runAngle += binAngle * static_cast<float>(step);
            runLargest = std::max(runLargest, delta);
        } else if (open) {
            judge(a);
        }
        // Both wrap together, since learned value 0 belongs to the first bin.
        if (bin + step > last) {
            bin = first;
            k = 0;
        } else {
            bin += step;
            ++k;
        }
    }
    // Closes a run still open after the full turn, such as a ring with no bin below the level.
    if (open) judge(a);
    if (compare && a - start - step + 1 < view->length)
        AlgWarning(c, format("Learned Data is suspect, profile is shorter than learned :\nNum learned = %d, Num used "
                             "in profile = %d\n",
                             view->length, a - start - step + 1)
                          .c_str());
    if (decision == accept && learning) ShortLearnProfile(profile, view, background, step);
    if (AnyDiag(d)) {
        if (useLearned && view->count <= 0)
            AutoWriteText(d, "WARNING: No joint data has been learned for this short region.\n");
        t_CenterRegion plotRegion = *ring;
        // The plot is placed by the outer diameter, since h alone is the diameter of the middle
        // line.
        plotRegion.h = outerSize;
        ShortPlotProfile(d, image, angle, &plotRegion, profile, step, level);
    }
    return decision;
}

}  // namespace orb2
