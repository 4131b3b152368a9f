// The primitive call frame: PrepareRegions_C plus ScanRows2 with a summing
// run routine, over a ring (outer circle 401, inner 201 pixels) and over a
// 400 x 300 rectangle in a 512 x 512 frame, in pixels per second, against a
// loop that sums the same pixels from spans computed beforehand, in the same
// run (target: the frame at least 0.9 of the loop's rate).

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgInterfaceFrame.h"

namespace {

constexpr int32_t side = 512;

struct Image {
    Image() : pixels(static_cast<std::size_t>(side * side)) {
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<float>(i % 251);
        frame.pixels = pixels.data();
        frame.width = side;
        frame.height = side;
    }
    std::vector<float> pixels;
    t_FBRec frame{};
};

Image& image() {
    static Image i;
    return i;
}

const t_PrimCenterData ring{0, 2, {1, 256, 256, 401, 401}, {1, 256, 256, 201, 201}};
const t_PrimCenterData rectangle{0, 1, {0, 256, 256, 400, 300}, {}};

int32_t sumRun(const t_ScanSegment& s, float* sum, int32_t) {
    float acc = *sum;
    for (int32_t i = 0; i < s.length; ++i) acc += s.pixels[i];
    *sum = acc;
    return s.length;
}

void frameScan(benchmark::State& state, const t_PrimCenterData& regions) {
    Image& img = image();
    int64_t pixels = 0;
    for (auto _ : state) {
        t_PrimRegionSet set;
        PrepareRegions_C(&img.frame, &regions, &set);
        float sum = 0.0f;
        pixels += ScanRows2(&img.frame, &set, sumRun, &sum, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(pixels);
}

void precomputedSpans(benchmark::State& state, const t_PrimCenterData& regions) {
    Image& img = image();
    t_PrimRegionSet set;
    PrepareRegions_C(&img.frame, &regions, &set);
    std::vector<std::pair<const float*, int32_t>> spans;
    ScanRows2(
        &img.frame, &set,
        [](const t_ScanSegment& s, decltype(spans)* out, int32_t) {
            out->emplace_back(s.pixels, s.length);
            return s.length;
        },
        &spans, 0);
    int64_t pixels = 0;
    for (auto _ : state) {
        float sum = 0.0f;
        int32_t n = 0;
        for (const auto& [first, length] : spans) {
            float acc = sum;
            for (int32_t i = 0; i < length; ++i) acc += first[i];
            sum = acc;
            n += length;
        }
        pixels += n;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(pixels);
}

void BM_FrameRing(benchmark::State& s) { frameScan(s, ring); }
void BM_LoopRing(benchmark::State& s) { precomputedSpans(s, ring); }
void BM_FrameRectangle(benchmark::State& s) { frameScan(s, rectangle); }
void BM_LoopRectangle(benchmark::State& s) { precomputedSpans(s, rectangle); }

BENCHMARK(BM_FrameRing);
BENCHMARK(BM_LoopRing);
BENCHMARK(BM_FrameRectangle);
BENCHMARK(BM_LoopRectangle);

}  // namespace
