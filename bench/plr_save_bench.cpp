// Defect images: a 1024 x 1024 frame saved as TIF (grey values rounded and
// clamped to 8 bits), against a plain write of the same number of bytes in
// the same run (target at most 2 x).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framestore/CImgBuf.h"

namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void SaveTifAgainstAPlainWrite(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tw-plr-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    CImgBuf frame(1024, 1024, 0);
    for (std::size_t i = 0; i < 1024 * 1024; ++i) frame.pixels()[i] = static_cast<float>((i * 7) % 300) - 20.0f;
    const std::string tif = (dir / "01000100.TIF").string(), raw = (dir / "plain.bin").string();
    // The file system's noise is large against a few milliseconds: the fastest of
    // many interleaved rounds of each.
    constexpr int rounds = 30;
    double save = 1e9, plain = 1e9;
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            auto t0 = Clock::now();
            if (frame.SaveTIF(tif.c_str(), 1) != 0) return state.SkipWithError("the TIF was not written");
            save = std::min(save, seconds(t0));
            const std::vector<char> bytes(std::filesystem::file_size(tif), 'x');
            t0 = Clock::now();
            std::FILE* f = std::fopen(raw.c_str(), "wb");
            if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
                return state.SkipWithError("no plain write");
            std::fclose(f);
            plain = std::min(plain, seconds(t0));
        }
        state.SetIterationTime(save);
    }
    state.counters["save_ms"] = save * 1e3;
    state.counters["plain_ms"] = plain * 1e3;
    state.counters["ratio"] = save / plain;  // target at most 2
    std::filesystem::remove_all(dir);
}
BENCHMARK(SaveTifAgainstAPlainWrite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
