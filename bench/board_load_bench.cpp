// Loading a large board's runtime files: 5,000 components of 20 pins
// (100,000 joints) in 400 views of 2 slices, with report-CAD names, a
// neighbours file and a thresholds file, written by the runtime-folder
// writer. The board data load (CIASCAD::loadBoard) against a plain read of
// the same files' bytes in the same run: target at most 10 x the read and
// under 250 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HostEnvironment.h"
#include "HostRuntimeFolder.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/base/EngineDirectories.h"

namespace {

namespace fs = std::filesystem;

// largePanel() casts component numbers to int16_t, so componentCount has to stay within that
// range; the highest number is now 4,999. The joint counter is not cast and runs to 99,999.
constexpr int32_t viewCount = 400;
constexpr int32_t componentCount = 5000;
constexpr int32_t pinsPerComponent = 20;
constexpr int32_t packageCount = 50;

// readlink writes no terminator, so one byte of the buffer is kept back for it. From /b/bench/x
// the result is /b/testfamily/Image.so; a failed call leaves an empty string and so a relative
// testfamily/Image.so.
fs::path familyLibrary() {
    char self[4096];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = '\0';
    return fs::path(self).parent_path().parent_path() / "testfamily" / "Image.so";
}

// Joints and names are filled in one walk, and list position ties them together: components has
// one entry per component and pins has 20, so entry 20 * c + p of pins belongs to component c.
RuntimePanel largePanel() {
    RuntimeBoard b;
    b.name = "BOARD";
    b.fovMils = {500.0f};
    std::vector<std::pair<std::string, std::string>> components;
    std::vector<std::string> pins;
    int32_t component = 0, sorted = 0;
    for (int32_t v = 0; v < viewCount; ++v) {
        RuntimeBoard::View view;
        view.centreX = 1000 * v;
        view.sliceHeights = {0, 25400};
        // 5,000 / 400 is 12 with 200 left over, so the first 200 views get 13 components and the
        // others 12: 2,600 + 2,400 = 5,000.
        const int32_t perView = componentCount / viewCount + (v < componentCount % viewCount ? 1 : 0);
        for (int32_t c = 0; c < perView; ++c, ++component) {
            RuntimeBoard::Subview sv;
            sv.jointType = 1;
            sv.subtype = static_cast<int16_t>(component % 3);
            for (int32_t p = 0; p < pinsPerComponent; ++p) {
                RuntimeBoard::Joint j;
                // Counts from 0 across all views, while pin numbers start at 1: pin 3 of component
                // 7 gets 7 * 20 + 2 = 142.
                j.sortedJointNumber = sorted++;
                j.componentNumber = static_cast<int16_t>(component);
                j.pinNumber = static_cast<int16_t>(p + 1);
                j.componentPinCount = pinsPerComponent;
                // c restarts in each view, so these values repeat between views but not within
                // one: the third value of the two records is 10 and 14 for c = 0, then 19 and 23
                // for c = 1.
                j.records[0].first = {0, static_cast<int16_t>(10 + p * 5), static_cast<int16_t>(10 + c * 9), 4, 4};
                j.records[0].second = {1, static_cast<int16_t>(10 + p * 5), static_cast<int16_t>(14 + c * 9), 2, 2};
                sv.joints.push_back(j);
                pins.push_back(std::to_string(p + 1));
            }
            for (int32_t s = 0; s < 2; ++s) sv.slices.push_back({s, s, {{1, 1}, {1, 2}}});
            view.subviews.push_back(sv);
            components.emplace_back("U" + std::to_string(component), "PKG" + std::to_string(component % packageCount));
        }
        b.views.push_back(view);
    }
    b.reportCad = RuntimeBoard::ReportCad::fromNames(components, pins);

    RuntimePanel p;
    p.name = "PANEL";
    p.boards = {b};
    p.thresholds = std::vector<std::string>{
        RuntimePanel::thresholdLine("Image", "Probe", 0, "MIN_GRAY", 40.0f, "", "", "tuned"),
        RuntimePanel::thresholdLine("Image", "Check", 1, "MAX_GRAY", 180.0f, "", "", "tuned")};
    RuntimePanel::Neighbors n;
    for (int32_t k = 0; k < packageCount; ++k)
        for (int32_t pin = 1; pin <= pinsPerComponent; ++pin)
            n.records.push_back({true, "PKG" + std::to_string(k), std::to_string(pin), pin, 1.0 * pin, 0.0,
                                 {pin - 1, pin + 1}});
    // Repeats the naming rule of the walk over the views (component 73 is U73 in PKG23), so a
    // change to one rule has to be made in the other.
    for (int32_t c = 0; c < componentCount; ++c)
        n.components.push_back({1, c, "U" + std::to_string(c), "PKG" + std::to_string(c % packageCount)});
    p.neighbors = n;
    return p;
}

// Owns the work folder, the host environment and the file list. The constructor does all the
// untimed preparation and keeps the outcome in ok_, so ok() is to be checked before load() or
// readFiles() is used.
class LoadBench {
public:
    // The process id in the folder name keeps two runs at the same time from sharing, and
    // deleting, each other's files.
    LoadBench() : work_(fs::temp_directory_path() / ("tw-load-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(work_);
        env_ = std::make_unique<vexarhost::HostEnvironment>(
            work_, std::vector<std::pair<std::string, fs::path>>{{"Image.so", familyLibrary()}}, "");
        vexarhost::runtimeFolderWriter(*env_).write(largePanel());
        EngineDirectories{};
        ok_ = ProcessADMsg(0, nullptr) == 0;
        request_.boardNumber = 1;
        // Both names must match those largePanel() gives its board and panel.
        std::snprintf(request_.boardName, sizeof request_.boardName, "BOARD");
        std::snprintf(request_.panelName, sizeof request_.panelName, "PANEL");
        // Not run when the message above failed. It comes before files_ is filled, so that what it
        // creates in the two folders is listed too.
        ok_ = ok_ && load() >= 0.0;  // the first load also creates the view Z file
        for (const fs::path& folder : {work_ / "rtf", env_->releaseRoot() / "CALIB"})
            for (const auto& e : fs::recursive_directory_iterator(folder))
                if (e.is_regular_file()) files_.push_back(e.path());
    }
    ~LoadBench() {
        // The message goes out while the environment still exists, and the folder is deleted only
        // after env_ is gone. The error_code overload keeps a failed delete from throwing out of
        // the destructor.
        ProcessADMsg(12, nullptr);
        env_.reset();
        std::error_code ec;
        fs::remove_all(work_, ec);
    }
    bool ok() const { return ok_; }

    // Seconds of one loadBoard on a new board data object; -1 when it failed.
    double load() {
        // Created before t0 and destroyed after the return value is computed, so neither is part
        // of the measured time.
        CIASCAD cad(nullptr);
        const auto t0 = std::chrono::steady_clock::now();
        try {
            cad.loadBoard(request_);
        } catch (const std::exception&) {
            return -1.0;
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Seconds to read every file of the runtime folder into memory.
    double readFiles() {
        const auto t0 = std::chrono::steady_clock::now();
        std::size_t total = 0;
        for (const fs::path& f : files_) {
            std::ifstream in(f, std::ios::binary);
            // The size query and the zero-filled buffer count towards the read time, one new
            // buffer per file.
            std::string bytes(static_cast<std::size_t>(fs::file_size(f)), '\0');
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            total += static_cast<std::size_t>(in.gcount());
            benchmark::DoNotOptimize(bytes.data());
        }
        benchmark::DoNotOptimize(total);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

private:
    fs::path work_;
    std::unique_ptr<vexarhost::HostEnvironment> env_;
    LOAD_BRDCAD_INFO request_{};
    std::vector<fs::path> files_;
    bool ok_ = false;
};

void BoardLoad(benchmark::State& state) {
    LoadBench bench;
    if (!bench.ok()) {
        state.SkipWithError("the board did not load");
        return;
    }
    double load = 0, read = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const double r = bench.readFiles();
        const double l = bench.load();
        if (l < 0) {
            state.SkipWithError("the board did not load");
            return;
        }
        read += r;
        load += l;
        ++n;
        // With UseManualTime only the load is reported as the benchmark's time; the read shows up
        // in the counters alone.
        state.SetIterationTime(l);
    }
    state.counters["load_ms"] = 1e3 * load / static_cast<double>(n);
    state.counters["read_ms"] = 1e3 * read / static_cast<double>(n);
    // The ratio of the sums equals the ratio of the means, since both cover the same n rounds.
    state.counters["load_per_read"] = load / read;
}
BENCHMARK(BoardLoad)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
