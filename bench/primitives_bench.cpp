// The image primitives on a 512 x 512 frame with a 200 x 200 rectangle, a
// circle of diameter 200 and a ring of 200 and 100, in pixels per second, each
// against a plain loop in the same run that computes the same result over a
// pixel mask made beforehand (target: every primitive at least 1.0 x its loop):
// Average_C, Histogram_C, Profile_C (directions 0 and 270), CircleProfile_C,
// RingProfile_C, Smooth2x2_B, Sobel_B (3 and 7) and Max3x3_C.
// - RegionLock_C with range 20 against a loop that sums both regions afresh at
//   each of the 41 positions (target at least 5 x).
// - LabelImage_B over 800 scattered pixels of the rectangle (target under 50 us).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgInterfaceFrame.h"

namespace {

constexpr int32_t side = 512;

// Owns the pixel data and a frame record that points into it. frame.pixels is a bare pointer, so
// copying an Image would leave the copy's frame on the source's vector; the code only holds Images
// as statics and hands out references. The generator is seeded with a fixed number, so the noise
// is the same in every run, and its values are whole numbers from 0 to 255.
struct Image {
    explicit Image(uint32_t seed = 5) : pixels(static_cast<std::size_t>(side * side)) {
        std::mt19937 random(seed);
        for (float& p : pixels) p = static_cast<float>(random() % 256);
        frame.pixels = pixels.data();
        frame.width = side;
        frame.height = side;
    }
    float at(int32_t x, int32_t y) const { return pixels[static_cast<std::size_t>(y) * side + x]; }
    std::vector<float> pixels;
    t_FBRec frame{};
};

// Built on the first call and then shared by the benchmarks, so a primitive and its loop see the
// same pixels. The loops only read it; whatever needs a target has an Image of its own.
Image& image() {
    static Image i;
    return i;
}

// The second number says how many of the two regions are filled in. Each region gives its shape (0
// rectangle, 1 round), centre and size, so this one covers x and y from 156 to 355.
const t_PrimCenterData rectangle{0, 1, {0, 256, 256, 200, 200}, {}};
const t_PrimCenterData circle{0, 1, {1, 256, 256, 200, 200}, {}};
// The smaller circle comes first and the larger second, the same order as probe and surround in
// lockRegions.
const t_PrimCenterData ring{0, 2, {1, 256, 256, 100, 100}, {1, 256, 256, 200, 200}};

// The pixels an argument covers, as a mask over the frame, and its box.
struct Mask {
    // One byte per pixel, row by row, holding exactly 0 or 1; covered() relies on this when it
    // adds the bytes up.
    std::vector<uint8_t> in;
    // x2 and y2 are exclusive. The box starts inside out (512 to 0), so the first segment sets all
    // four limits, and with no segment at all the loops over the box do nothing.
    int32_t x1 = side, y1 = side, x2 = 0, y2 = 0;
    bool operator()(int32_t x, int32_t y) const { return in[static_cast<std::size_t>(y) * side + x] != 0; }
};

// Takes the coverage from the library's own row scan instead of working out the shapes again, so
// that rounding at the edge of a circle follows the library.
Mask maskOf(const t_PrimCenterData& regions) {
    Mask m;
    m.in.assign(static_cast<std::size_t>(side * side), 0);
    t_PrimRegionSet set;
    PrepareRegions_C(&image().frame, &regions, &set);
    // The callback captures nothing; the mask reaches it through the last argument, as the pointer
    // m that hides the outer m.
    ScanRows(
        &image().frame, &set,
        [](const t_ScanSegment& s, Mask* m) {
            for (int32_t i = 0; i < s.length; ++i) m->in[static_cast<std::size_t>(s.y) * side + s.x + i] = 1;
            // Adding the length, and 1 to the row, keeps the upper limits exclusive: a segment at
            // x 156 of length 200 gives x1 = 156 and x2 = 356.
            m->x1 = std::min<int32_t>(m->x1, s.x), m->x2 = std::max<int32_t>(m->x2, s.x + s.length);
            m->y1 = std::min<int32_t>(m->y1, s.y), m->y2 = std::max<int32_t>(m->y2, s.y + 1);
            return s.length;
        },
        &m);
    return m;
}

// Times f once per iteration and reports a rate. pixelsPerCall is worked out by the caller before
// the loop starts, so building a mask for it costs no measured time.
template <typename F>
void run(benchmark::State& state, int64_t pixelsPerCall, F f) {
    for (auto _ : state) f();
    state.SetItemsProcessed(state.iterations() * pixelsPerCall);
}

int64_t covered(const t_PrimCenterData& r) {
    const Mask m = maskOf(r);
    int64_t n = 0;
    for (uint8_t v : m.in) n += v;
    return n;
}

// Average.
void BM_Average_C(benchmark::State& s, const t_PrimCenterData* r) {
    t_MeanData m;
    run(s, covered(*r), [&] {
        Average_C(&image().frame, r, &m);
        // Makes the result count as used, so the compiler cannot drop the work that produced it.
        // Every benchmark here ends its call this way.
        benchmark::DoNotOptimize(m);
    });
}
void BM_AverageLoop(benchmark::State& s, const t_PrimCenterData* r) {
    // Made ahead of run(), so the timed part pays for testing the mask but not for building it.
    const Mask m = maskOf(*r);
    const Image& img = image();
    run(s, covered(*r), [&] {
        double total = 0;
        int32_t n = 0;
        for (int32_t y = m.y1; y < m.y2; ++y) {
            // A row is summed in float and only the row totals go into the double. With whole
            // values up to 255, a row of 200 stays at or below 51,000, which a float holds
            // exactly.
            float row = 0;
            for (int32_t x = m.x1; x < m.x2; ++x)
                if (m(x, y)) row += img.at(x, y), ++n;
            total += row;
        }
        // Needs at least one covered pixel, since n is the divisor.
        float mean = static_cast<float>(total / n);
        benchmark::DoNotOptimize(mean);
    });
}

// Histogram.
void BM_Histogram_C(benchmark::State& s, const t_PrimCenterData* r) {
    t_HistogramData h;
    run(s, covered(*r), [&] {
        Histogram_C(&image().frame, r, &h);
        benchmark::DoNotOptimize(h);
    });
}
void BM_HistogramLoop(benchmark::State& s, const t_PrimCenterData* r) {
    const Mask m = maskOf(*r);
    const Image& img = image();
    float bins[256];
    run(s, covered(*r), [&] {
        std::memset(bins, 0, sizeof bins);
        for (int32_t y = m.y1; y < m.y2; ++y)
            for (int32_t x = m.x1; x < m.x2; ++x)
                if (m(x, y)) {
                    const float v = img.at(x, y);
                    // The range is tested before the cast, because converting a float that does
                    // not fit the integer is undefined. Values below 0 go to bin 0, 256 and above
                    // to bin 255, and the rest are cut off: 12.7 counts in bin 12.
                    bins[v >= 0 ? (v < 256 ? static_cast<int32_t>(v) : 255) : 0] += 1.0f;
                }
        benchmark::DoNotOptimize(bins);
    });
}

// Profiles.
void BM_Profile_C(benchmark::State& s, int32_t direction) {
    t_ProfileData p;
    run(s, covered(rectangle), [&] {
        Profile_C(&image().frame, &rectangle, direction, &p);
        benchmark::DoNotOptimize(p);
    });
}
void BM_ProfileLoop(benchmark::State& s, int32_t direction) {
    const Mask m = maskOf(rectangle);
    const Image& img = image();
    float bins[1024];
    int32_t counts[1024];
    run(s, covered(rectangle), [&] {
        std::memset(bins, 0, sizeof bins);
        std::memset(counts, 0, sizeof counts);
        for (int32_t y = m.y1; y < m.y2; ++y)
            for (int32_t x = m.x1; x < m.x2; ++x)
                if (m(x, y)) {
                    // Direction 0 gives one bin per column, any other value one bin per row. Bins
                    // are indexed by frame coordinate, so the rectangle's first column lands in
                    // bin 156, not 0.
                    const int32_t b = direction == 0 ? x : y;
                    bins[b] += img.at(x, y);
                    ++counts[b];
                }
        // Turns sums into means; bins without pixels are skipped to avoid dividing by zero and
        // stay 0, and a negative mean is raised to 0.
        for (int32_t i = 0; i < 1024; ++i)
            if (counts[i]) bins[i] = std::max(bins[i] / static_cast<float>(counts[i]), 0.0f);
        benchmark::DoNotOptimize(bins);
    });
}

void BM_CircleProfile_C(benchmark::State& s) {
    t_ProfileData p;
    run(s, covered(circle), [&] {
        CircleProfile_C(&image().frame, &circle, 0, 0, &p);
        benchmark::DoNotOptimize(p);
    });
}
void BM_CircleProfileLoop(benchmark::State& s) {
    const Mask m = maskOf(circle);
    const Image& img = image();
    float bins[1024];
    int32_t counts[1024];
    run(s, covered(circle), [&] {
        std::memset(bins, 0, sizeof bins);
        std::memset(counts, 0, sizeof counts);
        for (int32_t y = m.y1; y < m.y2; ++y) {
            // Counts covered pixels from the start of each row, not from the box's edge. Every row
            // is thus shifted left to m.x1: with a box from 156, a row that begins at x = 200
            // still puts its first pixel in bin 156.
            int32_t j = 0;
            for (int32_t x = m.x1; x < m.x2; ++x)
                if (m(x, y)) {
                    bins[m.x1 + j] += img.at(x, y);
                    ++counts[m.x1 + j++];
                }
        }
        for (int32_t i = 0; i < 1024; ++i)
            if (counts[i]) bins[i] /= static_cast<float>(counts[i]);
        benchmark::DoNotOptimize(bins);
    });
}

void BM_RingProfile_C(benchmark::State& s) {
    t_ProfileData p;
    run(s, covered(ring), [&] {
        RingProfile_C(&image().frame, &ring, &p);
        benchmark::DoNotOptimize(p);
    });
}
void BM_RingProfileLoop(benchmark::State& s) {
    const Mask m = maskOf(ring);
    const Image& img = image();
    // The long factor is 1 / (2 pi), so scale is about 57.296 bins per radian, one bin per degree.
    const double scale = static_cast<float>(360 * 0.15915494309137826);
    float bins[1024];
    int32_t counts[1024];
    run(s, covered(ring), [&] {
        std::memset(bins, 0, sizeof bins);
        std::memset(counts, 0, sizeof counts);
        for (int32_t y = m.y1; y < m.y2; ++y)
            for (int32_t x = m.x1; x < m.x2; ++x)
                if (m(x, y)) {
                    double t = std::atan2(static_cast<double>(y - 256), static_cast<double>(x - 256));
                    // atan2 returns -pi to pi; negative angles are moved up a full turn so that
                    // the bin index cannot be negative. For example -1.0 becomes 5.283, times
                    // 57.296 is 302.7, bin 302.
                    if (t < 0) t += 2 * 3.14159265358979323846;
                    const int32_t b = static_cast<int32_t>(t * scale);
                    bins[b] += img.at(x, y);
                    ++counts[b];
                }
        benchmark::DoNotOptimize(bins);
    });
}

// Filters.
t_PrimBorderData boundsOf(const t_PrimCenterData& c) {
    // Converts the centre form to the border form that the _B primitives take. Only region1 is
    // carried over and the count is fixed at 1, so this suits single regions and not the ring.
    t_PrimBorderData b{c.angle, 1, {}, {}};
    ConvertRegion_CtoB(&c.region1, &b.region1);
    return b;
}

void BM_Smooth2x2_B(benchmark::State& s) {
    // Static, so the allocation and the noise fill happen once even if the library enters this
    // function several times. Writing to a separate image keeps the source unchanged from call to
    // call.
    static Image out(9);
    run(s, covered(rectangle), [&] {
        t_PrimBorderData b = boundsOf(rectangle);
        Smooth2x2_B(&image().frame, &out.frame, &b);
        benchmark::DoNotOptimize(out.pixels.data());
    });
}
void BM_Smooth2x2Loop(benchmark::State& s) {
    const Mask m = maskOf(rectangle);
    static Image out(9);
    const float* p = image().pixels.data();
    run(s, covered(rectangle), [&] {
        for (int32_t y = m.y1; y < m.y2; ++y)
            for (int32_t x = m.x1; x < m.x2; ++x)
                if (m(x, y)) {
                    const std::size_t i = static_cast<std::size_t>(y) * side + x;
                    // Mean of the pixel and its right, lower and lower right neighbours: 10, 20,
                    // 30 and 41 give 25.25. It reads one column and one row beyond the mask, so
                    // the region must end before the frame's last column and row.
                    out.pixels[i] = (((p[i] + p[i + 1]) + p[i + side]) + p[i + side + 1]) * 0.25f;
                }
        benchmark::DoNotOptimize(out.pixels.data());
    });
}

void BM_Sobel_B(benchmark::State& s, int32_t k) {
    static Image out(9);
    run(s, covered(rectangle), [&] {
        t_PrimBorderData b = boundsOf(rectangle);
        Sobel_B(&image().frame, &out.frame, &b, k);
        benchmark::DoNotOptimize(out.pixels.data());
    });
}
void BM_SobelLoop(benchmark::State& s, int32_t k) {
    const Mask m = maskOf(rectangle);
    static Image out(9);
    const Image& img = image();
    const int32_t c = (k - 1) / 2;
    std::vector<float> gx(static_cast<std::size_t>(k * k)), gy(gx.size());
    for (int32_t i = 0; i < k; ++i)
        for (int32_t j = 0; j < k; ++j) {
            // Mirrors the right half of the kernel onto the left, so both halves get equal weights
            // with opposite signs; the middle column is 0. For k = 3 the rows of gx are 1 0 -1, 2
            // 0 -2 and 1 0 -1; for k = 7 the middle row is 6 5 4 0 -4 -5 -6.
            const int32_t mj = j < c ? j : 2 * c - j;
            const float w = j == c ? 0.0f : static_cast<float>((c - std::abs(i - c)) + (c - mj)) * (j < c ? 1 : -1);
            gx[i * k + j] = w;
            // gy is gx with rows and columns swapped.
            gy[j * k + i] = w;
        }
    run(s, covered(rectangle), [&] {
        for (int32_t y = m.y1; y < m.y2; ++y)
            for (int32_t x = m.x1; x < m.x2; ++x)
                if (m(x, y)) {
                    float sx = 0, sy = 0;
                    for (int32_t i = 0; i < k; ++i)
                        for (int32_t j = 0; j < k; ++j) {
                            // Reaches c pixels past the mask on every side (3 for k = 7), so the
                            // region needs that margin inside the frame.
                            const float v = img.at(x - c + j, y - c + i);
                            sx += gx[i * k + j] * v;
                            sy += gy[i * k + j] * v;
                        }
                    // Gradient length, capped at 255: sums of 300 and 400 give 500 and are stored
                    // as 255.
                    out.pixels[static_cast<std::size_t>(y) * side + x] = std::min(std::sqrt(sx * sx + sy * sy), 255.0f);
                }
        benchmark::DoNotOptimize(out.pixels.data());
    });
}

void BM_Max3x3_C(benchmark::State& s) {
    t_ExtremeData e;
    run(s, covered(rectangle), [&] {
        Max3x3_C(&image().frame, &rectangle, &e);
        benchmark::DoNotOptimize(e);
    });
}
void BM_Max3x3Loop(benchmark::State& s) {
    Mask m = maskOf(rectangle);
    // The examined pixels: inner rows, inner pixels of each row.
    Mask examined = m;
    // Reads m while writing examined, so the neighbour tests see the mask unaltered. For the
    // rectangle 198 x 198 pixels remain, yet the rate still counts all 40,000 covered ones, as it
    // does for the primitive.
    for (int32_t y = m.y1; y < m.y2; ++y)
        for (int32_t x = m.x1; x < m.x2; ++x)
            examined.in[static_cast<std::size_t>(y) * side + x] =
                y > m.y1 && y < m.y2 - 1 && m(x, y) && m(x - 1, y) && m(x + 1, y);
    const Image& img = image();
    run(s, covered(rectangle), [&] {
        // Below any mean of these pixels, so the first examined one is taken. The strict
        // comparison further down keeps the earliest pixel in row order when means are equal.
        float best = -1;
        int32_t bx = 0, by = 0;
        for (int32_t y = m.y1; y < m.y2; ++y)
            for (int32_t x = m.x1; x < m.x2; ++x)
                if (examined(x, y)) {
                    float sum = 0;
                    for (int32_t dy = -1; dy <= 1; ++dy)
                        for (int32_t dx = -1; dx <= 1; ++dx) sum += img.at(x + dx, y + dy);
                    if (sum * 0.11111111f > best) best = sum * 0.11111111f, bx = x, by = y;
                }
        benchmark::DoNotOptimize(best);
        benchmark::DoNotOptimize(bx + by);
    });
}

// Locks: a probe inside its surround, slid 20 pixels each way.
const t_PrimCenterData lockRegions{0, 2, {0, 256, 256, 60, 60}, {0, 256, 256, 120, 120}};

void BM_RegionLock_C(benchmark::State& s) {
    std::vector<int32_t> profile(2 + 1024);
    // The rate here is in positions, not pixels: shifts from -20 to 20 make 41.
    run(s, 41, [&] {
        RegionLock_C(&image().frame, &lockRegions, 0, 0, 20, profile.data());
        benchmark::DoNotOptimize(profile.data());
    });
}
void BM_RegionLockLoop(benchmark::State& s) {
    const Image& img = image();
    std::vector<float> contrasts(41);
    run(s, 41, [&] {
        // Only x is shifted. The surround spans x from 176 to 335 over all shifts and so stays
        // inside the frame. Each position reads 3,600 + 14,400 pixels.
        for (int32_t k = -20; k <= 20; ++k) {
            double s1 = 0, s2 = 0;
            for (int32_t y = 226; y < 286; ++y)
                for (int32_t x = 226 + k; x < 286 + k; ++x) s1 += img.at(x, y);
            for (int32_t y = 196; y < 316; ++y)
                for (int32_t x = 196 + k; x < 316 + k; ++x) s2 += img.at(x, y);
            // s2 includes the probe, so s1 is taken out before dividing by the 10,800 pixels
            // around it. With s1 = 360,000 and s2 = 900,000 the means are 100 and 50, and the
            // contrast is 50.
            contrasts[k + 20] = static_cast<float>(s1 / 3600 - (s2 - s1) / (14400 - 3600));
        }
        benchmark::DoNotOptimize(contrasts.data());
    });
}

// Labelling 800 scattered pixels of the rectangle. Labelling overwrites only
// the set pixels, so they are set again between the calls.
void BM_LabelImage_B(benchmark::State& s) {
    static Image work;
    // work is static and would otherwise keep its initial noise, or the labels of an earlier
    // entry.
    std::fill(work.pixels.begin(), work.pixels.end(), 0.0f);
    std::vector<std::size_t> set;
    std::mt19937 random(3);
    while (set.size() < 800) {
        const int32_t x = 156 + static_cast<int32_t>(random() % 200), y = 156 + static_cast<int32_t>(random() % 200);
        const std::size_t i = static_cast<std::size_t>(y) * side + x;
        // A position drawn twice is passed over, so set ends up with 800 different indices.
        if (work.pixels[i] == 0) work.pixels[i] = 1, set.push_back(i);
    }
    t_BlobData blobs[255];
    for (auto _ : s) {
        // This refill is inside the timed loop, so its 800 writes are part of the reported time.
        for (std::size_t i : set) work.pixels[i] = 1.0f;
        t_PrimBorderData b = boundsOf(rectangle);
        int32_t count = 0;
        LabelImage_B(&work.frame, blobs, &b, &count);
        benchmark::DoNotOptimize(count);
    }
}

// The second argument only names the case; what follows it is passed to the function. Each
// primitive is registered just before its loop, so by default the two run one after the other.
BENCHMARK_CAPTURE(BM_Average_C, rectangle, &rectangle);
BENCHMARK_CAPTURE(BM_AverageLoop, rectangle, &rectangle);
BENCHMARK_CAPTURE(BM_Average_C, circle, &circle);
BENCHMARK_CAPTURE(BM_AverageLoop, circle, &circle);
BENCHMARK_CAPTURE(BM_Average_C, ring, &ring);
BENCHMARK_CAPTURE(BM_AverageLoop, ring, &ring);
BENCHMARK_CAPTURE(BM_Histogram_C, circle, &circle);
BENCHMARK_CAPTURE(BM_HistogramLoop, circle, &circle);
BENCHMARK_CAPTURE(BM_Profile_C, direction0, 0);
BENCHMARK_CAPTURE(BM_ProfileLoop, direction0, 0);
BENCHMARK_CAPTURE(BM_Profile_C, direction270, 270);
BENCHMARK_CAPTURE(BM_ProfileLoop, direction270, 270);
BENCHMARK(BM_CircleProfile_C);
BENCHMARK(BM_CircleProfileLoop);
BENCHMARK(BM_RingProfile_C);
BENCHMARK(BM_RingProfileLoop);
BENCHMARK(BM_Smooth2x2_B);
BENCHMARK(BM_Smooth2x2Loop);
BENCHMARK_CAPTURE(BM_Sobel_B, size3, 3);
BENCHMARK_CAPTURE(BM_SobelLoop, size3, 3);
BENCHMARK_CAPTURE(BM_Sobel_B, size7, 7);
BENCHMARK_CAPTURE(BM_SobelLoop, size7, 7);
BENCHMARK(BM_Max3x3_C);
BENCHMARK(BM_Max3x3Loop);
BENCHMARK(BM_RegionLock_C);
BENCHMARK(BM_RegionLockLoop);
BENCHMARK(BM_LabelImage_B)->Unit(benchmark::kMicrosecond);

}  // namespace
