// The panel-level files of the NDF export on the large board: the split
// passes alone, the split passes with every panel-level writer (bytes per
// second of the files written), one read of every pin the split looks at (the
// floor the split passes stand on), and a plain buffered write of the same bytes
// into the same names for comparison. Targets: the writers at least a quarter
// of the plain write's throughput, the split passes under 100 ms.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "NdfLargeProject.h"
#include "app/mdlMainEnvironment.h"
#include "compat/TextFile.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "ndfcheck/NdfText.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "ndf/colSplitBoards.h"
#include "ndf/colSplitLandPatterns.h"
#include "ndf/colSplitPackageInfos.h"
#include "ndf/colSplitPackages.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndf/mdlNDFWriteSplit.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndf/mdlTokenCheck.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace {

// The large project open, its roots below a temporary folder, the viewer in inches.
struct LargeExport {
    LargeExport() {
        root = NdfLargeProject::benchmarkRoot("tw-ndf-bench");
        fs::create_directories(root / "panel");
        fs::create_directories(root / "rtf");
        fs::create_directories(root / "plain");
        mdlMain::g_strRelRoot = (root / "rel").string();
        mdlMain::g_strRtfRoot = (root / "rtf").string();
        mdlMain::g_strPanelsRoot = (root / "panels").string();
        std::ofstream(root / "k7r.chk", std::ios::binary) << NdfLargeProject::kIdentifierRules;
        viewer = std::make_shared<vxeditor::VxControl>();
        viewer->document().unit = 0;
        vxeditor::setInstance(viewer);
        gProject = NdfLargeProject::makeLargeProject();
        mdlBoardProcesses::updateSubtypeStructure();
    }
    // The program's globals may be gone by now: only the folder is removed.
    ~LargeExport() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The export state and rules as the driver sets them up, without the split table.
    void startExport() {
        mdlNDFWrite::buildUnitTable();
        auto& state = mdlNDFWrite::exportState();
        state.g_clsExportPanel = gProject->colPanels()->Item("100");
        mdlNDFWrite::fillBoardExtentTables(*state.g_clsExportPanel);
        mdlTokenCheck::openIdentifierLog(root / "panel");
        mdlTokenCheck::loadIdentifierRules(root / "k7r.chk");
    }
    static bool splitPasses() {
        if (!mdlNDFWrite::buildSplitTable()) return false;
        mdlNDFWrite::assignSplitLandPatternIndexes();
        mdlNDFWrite::assignSplitValidNames();
        return true;
    }
    bool writeFiles() {
        using namespace mdlNDFWrite;
        const fs::path f = root / "panel";
        // The folder synced once, as the export driver does.
        compat::FolderSyncBatch folderSyncs;
        return writeDirIdFile(f, gProject->strName) && writePanelNdf(f, "Large_Panel", mapping) && writeLandPatNdf(f) &&
               writePadGeomNdf(f) && writePackageNdf(f) && writeAlgSliceNdf(f) && writeFovDataNdf(f) &&
               writeThresholdsNdf(f) && writeProjectNdf(f) && writeProjectSettingsFile(f, mapping) &&
               writeSubtypesNdf(f) && writeXoutNdf(f);
    }
    int64_t bytesWritten() const {
        int64_t n = 0;
        for (const auto& e : fs::directory_iterator(root / "panel"))
            if (e.is_regular_file() && e.path().filename() != "logchk.dat") n += static_cast<int64_t>(e.file_size());
        return n;
    }

    fs::path root;
    std::shared_ptr<vxeditor::VxControl> viewer;
    std::shared_ptr<mdlNDFWrite::BoardNameMapping> mapping;
};

LargeExport& large() {
    static LargeExport l;
    return l;
}

void BM_SplitPasses(benchmark::State& state) {
    LargeExport& l = large();
    for (auto _ : state) {
        l.startExport();
        if (!LargeExport::splitPasses()) state.SkipWithError("the split table refused a pin");
        mdlTokenCheck::closeIdentifierLog();
    }
    state.SetItemsProcessed(state.iterations() * NdfLargeProject::pinCount);
}
BENCHMARK(BM_SplitPasses)->Unit(benchmark::kMillisecond);

void BM_SplitPassesAndPanelFiles(benchmark::State& state) {
    LargeExport& l = large();
    for (auto _ : state) {
        l.startExport();
        if (!LargeExport::splitPasses() || !l.writeFiles()) state.SkipWithError("a writer failed");
        mdlTokenCheck::closeIdentifierLog();
    }
    state.SetBytesProcessed(state.iterations() * l.bytesWritten());
}
BENCHMARK(BM_SplitPassesAndPanelFiles)->Unit(benchmark::kMillisecond);

// Every pin's fields the split reads, and its pad's rotation, read once: what
// the split passes cannot go below with the model as it is.
void BM_PinWalk(benchmark::State& state) {
    large();
    const clsBoard& board = *gProject->colBoards()->Item("1");
    std::unordered_map<std::string, const clsLandPattern*> byName;
    for (const auto& lp : *board.colLandPatterns()) byName.emplace(lp->strName, lp.get());
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& c : *board.colComponents()) {
            const clsLandPattern* lp = byName.at(c->strLandPatternName);
            for (const auto& p : *c->colSubtypePins()) {
                const clsPad* pad = NdfText::elementByName(*lp->colPads(), p->strName, p->lngNumber);
                sum += p->lngNumber + static_cast<int64_t>(p->strFamily.size() + p->strSubtype.size()) + p->blnTop +
                       static_cast<int64_t>(pad->sglRotation);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * NdfLargeProject::pinCount);
}
BENCHMARK(BM_PinWalk)->Unit(benchmark::kMillisecond);

// The writers alone, on a finished split table.
void BM_PanelFiles(benchmark::State& state) {
    LargeExport& l = large();
    l.startExport();
    if (!LargeExport::splitPasses()) state.SkipWithError("the split table refused a pin");
    for (auto _ : state)
        if (!l.writeFiles()) state.SkipWithError("a writer failed");
    mdlTokenCheck::closeIdentifierLog();
    double portions = 0, lps = 0;
    for (const auto& b : *mdlNDFWrite::exportState().g_colSplitBoards)
        for (const auto& p : *b->colSplitPackages())
            for (const auto& i : *p->colSplitPackageInfos()) portions += 1, lps += i->colSplitLandPatterns()->Count();
    state.counters["portions"] = portions;
    state.counters["landpatterns"] = lps;
    state.SetBytesProcessed(state.iterations() * l.bytesWritten());
}
BENCHMARK(BM_PanelFiles)->Unit(benchmark::kMillisecond);

// The same bytes, file by file, through a plain buffered stream.
void BM_PlainBufferedWrite(benchmark::State& state) {
    LargeExport& l = large();
    l.startExport();
    if (!LargeExport::splitPasses() || !l.writeFiles()) state.SkipWithError("a writer failed");
    mdlTokenCheck::closeIdentifierLog();
    std::vector<fs::path> written;
    for (const auto& e : fs::directory_iterator(l.root / "panel"))
        if (e.is_regular_file() && e.path().filename() != "logchk.dat") written.push_back(e.path());
    const NdfLargeProject::PlainFiles plain(written, l.root / "plain");
    for (auto _ : state) plain.write();
    state.SetBytesProcessed(state.iterations() * plain.bytes());
}
BENCHMARK(BM_PlainBufferedWrite)->Unit(benchmark::kMillisecond);

}  // namespace
