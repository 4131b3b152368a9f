// The runtime fuzz target's inputs per second, as libFuzzer calls it: inputs
// of one to four random mutations of the small board's runtime folder (words
// written, records appended or dropped, board counts changed; a fixed
// sequence), and the clean folder, a share of them inspected as the target
// chooses. The fuzz build's figures are in tools/fuzz/README.md.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

std::vector<std::vector<uint8_t>> inputs() {
    std::mt19937 rng(20261228);
    std::vector<std::vector<uint8_t>> out(1);  // the clean folder
    for (int i = 0; i < 255; ++i) {
        std::vector<uint8_t> input(8 * (1 + rng() % 4));
        for (uint8_t& b : input) b = static_cast<uint8_t>(rng());
        out.push_back(std::move(input));
    }
    return out;
}

void BM_RuntimeFuzzInputs(benchmark::State& state) {
    const std::vector<std::vector<uint8_t>> all = inputs();
    std::size_t next = 0;
    for (auto _ : state) {
        const std::vector<uint8_t>& input = all[next++ % all.size()];
        benchmark::DoNotOptimize(LLVMFuzzerTestOneInput(input.data(), input.size()));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RuntimeFuzzInputs)->Unit(benchmark::kMicrosecond);

}  // namespace
