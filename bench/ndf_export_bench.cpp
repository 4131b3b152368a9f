// The whole NDF export (exportNdfs, no user interface) of the large board:
// DIR_ID.DAT, the panel-level files and every file of both board sides, as
// bytes per second of the files written, against a plain buffered write of the
// same bytes into the same number of files. Target: the export at least a
// quarter of the plain write's throughput.
// The export with 20,000 and 40,000 extra two-pin chips whose names share one
// value of the standard library's string hash, against as many random names
// of their length: the ratio stays small and the same at twice the chips.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CollidingNames.h"
#include "NdfLargeExport.h"
#include "NdfLargeProject.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndf/mdlNDFWriteSideFiles.h"
#include "ndf/mdlNDFWriteState.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace {

// The large project open and every root below a temporary folder, with the
// files the export wrote.
struct LargeExport : NdfLargeProject::LargeExport {
    LargeExport() : NdfLargeProject::LargeExport("tw-ndf-export-bench") {}

    bool run() { return NdfLargeProject::LargeExport::run(); }
    // Every file the export wrote but the identifier log.
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::recursive_directory_iterator(root / "ndf"))
            if (e.is_regular_file() && e.path().filename() != "logchk.dat") out.push_back(e.path());
        return out;
    }
    int64_t bytesWritten() const {
        int64_t n = 0;
        for (const fs::path& f : files()) n += static_cast<int64_t>(fs::file_size(f));
        return n;
    }
};

LargeExport& large() {
    static LargeExport l;
    return l;
}

void BM_ExportNdfs(benchmark::State& state) {
    LargeExport& l = large();
    for (auto _ : state)
        if (!l.run()) state.SkipWithError("the export failed");
    state.counters["files"] = static_cast<double>(l.files().size());
    state.SetBytesProcessed(state.iterations() * l.bytesWritten());
}
BENCHMARK(BM_ExportNdfs)->Unit(benchmark::kMillisecond);

// The large project with a chip of the first chip kind (package CHIP0, land
// pattern CHIP_LP0, subtype C0, pins 1 and 2, tested) under each of `names`,
// exported under identifier rules that take the names as they are.
void exportWith(benchmark::State& state, const std::vector<std::string>& names) {
    LargeExport& l = large();
    const std::shared_ptr<clsProject> kept = gProject;
    gProject = NdfLargeProject::makeLargeProject();
    clsBoard& board = *gProject->colBoards()->Item("1");
    int32_t n = NdfLargeProject::componentCount;
    for (const std::string& name : names) {
        ++n;
        const float x = 0.1f + 0.05f * static_cast<float>(n % 280), y = 0.1f + 0.05f * static_cast<float>(n / 280);
        auto c = board.colComponents()->Add(name, 3000, n, "CHIP_LP0", x, y, 0, "T", true, name);
        c->strPackageName = "CHIP0";
        c->strFamily = "CHIP";
        c->colAttributes()->Add("k7r_test_status", "Tested", "k7r_test_status");
        for (const int32_t pin : {1, 2}) {
            const std::string pinName = std::to_string(pin);
            c->colSubtypePins()->Add(pinName, pin, "CHIP", "C0", -1, 0, 0, 0, "T", pinName)->blnTop = true;
        }
    }
    const fs::path rules = fs::path(mdlMain::g_strSettingsDir) / "k7r.chk";
    std::ofstream(rules, std::ios::binary | std::ios::trunc)
        << ".v:c 127 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.\" REF\r\n"
           ".v:g 16 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" LP\r\n"
           ".v:i 16 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" PKG\r\n"
           ".v:e 8 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\" PIN\r\n";
    for (auto _ : state)
        if (!l.run()) {
            state.SkipWithError("the export failed");
            break;
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(names.size()));
    std::ofstream(rules, std::ios::binary | std::ios::trunc) << NdfLargeProject::kIdentifierRules;
    gProject = kept;
}

void BM_ExportCraftedNames(benchmark::State& state) {
    if (!bench::collideHere(bench::collidingNames(2, 7, 5))) state.SetLabel("names do not collide in this library");
    exportWith(state, bench::collidingNames(static_cast<std::size_t>(state.range(0)), 7, 5));
}
void BM_ExportRandomNames(benchmark::State& state) {
    exportWith(state, bench::randomNames(static_cast<std::size_t>(state.range(0)), 112));
}
BENCHMARK(BM_ExportCraftedNames)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportRandomNames)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The two side folders of the board alone, after an export (split table and
// identifier names in place).
void BM_BoardSides(benchmark::State& state) {
    LargeExport& l = large();
    if (!l.run()) state.SkipWithError("the export failed");
    auto& s = mdlNDFWrite::exportState();
    s.g_clsExportBoard = gProject->colBoards()->Item("1");
    const fs::path a = l.root / "sideA", b = l.root / "sideB";
    fs::create_directories(a);
    fs::create_directories(b);
    for (auto _ : state) {
        mdlNDFWrite::findBoardSides(*s.g_clsExportBoard);
        if (!mdlNDFWrite::writeBoardSideA(a, "LARGE_A1") || !mdlNDFWrite::writeBoardSideB(b, "LARGE_B1"))
            state.SkipWithError("a side failed");
    }
    int64_t bytes = 0;
    for (const fs::path& f : {a, b})
        for (const auto& e : fs::directory_iterator(f)) bytes += static_cast<int64_t>(e.file_size());
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_BoardSides)->Unit(benchmark::kMillisecond);

// The same bytes, file by file, through a plain buffered stream.
void BM_PlainBufferedWrite(benchmark::State& state) {
    LargeExport& l = large();
    if (!l.run()) state.SkipWithError("the export failed");
    const NdfLargeProject::PlainFiles plain(l.files(), l.root / "plain");
    for (auto _ : state) plain.write();
    state.SetBytesProcessed(state.iterations() * plain.bytes());
}
BENCHMARK(BM_PlainBufferedWrite)->Unit(benchmark::kMillisecond);

}  // namespace
