// Adjust Camera Settings on the large board with 2,000 pin exceptions over 500
// devices (four pins each, two settings per device), the form headless and
// the viewer drawing off. loadCameraSettings against a baseline that walks
// the same components and subtype pins reading their camera fields, adds the
// same rows to a grid and the same device names to a combo; storeCameraSettings
// against writing the same fields back from a vector of the rows. Target: each
// at most 3 times its baseline and under 0.3 s.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "NdfLargeProject.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colSubtypePins.h"
#include "steps/camera/frmBoardOptEditCameraFile.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/ScriptedUi.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

using F = frmBoardOptEditCameraFile;

// Holds the state shared by the four benchmarks. Members are destroyed in reverse order, so the
// form goes first, while the project, the viewer and the ui services still exist; keep that order
// when adding members.
struct World {
    World() {
        ui::setServices(&ui);
        vxeditor::setInstance(viewer);
        viewer->setDrawing(false);
        project = NdfLargeProject::makeLargeProject();
        // Positions count from 1 in these collections, so this takes the first board when the
        // project names no current one.
        if (project->strCurrentBoard.empty()) project->strCurrentBoard = project->colBoards()->KeyAt(1);
        auto processes = std::make_shared<colProcesses>();
        processes->Add("frmStepSelectAlignmentPoints", "", "frmStepSelectAlignmentPoints")
            ->colColors()
            ->Add("No Group", 0x5f5f5f, "No Group");
        project->colProcesses(processes);
        project->blnWorkByPinName = false;
        clsBoard& b = *project->colBoards()->Item(project->strCurrentBoard);
        // The board's own settings, 1/1 on top and 3/3 at the bottom, differ from the 4/2 and 5/2
        // given to pins below, so no exception equals its board's setting.
        b.intTopContrast = 1;
        b.intTopIntegrations = 1;
        b.intBottomContrast = 3;
        b.intBottomIntegrations = 3;
        int devices = 0;
        for (const auto& c : *b.colComponents()) {
            // Set before the checks below, so components that are passed over, and those after the
            // 500th device, follow the board's camera and yield no exception rows. That is why the
            // loop goes on instead of stopping at 500.
            c->blnUseBoardCamera = true;
            // Items 1 to 4 are dereferenced below without a check, so a component needs at least
            // four subtype pins. One that is passed over does not count towards the 500.
            if (devices == 500 || !c->colSubtypePins() || c->colSubtypePins()->Count() < 4) continue;
            if (c->strPackageName.empty() || !project->colPackages()->Exists(c->strPackageName)) continue;
            c->blnUseBoardCamera = false;
            c->blnThisCameraForAllPins = false;
            for (int32_t j = 1; j <= 4; ++j) {
                clsSubtypePin& p = *c->colSubtypePins()->Item(j);
                // Pins 1 and 2 get 4/2, pins 3 and 4 get 5/2. Grouped by setting, a device's four
                // pins make two rows, so 500 devices make 1,000 rows.
                p.intContrast = j <= 2 ? 4 : 5;
                p.intIntegrations = 2;
            }
            ++devices;
        }
        // The form's load takes no project as an argument, so the global one is set first, with
        // its exceptions already in place.
        gProject = project;
        form.load();
    }
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> viewer = std::make_shared<vxeditor::VxControl>();
    std::shared_ptr<clsProject> project;
    F form;
};

World& world() {
    // Built by the first benchmark that asks for it, ahead of its timed loop, and then kept. What
    // one benchmark changes in the project or the form is therefore seen by those that run later.
    static World w;
    return w;
}

void BM_LoadCameraSettings(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) w.form.loadCameraSettings();
    // One row is taken off for the grid's header.
    state.counters["rows"] = w.form.fgCurrentExceptions.rows() - 1;
    state.counters["devices"] = w.form.cboDevice.listCount();
}
BENCHMARK(BM_LoadCameraSettings)->Unit(benchmark::kMillisecond);

// A bare form with one grid and one combo, so that the baseline fills the same kinds of control
// without the camera form's own logic.
class Plain : public ui::Form {
public:
    Plain() : ui::Form("frmPlainCamera") {}
    ui::Grid grid{*this, "grid"};
    ui::Combo combo{*this, "combo"};
};

void BM_LoadBaseline(benchmark::State& state) {
    World& w = world();
    Plain plain;
    const clsBoard& b = *w.project->colBoards()->Item(w.project->strCurrentBoard);
    for (auto _ : state) {
        // Back to the header row alone in each iteration; otherwise the rows of earlier iterations
        // would pile up, and the count after the loop would be wrong.
        plain.grid.setRows(1);
        plain.grid.setCols(F::colCount);
        plain.combo.clear();
        plain.combo.addItem(F::kNoDevice);
        for (const auto& c : *b.colComponents()) {
            // Comes before the skip below, so the combo lists top-side devices with and without
            // exceptions, while the grid takes exceptions from both sides.
            if (c->strSurface == "T") plain.combo.addItem(c->strReferenceName);
            if (c->blnUseBoardCamera || !c->colSubtypePins()) continue;
            // The device's pins gathered by setting, one row each.
            std::vector<std::pair<std::pair<int32_t, int32_t>, std::string>> rows;
            for (const auto& p : *c->colSubtypePins()) {
                // A negative contrast or an integration count below 1 means the pin has no setting
                // of its own; the store baseline resets pins to -1 for both.
                if (p->intContrast < 0 || p->intIntegrations < 1) continue;
                const std::pair<int32_t, int32_t> setting{p->intContrast, p->intIntegrations};
                // A linear search is enough for the two settings of a device, and it keeps them in
                // the order first met. Pins numbered 1 to 4 with contrasts 4, 4, 5, 5 give the
                // rows "1,2" and "3,4".
                auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == setting; });
                if (it == rows.end())
                    rows.emplace_back(setting, std::to_string(p->lngNumber));
                else
                    it->second += "," + std::to_string(p->lngNumber);
            }
            for (const auto& [setting, pins] : rows)
                plain.grid.addItem(c->strReferenceName + "\t0\t" + pins + "\t" + std::to_string(setting.first) +
                                   "\t" + std::to_string(setting.second) + "\t" + c->strSurface + "\t" +
                                   F::makeExceptionKey(c->strReferenceName, setting.first, setting.second) +
                                   "\t0\t0\t\t0");
        }
    }
    state.counters["rows"] = plain.grid.rows() - 1;
}
BENCHMARK(BM_LoadBaseline)->Unit(benchmark::kMillisecond);

void BM_StoreCameraSettings(benchmark::State& state) {
    World& w = world();
    // Fills the grid before timing, so the store has its rows even when this benchmark is run
    // alone.
    w.form.loadCameraSettings();
    w.form.blnExceptionsChanged = true;
    for (auto _ : state) w.form.storeCameraSettings();
}
BENCHMARK(BM_StoreCameraSettings)->Unit(benchmark::kMillisecond);

void BM_StoreBaseline(benchmark::State& state) {
    World& w = world();
    struct Row {
        std::string refDes;
        std::vector<std::string> pins;
        int32_t brightness, integration;
    };
    // Gathered before the timed loop, because its first pass marks every component as using the
    // board's camera, and the test below would then find no device.
    std::vector<Row> rows;
    const clsBoard& b = *w.project->colBoards()->Item(w.project->strCurrentBoard);
    for (const auto& c : *b.colComponents()) {
        if (c->blnUseBoardCamera || !c->colSubtypePins()) continue;
        const auto& pins = *c->colSubtypePins();
        // The literals repeat the settings that World gives to pins 1 to 4; change both places
        // together. Pins are kept by name, so that the timed loop pays for a keyed lookup of each.
        rows.push_back({c->strReferenceName, {pins.Item(1)->strName, pins.Item(2)->strName}, 4, 2});
        rows.push_back({c->strReferenceName, {pins.Item(3)->strName, pins.Item(4)->strName}, 5, 2});
    }
    for (auto _ : state) {
        // The first pass clears every camera field and the second puts the rows back. Each
        // iteration thus ends with the pin settings it started from, and the next one does the
        // same work.
        for (const auto& c : *b.colComponents()) {
            c->intContrast = -1;
            c->intIntegrations = -1;
            c->blnThisCameraForAllPins = false;
            c->blnUseBoardCamera = true;
            if (c->colSubtypePins())
                for (const auto& p : *c->colSubtypePins()) p->intContrast = p->intIntegrations = -1;
        }
        for (const Row& r : rows) {
            clsComponent& c = *b.colComponents()->Item(r.refDes);
            c.blnUseBoardCamera = false;
            for (const std::string& pin : r.pins) {
                const auto& p = c.colSubtypePins()->Item(pin);
                if (!p) continue;
                p->intContrast = r.brightness;
                p->intIntegrations = r.integration;
            }
        }
    }
}
BENCHMARK(BM_StoreBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
