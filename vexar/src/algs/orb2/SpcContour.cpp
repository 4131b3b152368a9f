// SPC's contour of a ball: circularity, flattening along a chosen axis and
// the diameter of the circle of equal area.

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstdlib>
#include <cstring>
#include <string>

#include "Orb2Common.h"
#include "SpcStore.h"
#include "vexarlib/alginterface/AlgPrimitives.h"

namespace orb2 {

namespace {

constexpr double pi = 3.14159265358979323846;

// The direction of a contour point about the centroid in degrees, 0 to 360.
float direction(const t_PixelPoint& q, const int16_t centroid[2]) {
    float d = static_cast<float>(std::atan2(static_cast<double>(q.y - centroid[1]),
                                            static_cast<double>(q.x - centroid[0])) *
                                 180.0 / pi);
    if (d < 0.0f) d += 360.0f;
    return d;
}

// The same direction from a polynomial for the arc tangent on one octant
// (error below 1e-5 radians), before negative angles are turned into 0 .. 360.
double roughDirection(const t_PixelPoint& q, const int16_t centroid[2]) {
    const double x = q.x - centroid[0], y = q.y - centroid[1];
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (ax == 0.0 && ay == 0.0) return 0.0;
    const double t = ay <= ax ? ay / ax : ax / ay, t2 = t * t;
    double a = t * (0.9998660 + t2 * (-0.3302995 + t2 * (0.1801410 + t2 * (-0.0851330 + t2 * 0.0208351))));
    if (ay > ax) a = pi / 2.0 - a;
    if (x < 0.0) a = pi - a;
    return (y < 0.0 ? -a : a) * (180.0 / pi);
}

// Of a direction, its distance to a target as the axis search measures it.
template <typename T>
T targetDistance(T d, T target) {
    const T diff = std::fabs(d - target);
    return std::min(diff, std::fabs(T(360) - diff));
}

// A direction's distance to each of the four targets, as targetDistance<double>
// gives it, two targets to a vector where SSE2 is there: each lane takes the
// same operations with the operands in the same order.
class TargetDistances {
public:
#ifdef __SSE2__
    struct Pair {
        __m128d a, b;  // targets 0 and 1, 2 and 3
    };
    explicit TargetDistances(const float (&t)[4])
        : a_(_mm_setr_pd(t[0], t[1])), b_(_mm_setr_pd(t[2], t[3])) {}
    static Pair none() { return {_mm_set1_pd(HUGE_VAL), _mm_set1_pd(HUGE_VAL)}; }
    Pair of(double d) const {
        const __m128d v = _mm_set1_pd(d);
        return {one(v, a_), one(v, b_)};
    }
    // std::min(nearest, distance) lane by lane.
    static Pair least(const Pair& nearest, const Pair& distance) {
        return {_mm_min_pd(distance.a, nearest.a), _mm_min_pd(distance.b, nearest.b)};
    }
    static Pair plus(const Pair& p, double x) {
        const __m128d v = _mm_set1_pd(x);
        return {_mm_add_pd(p.a, v), _mm_add_pd(p.b, v)};
    }
    static bool anyWithin(const Pair& distance, const Pair& reach) {
        return _mm_movemask_pd(_mm_or_pd(_mm_cmple_pd(distance.a, reach.a), _mm_cmple_pd(distance.b, reach.b))) != 0;
    }

private:
    static __m128d one(__m128d d, __m128d target) {
        const __m128d magnitude = _mm_set1_pd(-0.0);
        const __m128d diff = _mm_andnot_pd(magnitude, _mm_sub_pd(d, target));
        const __m128d around = _mm_andnot_pd(magnitude, _mm_sub_pd(_mm_set1_pd(360.0), diff));
        return _mm_min_pd(around, diff);
    }
    __m128d a_, b_;
#else
    struct Pair {
        double v[4];
    };
    explicit TargetDistances(const float (&t)[4]) : t_{t[0], t[1], t[2], t[3]} {}
    static Pair none() { return {{HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL}}; }
    Pair of(double d) const {
        Pair p;
        for (int k = 0; k < 4; ++k) p.v[k] = targetDistance<double>(d, t_[k]);
        return p;
    }
    static Pair least(const Pair& nearest, const Pair& distance) {
        Pair p;
        for (int k = 0; k < 4; ++k) p.v[k] = std::min(nearest.v[k], distance.v[k]);
        return p;
    }
    static Pair plus(const Pair& q, double x) {
        Pair p;
        for (int k = 0; k < 4; ++k) p.v[k] = q.v[k] + x;
        return p;
    }
    static bool anyWithin(const Pair& distance, const Pair& reach) {
        for (int k = 0; k < 4; ++k)
            if (distance.v[k] <= reach.v[k]) return true;
        return false;
    }

private:
    double t_[4];
#endif
};

}  // namespace

// The contour points nearest in direction (about the centroid) to a, a + 180,
// a + 90 and a + 270 degrees; the later point wins a tie.
//
// The exact direction (an arc tangent) is taken only of the points whose rough
// direction comes within twice its error bound of the nearest rough distance
// to a target, and of points about direction 0, where the two could lie either
// side of the turn to 360. Every point at the least exact distance to a target
// is among them, so the same points win.
void SpcAxisPoints(const t_ContourData* contour, float a, const int16_t centroid[2], t_PixelPoint* p0,
                   t_PixelPoint* p180, t_PixelPoint* p90, t_PixelPoint* p270) {
    const float targets[4] = {a, std::fmod(a + 180.0f, 360.0f), std::fmod(a + 90.0f, 360.0f),
                              std::fmod(a + 270.0f, 360.0f)};
    t_PixelPoint* out[4] = {p0, p180, p90, p270};
    float best[4] = {360.0f, 360.0f, 360.0f, 360.0f};
    const int32_t n = std::min<int32_t>(contour->count - 1, 4096);
    // Degrees: the polynomial's error and the float roundings of the exact path, with room to spare.
    constexpr double slack = 0.01;
    double rough[4096];
    const TargetDistances toTargets(targets);
    TargetDistances::Pair nearest = toTargets.none();
    for (int32_t i = 0; i < n; ++i) {
        rough[i] = roughDirection(contour->points[i], centroid);
        const double d = rough[i] < 0.0 ? rough[i] + 360.0 : rough[i];
        nearest = TargetDistances::least(nearest, toTargets.of(d));
    }
    const TargetDistances::Pair reach = TargetDistances::plus(nearest, 2.0 * slack);
    for (int32_t i = 0; i < n; ++i) {
        const double r = rough[i] < 0.0 ? rough[i] + 360.0 : rough[i];
        if (!(std::fabs(rough[i]) < 2.0 * slack) && !TargetDistances::anyWithin(toTargets.of(r), reach)) continue;
        const t_PixelPoint& q = contour->points[i];
        const float d = direction(q, centroid);
        for (int k = 0; k < 4; ++k) {
            const float distance = targetDistance<float>(d, targets[k]);
            if (distance <= best[k]) {
                best[k] = distance;
                *out[k] = q;
            }
        }
    }
}

namespace {

const t_AlgDescriptor* spcDesc() { return descriptor(algSpc); }

// Contour points averaged for the flattening axes.
constexpr uint32_t flatteningSmoothing = 5;

float pointDistance(const t_PixelPoint& a, const t_PixelPoint& b) {
    const float dx = static_cast<float>(a.x - b.x), dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void SpcFlattening(const JointContext* c, t_FBRec* image, int32_t angle, const t_ContourData* contour,
                   const t_PixelPoint& farthest, const int16_t centroid[2], float* flattening, float* axisAngle,
                   float* major, float* minor) {
    const t_AlgDescriptor* d = spcDesc();
    const t_CenterRegion pad = PadLoc_C(c);
    int32_t method = longThreshold(algSpc, c, spc::flatteningMethod);
    if (method == 2 && pad.w == pad.h) {
        AutoPrintf(d, "%s", "Pad is not elongated in CAD, using max diameter for Flattening instead.\n");
        method = 0;
    }
    float a = 0.0f;
    switch (method) {
        case 0: {
            AutoPrintf(d, "%s", "Using largest radius for Flattening axis\n");
            a = static_cast<float>(std::atan2(static_cast<double>(farthest.y - centroid[1]),
                                              static_cast<double>(farthest.x - centroid[0])) *
                                   180.0 / pi);
            if (a < 0.0f) a += 180.0f;
            break;
        }
        case 1:
            AutoPrintf(d, "%s", "Using threshold angle for Flattening axis\n");
            a = floatThreshold(algSpc, c, spc::flatteningDirect);
            break;
        case 2:
            AutoPrintf(d, "%s", "Using largest CAD pad dimension for Flattening axis\n");
            a = pad.h > pad.w ? 90.0f : 0.0f;
            break;
        default:
            SYS_SendDiagMsg("%s", "Coding error, invalid Flattening method\n");
            break;
    }
    t_PixelPoint p0{}, p180{}, p90{}, p270{};
    SpcAxisPoints(contour, a, centroid, &p0, &p180, &p90, &p270);
    *major = pointDistance(p0, p180);
    *minor = pointDistance(p90, p270);
    AutoDrawLine(d, image, &p0, &p180, 2, angle);
    AutoDrawLine(d, image, &p90, &p270, 1, angle);
    *flattening = *major == 0.0f ? 0.0f : 1.0f - *minor / *major;
    *axisAngle = a;
}

void SpcContour(JointContext* c, t_FBRec* image, t_FBRec* scratch, int32_t angle, float background) {
    const t_AlgDescriptor* d = spcDesc();
    const int32_t p = SYS_ProcId();
    const int32_t j = ViewRelJNum(c);
    const int32_t s = SliceNum(c);
    const int32_t row = sliceRow(s);
    const int32_t g = static_cast<int32_t>(IPDPixels(c));
    const t_CenterRegion pad = PadLoc_C(c);

    t_ContourData contourPoints;  // the primitive fills the points it counts
    t_ContourData* contour = &contourPoints;
    contour->count = 0;
    t_PrimCenterData arg{};
    arg.angle = angle;
    arg.count = 1;
    arg.region1 = t_CenterRegion{0, pad.cx, pad.cy, static_cast<int16_t>(pad.w + g), static_cast<int16_t>(pad.h + g)};
    arg.region2 = arg.region1;
    DeltaGray_C(c, &arg, scratch, image, scratch);

    t_PrimCenterData seedArg = arg;
    seedArg.region1.w = pad.w;
    t_ExtremeData seed{};
    const int32_t seedStatus = Max3x3_C(scratch, &seedArg, &seed);
    bool haveMaximum = false;
    if (seedStatus == 0) {
        haveMaximum = true;
        arg.region2 = t_CenterRegion{0, seed.position.x, seed.position.y, 3, 3};
        if (AnyDiag(d)) {
            AutoDrawRegion_C(d, image, &arg.region2, 10, angle);
            AutoPrintf(d, "%s", "Orange dot at max gray value difference from background\n");
            AutoPrintf(d, "%s", "Background measurements taken at cyan dots\n");
        }
    } else {
        std::string text = std::string("Max3x3 failed in ORB2 SPC Algorithm : \n") + GetPrimErrorString(seedStatus);
        if (seedStatus == 7) text += "\n Camera setting may be saturated.\n";
        AlgWarning(c, text.c_str());
        arg.region2 = pad;
    }
    arg.count = 2;

    int32_t m = longThreshold(algSpc, c, spc::thicknessMethod);
    if (m != 0 && WritingLearnedSubtypeData(d)) {
        AutoPrintf(d, "%s", "Setting THICKNESS_METHOD to DIAM_MAX_THICK during learning\n");
        m = 0;
    }
    float level = 0.0f;
    if (m == 1) {
        AutoPrintf(d, "%s", "Using fraction of nominal ball thickness to determine diameter\n");
        level = DeltaGrayThicknessMils(c, background, SpcNominalThickness(c, p, row));
    } else {
        AutoPrintf(d, "%s",
                   m == 0 ? "Using fraction of max thickness in circle profile to determine diameter\n"
                          : "Using fraction of max delta gray in circle profile to determine diameter\n");
        // Without a largest 3 x 3 value the contour level is 0.
        level = haveMaximum ? seed.value : 0.0f;
    }
    const float threshold = floatThreshold(algSpc, c, static_cast<int32_t>(spc::edgeThickness1) + row) * level;

    float circularity = 0.0f, flattening = 0.0f, axis = 0.0f, radius = 0.0f, major = 0.0f, minor = 0.0f;
    const int32_t status = Contour_C(scratch, &arg, threshold, contour);
    if (status != 0 || contour->count < 5) {
        AutoPrintf(d, " Contour failed in ORB2 SPC Algorithm : %s", GetPrimErrorString(status));
        contour->count = 0;
    } else {
        float area = 0.0f, centreDistance = 0.0f, farthestDistance = 0.0f;
        t_CenterRegion circle{};
        int16_t centroid[2] = {0, 0};
        // The farthest point comes back as its x and y pair in one word, not as an index.
        int32_t farthestWord = 0;
        ExContourResults(c, contour, &radius, &area, &circularity, &centreDistance, &circle, centroid,
                         &farthestWord, &farthestDistance);
        // The axes are taken on the contour smoothed along its length: on a
        // blurred edge the level crossing is shallow and noise moves single
        // contour points by a pixel or more, a fifth of a small ball's chord.
        t_ContourData smoothedPoints = *contour;
        const t_ContourData* axes = contour;
        if (SmoothContour(flatteningSmoothing, &smoothedPoints) == 0 && smoothedPoints.count >= 5) {
            float ignored[4] = {};
            t_CenterRegion ignoredCircle{};
            ExContourResults(c, &smoothedPoints, &ignored[0], &ignored[1], &ignored[2], &ignored[3], &ignoredCircle,
                             centroid, &farthestWord, &farthestDistance);
            axes = &smoothedPoints;
        }
        t_PixelPoint farthest{};
        static_assert(sizeof farthest == sizeof farthestWord);
        std::memcpy(&farthest, &farthestWord, sizeof farthest);
        SpcFlattening(c, image, angle, axes, farthest, centroid, &flattening, &axis, &major, &minor);
    }
    SetSpcCircularity(c, p, j, s, circularity);
    SetSpcFlattening(c, p, j, s, flattening);
    SetSpcFlatteningAngle(c, p, j, s, axis);
    if (longThreshold(algSpc, c, spc::diameterMethod) == 1) {
        const float diameter = PixelsToMils(c, 2.0f * radius);
        AutoPrintf(d, "Overriding circle profile diameter with contour, diameter = %8.3f mils\n", diameter);
        SetSpcDiameter(c, p, j, s, diameter);
    }
    if (AnyDiag(d)) {
        if ((d->flags & 0x10) && contour->count > 4) {
            const int32_t n = contour->count;
            auto* points = static_cast<t_ColorPoint*>(SYS_malloc(static_cast<uint32_t>(n) * sizeof(t_ColorPoint)));
            if (!points) {
                AlgWarning(c, "Error in ORB2SPC allocating contour points\n");
            } else {
                for (int32_t i = 0; i < n; ++i) points[i] = t_ColorPoint{contour->points[i].x, contour->points[i].y, 7};
                DrawPointGroup(image, n, points, angle);
                SYS_free(points);
            }
        }
        AutoPrintf(d, "Circularity is %8.2f\n", circularity);
        AutoPrintf(d, "Major axis is magenta, length = %8.3f mils\n", PixelsToMils(c, major));
        AutoPrintf(d, "Minor axis is green, length = %8.3f mils\n", PixelsToMils(c, minor));
        AutoPrintf(d, "Flattening along direction %2.2f degrees is %8.4f\n", axis, flattening);
        AutoPause(d, 1);
    }
}

}  // namespace orb2
