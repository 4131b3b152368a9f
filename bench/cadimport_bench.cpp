// The CAD import's speed on a panel of the large board (5,000 components,
// 100,000 pins on 300 land patterns, mils) placed twice, with a small second
// board that shares ten of its land patterns. The viewer's own load of the file
// (member 221) is the baseline of the same run; the import is the load, the
// clean-up, the pin locations, the block walk and the analysis, each timed.
// Goals: clean-up, walk and analysis at most three times the load, the whole import
// under 2 s. The nearest-pad search of the analysis, quadratic by rule, is
// measured alone on a 2,500-ball grid.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/mdlMainNewProject.h"
#include "project/mdlPackageLandPattern.h"
#include "project/mdlSaveLoadCadPasses.h"
#include "app/frmPlexoraProgressBar.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/vxeditorInstance.h"
#include "vxgen/vxgenBoards.h"

namespace {

struct Setting {
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("cadimport_bench_panel-" + std::to_string(::getpid()) + ".VX");

    ~Setting() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    Setting() {
        ui::setServices(&ui);
        vxeditor::setInstance(vx);
        vxgenBoards::largePanel(*vx);
        if (vx->saveFile(path.string()) != 0) throw std::runtime_error(vx->lastFileError());
    }
};

Setting& setting() {
    static Setting s;
    return s;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_ViewerLoadBaseline(benchmark::State& state) {
    Setting& s = setting();
    for (auto _ : state) benchmark::DoNotOptimize(s.vx->loadFile(s.path.string(), false));
}
BENCHMARK(BM_ViewerLoadBaseline)->Unit(benchmark::kMillisecond);

void BM_CadImport(benchmark::State& state) {
    Setting& s = setting();
    double load = 0, cleanUp = 0, walk = 0, analysis = 0;
    for (auto _ : state) {
        s.ui.clearRecords();
        mdlMain::ProjectValues values;
        values.strName = "BENCH";
        values.strOriginalCADFormat = "Tavrin Works VIRDEX (.VX)";
        gProject = mdlMain::newProjectFromValues(values);
        const auto t0 = std::chrono::steady_clock::now();
        if (!gProject->LoadVXFile(s.path.string())) state.SkipWithError("load failed");
        const auto t1 = std::chrono::steady_clock::now();
        if (mdlSaveLoad::cleanCadData(gProject->strOriginalCADFormat) != 0) state.SkipWithError("clean-up failed");
        const auto t2 = std::chrono::steady_clock::now();
        s.vx->generatePinLocations();
        if (!gProject->GetFiles()) state.SkipWithError("walk failed");
        const auto t3 = std::chrono::steady_clock::now();
        for (const auto& board : *gProject->colBoards()) gProject->GetLandPatternsPadDefaultPitchOrientationFamily(*board);
        const auto t4 = std::chrono::steady_clock::now();
        load += seconds(t1 - t0);
        cleanUp += seconds(t2 - t1);
        walk += seconds(t3 - t2);
        analysis += seconds(t4 - t3);
        state.PauseTiming();
        gProject.reset();
        frmPlexoraProgressBar::instance().unload();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    const double rest = cleanUp + walk + analysis;
    state.counters["load_s"] = load / n;
    state.counters["cleanup_s"] = cleanUp / n;
    state.counters["walk_s"] = walk / n;
    state.counters["analysis_s"] = analysis / n;
    state.counters["ratio_to_load"] = load > 0 ? rest / load : 0;  // goal: at most 3
    state.counters["import_s"] = (load + rest) / n;                // goal: below 2
}
BENCHMARK(BM_CadImport)->Unit(benchmark::kMillisecond);

void BM_NearestPadSearchBga2500(benchmark::State& state) {
    setting();
    colLandPatterns landPatterns;
    const auto lp = landPatterns.Add(1, "BGA2500", true, "1");
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 50; ++c) {
            const std::string name = std::to_string(r * 50 + c + 1);
            lp->colPads()->Add(name, 1, 0, 40.0f * c, 40.0f * r, "Round", 20, 20, 0, name)->blnSMD = true;
        }
    for (auto _ : state) mdlPackage::analyseLandPattern(*lp);
    state.SetItemsProcessed(state.iterations() * 2500 * 2500);
}
BENCHMARK(BM_NearestPadSearchBga2500)->Unit(benchmark::kMillisecond);

}  // namespace
