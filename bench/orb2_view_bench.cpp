// ORB2 on one 512 x 512 view with a 10 x 10 BGA and three slices: all nine
// algorithms through the engine's joint loop on one processor, in
// joint-slices per second, against the primitive floor of the same view
// measured in the same run (per joint and slice the Locator's and SPC's
// primitive calls made directly: four region profiles, a spoke, four circle
// profiles, an average, a contour and its results).
// Targets: the family within 2.5 x the floor, at least 2,000 joint-slices/s.
//
// Beside it the large board: 1,000 views of the same BGA (100,000 joints, the
// large board's pin count), each view's images read by the host's image
// server, inspected start to end with one and with two view processors.
// Target: two processors at least 1.9 times as many views per second as one.
//
// The joint loop's time is the processor thread's time on a CPU during the
// run, the floor's the bench thread's, so both count the same kind of time
// and neither counts waits for a CPU on a busy machine. The whole inspection
// (start to end, with the hand-overs between the engine's threads, results
// consolidation and the results file) is reported beside it. Every figure is
// the best of the iterations.

#include <benchmark/benchmark.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HostEnvironment.h"
#include "HostServers.h"
#include "XraySynth.h"
#include "machipc/ImgMgrServer.h"
#include "machipc/PgmFile.h"
#include "runtimefiles/RuntimeFolderWriter.h"
#include "runtimefiles/RuntimePanel.h"
#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/alginterface/JointContext.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"
#include "vexarlib/records/MSCMD_END_REPLY.h"

namespace {

constexpr int32_t size = 512;
constexpr float fovMils = 650.0f;
constexpr float mpp = fovMils / size;
constexpr int32_t balls = 10;
constexpr int32_t slices = 3;
constexpr float pitchPx = 40.0f / mpp;
constexpr float ballPx = 20.0f / mpp;

// Nanoseconds on a CPU of every thread of this process, by thread id.
std::map<long, double> threadCpuNs() {
    std::map<long, double> times;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0;
        if (in >> ns) times[std::stol(task.path().filename().string())] = ns;
    }
    return times;
}

double ownCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::filesystem::path orb2Library() {
    char self[4096];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = '\0';
    return std::filesystem::path(self).parent_path().parent_path() / "orb2" / "ORB2.so";
}

xraysynth::BgaComponent component() {
    xraysynth::BgaComponent c;
    c.centreX = c.centreY = 255.5f;
    c.rows = c.columns = balls;
    c.pitch = pitchPx;
    c.ballDiameter = ballPx;
    c.thicknessMils = 10.0f;
    return c;
}

RuntimePanel panel(int32_t views) {
    RuntimeBoard b;
    b.name = "BOARD1";
    b.fovMils = {fovMils};
    RuntimeBoard::View v;
    v.sliceHeights = {0, 317500, 635000};
    RuntimeBoard::Subview sv;
    sv.jointType = 3;
    const xraysynth::BgaComponent c = component();
    for (int32_t k = 0; k < balls * balls; ++k) {
        float x = 0, y = 0;
        c.ballCentre(k, x, y);
        RuntimeBoard::Joint j;
        j.sortedJointNumber = k;  // numbered on across the views below
        j.pinNumber = static_cast<int16_t>(k + 1);
        j.componentPinCount = balls * balls;
        j.records[0].pitchMils = 40.0f;
        j.records[0].interPadDistance = 15;
        const auto d = static_cast<int16_t>(std::lround(ballPx));
        j.records[0].first = {1, static_cast<int16_t>(std::lround(x)), static_cast<int16_t>(std::lround(y)), d, d};
        j.records[0].second = j.records[0].first;
        sv.joints.push_back(j);
    }
    RuntimeBoard::AlgorithmList every{{3, 1}, {3, 2}, {3, 4}, {3, 9}}, last = every;
    for (uint8_t a : {3, 5, 6, 7, 8}) last.emplace_back(3, a);
    for (int32_t s = 0; s < slices; ++s)
        sv.slices.push_back(RuntimeBoard::SliceAlgorithms{s == 0 ? 1 : 0, s, s + 1 == slices ? last : every});
    v.subviews.push_back(sv);
    for (int32_t n = 0; n < views; ++n) {
        b.views.push_back(v);
        for (auto& j : b.views.back().subviews[0].joints) j.sortedJointNumber += n * balls * balls;
    }
    RuntimePanel p;
    p.name = "PANEL1";
    p.boards = {b};
    p.thicknessTables[{static_cast<int32_t>(fovMils), 0}] = xraysynth::linearLegacyTable();
    std::vector<std::string> lines;
    for (int s = 1; s <= 5; ++s) {
        lines.push_back("@ORB2_SPC 0 BALL_DIAM" + std::to_string(s) + " 20 \"\" \"\" \"tuned\"");
        lines.push_back("@ORB2_SPC 0 BALL_THICK" + std::to_string(s) + " 10 \"\" \"\" \"tuned\"");
    }
    p.thresholds = lines;
    return p;
}

class Bench {
public:
    // One view's images preloaded; on more views every view shows the same
    // images (links to the first's files) and the server reads them as served.
    explicit Bench(int32_t views = 1)
        : views_(views), work_(std::filesystem::temp_directory_path() / ("tw-orb2-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(work_ / "images");
        env_ = std::make_unique<vexarhost::HostEnvironment>(
            work_, std::vector<std::pair<std::string, std::filesystem::path>>{{"ORB2.so", orb2Library()}},
            "[IMGMGR]\nsysFrameWidth=" + std::to_string(size) + "\nsysFrameHeight=" + std::to_string(size) + "\n");
        const auto table = xraysynth::linearLegacyTable();
        for (int32_t s = 0; s < slices; ++s) {
            xraysynth::Slice slice;
            xraysynth::addComponent(slice, component());
            xraysynth::Frame f;
            f.width = f.height = size;
            f.background = 60.0f;
            f.noiseSigma = 1.0f;
            f.seed = 5 + static_cast<uint32_t>(s);
            frames_.push_back(xraysynth::render(slice, f, table));
            std::string error;
            xraysynth::writeFrame(work_ / "images", 0, s, size, size, frames_.back(), error);
            for (int32_t n = 1; n < views_; ++n)
                std::filesystem::create_hard_link(work_ / "images" / ("v0_s" + std::to_string(s) + ".pgm"),
                                                  work_ / "images" / ("v" + std::to_string(n) + "_s" + std::to_string(s) + ".pgm"));
        }
        RuntimeFolderWriter::Roots roots;
        roots.rtf = work_ / "rtf";
        roots.cad = work_ / "cad";
        roots.rel = env_->releaseRoot();
        roots.voz = env_->releaseRoot() / "voz";
        RuntimeFolderWriter(roots).write(panel(views_));
        vexarhost::ServerOptions o;
        o.frameWidth = o.frameHeight = size;
        servers_ = std::make_unique<vexarhost::HostServers>(work_ / "images", o);
        if (views_ == 1) servers_->images()->preload();
        engine_ = std::make_unique<CVexar>();
        ok_ = engine_->Init() == 0;
        LOAD_BRDCAD_INFO r{};
        r.boardNumber = 1;
        std::strcpy(r.boardName, "BOARD1");
        std::strcpy(r.panelName, "PANEL1");
        ok_ = ok_ && engine_->LoadBoardCAD(&r) == 0;
    }
    ~Bench() {
        engine_.reset();
        servers_.reset();
        env_.reset();
        std::error_code ec;
        std::filesystem::remove_all(work_, ec);
    }
    bool ok() const { return ok_; }

    struct Run {
        double wall = -1.0;  // start to end of the inspection
        double loop = -1.0;  // the processor thread's time on a CPU
    };

    Run inspect(int32_t processors = 1) {
        engine_->LoadTestViewList(1, nullptr, views_);
        VOZ_INSPECT r{};
        r.processorsToStart = processors;
        r.selectorA = r.selectorB = r.selectorA23 = r.selectorB23 = -1;
        const std::map<long, double> before = threadCpuNs();
        const auto t0 = std::chrono::steady_clock::now();
        if (engine_->StartInspection(&r) != 0) return {};
        MSCMD_END_REPLY reply{};
        if (engine_->EndInspection(&reply) != 0) return {};
        Run run;
        run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // The engine thread that worked longest is the view processor.
        const long self = static_cast<long>(::syscall(SYS_gettid));
        double most = 0;
        for (const auto& [tid, ns] : threadCpuNs()) {
            const auto it = before.find(tid);
            if (tid != self) most = std::max(most, ns - (it == before.end() ? 0.0 : it->second));
        }
        run.loop = most * 1e-9;
        CxLog::clear();
        return run;
    }

    // The Locator's and SPC's primitive calls for every joint and slice, made directly.
    double floor() {
        auto profile = std::make_unique<t_ProfileData>();
        auto spokes = std::make_unique<t_SpokeData>();
        auto contour = std::make_unique<t_ContourData>();
        // The contour results read the joint's located pad: a context of the
        // bench's own, as the processor's context points into freed geometry
        // once its view is done.
        JointContext context{};
        t_LocationRecord location{};
        context.location = &location;
        const xraysynth::BgaComponent c = component();
        const double t0 = ownCpuSeconds();
        for (int32_t s = 0; s < slices; ++s) {
            t_FBRec frame{};
            frame.pixels = frames_[static_cast<std::size_t>(s)].data();
            frame.width = frame.height = size;
            for (int32_t k = 0; k < balls * balls; ++k) {
                float x = 0, y = 0;
                c.ballCentre(k, x, y);
                const auto cx = static_cast<int16_t>(std::lround(x)), cy = static_cast<int16_t>(std::lround(y));
                // The circular lock's four searches: the pad grown by the IPD
                // both ways, then grown across only and along only.
                const t_CenterRegion q{0, cx, cy, 31, 31}, across{0, cx, cy, 16, 31}, along{0, cx, cy, 31, 16};
                const std::pair<t_CenterRegion, int32_t> searches[] = {{q, -90}, {q, 0}, {across, -90}, {along, 0}};
                for (const auto& [r, d] : searches) {
                    const t_PrimCenterData box{0, 1, r, r};
                    Profile_C(&frame, &box, d, profile.get());
                }
                const t_CenterRegion v{0, cx, cy, 26, 26};
                const t_PrimCenterData spoke{0, 1, v, v};
                Spoke_C(&frame, &spoke, 3, spokes.get());
                const t_CenterRegion circleX{1, cx, cy, 31, 16}, circleY{1, cx, cy, 16, 31};
                const t_PrimCenterData cpx{0, 1, circleX, circleX}, cpy{0, 1, circleY, circleY};
                for (int32_t mode : {0, 1}) {
                    CircleProfile_C(&frame, &cpx, 0, mode, profile.get());
                    CircleProfile_C(&frame, &cpy, -90, mode, profile.get());
                }
                const t_CenterRegion ball{1, cx, cy, 15, 15};
                const t_PrimCenterData avg{0, 1, ball, ball};
                t_MeanData mean{};
                Average_C(&frame, &avg, &mean);
                const t_CenterRegion seed{0, cx, cy, 3, 3};
                const t_PrimCenterData search{0, 2, q, seed};
                Contour_C(&frame, &search, 90.0f, contour.get());
                float radius = 0, area = 0, deviation = 0, distance = 0, farthest = 0;
                t_CenterRegion circle{};
                int16_t centroid[2] = {0, 0};
                int32_t farthestPoint = 0;
                location.padLoc = t_CenterRegion{1, cx, cy, 16, 16};
                if (contour->count > 0)
                    ExContourResults(&context, contour.get(), &radius, &area, &deviation, &distance, &circle, centroid,
                                     &farthestPoint, &farthest);
                benchmark::DoNotOptimize(mean);
                benchmark::DoNotOptimize(radius);
            }
        }
        return ownCpuSeconds() - t0;
    }

private:
    int32_t views_;
    std::filesystem::path work_;
    std::unique_ptr<vexarhost::HostEnvironment> env_;
    std::unique_ptr<vexarhost::HostServers> servers_;
    std::unique_ptr<CVexar> engine_;
    std::vector<std::vector<float>> frames_;
    bool ok_ = false;
};

void FamilyAgainstPrimitiveFloor(benchmark::State& state) {
    // The family is a plug-in this target does not build: without it every
    // joint would go unmeasured and the figures would mean nothing.
    if (const auto library = orb2Library(); !std::filesystem::exists(library)) {
        const std::string text = library.string() + " is missing: build the ORB2 target first";
        state.SkipWithError(text.c_str());
        return;
    }
    Bench bench;
    if (!bench.ok()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    bench.inspect();  // first run: the family's tables and the images warm
    double loop = 1e30, wall = 1e30, primitives = 1e30;
    for (auto _ : state) {
        const auto run = bench.inspect();
        if (run.loop <= 0.0 || run.wall <= 0.0) {
            state.SkipWithError("the inspection failed");
            return;
        }
        loop = std::min(loop, run.loop);
        wall = std::min(wall, run.wall);
        primitives = std::min(primitives, bench.floor());
        state.SetIterationTime(run.loop);
    }
    const double jointSlices = static_cast<double>(balls * balls * slices);
    state.counters["joint_slices_per_s"] = jointSlices / loop;
    state.counters["floor_joint_slices_per_s"] = jointSlices / primitives;
    state.counters["ratio_to_floor"] = loop / primitives;
    state.counters["inspection_joint_slices_per_s"] = jointSlices / wall;
    state.counters["inspection_ratio_to_floor"] = wall / primitives;
}
BENCHMARK(FamilyAgainstPrimitiveFloor)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void TwoProcessorsOnTheLargeBoard(benchmark::State& state) {
    constexpr int32_t views = 1000;
    constexpr int32_t runs = 5;
    if (const auto library = orb2Library(); !std::filesystem::exists(library)) {
        const std::string text = library.string() + " is missing: build the ORB2 target first";
        state.SkipWithError(text.c_str());
        return;
    }
    Bench bench(views);
    if (!bench.ok()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    bench.inspect(2);  // first run: the family's tables and the image files warm
    for (auto _ : state) {
        // One and two processors taken in turn, so a change of the machine's load reaches both.
        std::vector<double> one, two;
        for (int32_t k = 0; k < runs; ++k) {
            const auto a = bench.inspect(1);
            const auto b = bench.inspect(2);
            if (a.wall <= 0.0 || b.wall <= 0.0) {
                state.SkipWithError("the inspection failed");
                return;
            }
            one.push_back(a.wall);
            two.push_back(b.wall);
        }
        state.SetIterationTime(median(two));
        state.counters["one_views_per_s"] = views / median(one);
        state.counters["two_views_per_s"] = views / median(two);
        state.counters["two_to_one"] = median(one) / median(two);
    }
}
BENCHMARK(TwoProcessorsOnTheLargeBoard)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
