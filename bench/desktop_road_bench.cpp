// The desktop program's road on large boards, each step timed as the user runs
// it, medians of the iterations, under the scripted user interface:
//   BM_Road/50 and /200: the CAD import of the large board (5,000 components,
//     100,000 pins) or of one of 20,000 components (400,000 pins) from its
//     .VX file (loadNewProject), its Save and the Open of the saved project;
//     open_over_import is the Open against the import of the same board.
//     Goals: at most 1; the Open under 0.4 s (large) and 1.5 s (20,000).
//   BM_ImportPasses: the import's passes (clean-up, walk, analysis) against the
//     .VX load of the same file, import_passes_over_load, on the CAD import
//     benchmark's panel (the large board on 300 shared land patterns, placed
//     twice) and on the large board; goal at most 3. model_floor_s is the
//     least the passes must do: the model objects they make (components, land
//     patterns, pads, attributes, pad stacks), copied from the result.
//   BM_NdfExport: the whole NDF export of the NDF benchmarks' large project
//     against one read of every pin's fields the export needs plus a plain
//     write of the same bytes, export_over_floor; goal at most 10 on a RAM
//     disk (TW_BENCH_DIR=/dev/shm), under 50 ms of CPU.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "LargeImportedBoard.h"
#include "NdfLargeExport.h"
#include "NdfLargeProject.h"
#include "app/clsPlexora.h"
#include "shell/main/mdlMainStartup.h"
#include "compat/Environment.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPadStacks.h"
#include "model/colPads.h"
#include "model/colSubtypePins.h"
#include "model/mdlMainNewProject.h"
#include "ndfcheck/NdfText.h"
#include "project/mdlSaveLoadCadPasses.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"
#include "vxgen/vxgenBoards.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The program started on a release tree of its own, with the .VX file of the
// large board and of the 20,000-component one.
struct World {
    fs::path root = LargeImportedBoard::releaseTree("desktop_road_bench");
    compat::ScopedEnvironment env{LargeImportedBoard::environmentOf(root), compat::ScopedEnvironment::Others::Unset};
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();

    World() {
        ui::setServices(&ui);
        vxeditor::setInstance(vx);
        mdlMain::Main("");
        mdlSaveLoad::connectLifecycle();
        g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
        for (int rows : {50, 200}) {
            vx->loadFile("", false);
            vxgenBoards::large(*vx, rows);
            vx->saveFile(vxFile(rows).string());
        }
        vx->loadFile("", false);
        vxgenBoards::largePanel(*vx);
        vx->saveFile(panelFile().string());
        vx->loadFile("", false);
        ui.clearRecords();
    }
    ~World() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path vxFile(int rows) const { return root / ("large" + std::to_string(rows) + ".VX"); }
    fs::path panelFile() const { return root / "panel.VX"; }
    static std::string projectName(int rows) { return "LARGE" + std::to_string(rows); }
    fs::path folder(int rows) const { return root / "PANELS" / projectName(rows); }
};

World& world() {
    static World w;
    return w;
}

// Every pin's fields the export reads and its pad's rotation, read once.
int64_t pinWalk(const clsBoard& board) {
    std::unordered_map<std::string, const clsLandPattern*> byName;
    for (const auto& lp : *board.colLandPatterns()) byName.emplace(lp->strName, lp.get());
    int64_t sum = 0;
    for (const auto& c : *board.colComponents()) {
        const clsLandPattern* lp = byName.at(c->strLandPatternName);
        for (const auto& p : *c->colSubtypePins()) {
            const clsPad* pad = NdfText::elementByName(*lp->colPads(), p->strName, p->lngNumber);
            sum += p->lngNumber + static_cast<int64_t>(p->strFamily.size() + p->strSubtype.size()) + p->blnTop +
                   static_cast<int64_t>(pad->sglRotation);
        }
    }
    return sum;
}

// The export, the pin walk and the plain write, one after the other every round.
// First of the program: the boards of the road would leave it a heap the size of theirs.
void BM_NdfExport(benchmark::State& state) {
    NdfLargeProject::LargeExport l("desktop-road-export");
    if (!l.run()) state.SkipWithError("the export failed");
    std::vector<fs::path> written;
    for (const auto& e : fs::recursive_directory_iterator(l.root / "ndf"))
        if (e.is_regular_file() && e.path().filename() != "logchk.dat") written.push_back(e.path());
    const NdfLargeProject::PlainFiles plain(written, l.root / "plain");
    std::vector<double> exportS, exportCpu, walkS, writeS;
    for (auto _ : state) {
        auto t = Clock::now();
        const double cpu = cpuSeconds();
        if (!l.run()) state.SkipWithError("the export failed");
        exportCpu.push_back(cpuSeconds() - cpu);
        exportS.push_back(secondsSince(t));
        t = Clock::now();
        benchmark::DoNotOptimize(pinWalk(*gProject->colBoards()->Item("1")));
        walkS.push_back(secondsSince(t));
        t = Clock::now();
        plain.write();
        writeS.push_back(secondsSince(t));
    }
    state.counters["export_s"] = median(exportS);
    state.counters["export_cpu_s"] = median(exportCpu);
    state.counters["pin_walk_s"] = median(walkS);
    state.counters["plain_write_s"] = median(writeS);
    state.counters["export_over_floor"] = median(exportS) / (median(walkS) + median(writeS));
    gProject.reset();  // the program starts without a project
}
BENCHMARK(BM_NdfExport)->Unit(benchmark::kMillisecond)->Iterations(11);

// Import, Save and Open of one board, in that order every round.
void BM_Road(benchmark::State& state) {
    World& w = world();
    const int rows = static_cast<int>(state.range(0));
    std::vector<double> import, save, open;
    for (auto _ : state) {
        w.ui.clearRecords();
        g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
        mdiPlexora::instance().CommonDialog.fileName = w.vxFile(rows).string();
        auto t = Clock::now();
        if (!mdlSaveLoad::loadNewProject(World::projectName(rows), "Tavrin Works VIRDEX (.VX)"))
            state.SkipWithError("the import failed");
        import.push_back(secondsSince(t));
        t = Clock::now();
        if (!mdlSaveLoad::saveProject()) state.SkipWithError("the save failed");
        save.push_back(secondsSince(t));
        w.ui.clearRecords();
        t = Clock::now();
        if (!mdlSaveLoad::OpenTracewiseProject(w.folder(rows).string())) state.SkipWithError("the open failed");
        open.push_back(secondsSince(t));
    }
    state.counters["components"] = rows * 100;
    state.counters["import_s"] = median(import);
    state.counters["save_s"] = median(save);
    state.counters["open_s"] = median(open);
    state.counters["open_over_import"] = median(open) / median(import);
}
BENCHMARK(BM_Road)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);

// The import's parts on a .VX file, as cadimport_bench times them: 0 the panel, 50 the large board.
void BM_ImportPasses(benchmark::State& state) {
    World& w = world();
    const std::string file = state.range(0) == 0 ? w.panelFile().string() : w.vxFile(50).string();
    std::vector<double> load, passes, floor;
    for (auto _ : state) {
        w.ui.clearRecords();
        mdlMain::ProjectValues values;
        values.strName = "PASSES";
        values.strOriginalCADFormat = "Tavrin Works VIRDEX (.VX)";
        gProject = mdlMain::newProjectFromValues(values);
        auto t = Clock::now();
        if (!gProject->LoadVXFile(file)) state.SkipWithError("load failed");
        load.push_back(secondsSince(t));
        t = Clock::now();
        if (mdlSaveLoad::cleanCadData(gProject->strOriginalCADFormat) != 0) state.SkipWithError("clean-up failed");
        w.vx->generatePinLocations();
        if (!gProject->GetFiles()) state.SkipWithError("walk failed");
        for (const auto& board : *gProject->colBoards()) gProject->GetLandPatternsPadDefaultPitchOrientationFamily(*board);
        passes.push_back(secondsSince(t));
        state.PauseTiming();
        {
            std::vector<std::shared_ptr<void>> copies;
            t = Clock::now();
            for (const auto& board : *gProject->colBoards()) {
                copies.push_back(board->colComponents()->CopySelf());
                copies.push_back(board->colLandPatterns()->CopySelf());
                copies.push_back(board->colPadStacks()->CopySelf());
            }
            floor.push_back(secondsSince(t));
        }
        gProject.reset();
        frmPlexoraProgressBar::instance().unload();
        state.ResumeTiming();
    }
    state.counters["load_s"] = median(load);
    state.counters["passes_s"] = median(passes);
    state.counters["import_passes_over_load"] = median(passes) / median(load);
    state.counters["model_floor_s"] = median(floor);
    state.counters["floor_over_load"] = median(floor) / median(load);
}
BENCHMARK(BM_ImportPasses)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(21);



}  // namespace
