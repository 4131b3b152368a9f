// The Component Test Status form on the large board, headless, with the
// subtype step's trees built by the step itself. Each against a baseline doing
// the unavoidable part of the same work:
// - Load against one walk of the tree's nodes and the components' fields the
//   rows need, the same rows added to a grid and the same colour (27) and show
//   (161) calls made directly. Target: at most 3 times, under 0.5 s.
// - A marking pass after a selection of 1,000 rows against the same mark
//   texts and colour calls made directly (the form marks after each selection
//   change and each button release; so does the baseline). Target: at most
//   twice, under 30 ms.
// - Ticking the attribute filter (applyFilters with a keyword) against one
//   read of the same attribute cells with the same row and insert (161)
//   hiding. Target: at most twice, under 50 ms.
// The marking pass and the filter are reached through the controls' user
// faces (a click and a Shift click on the grid, a click on the check box).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "NdfLargeProject.h"
#include "app/clsPlexora.h"
#include "app/colProcesses.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/mdlBoardProcessesAttributes.h"
#include "app/ShellForms.h"
#include "steps/componentteststatus/frmBoardOptComponentTestStatus.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/ScriptedUi.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

using F = frmBoardOptComponentTestStatus;

struct World {
    World() {
        ui::setServices(&ui);
        vxeditor::setInstance(viewer);
        viewer->setDrawing(false);
        project = NdfLargeProject::makeLargeProject();
        if (project->strCurrentBoard.empty()) project->strCurrentBoard = project->colBoards()->KeyAt(1);
        gProject = project;
        // The program's settings: the process colour tables the form draws with.
        g_clsPlexora = std::make_shared<clsPlexora>();
        g_clsPlexora->GetPlexoraSettingsDefault();
        if (!project->colProcesses() || !project->colProcesses()->Exists(F::kName))
            project->colProcesses(g_clsPlexora->colProcesses());
        // One attribute keyword on every component.
        for (const auto& c : *board().colComponents())
            if (c->colAttributes() && !c->colAttributes()->Exists("Height"))
                c->colAttributes()->Add("Height", c->lngDataPosition % 3 ? "Low" : "Tall", "Height");
        mdlBoardProcesses::buildComponentAttributeTable();
        frmStepSubtypeComponents::registerStep();
        frmStepSubtypeComponents& s = frmStepSubtypeComponents::instance();
        s.load();
        s.GetTreeRows();
        F::registerStep();
    }
    clsBoard& board() { return *project->colBoards()->Item(project->strCurrentBoard); }
    F& form() {
        auto& f = static_cast<F&>(ShellForms::get(F::kName));
        if (!f.isLoaded()) f.load();
        if (!f.visible()) f.show(ui::Modeless);
        return f;
    }
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> viewer = std::make_shared<vxeditor::VxControl>();
    std::shared_ptr<clsProject> project;
};

World& world() {
    static World w;
    return w;
}

class Plain : public ui::Form {
public:
    Plain() : ui::Form("frmPlainGrid") { grid.setCols(F::kColumns); }
    ui::Grid grid{*this, "grid"};
};

void BM_Load(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        state.PauseTiming();
        ShellForms::unload(F::kName);
        state.ResumeTiming();
        w.form();
    }
    state.counters["rows"] = w.form().fgCompTestStatus().rows() - 1;
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_LoadBaseline(benchmark::State& state) {
    World& w = world();
    Plain plain;
    frmStepSubtypeComponents& s = frmStepSubtypeComponents::instance();
    const clsBoard& board = w.board();
    for (auto _ : state) {
        state.PauseTiming();
        plain.grid.setRows(1);
        state.ResumeTiming();
        std::size_t texts = 0;
        for (int i = 1; i <= s.SSTree1.nodes().count(); ++i) {
            const auto n = s.SSTree1.nodes().item(i);
            texts += n->text().size() + static_cast<std::size_t>(n->level());
        }
        benchmark::DoNotOptimize(texts);
        for (const auto& c : *board.colComponents()) {
            plain.grid.addItem("\t" + c->strReferenceName + "\t" + c->strPackageName + "\tTested\t\t" +
                               (c->blnSMD ? "True" : "False") + "\t" + c->strSurface + "\t" +
                               std::to_string(c->lngAttributeArrayIndex) + "\t" + std::to_string(c->lngDataPosition) +
                               "\t" + c->strFamily);
            w.viewer->highlightInserts(c->strReferenceName, true, 95, 95, 95);  // 27
            w.viewer->setEntityShown(1, c->lngDataPosition, true);             // 161
        }
        // The load shows every insert once more when it brings the view in line with the grid.
        for (const auto& c : *board.colComponents()) w.viewer->setEntityShown(1, c->lngDataPosition, true);  // 161
    }
}
BENCHMARK(BM_LoadBaseline)->Unit(benchmark::kMillisecond);

// Rows 1 to 1,000 selected by a click and a Shift click.
void select1000(ui::Grid& g) {
    g.user().click(1, F::colRefDes);
    g.user().click(1000, F::colRefDes, 1);
}

// The selection change runs the form's marking pass.
void BM_MarkingPass(benchmark::State& state) {
    F& f = world().form();
    ui::Grid& g = f.fgCompTestStatus();
    for (auto _ : state) {
        state.PauseTiming();
        g.user().click(2000, F::colRefDes);
        state.ResumeTiming();
        select1000(g);
    }
    state.counters["selected"] = g.selectedCount();
}
BENCHMARK(BM_MarkingPass)->Unit(benchmark::kMillisecond);

void BM_MarkingBaseline(benchmark::State& state) {
    World& w = world();
    ui::Grid& source = w.form().fgCompTestStatus();
    Plain plain;
    ui::Grid& g = plain.grid;
    g.setSelectionMode(ui::SelectionMode::ListBox);
    for (int r = 1; r < source.rows(); ++r) g.addItem("\t" + source.text(r, F::colRefDes));
    plain.show(ui::Modeless);
    bool timing = false;
    // The form marks after each selection change and each button release: the
    // same texts and colour calls, made directly at the same moments.
    const auto pass = [&] {
        if (!timing) return;
        for (int r = 1; r < g.rows(); ++r) {
            const bool on = g.isRowSelected(r);
            g.setText(r, F::colActive, on ? "X" : "");
            w.viewer->highlightInserts(g.text(r, F::colRefDes), true, on ? 249 : 95, on ? 255 : 95,
                                       on ? 121 : 95);  // 27
        }
    };
    g.selChange.on(pass);
    g.mouseUp.on([&](int, int, float, float) { pass(); });
    for (auto _ : state) {
        state.PauseTiming();
        timing = false;
        g.user().click(2000, 1);
        timing = true;
        state.ResumeTiming();
        select1000(g);
    }
}
BENCHMARK(BM_MarkingBaseline)->Unit(benchmark::kMillisecond);

void BM_AttributeFilter(benchmark::State& state) {
    F& f = world().form();
    for (int i = 0; i < f.cboKeyword.listCount(); ++i)
        if (f.cboKeyword.list(i) == "Height") f.cboKeyword.setListIndex(i);
    f.chkAttribute.setEnabled(true);
    for (auto _ : state) {
        state.PauseTiming();
        if (f.chkAttribute.value() == 1) f.chkAttribute.user().click();
        state.ResumeTiming();
        f.chkAttribute.user().click();
    }
    int hidden = 0;
    for (int r = 1; r < f.fgCompTestStatus().rows(); ++r) hidden += f.fgCompTestStatus().rowHidden(r) ? 1 : 0;
    state.counters["hidden"] = hidden;
}
BENCHMARK(BM_AttributeFilter)->Unit(benchmark::kMillisecond);

void BM_AttributeFilterBaseline(benchmark::State& state) {
    World& w = world();
    ui::Grid& g = w.form().fgCompTestStatus();
    const auto& table = mdlBoardProcesses::glblStrComponentAttributes;
    std::size_t column = 0;
    for (std::size_t k = 1; !table.empty() && k < table[0].size(); ++k)
        if (table[0][k] == "Height") column = k;
    for (auto _ : state) {
        for (int r = 1; r < g.rows(); ++r) {
            const auto index = static_cast<std::size_t>(std::stol(g.text(r, F::colAttributes)));
            const bool shown = index < table.size() && column < table[index].size() && !table[index][column].empty();
            g.setRowHidden(r, !shown);
            w.viewer->setEntityShown(1, static_cast<int32_t>(std::stol(g.text(r, F::colDataPosition))), shown);  // 161
        }
    }
}
BENCHMARK(BM_AttributeFilterBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
