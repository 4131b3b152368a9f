// Natural sort of pin names against std::sort with operator< on the same strings.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/mdlMainSort.h"

namespace {

// Pin names as CAD data gives them: BGA balls ("AK17"), numbered pins and
// reference-designator pins ("U12-3"), shuffled.
std::vector<std::string> pinNames(size_t n) {
    // The table has 28 entries, the number written out in the index below; change both together.
    static const char* const rows[] = {"A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L", "M", "N", "P", "R",
                                       "T", "U", "V", "W", "Y", "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH"};
    std::vector<std::string> v;
    v.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // The three kinds take turns. For i = 87, 87 / 3 % 28 = 1 picks "B" and 87 / 84 % 40 + 1 =
        // 2 gives "B2"; i = 2933 gives "U0-2". Ball names repeat after 28 * 40 = 1,120 of them, so
        // a list of 100,000 also holds equal strings.
        switch (i % 3) {
            case 0: v.push_back(std::string(rows[i / 3 % 28]) + std::to_string(i / 84 % 40 + 1)); break;
            case 1: v.push_back(std::to_string(i / 3 + 1)); break;
            default: v.push_back("U" + std::to_string(i / 3 % 977) + "-" + std::to_string(i / 2931 + 1)); break;
        }
    }
    // The fixed seed gives both benchmarks the same order, so their times compare like with like.
    std::mt19937 random(7);
    std::shuffle(v.begin(), v.end(), random);
    return v;
}

void BM_SortNatural(benchmark::State& state) {
    const auto names = pinNames(100000);
    for (auto _ : state) {
        // Each iteration sorts a new shuffled copy, made off the clock; sorting one list again
        // would measure input already in order.
        state.PauseTiming();
        auto list = names;
        state.ResumeTiming();
        mdlMain::sortNatural(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_SortNatural)->Unit(benchmark::kMillisecond);

void BM_BaselineStdSort(benchmark::State& state) {
    const auto names = pinNames(100000);
    for (auto _ : state) {
        state.PauseTiming();
        auto list = names;
        state.ResumeTiming();
        // Plain byte order, which puts "A10" before "A2".
        std::sort(list.begin(), list.end());
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_BaselineStdSort)->Unit(benchmark::kMillisecond);

}  // namespace
