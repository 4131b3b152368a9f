// The results of a large board: 100,000 joints with two characteristics of
// eight values each (1.6 million results).
// - Adds: results added from two threads at once; adds per second (target 1 million).
// - ResFileWriter: the results file written from the collection, against a
//   plain buffered write of the same bytes in the same run (target at most 4 x).
// - Merge: the retest merge of two such files, against a plain copy of both
//   (target at most 3 x).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "HostBoard.h"
#include "HostEnvironment.h"
#include "HostServers.h"
#include "sysframe/CxLog.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/ReTestHandler.h"
#include "vexarlib/results/ResFileWriter.h"
#include "vexarlib/results/Result.h"

namespace {

// Measures the engine's results path in three benchmarks that share one process-wide
// JointResultsCollection. The two-thread add empties the collection and fills it again, and the
// writer and merge benchmarks start from what it leaves there. A Bench must exist and report ok()
// before results are added, because it starts the engine and prepares the collection. Each
// benchmark runs one iteration and reports a time it took itself, so setup, reading back and
// restoring files stay out of the figures.
constexpr int32_t joints = 100000;
// The name tables in fill() are written out for eight entries: a larger number would compile but
// leave empty names at the end, and a smaller one would not compile.
constexpr int32_t values = 8;

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

JointResultsCollection& collection() { return *JointResultsCollection::getInstance(); }

// The joints [first, last) of the board: two characteristics of eight values each.
void fill(int32_t first, int32_t last) {
    static const char* const names[2][values] = {{"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7"},
                                                 {"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7"}};
    // Built once per call, so each thread reads strings of its own and the loop makes none from a
    // literal.
    const std::string strings[2][values] = {{names[0][0], names[0][1], names[0][2], names[0][3], names[0][4], names[0][5],
                                             names[0][6], names[0][7]},
                                            {names[1][0], names[1][1], names[1][2], names[1][3], names[1][4], names[1][5],
                                             names[1][6], names[1][7]}};
    for (int32_t j = first; j < last; ++j)
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < values; ++k) {
                // The raw pointer goes to the collection through addResult and is not deleted
                // here. The value repeats every 97 joints and rises with k: joint 100 with k = 3
                // gives 100 % 97 + 3 = 6.
                auto* r = new Result(c == 0 ? SPC_RESULT : DEFECT_RESULT, static_cast<float>(j % 97) + k, true);
                r->setLegacyFamilyIndex(1);
                r->setLegacyCharacteristicIndex(static_cast<uint8_t>(c + 1));
                r->setLegacyCumulativeCharacteristicIndex(static_cast<uint16_t>(c + 1));
                r->setLegacyFlags(k % 2 ? 0x84 : 0x02);
                r->setLegacyMeasurementNumber(static_cast<uint8_t>(k));
                collection().addResult(j, c == 0 ? 2 : -1, strings[c][k], r);
            }
}

// An engine of the large board's size in a host environment of its own.
class Bench {
public:
    // The environment and servers are set up before the engine's Init. If Init returns nonzero, no
    // board is installed and the collection is left unprepared, so callers check ok() first.
    Bench() {
        std::random_device rd;
        work_ = std::filesystem::temp_directory_path() / ("results_bench_" + std::to_string(rd()));
        env_ = std::make_unique<vexarhost::HostEnvironment>(work_, std::vector<std::pair<std::string, std::filesystem::path>>{},
                                                            "[IMGMGR]\nsysFrameWidth=64\nsysFrameHeight=48\n");
        servers_ = std::make_unique<vexarhost::HostServers>(work_ / "images", vexarhost::ServerOptions{});
        engine_ = std::make_unique<CVexar>();
        ok_ = engine_->Init() == 0;
        if (!ok_) return;
        vexarhost::installBoard(*engine_, vexarhost::makeTestBoard(1, 1, 1), "PANEL", "BOARD", 1);
        // The installed board is the one from makeTestBoard(1, 1, 1). The count is raised by hand
        // to cover joint numbers 0 to 99,999 without building a board of that size.
        engine_->getCAD()->totalSortedJointCount = joints;
        collection().initializeLegacyCharacteristicOccurenceTable(2);
    }
    // Takes things down in reverse order of construction: the engine goes before the servers and
    // environment it was started in, and the folder goes last. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    ~Bench() {
        collection().clear();
        engine_.reset();
        servers_.reset();
        env_.reset();
        std::error_code ec;
        std::filesystem::remove_all(work_, ec);
    }
    bool ok() const { return ok_; }
    CVexar& engine() { return *engine_; }
    std::filesystem::path res() const { return work_ / "res"; }

private:
    std::filesystem::path work_;
    std::unique_ptr<vexarhost::HostEnvironment> env_;
    std::unique_ptr<vexarhost::HostServers> servers_;
    std::unique_ptr<CVexar> engine_;
    bool ok_ = false;
};

// Returns the seconds from starting the threads to joining both. Emptying the collection comes
// before the clock starts, so a refill does not pay for dropping the previous results.
double addFromTwoThreads() {
    collection().clear();
    const auto t0 = Clock::now();
    // The halves are [0, 50,000) and [50,000, 100,000), so no joint gets results from both
    // threads.
    std::thread a(fill, 0, joints / 2), b(fill, joints / 2, joints);
    a.join();
    b.join();
    return seconds(t0);
}

// A file that cannot be opened gives an empty string, not an error.
std::string bytesOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes in pieces of at most 4,096 bytes; 10,000 bytes go out as 4,096, 4,096 and 1,808. The
// close is inside the timed span because it flushes what stdio still buffers.
double plainWrite(const std::filesystem::path& p, const std::string& bytes) {
    const auto t0 = Clock::now();
    std::FILE* f = std::fopen(p.c_str(), "wb");
    for (std::size_t at = 0; at < bytes.size(); at += 4096)
        std::fwrite(bytes.data() + at, 1, std::min<std::size_t>(4096, bytes.size() - at), f);
    std::fclose(f);
    return seconds(t0);
}

void Adds(benchmark::State& state) {
    Bench bench;
    if (!bench.ok()) return state.SkipWithError("the engine did not start");
    double s = 0;
    for (auto _ : state) {
        s = addFromTwoThreads();
        state.SetIterationTime(s);
    }
    // 2 x 8 x 100,000 is 1.6 million adds, so a run of 0.5 s reports 3.2 million per second.
    state.counters["adds_per_s"] = 2.0 * values * joints / s;
    collection().clear();
}
BENCHMARK(Adds)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void ResFileWriterAgainstAPlainWrite(benchmark::State& state) {
    Bench bench;
    if (!bench.ok()) return state.SkipWithError("the engine did not start");
    addFromTwoThreads();
    const std::string name = getResRoot() + "LARGE.RE$";
    double writer = 0, plain = 0;
    for (auto _ : state) {
        ResFileWriter w(name);
        w.setVOZInstance(&bench.engine());
        // The writer is a local of this iteration, so it is attached only around the save and
        // detached before it goes out of scope.
        collection().attachResultsWriter(&w);
        const auto t0 = Clock::now();
        collection().saveResults();
        writer = seconds(t0);
        collection().detachResultsWriter();
        // The plain write gets the very bytes the writer produced, read back between the two timed
        // spans so that the reading counts for neither.
        const std::string bytes = bytesOf(enginepaths::resolveExisting(name));
        plain = plainWrite(bench.res() / "PLAIN.RE$", bytes);
        state.SetIterationTime(writer);
        state.counters["bytes"] = static_cast<double>(bytes.size());
    }
    state.counters["writer_ms"] = writer * 1e3;
    state.counters["plain_ms"] = plain * 1e3;
    state.counters["ratio"] = writer / plain;
    collection().clear();
}
BENCHMARK(ResFileWriterAgainstAPlainWrite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both merge inputs start as copies of one results file, so every joint in one is also in the
// other.
void MergeAgainstAPlainCopy(benchmark::State& state) {
    Bench bench;
    if (!bench.ok()) return state.SkipWithError("the engine did not start");
    CVexar& e = bench.engine();
    CIASRsltsCons& cons = *e.getRsltsCons();
    std::string error;
    addFromTwoThreads();
    cons.beginBoard(error);
    cons.endBoard(error);  // the retest's results file, as a board end writes it
    int32_t processed = 0, bad = 0, spare = 0;
    std::string retest;
    cons.getBoardTestResult(processed, bad, retest, spare);
    // The engine reports the file by name; an empty path here means that no such file exists on
    // disk.
    const std::filesystem::path newFile = enginepaths::resolveExisting(retest);
    if (newFile.empty()) return state.SkipWithError("no results file was written");
    // RETEST.KEEP is never given to the merge and serves to restore the retest file. OLD.RE$ is
    // written through bench.res() but passed to the merge through getResRoot(), so both must mean
    // the same folder.
    const std::filesystem::path kept = bench.res() / "RETEST.KEEP", old = bench.res() / "OLD.RE$";
    std::filesystem::copy_file(newFile, kept, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(newFile, old, std::filesystem::copy_options::overwrite_existing);
    e.getReTestHandler()->beginInspection();
    double merge = 0, copy = 0;
    for (auto _ : state) {
        std::string message;
        const auto t0 = Clock::now();
        const int32_t r = e.getReTestHandler()->mergeResultFiles(getResRoot() + "OLD.RE$", message);
        merge = seconds(t0);
        if (r != 0) return state.SkipWithError(message.c_str());
        const auto t1 = Clock::now();
        // Runs after the merge, so OLD.RE$ is copied as the merge left it.
        std::filesystem::copy_file(old, bench.res() / "COPY1", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(kept, bench.res() / "COPY2", std::filesystem::copy_options::overwrite_existing);
        copy = seconds(t1);
        // Puts the retest file back as it was before the merge, outside both timed spans.
        std::filesystem::copy_file(kept, newFile, std::filesystem::copy_options::overwrite_existing);
        state.SetIterationTime(merge);
    }
    state.counters["merge_ms"] = merge * 1e3;
    state.counters["copy_ms"] = copy * 1e3;
    state.counters["ratio"] = merge / copy;
    CxLog::clear();
}
BENCHMARK(MergeAgainstAPlainCopy)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
