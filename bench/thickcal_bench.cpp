// Solder thickness calibrations.
// - Thickness: lookups per second on a built table, against a straightforward
//   bilinear lookup over a plain 256 x 256 array in the same run (target at
//   least 0.9 x).
// - DeltaGray: lookups per second (target 20 million).
// - Construction: the fits and the table build of a calibration from
//   measurements and of a foreground-only one, timed once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "../vexar/tests/thickcal/ThickCalFixture.h"
#include "vexarlib/calibration/ThickCal.h"

namespace {

using Clock = std::chrono::steady_clock;
// Times calibration lookups and construction with its own clock and hands the results to the
// library as manual times. Both lookup benchmarks build a calibration from cellValue's surface,
// feed it the same pseudo-random inputs and keep the fastest round; Thickness also runs PlainTable
// over that surface for its ratio. The looked-up values go into a sum passed to DoNotOptimize, so
// that the loops cannot be dropped as dead code.
double seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// A plane capped at 25.5: (10, 20) gives 2.02, while (255, 255) would give 26.01 and is cut to
// 25.5.
float cellValue(int b, int d) { return std::fmin(25.5f, 0.002f * b + 0.1f * d); }

// The plain reference: clamp, four cells of a full 256 x 256 array, bilinear.
struct PlainTable {
    std::vector<float> cells = std::vector<float>(256 * 256);
    PlainTable() {
        // Cell (b, d) sits at b * 256 + d, the layout on which lookup's two row pointers depend.
        for (int b = 0; b < 256; ++b)
            for (int d = 0; d < 256; ++d) cells[b * 256 + d] = cellValue(b, d);
    }
    float lookup(float b, float d) const {
        // Clamping comes before the cast to int, so a gray of -3 reads index 0 and one of 300
        // reads index 255.
        b = b < 0.0f ? 0.0f : (b > 255.0f ? 255.0f : b);
        d = d < 0.0f ? 0.0f : (d > 255.0f ? 255.0f : d);
        const int i = static_cast<int>(b), j = static_cast<int>(d);
        // At 255 the neighbour is the cell itself, which keeps the read inside the array; the
        // fraction is 0 there, so the result is unaffected.
        const int i1 = i < 255 ? i + 1 : 255, j1 = j < 255 ? j + 1 : 255;
        const float fi = b - i, fj = d - j;
        const float* r0 = &cells[i * 256];
        const float* r1 = &cells[i1 * 256];
        // Interpolates along b in two neighbouring columns, then along d between them. For b =
        // 10.25 and d = 20.5 the columns give 2.0205 and 2.1205, and half-way between them is
        // 2.0705.
        const float a = r0[j] + (r1[j] - r0[j]) * fi;
        const float c = r0[j1] + (r1[j1] - r0[j1]) * fi;
        return a + (c - a) * fj;
    }
};

struct Inputs {
    std::vector<float> backgrounds, deltas, thicknesses;
    Inputs() {
        // The fixed seed gives every Inputs object the same values, so the benchmarks and repeated
        // runs stay comparable.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> gray(0.0f, 120.0f), t(0.0f, 12.0f);
        for (int i = 0; i < 4096; ++i) {
            backgrounds.push_back(gray(random));
            deltas.push_back(gray(random));
            thicknesses.push_back(t(random));
        }
    }
};

// The fastest of many short interleaved rounds: the machine's load is noise against them.
template <class F>
double fastest(int rounds, F&& round) {
    // Far above a real round's time, so the first round replaces it; with no rounds it would be
    // returned as it is.
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        round();
        best = std::min(best, seconds(t0));
    }
    return best;
}

void Thickness(benchmark::State& state) {
    thickcaltest::Table t(cellValue);
    const ThickCal cal(t.rows());
    const PlainTable plain;
    const Inputs in;
    constexpr int repeats = 100, rounds = 30;
    const std::size_t n = in.backgrounds.size();
    double ours = 1e9, reference = 1e9;
    float sum = 0;
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            // One plain round and one of ours alternate, so a slow spell of the machine hits both
            // sides. That is why fastest gets a single round here and the minimum is kept outside
            // it. Each round makes 100 x 4096 = 409,600 lookups.
            reference = std::min(reference, fastest(1, [&] {
                for (int k = 0; k < repeats; ++k)
                    for (std::size_t i = 0; i < n; ++i) sum += plain.lookup(in.backgrounds[i], in.deltas[i]);
            }));
            ours = std::min(ours, fastest(1, [&] {
                for (int k = 0; k < repeats; ++k)
                    for (std::size_t i = 0; i < n; ++i) sum += cal.thickness(in.backgrounds[i], in.deltas[i]);
            }));
        }
        benchmark::DoNotOptimize(sum);
        state.SetIterationTime(ours);
    }
    const double lookups = static_cast<double>(repeats) * static_cast<double>(n);
    state.counters["thickness_per_s"] = lookups / ours;
    state.counters["plain_per_s"] = lookups / reference;
    // Times, not speeds, are divided, hence the plain one on top: 1.0 ms against our 1.25 ms gives
    // 0.8, short of the target.
    state.counters["ratio"] = reference / ours;  // target at least 0.9
}
// One iteration is enough because the rounds repeat inside it; UseManualTime makes the library
// report the SetIterationTime value.
BENCHMARK(Thickness)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void DeltaGray(benchmark::State& state) {
    thickcaltest::Table t(cellValue);
    const ThickCal cal(t.rows());
    const Inputs in;
    constexpr int repeats = 20, rounds = 30;
    const std::size_t n = in.backgrounds.size();
    double s = 0;
    float sum = 0;
    for (auto _ : state) {
        // A round is 20 x 4096 = 81,920 lookups, so the target of 20 million per second means
        // about 4.1 ms.
        s = fastest(rounds, [&] {
            for (int k = 0; k < repeats; ++k)
                for (std::size_t i = 0; i < n; ++i) sum += cal.deltaGray(in.backgrounds[i], in.thicknesses[i]);
        });
        benchmark::DoNotOptimize(sum);
        state.SetIterationTime(s);
    }
    state.counters["deltaGray_per_s"] = static_cast<double>(repeats) * static_cast<double>(n) / s;  // target 20 million
}
BENCHMARK(DeltaGray)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void Construction(benchmark::State& state) {
    thickcaltest::PromptCounter prompts;  // the plots' prompts answered at once
    const thickcaltest::KnownCurves k;
    double measured = 0, foreground = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ThickCal a(k.n(), k.thicknesses.data(), k.m(), k.backgrounds.data(), k.deltas.data(), k.sigmas.data(),
                   k.indexes.data());
        measured = seconds(t0);
        t0 = Clock::now();
        ThickCal b(k.n(), k.thicknesses.data(), k.foregrounds.data(), k.fgSigmas.data(), k.fgIndexes.data());
        foreground = seconds(t0);
        // Uses both objects after both times are taken, so these two lookups are not counted as
        // construction.
        benchmark::DoNotOptimize(a.thickness(10.0f, 10.0f) + b.thickness(10.0f, 10.0f));
        state.SetIterationTime(measured + foreground);
    }
    state.counters["measured_ms"] = measured * 1e3;
    state.counters["foreground_ms"] = foreground * 1e3;
}
BENCHMARK(Construction)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
