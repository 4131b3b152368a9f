// Random calls of every primitive family, run under the sanitizers: random
// frames from 1 x 1 to 1100 x 40 holding any floats (negative, above 255,
// infinite, not a number), regions anywhere in 16 bits of any shape and count,
// angles and parameters in and out of range. Every call must end in a status
// and touch only its frames and records; the records are exactly sized heap
// blocks, so a write past one is caught.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "support/JointContextBuilder.h"
#include "support/TestFrame.h"
#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgInterfaceFrame.h"

namespace {

using twtest::TestFrame;

// Seeded source of all the random input, driven by one engine whose state moves on with every
// draw. Adding, removing or reordering a call in a test therefore changes all the input that
// follows it there. Draws inside braces run left to right, but the order of draws among plain
// function arguments is left to the compiler, so a seed repeats a run for a given build rather
// than across toolchains.
class Random {
public:
    explicit Random(uint32_t seed) : r_(seed) {}
    // Both ends are included, and lo must not exceed hi or the distribution's behaviour is
    // undefined. Callers that compute a bound have to keep that order.
    int32_t between(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(r_); }
    bool chance(int32_t percent) { return between(0, 99) < percent; }
    // Cases 0 to 3 take one draw in twenty each, so about 15 percent of the results are infinite
    // or not a number and 5 percent are whole numbers from -1000 to 5000. The other 80 percent are
    // tenths from 0.0 to 255.0.
    float value() {
        switch (between(0, 19)) {
            case 0: return std::numeric_limits<float>::infinity();
            case 1: return -std::numeric_limits<float>::infinity();
            case 2: return std::numeric_limits<float>::quiet_NaN();
            case 3: return static_cast<float>(between(-1000, 5000));
            default: return static_cast<float>(between(0, 2550)) / 10.0f;
        }
    }
    // Four times in five a tenth from -30.0 to 30.0, otherwise a draw of value(), which makes
    // about 3 percent of parameters infinite or not a number.
    float parameter() { return chance(80) ? static_cast<float>(between(-300, 300)) / 10.0f : value(); }
    // Mostly lands in or near the frame: a size of 40 gives -25 to 65, so regions overlap an edge
    // about as readily as they fit. The 5 percent drawn from the full 16 bits exercise coordinate
    // sums that would overflow a short.
    int16_t coordinate(int32_t size) {
        if (chance(5)) return static_cast<int16_t>(between(-32768, 32767));
        return static_cast<int16_t>(between(-size / 2 - 5, size + size / 2 + 5));
    }
    // Zero is listed twice to come up more often, and 45 and 30 are there as angles that are no
    // quarter turn. The index bound 11 must follow the length of the table.
    int32_t angle() {
        static const int32_t angles[] = {0, 0, 90, 180, 270, -90, -180, -270, 360, 450, 45, 30};
        return chance(95) ? angles[between(0, 11)] : between(-100000, 100000);
    }
    // The wide range includes 0 and 1 as well, so slightly fewer than one shape in ten is really
    // an unknown one. count() is built the same way around 1 and 2.
    int16_t shape() { return static_cast<int16_t>(chance(90) ? between(0, 1) : between(-2, 5)); }
    int32_t count() { return chance(90) ? between(1, 2) : between(-1, 4); }

    // Nearly a third of the frames are square with sides up to 64; the rest are wide or narrow
    // strips at most 40 rows high. The width can pass 1024, which matters to calls that index bins
    // by column.
    TestFrame frame() {
        const bool square = chance(30);
        const int32_t w = square ? between(1, 64) : between(1, 1100);
        const int32_t h = square ? w : between(1, 40);
        TestFrame f(w, h);
        // About 3 pixels in 100 come from value(), so roughly 0.45 percent are infinite or not a
        // number: near 200 in a full 1100 x 40 frame, but often none in a tiny one.
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) f.at(x, y) = chance(97) ? static_cast<float>(between(0, 255)) : value();
        return f;
    }
    // Width and height are both drawn up to 4 beyond the longer side, so in a 1100 x 40 frame a
    // region may be 1104 high. The lower bound of -2 brings in empty and negative sizes.
    t_CenterRegion centreRegion(const TestFrame& f) {
        const int32_t s = std::max(f.width(), f.height());
        return t_CenterRegion{shape(), coordinate(f.width()), coordinate(f.height()),
                              static_cast<int16_t>(chance(95) ? between(-2, s + 4) : between(-32768, 32767)),
                              static_cast<int16_t>(chance(95) ? between(-2, s + 4) : between(-32768, 32767))};
    }
    // The two corners are drawn independently, so the second often lies left of or above the
    // first. Callees have to cope with reversed corners as well as with regions outside the frame.
    t_BorderRegion borderRegion(const TestFrame& f) {
        return t_BorderRegion{shape(), coordinate(f.width()), coordinate(f.height()), coordinate(f.width()),
                              coordinate(f.height())};
    }
    // Both regions are filled whatever count() returned, so a callee that reads the second one
    // with a count of 1, or with a count out of range, meets random values and not uninitialised
    // memory.
    t_PrimCenterData centre(const TestFrame& f) {
        return t_PrimCenterData{angle(), count(), centreRegion(f), centreRegion(f)};
    }
    t_PrimBorderData border(const TestFrame& f) {
        return t_PrimBorderData{angle(), count(), borderRegion(f), borderRegion(f)};
    }

private:
    std::mt19937 r_;
};

constexpr int32_t rounds = 250;

// ASSERT_TRUE leaves this helper but not the test that called it: a status outside 0 to 15 fails
// the test while its remaining calls and rounds still run. The macro needs a function returning
// void.
void status(int32_t s) { ASSERT_TRUE(s >= 0 && s <= 15) << s; }

template <typename T>
std::unique_ptr<T> record() {
    // make_unique value-initialises, so a plain record starts zeroed in every round and a callee
    // that refuses its input leaves defined contents for the calls that read the record next.
    return std::make_unique<T>();
}

// Clears the log at both ends of a test, so that messages neither come in from an earlier test nor
// pass to a later one. The destructor does its part even when an ASSERT leaves the test body
// early. The log is not cleared between rounds.
struct Session {
    Random random;
    explicit Session(uint32_t seed) : random(seed) { CxLog::clear(); }
    ~Session() { CxLog::clear(); }
};

TEST(PrimitivesFuzz, Statistics) {
    Session s(1);
    for (int32_t i = 0; i < rounds; ++i) {
        TestFrame f = s.random.frame();
        auto c = s.random.centre(f);
        auto b = s.random.border(f);
        auto mean = record<t_MeanData>();
        auto variance = record<t_VarianceData>();
        auto h = record<t_HistogramData>();
        auto h4 = record<t_Histogram4096Data>();
        auto area = record<t_AreaData>();
        status(Average_C(f.frame(), &c, mean.get()));
        status(Average_B(f.frame(), &b, mean.get()));
        status(Variance_C(f.frame(), &c, variance.get()));
        status(Histogram_C(f.frame(), &c, h.get()));
        status(Histogram4096_B(f.frame(), &b, h4.get()));
        float bin;
        // The search runs even when Histogram_C refused the region, in which case it works on
        // whatever that call left in the record.
        status(FindHistogramBin(h.get(), s.random.parameter(), &bin));
        status(FindHistogram4096Bin(h4.get(), s.random.parameter(), &bin));
        // Overwrites the bounds with values that may be negative, far too large or in reverse
        // order, so the search below cannot rely on a histogram having been filled by the library.
        h->first = s.random.between(-5000, 5000), h->last = s.random.between(-5000, 5000);
        status(FindHistogramBin(h.get(), s.random.parameter(), &bin));
        status(PixelArea_C(f.frame(), &c, s.random.between(-10, 300), area.get()));
        double moment = 0;
        status(centralMoment_C(f.frame(), &c, s.random.between(-2, 3), s.random.between(-2, 3), &moment));
        // May write an infinity or a NaN over the region; NoiseStats below then reads the changed
        // frame.
        status(FillRegion_B(f.frame(), &b, s.random.value()));
        // One float per pixel of this round's frame. The buffers are new in each round because the
        // frame size changes, and they start at zero.
        std::vector<float> sums(f.pixels().size()), squares(f.pixels().size());
        float noise;
        status(NoiseStats(f.frame(), sums.data(), squares.data(), s.random.between(-1, 4), &noise));
    }
}

TEST(PrimitivesFuzz, ExtremesAndPixels) {
    Session s(2);
    // One record serves the whole test and is passed in rounds 0, 25, 50 and so on, 10 of the 250,
    // so a later call finds what the earlier ones left in it.
    auto big = record<t_BigPixelListData>();
    for (int32_t i = 0; i < rounds; ++i) {
        TestFrame f = s.random.frame();
        auto c = s.random.centre(f);
        auto b = s.random.border(f);
        auto e = record<t_ExtremeData>();
        auto g = record<t_GrayRangeData>();
        auto list = record<t_PixelListData>();
        status(Min3x3_C(f.frame(), &c, e.get()));
        status(Max3x3_B(f.frame(), &b, e.get()));
        status(MinMaxGray_C(f.frame(), &c, g.get()));
        status(MinMaxPixel_B(f.frame(), &b, s.random.parameter(), s.random.between(0, 1), list.get()));
        if (i % 25 == 0) status(BigMinMaxPixel_C(f.frame(), &c, s.random.parameter(), 1, big.get()));
        // Left uninitialised and not read by the test, as a refused call need not set it. The
        // statuses are what is judged here.
        float v;
        const int32_t x = s.random.coordinate(f.width()), y = s.random.coordinate(f.height());
        status(GetPixel(f.frame(), x, y, s.random.angle(), &v));
        status(GetPixel3x3(f.frame(), x, y, s.random.angle(), &v));
        status(PutPixel(f.frame(), x, y, s.random.angle(), 1.0f));
        // The gray bands read the region's whole rectangle: kept small here.
        const t_BorderRegion small{0, static_cast<int16_t>(s.random.between(-50, 50)),
                                   static_cast<int16_t>(s.random.between(-50, 50)),
                                   static_cast<int16_t>(s.random.between(-50, 100)),
                                   static_cast<int16_t>(s.random.between(-50, 100))};
        // The pixel count is not looked at, nor is anything the two calls return: they run for the
        // sanitizers' sake.
        int32_t n;
        DrawPixelsAboveGray(f.frame(), s.random.angle(), 0, &small, 1, 2, s.random.between(-10, 300), 100, &n, 0);
        DrawPixelsBetweenGrays(f.frame(), s.random.angle(), &small, 3, 0, 100, &n);
    }
}

TEST(PrimitivesFuzz, BilinearAndLocks) {
    Session s(3);
    // Room for 8196 values, shared by both lock calls and all rounds without being cleared, so a
    // callee must not expect zeros.
    std::vector<int32_t> profile(2 + 2 * 4096 + 2);
    for (int32_t i = 0; i < rounds; ++i) {
        TestFrame f = s.random.frame();
        auto c = s.random.centre(f);
        auto b = s.random.border(f);
        // Drawn into an array first so that both calls get the same six numbers; elements of a
        // braced list are evaluated in order, which keeps the sequence fixed.
        const float v[6] = {s.random.parameter(), s.random.parameter(), s.random.parameter(), s.random.parameter(),
                            s.random.parameter(), s.random.parameter()};
        status(BilinearInterpCorners_C(f.frame(), &c, v[0], v[1], v[2], v[3], v[4], v[5]));
        status(BilinearInterpMidpoints_B(f.frame(), &b, v[0], v[1], v[2], v[3], v[4], v[5]));
        // Nine times in ten 0 or -90 with equal odds, otherwise any whole degree from -200 to 200,
        // most of which have to be refused or handled as slanted.
        const int32_t direction = s.random.chance(90) ? (s.random.chance(50) ? 0 : -90) : s.random.between(-200, 200);
        const int32_t polarity = s.random.between(-1, 2), range = s.random.between(-3, 80);
        status(RegionLock_C(f.frame(), &c, direction, polarity, range, profile.data()));
        status(DorvLock_B(f.frame(), &b, direction, polarity, range, profile.data()));
    }
}

TEST(PrimitivesFuzz, Profiles) {
    Session s(4);
    // The context is held by reference, so the builder has to stay in scope until the last round
    // is done.
    algtest::JointContextBuilder builder;
    JointContext& context = builder.message(16).build();
    SetJointNum(&context, 0);
    for (int32_t i = 0; i < rounds; ++i) {
        TestFrame f = s.random.frame();
        auto c = s.random.centre(f);
        auto b = s.random.border(f);
        auto p = record<t_ProfileData>();
        auto q = record<t_ProfileData>();
        auto e = record<t_EdgeProfData>();
        // Four times in five a multiple of 90 from -360 to 360. Added to the region's own angle
        // this gives sums well outside one turn, so callees must reduce them, negative ones
        // included.
        const int32_t direction = s.random.chance(80) ? 90 * s.random.between(-4, 4) : s.random.between(-1000, 1000);
        status(Profile_C(f.frame(), &c, direction, p.get()));
        status(Profile_B(f.frame(), &b, direction, p.get()));
        status(CircleProfile_C(f.frame(), &c, direction, s.random.between(-1, 2), p.get()));
        status(RingProfile_C(f.frame(), &c, p.get()));
        status(EdgeProf_B(f.frame(), &b, direction, e.get()));
        t_PrimRegionSet set;
        // The result is not checked and both regions of the set are read next, whatever the count
        // was. The test thus depends on the set being fit to read even after a refusal.
        PrepareRegions_C(f.frame(), &c, &set);
        GetRegionArea(&set.region1);
        GetRegionSum(f.frame(), &set.region2);
        const t_CenterRegion region = s.random.centreRegion(f);
        // The same frame is passed in both frame positions, so the call has to work when they
        // overlap completely. The profile p still holds what RingProfile_C left, and the next call
        // takes p and q in the other order.
        ConvertPixelsToDeltaGray(&context, f.frame(), s.random.angle(), 0, &region, s.random.parameter(), f.frame(),
                                 p.get(), q.get());
        GetThicknessProfile(&context, f.frame(), q.get(), p.get(), &c);
    }
}

TEST(PrimitivesFuzz, ContoursAndSpokes) {
    Session s(5);
    algtest::JointContextBuilder builder;
    JointContext& context = builder.message(16).build();
    SetJointNum(&context, 0);
    for (int32_t i = 0; i < rounds; ++i) {
        TestFrame f = s.random.frame();
        auto c = s.random.centre(f);
        auto b = s.random.border(f);
        auto contour = record<t_ContourData>();
        status(Contour_C(f.frame(), &c, s.random.parameter() * 10, contour.get()));
        status(Contour_B(f.frame(), &b, s.random.parameter() * 10, contour.get()));
        // One time in five the point count no longer matches the points: it may be negative or up
        // to 5000. SmoothContour and ExContourResults both have to bound it themselves.
        if (s.random.chance(20)) contour->count = s.random.between(-10, 5000);
        // Negative draws wrap in the cast, so -5 arrives as 4294967291; a callee that computes
        // with the size in signed or 16 bit arithmetic would go wrong on these.
        status(SmoothContour(static_cast<uint32_t>(s.random.between(-5, 70000)), contour.get()));
        float r, a, d, cd, far;
        t_CenterRegion circle;
        int16_t centroid[2];
        int32_t farthest;
        ExContourResults(&context, contour.get(), &r, &a, &d, &cd, &circle, centroid, &farthest, &far);
        auto spokes = record<t_SpokeData>();
        status(Spoke_C(f.frame(), &c, s.random.between(-2, 40), spokes.get()));
        status(Spoke_B(f.frame(), &b, s.random.between(-2, 40), spokes.get()));
        t_SpokeRequest request{c, s.random.between(-2, 20), s.random.between(-2, 3000), s.random.between(-2, 3000)};
        t_SpokeEdges edges;
        GetSpokeEdges_C(&context, f.frame(), &request, &edges);
        float x, y, dia;
        int32_t ix, iy, id;
        // Three points with no parameter() smoothing the range: coordinates can be infinite or
        // NaN, and all three functions get the same six. CalculateCenter returns integers, and
        // converting a float that no int32 can hold is undefined behaviour, which the sanitizers
        // can report.
        const float p[6] = {s.random.value(), s.random.value(), s.random.value(),
                            s.random.value(), s.random.value(), s.random.value()};
        CalculateCenterFloat(p[0], p[1], p[2], p[3], p[4], p[5], &x, &y, &dia);
        CalculateCenter(p[0], p[1], p[2], p[3], p[4], p[5], &ix, &iy, &id);
        CalculateCenterNew(p[0], p[1], p[2], p[3], p[4], p[5], &x, &y, &dia);
    }
}

TEST(PrimitivesFuzz, FiltersAndMorphology) {
    Session s(6);
    for (int32_t i = 0; i < rounds; ++i) {
        TestFrame f = s.random.frame();
        // One time in ten the target is three columns narrower than the source, unless the source
        // is only one column wide. Otherwise it is a copy of the source, pixels included.
        TestFrame out = s.random.chance(10) ? TestFrame(std::max(1, f.width() - 3), f.height()) : f;
        auto c = s.random.centre(f);
        auto b = s.random.border(f);
        // One time in ten the filters write over their own source, so each later filter of the
        // round reads the result of the one before it.
        t_FBRec* destination = s.random.chance(10) ? f.frame() : out.frame();
        status(Smooth2x2_C(f.frame(), destination, &c));
        status(RGrad_B(f.frame(), destination, s.random.between(-2, 60), &b));
        status(Edge_C(f.frame(), destination, s.random.between(-2, 60), s.random.between(0, 1), &c,
                      s.random.between(-1, 1)));
        status(Sobel_B(f.frame(), destination, &b, s.random.between(1, 8)));
        status(Fast_Sobel_C(f.frame(), destination, &c, s.random.between(1, 8)));
        status(Erosion_C(f.frame(), s.random.parameter(), &c));
        status(Dilation_B(f.frame(), s.random.parameter(), &b));
        t_BlobData blobs[255];
        // Passed by address with a start value from 0 to 3, so LabelImage_C has to accept a count
        // that is not zero on entry. The 255 blobs are uninitialised.
        int32_t count = s.random.between(0, 3);
        status(LabelImage_C(f.frame(), blobs, &c, &count));
    }
}

TEST(PrimitivesFuzz, ThicknessVoidsAndLaser) {
    Session s(7);
    algtest::JointContextBuilder builder;
    std::vector<float> table(769, 1.0f);
    JointContext& context = builder.legacyTable(table).message(16).build();
    SetJointNum(&context, 0);
    for (int32_t i = 0; i < rounds; ++i) {
        // g starts as a separate copy of f with equal size and pixels, so two inputs of a call
        // match in shape while the target below may be one row shorter.
        TestFrame f = s.random.frame(), g = f;
        TestFrame out = s.random.chance(10) ? TestFrame(f.width(), std::max(1, f.height() - 1)) : f;
        auto c = s.random.centre(f);
        auto b = s.random.border(f);
        status(DeltaGray_C(&context, &c, f.frame(), g.frame(), out.frame()));
        // f is given as both the first and the third frame, which covers the case of a result
        // written over an input. Later calls in the round then see the changed pixels.
        status(SolderThickness_B(&context, &b, f.frame(), g.frame(), f.frame(), s.random.parameter(),
                                 s.random.parameter(), s.random.parameter()));
        status(ConstBkgndSolderThickness_C(&context, &c, s.random.parameter(), g.frame(), out.frame(),
                                           s.random.parameter(), 0, 100));
        const t_CenterRegion region = s.random.centreRegion(f);
        VoidGetBackground(nullptr, &context, f.frame(), s.random.angle(), &region);
        t_BorderRegion bounds;
        // Gives the next call the same region in corner form, so both void steps work on one place
        // even if the region is empty or lies outside the frame.
        ConvertRegion_CtoB(&region, &bounds);
        VoidSpatialProcessing(nullptr, f.frame(), s.random.angle(), &bounds, s.random.parameter(), &b);
        t_BlobData blob{static_cast<float>(s.random.coordinate(f.width())),
                        static_cast<float>(s.random.coordinate(f.height())), 9};
        int32_t diameter;
        int16_t isVoid;
        VoidSendSpokes(nullptr, &context, f.frame(), s.random.angle(), &region, s.random.parameter(),
                       s.random.parameter(), &blob, &diameter, &isVoid);
        t_VoidData voids[10] = {};
        // The count may start below 0 or beyond the ten entries, so VoidCheckOverlap must check it
        // before it reads or adds an entry.
        int32_t voidCount = s.random.between(-3, 12);
        VoidCheckOverlap(&voidCount, voids, s.random.coordinate(100), s.random.coordinate(100));
        t_LaserLocData laser;
        // Dividing by 30 brings the usual parameter range down to -1.0 to 1.0; infinities and NaN
        // pass through unchanged.
        status(LaserLoc_B(f.frame(), &b, s.random.parameter() / 30, s.random.between(-1, 2),
                          s.random.between(-3, 3000), &laser));
        status(LaserLoc_C(f.frame(), &c, s.random.parameter() / 30, s.random.between(0, 1), 3, &laser));
    }
}

TEST(PrimitivesFuzz, ViewLocationFramesAndSharpness) {
    Session s(8);
    // A fifth of the usual rounds, 50 in all.
    for (int32_t i = 0; i < rounds / 5; ++i) {
        TestFrame f = s.random.frame();
        t_LocateViewData request{};
        request.jumpKind = s.random.between(-1, 6);
        request.direction = s.random.chance(80) ? 90 * s.random.between(-1, 3) : s.random.between(-400, 400);
        request.corner = s.random.between(-1, 4);
        request.fovSize = s.random.chance(90) ? s.random.between(1, 2000) : s.random.value();
        request.padCount = s.random.between(-1, 8);
        // Every pad is filled, not just the first padCount, because padCount itself runs from -1
        // to 8 and a callee may look at any entry.
        for (t_LocateViewPad& p : request.pads) {
            p.orientation = 90 * s.random.between(-1, 4);
            p.pitch = s.random.chance(90) ? static_cast<float>(s.random.between(0, 100)) : s.random.value();
            p.pad = s.random.centreRegion(f);
            // Replaces the sizes drawn by centreRegion, which could be as large as the frame, by
            // -2 to 30. The copy into minimum has to come after this so that pad and minimum
            // agree.
            p.pad.w = static_cast<int16_t>(s.random.between(-2, 30));
            p.pad.h = static_cast<int16_t>(s.random.between(-2, 30));
            p.minimum = p.pad;
        }
        request.frame = f.frame();
        t_LocateViewResult found;
        status(locateView(&request, &found));
    }
    for (int32_t i = 0; i < rounds; ++i) {
        TestFrame f = s.random.frame();
        TestFrame out = s.random.chance(20) ? TestFrame(std::max(1, f.width() / 2), f.height()) : f;
        auto c = s.random.centre(f);
        auto b = s.random.border(f);
        status(CopyFB_C(f.frame(), &c, out.frame()));
        RotateFrameBuffer_B(f.frame(), &b, s.random.chance(90) ? static_cast<float>(s.random.between(-720, 720))
                                                               : s.random.value(),
                            out.frame());
        // Drawn from the size of out, which may be half as wide as f, so that the target region
        // mostly falls in or near the target frame.
        auto d = s.random.centre(out);
        status(scaleRegion_C(f.frame(), &c, out.frame(), &d));
        float sharpness;
        status(GetSharp_C(f.frame(), &c, s.random.parameter(), s.random.between(-2, 8), s.random.between(-3, 40),
                          &sharpness));
        // One leading byte, up to 255 characters and a terminator need 257 bytes, so the field has
        // one to spare. The text is 0 to 300 long and n is drawn separately, so n may exceed the
        // text.
        std::vector<char> field(258);
        const std::string text(static_cast<std::size_t>(s.random.between(0, 300)), 't');
        const uint32_t n = static_cast<uint32_t>(s.random.between(0, 600));
        MakeCountedString(field.data(), text.c_str(), n);
        // The low byte of n is the stored length: n = 600 gives 88, and the terminator is expected
        // at index 89.
        if ((n & 0xFF) + 2 < field.size()) {
            ASSERT_EQ(field[(n & 0xFF) + 1], 0);
        }
    }
}

TEST(PrimitivesFuzz, ArrayUtilities) {
    Session s(9);
    std::vector<float> values(1024);
    for (int32_t i = 0; i < rounds * 4; ++i) {
        for (float& v : values) v = s.random.chance(98) ? static_cast<float>(s.random.between(0, 255)) : s.random.value();
        // last is drawn from first upwards, so the range is valid in every round and can be a
        // single bin. What goes out of range here are the widths, from -3 to 2100 in an array of
        // 1024.
        const int32_t first = s.random.between(0, 1023), last = s.random.between(first, 1023);
        MakeSmooth(values.data(), first, last, s.random.between(-3, 2100));
        MakeSmooth_Ring(values.data(), first, last, s.random.between(-3, 2100));
        MakeDerivs(values.data(), first, last, s.random.between(-3, 2100));
        int32_t lo, hi;
        FindMinMaxDataBin(values.data(), first, last, &lo, &hi);
        // Must hold even when the range contains NaN, for which every comparison is false: the
        // search needs a start bin inside the range. A failure here ends the test, unlike one in
        // status().
        ASSERT_TRUE(lo >= first && lo <= last && hi >= first && hi <= last);
        FindFirstLocalExtrema(values.data(), first, last, static_cast<int16_t>(s.random.between(0, 1)));
        float position;
        const int32_t start = s.random.between(-10, 1100);
        status(SubPixelProfileSearch(values.data(), start, first, last, s.random.between(-1, 2),
                                     s.random.between(-1, 2), s.random.value(), &position));
        float a, b, c;
        CalculateQuadratic(s.random.value(), s.random.value(), s.random.value(), s.random.value(), s.random.value(),
                           s.random.value(), &a, &b, &c);
        int16_t fixed[16];
        // The start is at most 1023 / 2 = 511, so the 16 values read end at 526, inside the array.
        vfix16(values.data() + first / 2, 1, fixed, 1, 16, s.random.between(0, 1));
    }
}

}  // namespace
