// The engine's view throughput on a large board: 5,000 components with 20
// pins each (100,000 joints) in 400 views of 2 slices, frames preloaded.
// - Processors: the test family spends 20 us per joint and slice (10 us in
//   each of its two algorithms); views per second with one view processor and
//   with two in the same run, and their ratio (target 1.8).
// - EngineCostPerJoint: the family does nothing; the engine's own time per
//   joint and slice (target under 5 us).

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "HostBoard.h"
#include "HostEnvironment.h"
#include "HostServers.h"
#include "TestFamilyRecorder.h"
#include "machipc/ImgMgrServer.h"
#include "sysframe/CxLog.h"
#include "vexarlib/engine/CVexar.h"

namespace {

// Builds a synthetic board, writes its images to a temporary directory, starts an engine on it and
// times whole inspections. Bench does the set-up in dependency order: environment, images,
// servers, engine, board, and last the recorder, which can be found only once the family library
// is in the process. Each benchmark sets the recorder's workload first and then calls run, which
// reloads the view list and returns seconds. Both report that time to the benchmark library by
// hand, so set-up is left out of it.
constexpr int32_t viewCount = 400;
constexpr int32_t sliceCount = 2;
constexpr int32_t componentCount = 5000;
constexpr int32_t pinsPerComponent = 20;
constexpr int32_t frameSize = 128;

// Goes two levels up from the running executable: /b/bench/x gives /b/testfamily/Image.so, so the
// two directories must stay siblings.
std::filesystem::path familyLibrary() {
    char self[4096];
    // readlink adds no terminator, so one byte is kept free for it; a failed call leaves an empty
    // string.
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = '\0';
    return std::filesystem::path(self).parent_path().parent_path() / "testfamily" / "Image.so";
}

// Looks up the library under the path it was actually loaded from, because another copy would have
// a recorder of its own. Returns null when the library or its symbol is not found.
TestFamilyRecorder* recorder() {
    std::string loaded;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            // The length test keeps the subtraction from wrapping; the slash rules out names such
            // as MyImage.so.
            if (name.size() >= 9 && name.compare(name.size() - 9, 9, "/Image.so") == 0) {
                *static_cast<std::string*>(out) = name;
                return 1;
            }
            return 0;
        },
        &loaded);
    // RTLD_NOLOAD only yields a handle to a library already mapped, and null otherwise.
    void* h = loaded.empty() ? nullptr : ::dlopen(loaded.c_str(), RTLD_NOW | RTLD_NOLOAD);
    auto fn = h ? reinterpret_cast<TestFamilyRecorder* (*)()>(::dlsym(h, "TestFamilyRecorderAddr")) : nullptr;
    return fn ? fn() : nullptr;
}

RuntimeBoard largeBoard() {
    RuntimeBoard b;
    b.fovMils = {500.0f};
    int32_t component = 0, sorted = 0;
    for (int32_t v = 0; v < viewCount; ++v) {
        RuntimeBoard::View view;
        // Written out by hand: the number of heights does not follow sliceCount.
        view.sliceHeights = {0, 25400};
        // Spreads the remainder over the first views: 5000 / 400 is 12 with 200 left, so views 0
        // to 199 get 13 components and the rest 12.
        const int32_t perView = componentCount / viewCount + (v < componentCount % viewCount ? 1 : 0);
        for (int32_t c = 0; c < perView; ++c, ++component) {
            RuntimeBoard::Subview sv;
            sv.jointType = 1;
            for (int32_t p = 0; p < pinsPerComponent; ++p) {
                RuntimeBoard::Joint j;
                // Runs on across views, so each joint of the board has its own number, 0 to
                // 99,999.
                j.sortedJointNumber = sorted++;
                j.componentNumber = static_cast<int16_t>(component % 30000);
                j.pinNumber = static_cast<int16_t>(p + 1);
                j.componentPinCount = pinsPerComponent;
                j.records[0].interPadDistance = 4;
                // With 20 pins the second value runs from 10 to 105, and with 13 components the
                // third from 10 to 118. Even with the 4 added both stay below frameSize, so check
                // this when raising either count.
                j.records[0].first = {0, static_cast<int16_t>(10 + (p * 5) % 100), static_cast<int16_t>(10 + c * 9), 4, 4};
                j.records[0].second = {0, static_cast<int16_t>(10 + (p * 5) % 100), static_cast<int16_t>(14 + c * 9), 2, 2};
                sv.joints.push_back(j);
            }
            for (int32_t s = 0; s < sliceCount; ++s) sv.slices.push_back({s, s, {{1, 1}, {1, 2}}});
            view.subviews.push_back(sv);
        }
        b.views.push_back(view);
    }
    return b;
}

// An engine over the large board in a host of its own.
class Bench {
public:
    Bench() : work_(std::filesystem::temp_directory_path() / ("tw-engine-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(work_);
        env_ = std::make_unique<vexarhost::HostEnvironment>(
            work_, std::vector<std::pair<std::string, std::filesystem::path>>{{"Image.so", familyLibrary()}},
            "[IMGMGR]\nsysFrameWidth=" + std::to_string(frameSize) + "\nsysFrameHeight=" + std::to_string(frameSize) +
                "\n");
        board_ = largeBoard();
        // The images must be on disk before the servers are created on that directory and preload
        // them.
        vexarhost::writeBoardImages(work_ / "images", board_, frameSize, frameSize, [](int32_t, int32_t) { return 80.0f; });
        vexarhost::ServerOptions o;
        o.frameWidth = o.frameHeight = frameSize;
        servers_ = std::make_unique<vexarhost::HostServers>(work_ / "images", o);
        servers_->images()->preload();
        engine_ = std::make_unique<CVexar>();
        ok_ = engine_->Init() == 0;
        if (ok_) vexarhost::installBoard(*engine_, board_, "PANEL", "BOARD", 1);
        family_ = recorder();
        ok_ = ok_ && family_;
        if (family_) family_->recording = false;
    }
    // The explicit resets matter: members would otherwise be destroyed after this body, with the
    // directory already removed under them.
    ~Bench() {
        engine_.reset();
        servers_.reset();
        env_.reset();
        std::error_code ec;
        std::filesystem::remove_all(work_, ec);
    }
    bool ok() const { return ok_; }
    // Call only after ok() has returned true; the pointer may be null before that.
    TestFamilyRecorder& family() { return *family_; }

    // Seconds of one whole inspection run with the processors given.
    double run(int32_t processors) {
        engine_->LoadTestViewList(1, nullptr, viewCount);
        VOZ_INSPECT r{};
        r.processorsToStart = processors;
        r.selectorA = r.selectorB = r.selectorA23 = r.selectorB23 = -1;
        // Started after the view list and request are prepared, so neither counts.
        const auto t0 = std::chrono::steady_clock::now();
        if (engine_->StartInspection(&r) != 0) return -1.0;
        MSCMD_END_REPLY reply{};
        if (engine_->EndInspection(&reply) != 0) return -1.0;
        CxLog::clear();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

private:
    std::filesystem::path work_;
    std::unique_ptr<vexarhost::HostEnvironment> env_;
    std::unique_ptr<vexarhost::HostServers> servers_;
    std::unique_ptr<CVexar> engine_;
    RuntimeBoard board_;
    // Not owned: it points into the loaded family library.
    TestFamilyRecorder* family_ = nullptr;
    bool ok_ = false;
};

void Processors(benchmark::State& state) {
    Bench bench;
    if (!bench.ok()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    // 10 us in each of two algorithms over 100,000 joints and 2 slices makes 4 s of family work
    // per run.
    bench.family().workPerJointMicros = 10;
    double one = 0, two = 0;
    for (auto _ : state) {
        one = bench.run(1);
        two = bench.run(2);
        state.SetIterationTime(one + two);
    }
    state.counters["views_per_s_1"] = viewCount / one;
    state.counters["views_per_s_2"] = viewCount / two;
    // For example, 4.5 s with one processor and 2.5 s with two gives 1.8.
    state.counters["speedup"] = one / two;
}
BENCHMARK(Processors)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void EngineCostPerJoint(benchmark::State& state) {
    Bench bench;
    if (!bench.ok()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    bench.family().workPerJointMicros = 0;
    bench.family().writeResults = false;  // a family that does nothing writes no results either
    double seconds = 0;
    for (auto _ : state) {
        seconds = bench.run(1);
        state.SetIterationTime(seconds);
    }
    // The divisor is 200,000 joint-slices, so a run of 1 s comes out as 5 us.
    state.counters["us_per_joint"] =
        seconds * 1e6 / (static_cast<double>(componentCount) * pinsPerComponent * sliceCount);
}
BENCHMARK(EngineCostPerJoint)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
