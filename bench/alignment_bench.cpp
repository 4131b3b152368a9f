// The Select Alignment Points step's entry on the large board placed twice on
// a panel with three stored panel groups (drawing off): the control panel's
// button to the loaded grids (the No Group colouring, the Cancel snapshot, the
// panel-level switch and the load with its look-ups in the view) against a
// baseline that reads the same component and fiducial names from the model,
// makes the same colouring calls directly on the viewer (27 by name, and 23
// for each placement's components, which the switch to panel level makes) and
// deep-copies the same groups. Goal: at most twice the baseline, under 100 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "LargeImportedBoard.h"
#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/clsFiducial.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colPanels.h"
#include "app/ShellForms.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"

namespace {

using Form = frmStepSelectAlignmentPoints;

struct Setting {
    Setting() {
        Form::registerStep();
        clsProject& p = *gProject;
        clsPanel& panel = *p.colPanels()->Item(std::to_string(p.intCurrentPanelGeometryNumber));
        clsBoard& board = *p.colBoards()->Item(p.strCurrentBoard);
        while (board.colAlignmentGroups()->Count() > 0) board.colAlignmentGroups()->Remove(1);
        // Pad 1 of U1 and of U5 on B1, and of U1 on B2.
        const struct {
            int k;
            int32_t instance;
            double dx;
            const char* name;
        } points[] = {{0, w.b1, 0, "B1"}, {4, w.b1, 0, "B1"}, {0, w.b2, LargeImportedBoard::instanceX, "B2"}};
        for (const auto& pt : points) {
            const auto [bx, y] = LargeImportedBoard::padCentre(pt.k, 1);
            const double x = bx + pt.dx;
            auto group = std::make_shared<colAlignmentPoints>();
            group->Add(std::to_string(pt.instance), w.boardGeometry, 0, y, x, "1", "U" + std::to_string(pt.k + 1), 20,
                       x - 5, x + 5, y + 15, y - 15, 0, false, 1, pt.name, 0, {});
            panel.colAlignmentGroups()->Add(group, x, y, 400, 0, w.panelGeometry, {});
        }
        p.intStateSetProjectOptions = 3;
        p.intStatePanelization = 3;
        board.intStateAssignPackages = 3;
        board.intStateSubtypeComponents = 3;
        board.intStateSelectAlignmentPoints = 1;
        mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
        mdlProcessControlPanel::refreshControlPanel();
        w.vx->setDrawing(false);
    }
    LargeImportedBoard::World w;
};

Setting& setting() {
    static Setting s;
    return s;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Leaves the step as Cancel does, which puts the stored groups back.
bool leave(Setting& s) {
    auto* f = dynamic_cast<Form*>(ShellForms::loaded(Form::kName));
    if (!f) return false;
    s.w.ui->answerMessage(ui::MsgResult::Ok);
    f->cmdCancel.user().click();
    s.w.ui->clearRecords();
    return !ShellForms::loaded(Form::kName);
}

void BM_EntryOnThreePanelGroups(benchmark::State& state) {
    Setting& s = setting();
    clsProject& p = *gProject;
    const clsPanel& panel = *p.colPanels()->Item(std::to_string(p.intCurrentPanelGeometryNumber));
    const auto noGroup = p.colProcesses()->Item(Form::kName)->colColors()->Item("No Group");
    const auto r = static_cast<int16_t>(noGroup->intRed()), g = static_cast<int16_t>(noGroup->intGreen()),
               b = static_cast<int16_t>(noGroup->intBlue());
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    double baseline = 0, entry = 0;
    for (auto _ : state) {
        g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
        auto t0 = std::chrono::steady_clock::now();
        s.w.vx->clearInsertColours();
        for (const auto& board : *p.colBoards()) {
            for (const auto& c : *board->colComponents()) s.w.vx->highlightInserts(c->strReferenceName, true, r, g, b);
            for (const auto& f : *board->colFiducials()) s.w.vx->highlightInserts(f->strReferenceName, true, r, g, b);
        }
        for (const auto& f : *panel.colFiducials()) s.w.vx->highlightInserts(f->strReferenceName, true, r, g, b);
        for (const auto& i : *panel.colBoardInstances())
            for (const auto& c : *p.colBoards()->Item(std::to_string(i->intGeometrynumber))->colComponents())
                s.w.vx->setEntityColour(static_cast<int16_t>(i->intGeometrynumber), c->lngDataPosition, true, r, g, b);
        benchmark::DoNotOptimize(panel.colAlignmentGroups()->CopySelf());
        auto t1 = std::chrono::steady_clock::now();
        cp.cmdSelectAlignmentPoints.user().click();
        auto t2 = std::chrono::steady_clock::now();
        auto* f = dynamic_cast<Form*>(ShellForms::loaded(Form::kName));
        if (!f || f->fgAlignmentGroup3.rows() != 2 || !f->optAlignPanel.value()) {
            std::string why = "the step did not open on the three panel groups:";
            if (f)
                for (ui::Grid* grid : {&f->fgAlignmentGroup1, &f->fgAlignmentGroup2, &f->fgAlignmentGroup3})
                    why += " " + std::to_string(grid->rows() - 1);
            for (const auto& box : s.w.ui->messages()) why += "; box: " + box.text;
            state.SkipWithError(why.c_str());
            return;
        }
        state.PauseTiming();
        if (!leave(s)) {
            state.SkipWithError("Cancel did not close the step");
            return;
        }
        state.ResumeTiming();
        baseline += seconds(t1 - t0);
        entry += seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["entry_s"] = entry / n;                           // goal: below 0.1
    state.counters["ratio"] = baseline > 0 ? entry / baseline : 0;  // goal: at most 2
}
BENCHMARK(BM_EntryOnThreePanelGroups)->Unit(benchmark::kMillisecond);

}  // namespace
