// The Voiding test's cluster labelling on a list that needs many merge
// rounds: a streak of 3,000 dense pixels listed from the end away from where
// it meets an earlier cluster, so each round carries the merge three pixels
// on, among 1,200 small clusters that never change. The rounds visit only the
// pixels next to a change: target under 50 ms.

#include <benchmark/benchmark.h>

#include <vector>

#include "Voiding.h"

namespace {

std::vector<t_PixelPoint> slowMerge() {
    std::vector<t_PixelPoint> dense;
    dense.push_back({0, 3004});  // label 1
    for (int16_t k = 0; k < 1200; ++k) {
        const int16_t x = static_cast<int16_t>(10 + 6 * (k % 40)), y = static_cast<int16_t>(6 * (k / 40));
        dense.push_back({x, y});
        dense.push_back({static_cast<int16_t>(x + 1), y});
    }
    for (int16_t y = 0; y < 3000; ++y) dense.push_back({0, y});
    dense.push_back({0, 3002});  // joins the streak to label 1
    return dense;
}

void VoidLabelClusters(benchmark::State& state) {
    const std::vector<t_PixelPoint> dense = slowMerge();
    int32_t made = 0;
    for (auto _ : state) {
        const std::vector<int32_t> label = orb2::voidLabelClusters(dense, made);
        benchmark::DoNotOptimize(label.data());
    }
    state.counters["labels_made"] = made;
}
BENCHMARK(VoidLabelClusters)->Unit(benchmark::kMillisecond);

}  // namespace
