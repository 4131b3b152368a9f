// The Define Panel step's speed on a panel holding a 25 x 20 array of the
// sample board (500 instances) in the stand-in viewer. Each goal is a ratio
// against a baseline of the same run that does the unavoidable part:
// - Rotate and an Apply of 500 pending rows: at most 3 times the same 139, 140
//   and 141 calls made directly on the viewer with the same grid cells written,
//   and under 0.5 s;
// - reading the instances from the viewer and filling the grid: at most twice
//   reading the 500 instances' fields once and adding the same row texts with
//   ui::Grid::addItem, and under 20 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/clsPlexora.h"
#include "app/colProcesses.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlMainNewProject.h"
#include "project/mdlSaveLoadCadPasses.h"
#include "app/ShellForms.h"
#include "app/frmPlexoraProgressBar.h"
#include "steps/panelization/frmStepPanelization.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"
#include "vxgen/vxgenBoards.h"

namespace {

constexpr int kColumns = 25, kRows = 20, kPitch = 100;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Setting {
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("panelization_bench_sample-" + std::to_string(::getpid()) + ".VX");
    frmStepPanelization* step = nullptr;
    std::string failure;

    ~Setting() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    Setting() {
        ui::setServices(&ui);
        vxeditor::setInstance(vx);
        g_clsPlexora = std::make_shared<clsPlexora>();
        vxgenBoards::sample(*vx);
        if (vx->saveFile(path.string()) != 0) {
            failure = vx->lastFileError();
            return;
        }
        mdlMain::ProjectValues values;
        values.strName = "BENCH";
        values.strOriginalCADFormat = "Tavrin Works VIRDEX (.VX)";
        values.strMachineSeries = "Fell";
        values.intUnitsOfMeasurement = 1;
        gProject = mdlMain::newProjectFromValues(values);
        clsProject& p = *gProject;
        p.intDecimalPlaces = 3;
        if (g_clsPlexora->colProcesses()) p.colProcesses(g_clsPlexora->colProcesses()->CopySelf());
        if (!p.LoadVXFile(path.string()) || mdlSaveLoad::cleanCadData(p.strOriginalCADFormat) != 0 || !p.GetFiles()) {
            failure = "the sample board could not be imported";
            return;
        }
        frmPlexoraProgressBar::instance().unload();
        clsPanel& panel = *p.colPanels()->Item(1);
        const clsBoard& board = *p.colBoards()->Item(1);
        const auto g = static_cast<int16_t>(panel.intGeometrynumber);
        colBoardInstances& instances = *panel.colBoardInstances();
        for (const auto& i : instances) vx->deleteEntity(g, i->lngBoardId);
        while (instances.Count() > 0) instances.Remove(instances.Count());
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                const std::string name = "B_" + std::to_string(c + 1) + "_" + std::to_string(r + 1);
                int32_t id = 0;
                const double x = c * kPitch, y = r * kPitch;
                vx->addInsert(g, static_cast<int16_t>(board.intGeometrynumber), name, 6, x, y, 0, 0, -1, id);
                instances.Add(name, id, board.intGeometrynumber, static_cast<float>(x), static_cast<float>(y), 0, 0,
                              name);
            }
        p.strCurrentBoard = std::to_string(board.intGeometrynumber);
        p.intStatePanelization = 1;
        frmStepPanelization::registerStep();
        step = &static_cast<frmStepPanelization&>(ShellForms::get(frmStepPanelization::kName));
        step->open();
        if (!step->isLoaded() || step->fgBoardInfo.rows() != kColumns * kRows + 1) failure = "the step did not open";
    }
};

Setting& setting() {
    static Setting s;
    return s;
}

// The viewer calls and grid cells of one placement pass over every row, made directly.
void directPass(Setting& s, double turn) {
    ui::Grid& g = s.step->fgBoardInfo;
    const auto& instances = *gProject->colPanels()->Item(1)->colBoardInstances();
    int r = 1;
    for (const auto& i : instances) {
        const auto geometry = static_cast<int16_t>(i->intGeometrynumber);
        s.vx->mirrorInsert(geometry, i->lngBoardId, 0);            // 141
        s.vx->rotateInsert(geometry, i->lngBoardId, turn);         // 140
        s.vx->moveInsert(geometry, i->lngBoardId, i->sglX, i->sglY);  // 139
        g.setText(r, frmStepPanelization::colXLoc, compat::regionalNumberText(i->sglX));
        g.setText(r, frmStepPanelization::colYLoc, compat::regionalNumberText(i->sglY));
        g.setCellBackColor(r, 0, r, g.cols() - 1, ui::colours::WindowBackground);
        ++r;
    }
}

// The least an Apply must add to the direct pass: read and parse each row's
// three typed cells, find the row's record by its Board ID, and write the two
// coordinates in the project's unit and decimals.
void applyFloorPass(Setting& s) {
    ui::Grid& g = s.step->fgBoardInfo;
    auto& instances = *gProject->colPanels()->Item(1)->colBoardInstances();
    for (int r = 1; r < g.rows(); ++r) {
        double x = 0, y = 0, turn = 0;
        compat::tryParseRegionalNumber(g.text(r, frmStepPanelization::colXLoc), x);
        compat::tryParseRegionalNumber(g.text(r, frmStepPanelization::colYLoc), y);
        compat::tryParseRegionalNumber(g.text(r, frmStepPanelization::colRotation), turn);
        const auto i = instances.find(g.text(r, frmStepPanelization::colBoardId));
        if (!i) continue;
        const auto geometry = static_cast<int16_t>(i->intGeometrynumber);
        s.vx->mirrorInsert(geometry, i->lngBoardId, 0);               // 141
        s.vx->rotateInsert(geometry, i->lngBoardId, turn);            // 140
        s.vx->moveInsert(geometry, i->lngBoardId, i->sglX, i->sglY);  // 139
        g.setText(r, frmStepPanelization::colXLoc, mdlFormatData::formatPageUnitsProjectUnits(i->sglX));
        g.setText(r, frmStepPanelization::colYLoc, mdlFormatData::formatPageUnitsProjectUnits(i->sglY));
        g.setCellBackColor(r, 0, r, g.cols() - 1, ui::colours::WindowBackground);
    }
}

// Reading the 500 instances' fields once and adding the same row texts.
void fillFromInstances(ui::Grid& g) {
    const clsPanel& panel = *gProject->colPanels()->Item(1);
    const colBoards& boards = *gProject->colBoards();
    g.setRows(1);
    for (const auto& i : *panel.colBoardInstances())
        g.addItem(i->strReferenceName + "\t" + boards.Item(std::to_string(i->intGeometrynumber))->strName + "\t" +
                  compat::regionalNumberText(i->sglX) + "\t" + compat::regionalNumberText(i->sglY) + "\t" +
                  compat::generalNumberText(i->sglRotation) + "\t0\t" + std::to_string(i->intGeometrynumber) +
                  "\t" + std::to_string(i->lngBoardId) + "\t" + i->strRTFHashDirectories);
}

class ScratchGrid : public ui::Form {
public:
    explicit ScratchGrid(int cols) : ui::Form("frmScratchGrid") { grid.setCols(cols); }
    ui::Grid grid{*this, "grid"};
};

void BM_RotateAndApply(benchmark::State& state) {
    Setting& s = setting();
    if (!s.failure.empty()) {
        state.SkipWithError(s.failure.c_str());
        return;
    }
    double baseline = 0, rotate = 0, apply = 0, floor = 0, refill = 0;
    ui::Grid& g = s.step->fgBoardInfo;
    ScratchGrid scratch(g.cols());
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        directPass(s, 90);  // Rotate's two passes
        directPass(s, 90);
        auto t1 = std::chrono::steady_clock::now();
        s.step->cmdRotate.click.raise();
        auto t2 = std::chrono::steady_clock::now();
        state.PauseTiming();
        for (int r = 1; r < g.rows(); ++r) s.step->markRowPending(r);
        state.ResumeTiming();
        auto t3 = std::chrono::steady_clock::now();
        s.step->cmdApply.click.raise();
        auto t4 = std::chrono::steady_clock::now();
        applyFloorPass(s);
        auto t5 = std::chrono::steady_clock::now();
        fillFromInstances(scratch.grid);
        auto t6 = std::chrono::steady_clock::now();
        refill += seconds(t6 - t5);
        baseline += seconds(t1 - t0) / 2;
        rotate += seconds(t2 - t1);
        apply += seconds(t4 - t3);
        floor += seconds(t5 - t4);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_pass_s"] = baseline / n;
    state.counters["rotate_s"] = rotate / n;  // goal: below 0.5
    state.counters["apply_s"] = apply / n;    // goal: below 0.5
    // Rotate runs two placement passes, Apply one.
    state.counters["rotate_ratio"] = baseline > 0 ? rotate / (2 * baseline) : 0;  // goal: at most 3
    state.counters["apply_ratio"] = baseline > 0 ? apply / baseline : 0;          // goal: at most 3
    // What any Apply must do on its own, against the same baseline.
    state.counters["apply_floor_ratio"] = baseline > 0 ? floor / baseline : 0;
    // Rotate's least: the read-back of the instances its Accept Configuration
    // must make, and the two Apply floors.
    state.counters["rotate_floor_ratio"] = baseline > 0 ? (refill + 2 * floor) / (2 * baseline) : 0;
}
BENCHMARK(BM_RotateAndApply)->Unit(benchmark::kMillisecond);

void BM_ReadAndFillGrid(benchmark::State& state) {
    Setting& s = setting();
    if (!s.failure.empty()) {
        state.SkipWithError(s.failure.c_str());
        return;
    }
    clsPanel& panel = *gProject->colPanels()->Item(1);
    ui::Grid& g = s.step->fgBoardInfo;
    double baseline = 0, step = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        fillFromInstances(g);
        auto t1 = std::chrono::steady_clock::now();
        colBoardInstances& instances = *panel.colBoardInstances();
        while (instances.Count() > 0) instances.Remove(instances.Count());
        gProject->GetBoardInstances(panel);
        s.step->fillBoardGrid();
        auto t2 = std::chrono::steady_clock::now();
        baseline += seconds(t1 - t0);
        step += seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["read_fill_s"] = step / n;                      // goal: below 0.02
    state.counters["ratio"] = baseline > 0 ? step / baseline : 0;  // goal: at most 2
}
BENCHMARK(BM_ReadAndFillGrid)->Unit(benchmark::kMillisecond);

}  // namespace
