// The triangulation program's library on 5,000 distinct random points in whole
// mils: read, meshed and written, against a baseline in the same run that reads
// and splits the same file, sorts the points and writes the same result lines
// through the same writer. Target: at most 5 times, under 0.2 s.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "MeshInput.h"
#include "MeshTriangulator.h"
#include "compat/Numbers.h"
#include "compat/TextFile.h"

namespace {

namespace fs = std::filesystem;

// Times the triangulator against a baseline over one shared set of files. The constructor writes
// the point file, runs the triangulator once and keeps the lines of its three result files in
// memory. The baseline later writes those lines to the same paths, so both sides end with output
// of the same kind. The benchmark holds one static instance, which keeps this setup out of the
// timed loop, and empty mesh lines tell it that the setup produced nothing.
struct Files {
    // The process id keeps two runs at once apart. The paths below are built from this member, so
    // it has to stay declared first.
    fs::path dir = fs::temp_directory_path() / ("meshtri-bench-" + std::to_string(::getpid()));
    fs::path in = dir / "SurfaceMap.ndf";
    fs::path ids = dir / "MapPointID.ndf";
    fs::path mesh = dir / "TriangelMesh.ndf";
    fs::path log = dir / "LogFile.ndf";
    std::vector<std::string> idLines, meshLines, logLines;

    Files() {
        fs::create_directories(dir);
        // A fixed seed repeats the same points from run to run with the same standard library.
        std::mt19937 random(2026);
        std::uniform_int_distribution<int> coordinate(0, 20000);
        std::set<std::pair<int, int>> seen;
        std::vector<std::string> lines = {".UNIT: mils", ".MINIMUM_MESH_ANGLE: 15", "#\tX\tY\tDeltaZ"};
        // A repeated pair is drawn again without adding a line, so the file ends with 3 header
        // lines and 5,000 points.
        while (seen.size() < 5000) {
            const std::pair<int, int> p{coordinate(random), coordinate(random)};
            if (seen.insert(p).second)
                lines.push_back("@\t" + std::to_string(p.first) + "\t" + std::to_string(p.second) + "\t0");
        }
        compat::writeTextLinesAtomic(in, lines);
        // The result lines, for the baseline to write.
        if (meshTriangulator::run(arguments()).status != meshTriangulator::kDone) return;
        idLines = compat::readTextLines(ids);
        meshLines = compat::readTextLines(mesh);
        logLines = compat::readTextLines(log);
    }
    ~Files() {
        // The error code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<std::string> arguments() const {
        return {in.string(), ids.string(), mesh.string(), log.string(), "0", "0", "20000", "20000", "TOP"};
    }
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void baseline(const Files& f) {
    struct P {
        double x = 0, y = 0;
    };
    std::vector<P> points;
    for (const std::string& line : compat::readTextLines(f.in)) {
        // The views point into line, so they are valid only within this pass of the loop.
        std::vector<std::string_view> fields;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            if (i > start) fields.emplace_back(line.data() + start, i - start);
        }
        // Drops the headers: ".UNIT: mils" has two fields, and the column line has four but starts
        // with "#".
        if (fields.size() < 3 || fields[0] != "@") continue;
        P p;
        compat::tryParseRegionalNumber(fields[1], p.x);
        compat::tryParseRegionalNumber(fields[2], p.y);
        points.push_back(p);
    }
    std::sort(points.begin(), points.end(), [](const P& a, const P& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // Keeps the compiler from dropping the sort, whose result is not used otherwise.
    benchmark::DoNotOptimize(points.data());
    compat::writeTextLinesAtomic(f.ids, f.idLines);
    compat::writeTextLinesAtomic(f.mesh, f.meshLines);
    compat::writeTextLinesAtomic(f.log, f.logLines);
}

void BM_Triangulate(benchmark::State& state) {
    static Files files;
    if (files.meshLines.empty()) {
        state.SkipWithError("the program made no mesh of the bench's points");
        return;
    }
    double base = 0, program = 0;
    for (auto _ : state) {
        // Both sides run in the same iteration and share the middle time stamp, so the benchmark's
        // own time covers their sum and only the counters tell them apart.
        const auto t0 = std::chrono::steady_clock::now();
        baseline(files);
        const auto t1 = std::chrono::steady_clock::now();
        const auto outcome = meshTriangulator::run(files.arguments());
        const auto t2 = std::chrono::steady_clock::now();
        if (outcome.status != meshTriangulator::kDone) state.SkipWithError(outcome.message.c_str());
        base += seconds(t1 - t0);
        program += seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = base / n;
    state.counters["program_s"] = program / n;                    // goal: below 0.2
    // A ratio of totals: 0.02 s of baseline and 0.08 s of program give 4.
    state.counters["ratio"] = base > 0 ? program / base : 0;      // goal: at most 5
    state.counters["triangles"] = static_cast<double>(files.meshLines.size());
}
BENCHMARK(BM_Triangulate)->Unit(benchmark::kMillisecond);

}  // namespace
