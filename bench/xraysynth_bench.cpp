// The synthetic X-ray renderer.
// - RenderView: one 512 x 512 view of three slices with 100 balls drawn and
//   written as PGM frames, in bytes per second of the frames.
// - PlainWrite: the same PGM bytes written through a plain buffered stream.
// Target: RenderView at least a quarter of PlainWrite's throughput, both over
// elapsed time (the file writes they end in wait on the kernel, which their
// processor time leaves out).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "XraySynth.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t size = 512;
constexpr int32_t slices = 3;

fs::path folder() {
    static const fs::path f = [] {
        fs::path p = fs::temp_directory_path() / ("xraysynth-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return f;
}

xraysynth::Slice hundredBalls() {
    xraysynth::Slice s;
    xraysynth::BgaComponent c;
    c.centreX = c.centreY = 255.5f;
    c.rows = c.columns = 10;
    c.pitch = 32.0f;
    c.ballDiameter = 16.0f;
    xraysynth::addComponent(s, c);
    return s;
}

std::size_t frameBytes() { return std::string("P5\n512 512\n255\n").size() + static_cast<std::size_t>(size) * size; }

void RenderView(benchmark::State& state) {
    const xraysynth::Slice slice = hundredBalls();
    const std::vector<float> table = xraysynth::linearLegacyTable();
    for (auto _ : state) {
        for (int32_t s = 0; s < slices; ++s) {
            xraysynth::Frame f;
            f.width = f.height = size;
            f.noiseSigma = 1.0f;
            f.seed = 17 + static_cast<uint32_t>(s);
            std::string error;
            if (!xraysynth::writeFrame(folder(), 0, s, size, size, xraysynth::render(slice, f, table), error))
                state.SkipWithError(error.c_str());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * slices * static_cast<int64_t>(frameBytes()));
}
BENCHMARK(RenderView)->Unit(benchmark::kMillisecond)->UseRealTime();

void PlainWrite(benchmark::State& state) {
    std::string bytes = "P5\n512 512\n255\n";
    bytes.append(static_cast<std::size_t>(size) * size, static_cast<char>(60));
    for (auto _ : state) {
        for (int32_t s = 0; s < slices; ++s) {
            std::ofstream out(folder() / ("plain_s" + std::to_string(s) + ".pgm"), std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * slices * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
