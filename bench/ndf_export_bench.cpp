// The whole NDF export (exportNdfs, no user interface) of the large board:
// DIR_ID.DAT, the panel-level files and every file of both board sides, as
// bytes per second of the files written, against a plain buffered write of the
// same bytes into the same number of files. Target: the export at least a
// quarter of the plain write's throughput.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NdfLargeProject.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndf/mdlNDFWriteSideFiles.h"
#include "ndf/mdlNDFWriteState.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace {

// The large project open and every root below a temporary folder (or TW_BENCH_DIR).
struct LargeExport {
    LargeExport() {
        root = NdfLargeProject::benchmarkRoot("tw-ndf-export-bench");
        for (const char* f : {"ndf", "rtf", "panels", "plain", "rel/config/tracewise", "rel/log"})
            fs::create_directories(root / f);
        mdlMain::g_strNdfRoot = (root / "ndf").string();
        mdlMain::g_strRtfRoot = (root / "rtf").string();
        mdlMain::g_strPanelsRoot = (root / "panels").string();
        mdlMain::g_strRelRoot = (root / "rel").string();
        mdlMain::g_strSettingsDir = (root / "rel/config/tracewise").string();
        std::ofstream(root / "rel/config/tracewise/k7r.chk", std::ios::binary) << NdfLargeProject::kIdentifierRules;
        viewer = std::make_shared<vxeditor::VxControl>();
        viewer->document().unit = 0;
        vxeditor::setInstance(viewer);
        gProject = NdfLargeProject::makeLargeProject();
        mdlNDFWrite::exportState().feedback = nullptr;
    }
    ~LargeExport() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    bool run() {
        std::string folder = mdlMain::g_strNdfRoot;
        return mdlNDFWrite::exportNdfs(folder, false);
    }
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

    fs::path root;
    std::shared_ptr<vxeditor::VxControl> viewer;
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
