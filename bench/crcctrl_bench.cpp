// Checksum control over a 64 MB buffer (target: at least 400 MB/s), beside the
// plain one-byte-at-a-time table loop.
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "crcctrl/CrcCtrl.h"
#include "crcctrl/crc32.h"

namespace {

// Both benchmarks read this one buffer, filled on the first call from a fixed seed, so their rates
// compare over identical bytes. Each fetches it before its timing loop, which keeps the filling
// out of the measurement.
const std::vector<uint8_t>& buffer64MB() {
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> d(64u << 20);
        std::mt19937 rng(1);
        for (auto& b : d) b = static_cast<uint8_t>(rng());
        return d;
    }();
    return data;
}

void BM_CrcCtrlCalculate64MB(benchmark::State& state) {
    const auto& data = buffer64MB();
    crcctrl::CrcCtrl ctl;
    for (auto _ : state) {
        ctl.setMode(1);
        // The 67,108,864 bytes fit an int32_t; a buffer of 2^31 bytes or more would not.
        int32_t length = static_cast<int32_t>(data.size());
        int32_t status = 0;
        ctl.calculate(data, length, false, status);
        benchmark::DoNotOptimize(ctl.checksumText().data());
    }
    // Widened to 64 bits before multiplying, as 32 iterations already reach 2^31 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_CrcCtrlCalculate64MB)->Unit(benchmark::kMillisecond);

void BM_Crc32Bytewise64MB(benchmark::State& state) {
    const auto& data = buffer64MB();
    // Without DoNotOptimize the unused checksum could let the compiler drop the loop's work.
    for (auto _ : state) benchmark::DoNotOptimize(crcctrl::crc32Bytewise(data.data(), data.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Crc32Bytewise64MB)->Unit(benchmark::kMillisecond);

}  // namespace
