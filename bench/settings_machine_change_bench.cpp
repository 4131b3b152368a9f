// The project defaults dialog's OK after a model change on the large project
// (the dialog headless on the scripted user interface): the FOV rules reset
// for the new machine and every package pin, thickness point and alignment
// group re-derived, beside a loop over the same package pins taking FOV and
// resolution for each pitch (goal: at most twice the baseline and under 0.3 s).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "NdfLargeProject.h"
#include "app/clsPlexora.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "project/mdlPackageFov.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "steps/settings/frmSettingsProjectDefaults.h"
#include "ui/ScriptedUi.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

// Times the project defaults dialog's OK handler against a bare loop over the same pins. Both
// benchmarks use one LargeProject, built on first use and kept until the program ends, so what one
// writes to the pins and project is still there for the other. Before each timed OK, machine()
// puts the project back on the old model, because a second OK would otherwise find no model
// change. Form creation, input and destruction happen with the clock paused.
struct LargeProject {
    LargeProject() {
        // The services point at a member of this object, so it has to outlive every form; the
        // static in large() sees to that.
        ui::setServices(&scripted);
        viewer = std::make_shared<vxeditor::VxControl>();
        viewer->document().unit = 1;
        vxeditor::setInstance(viewer);
        g_clsPlexora = std::make_shared<clsPlexora>();
        g_clsPlexora->GetPlexoraSettingsDefault();
        gProject = NdfLargeProject::makeLargeProject();
        // The project gets its own copy of the default processes, not the application's
        // collection.
        gProject->colProcesses(g_clsPlexora->colProcesses()->CopySelf());
        gProject->intUnitsOfMeasurement = 1;
        gProject->intDecimalPlaces = 1;
        // These are plain pointers to pins the packages own, so they hold only while gProject
        // keeps those packages and pins.
        for (const auto& package : *gProject->colPackages())
            for (const auto& pin : *package->colPins()) pins.push_back(pin.get());
        // the forms OK redraws
        frmPlexoraGraphicPanel::instance().load();
        frmPlexoraControlPanel::instance().load();
    }
    void machine(const char* model) {
        gProject->strMachineSeries = "Fell";
        gProject->strModel = model;
        // Clears what an earlier round may have recorded as the original machine, so each round
        // starts from the same state.
        gProject->IPD_DirtyOrigSeries.clear();
        gProject->IPD_DirtyOrigModel.clear();
        for (const auto& b : *gProject->colBoards()) {
            b->intStateBoardThickness = 0;
            b->intStateSelectAlignmentPoints = 0;
        }
    }
    ui::ScriptedUi scripted;
    std::shared_ptr<vxeditor::VxControl> viewer;
    std::vector<clsPin*> pins;
};

LargeProject& large() {
    static LargeProject p;
    return p;
}

void BM_ProjectDefaultsOkWithAModelChange(benchmark::State& state) {
    LargeProject& p = large();
    for (auto _ : state) {
        state.PauseTiming();
        p.machine("M830");
        auto form = std::make_unique<frmSettingsProjectDefaults>();
        form->show(ui::Modeless);
        form->tabDefaulSettings.setTab(0);
        form->cboModel.setListIndex(2);  // M840
        // The answer is queued before the click, since the box opens inside the handler. It is
        // queued only when there is dependent work to ask about, so that no unused answer waits
        // for a later round.
        if (frmSettingsProjectDefaults::hasFOVDependentWork()) p.scripted.answerMessage(ui::MsgResult::Yes);
        state.ResumeTiming();
        // Raises the event directly, so the handler has finished when the clock is paused on the
        // next line.
        form->cmdOK.click.raise();
        state.PauseTiming();
        // Shows that the handler really stored the new model; a refused OK would otherwise pass as
        // a very fast one.
        if (gProject->strModel != "M840") state.SkipWithError("OK stored nothing");
        form.reset();
        state.ResumeTiming();
    }
    state.counters["pins"] = static_cast<double>(p.pins.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.pins.size()));
}
BENCHMARK(BM_ProjectDefaultsOkWithAModelChange)->Unit(benchmark::kMillisecond);

// Needs no reset between rounds: each pin's pitch is looked up again and both results overwritten,
// whatever the pin held before.
void BM_PinFovBaseline(benchmark::State& state) {
    LargeProject& p = large();
    for (auto _ : state) {
        for (clsPin* pin : p.pins) {
            int32_t fov = 0, resolution = 0;
            mdlPackage::getProjectFOVForPitch(pin->dblPitch, fov, resolution);
            pin->intFOV = fov;
            pin->intResolution = resolution;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.pins.size()));
}
BENCHMARK(BM_PinFovBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
