// The fields-of-view step on the large project (300 packages, the board placed
// twice, each package with one geometry in the viewer document):
// - the opening's package rows and drawing with the classification, against a
//   baseline that counts each board's placements in one pass and makes the same
//   viewer calls (members 80, 176, 144, 23) for the placed packages.
//   Goal: at most 3 times the baseline, under 1 s.
// - Finish's store into the pins, against a loop over the same pins that asks
//   the rule set for each pin's pitch and writes FOV and resolution.
//   Goal: at most 2 times the baseline, under 0.1 s.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "NdfLargeProject.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "project/mdlPackageFov.h"
#include "steps/fov/frmPanelOptSetFOV.h"
#include "ui/ScriptedUi.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Setting {
    Setting() {
        ui::setServices(&ui);
        viewer = std::make_shared<vxeditor::VxControl>();
        vxeditor::setInstance(viewer);
        gProject = NdfLargeProject::makeLargeProject();
        for (const auto& package : *gProject->colPackages()) {
            int16_t geom = 0;
            int32_t pos = 0;
            viewer->addGeometry(package->strName + "_GEOM", 0, 3, geom);
            viewer->addRectangle(geom, -1, 1, -0.5, 0.5, 0, 0, false, pos);
            package->intGeometrynumber = geom;
        }
        viewer->setDrawing(false);
        form = std::make_unique<frmPanelOptSetFOV>();
    }
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> viewer;
    std::unique_ptr<frmPanelOptSetFOV> form;
};

Setting& setting() {
    static Setting s;
    return s;
}

// What the opening cannot do without: the placements of each board counted once,
// and for every placed package its geometry's header and extents, a copy and its colour.
void openingBaseline(vxeditor::VxControl& vx) {
    clsProject& p = *gProject;
    const auto panel = p.colPanels()->Item(std::to_string(p.intCurrentPanelGeometryNumber));
    std::map<std::string, int64_t> counts;
    for (const auto& instance : *panel->colBoardInstances())
        for (const auto& c : *p.colBoards()->Item(std::to_string(instance->intGeometrynumber))->colComponents())
            ++counts[c->strPackageName];
    int16_t target = 0;
    vx.addGeometry("BASELINE", -1, 3, target);
    double x = 0.5;
    for (const auto& package : *p.colPackages()) {
        if (counts[package->strName] < 1) continue;
        std::string name;
        int16_t type = 0, kind = 0;
        const auto geom = static_cast<int16_t>(package->intGeometrynumber);
        vx.getGeometryHeader(geom, name, type, kind);
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        vx.getExtents(geom, xmin, xmax, ymin, ymax);
        int32_t pos = 0;
        vx.addInsert(target, geom, package->strName, kind, x - xmin, 0.5 - ymin, 0, 0, 0, pos);
        vx.setEntityColour(target, pos, true, 95, 95, 95);
        x += 3;
    }
    vx.deleteGeometry(target);
}

void BM_OpeningPackageGridAndDrawing(benchmark::State& state) {
    Setting& s = setting();
    frmPanelOptSetFOV& f = *s.form;
    double baseline = 0, opening = 0;
    for (auto _ : state) {
        f.fgPackages.setRows(1);
        f.fgPitchSettings.setRows(1);
        const auto t0 = std::chrono::steady_clock::now();
        openingBaseline(*s.viewer);
        const auto t1 = std::chrono::steady_clock::now();
        f.fillPackageGridAndDrawing();
        f.fillPitchSettings();
        f.classifyPackageRows();
        const auto t2 = std::chrono::steady_clock::now();
        if (f.fgPackages.rows() < 2) {
            state.SkipWithError("no package rows");
            return;
        }
        baseline += seconds(t1 - t0);
        opening += seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["opening_s"] = opening / n;                        // goal: below 1
    state.counters["ratio"] = baseline > 0 ? opening / baseline : 0;  // goal: at most 3
}
BENCHMARK(BM_OpeningPackageGridAndDrawing)->Unit(benchmark::kMillisecond);

void BM_FinishSavePackageInfo(benchmark::State& state) {
    Setting& s = setting();
    frmPanelOptSetFOV& f = *s.form;
    if (f.fgPackages.rows() < 2) {
        f.fillPackageGridAndDrawing();
        f.fillPitchSettings();
    }
    double baseline = 0, store = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int r = 1; r < f.fgPackages.rows(); ++r)
            for (const auto& pin : *gProject->colPackages()->Item(f.fgPackages.text(r, 0))->colPins()) {
                int32_t fov = 0, resolution = 0;
                mdlPackage::getProjectFOVForPitch(pin->dblPitch, fov, resolution);
                pin->intFOV = fov;
                pin->intResolution = resolution;
            }
        const auto t1 = std::chrono::steady_clock::now();
        f.savePackageInfo();
        const auto t2 = std::chrono::steady_clock::now();
        baseline += seconds(t1 - t0);
        store += seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["store_s"] = store / n;                           // goal: below 0.1
    state.counters["ratio"] = baseline > 0 ? store / baseline : 0;  // goal: at most 2
}
BENCHMARK(BM_FinishSavePackageInfo)->Unit(benchmark::kMillisecond);

}  // namespace
