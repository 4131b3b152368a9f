// The CAD import's speed on a panel of the large board (5,000 components,
// 100,000 pins on 300 land patterns, mils) placed twice, with a small second
// board that shares ten of its land patterns. The viewer's own load of the file
// (member 221) is the baseline of the same run; the import is the load, the
// clean-up, the pin locations, the block walk and the analysis, each timed.
// Goals: clean-up, walk and analysis at most twice the load, the whole import
// under 2 s. The nearest-pad search of the analysis, quadratic by rule, is
// measured alone on a 2,500-ball grid.
#include <benchmark/benchmark.h>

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
#include "shell/main/frmPlexoraProgressBar.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/vxeditorInstance.h"
#include "vxgen/vxgenBuilder.h"

namespace {

constexpr int kComponents = 5000, kLandPatterns = 300, kPadsPerLandPattern = 20, kShared = 10;

void buildPanel(vxeditor::VxControl& vx) {
    vxgen::VxgenBuilder b(vx);
    const int16_t padTop = b.layer("PAD_TOP", 6, 255, 0, 0);
    const int16_t padBottom = b.layer("PAD_BOTTOM", 7, 0, 0, 255);
    const int16_t silk = b.layer("SILK_TOP", 15, 255, 255, 255);
    const int16_t outline = b.layer("BOARD_OUTLINE", 28, 255, 255, 0);
    b.pair(padTop, padBottom);
    int16_t stacks[10];
    for (int s = 0; s < 10; ++s)
        stacks[s] = b.padStack("PS" + std::to_string(s), b.aperture("P" + std::to_string(s), 3, 10 + s, 30), padTop);
    int16_t landPatterns[kLandPatterns];
    for (int l = 0; l < kLandPatterns; ++l) {
        landPatterns[l] = b.geometry("LP" + std::to_string(l), 5);
        for (int p = 0; p < kPadsPerLandPattern; ++p)
            b.insert(landPatterns[l], stacks[l % 10], std::to_string(p + 1), 2, -90 + 20 * (p % 10), p < 10 ? -40 : 40,
                     p < 10 ? 0 : 180);
        b.rectangle(landPatterns[l], -100, 100, -25, 25, silk, 17);
    }
    constexpr int columns = 100, pitch = 250;
    const int16_t large = b.geometry("LARGE", 1);
    b.rectangle(large, 0, columns * pitch, 0, kComponents / columns * pitch, outline, 16);
    for (int k = 0; k < kComponents; ++k)
        b.insert(large, landPatterns[k % kLandPatterns], "U" + std::to_string(k + 1), 3, pitch / 2 + pitch * (k % columns),
                 pitch / 2 + pitch * (k / columns), (k % 4) * 90, k % 7 == 3 ? 3 : 0);
    const int16_t small = b.geometry("SMALL", 1);
    b.rectangle(small, 0, 3000, 0, 500, outline, 16);
    for (int k = 0; k < kShared; ++k) b.insert(small, landPatterns[k * 7], "S" + std::to_string(k + 1), 3, 150 + 250 * k, 250);
    const int16_t panel = b.geometry("PANEL", 8, 2);
    b.rectangle(panel, 0, 60000, 0, 14000, outline, 18);
    b.insert(panel, large, "L-1", 6, 500, 500);
    b.insert(panel, large, "L-2", 6, 30000, 500);
    b.insert(panel, small, "S-1", 6, 500, 13000);
    int32_t fpos;
    for (const auto& [name, geometry, number] : {std::tuple{"LARGE", large, 1}, {"SMALL", small, 1}, {"PANEL", panel, 2}})
        b.check(vx.addFile(name, true, 0, 0, 1, 0, false, static_cast<int16_t>(number), geometry, fpos));
}

struct Setting {
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();
    std::filesystem::path path = std::filesystem::temp_directory_path() / "cadimport_bench_panel.VX";

    Setting() {
        ui::setServices(&ui);
        vxeditor::setInstance(vx);
        buildPanel(*vx);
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
    state.counters["ratio_to_load"] = load > 0 ? rest / load : 0;  // goal: at most 2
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
