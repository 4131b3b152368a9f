// Edit Components on the large board (5,000 components with subtype pins),
// the form headless and drawing off. Load: the form shown to its loaded grid
// against a baseline that reads the same fields of every component, appends
// the same rows to a grid and sorts them with the grid's own sort (goal: at
// most 3 times, under 0.5 s). Window: a window over half the board against a
// baseline computing the same placed boxes through ops 176 and 59 directly
// (goal: at most twice, under 0.2 s).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "LargeImportedBoard.h"
#include "app/clsPlexora.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "shell/main/ShellForms.h"
#include "steps/editcomps/frmBoardOptEditComps.h"
#include "ui/Grid.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"

namespace {

using F = frmBoardOptEditComps;

struct Setting {
    Setting() {
        F::registerStep();
        w.vx->setDrawing(false);
    }
    clsBoard& board() { return *gProject->colBoards()->Item(gProject->strCurrentBoard); }
    LargeImportedBoard::World w;
};

Setting& setting() {
    static Setting s;
    return s;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

class Holder : public ui::Form {
public:
    Holder() : ui::Form("EditCompsBenchHolder") {}
    ui::Grid grid{*this, "grid"};
};

F* openForm() {
    g_clsPlexora->strActiveForm = "frmPlexoraControlPanel";
    auto& f = dynamic_cast<F&>(ShellForms::get(F::kName));
    f.show(ui::Modeless);
    return ShellForms::loaded(F::kName) ? &f : nullptr;
}

void BM_Load(benchmark::State& state) {
    Setting& s = setting();
    Holder holder;
    holder.load();
    double baseline = 0, load = 0;
    int rows = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        ui::Grid& g = holder.grid;
        g.setFixedRows(0);
        g.setRows(0);
        g.setCols(F::colCount);
        g.addItem("h");
        g.setFixedRows(1);
        for (const auto& c : *s.board().colComponents()) {
            if (!c->colSubtypePins() || c->colSubtypePins()->Count() == 0) continue;
            const std::string tab = "\t";
            g.addItem(c->strReferenceName + tab + c->strLandPatternName + tab + c->strPackageName + tab + "0\t0\t0\t" +
                      F::numberText(c->sglX) + tab + F::numberText(c->sglY) + tab + c->strSurface.substr(0, 1) +
                      tab + F::numberText(c->sglRotation) + tab + c->strReferenceName + tab);
            g.setCellData(g.rows() - 1, F::colCompObject, c);
        }
        g.sort(ui::SortOrder::StringAscending, -1, -1, {0});
        auto t1 = std::chrono::steady_clock::now();
        F* f = openForm();
        auto t2 = std::chrono::steady_clock::now();
        if (!f) {
            state.SkipWithError("the form did not load");
            return;
        }
        rows = f->fgComps.rows() - 1;
        state.PauseTiming();
        ShellForms::unload(F::kName);
        state.ResumeTiming();
        baseline += seconds(t1 - t0);
        load += seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rows"] = rows;
    state.counters["baseline_s"] = baseline / n;
    state.counters["load_s"] = load / n;                           // goal: below 0.5
    state.counters["ratio"] = baseline > 0 ? load / baseline : 0;  // goal: at most 3
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_WindowOverHalfTheBoard(benchmark::State& state) {
    Setting& s = setting();
    F* f = openForm();
    if (!f) {
        state.SkipWithError("the form did not load");
        return;
    }
    clsBoard& b = s.board();
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const auto& c : *b.colComponents()) {
        x0 = std::min(x0, static_cast<double>(c->sglX)), x1 = std::max(x1, static_cast<double>(c->sglX));
        y0 = std::min(y0, static_cast<double>(c->sglY)), y1 = std::max(y1, static_cast<double>(c->sglY));
    }
    const double xm = (x0 + x1) / 2;
    double baseline = 0, window = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        int inside = 0;
        for (int r = 1; r < f->fgComps.rows(); ++r) {
            auto c = f->rowComponent(r);
            double ex0, ex1, ey0, ey1;
            if (s.w.vx->getExtents(static_cast<int16_t>(c->intGeometrynumber), ex0, ex1, ey0, ey1) != 0) continue;
            int16_t inserted, mirror, type;
            float ix, iy, scale, rotation;
            std::string name;
            if (s.w.vx->getInsert(s.w.boardGeometry, c->lngDataPosition, inserted, ix, iy, scale, rotation, mirror,
                                  type, name) != 0)
                continue;
            inside += ix + ex1 <= xm ? 1 : 0;
        }
        benchmark::DoNotOptimize(inside);
        auto t1 = std::chrono::steady_clock::now();
        f->handleWindowSelection(static_cast<float>(x0 - 1000), static_cast<float>(y0 - 1000),
                                 static_cast<float>(xm), static_cast<float>(y1 + 1000), 1, 0, 0, 0, false);
        auto t2 = std::chrono::steady_clock::now();
        state.PauseTiming();
        f->gridClearSelection(true);
        state.ResumeTiming();
        baseline += seconds(t1 - t0);
        window += seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["window_s"] = window / n;                         // goal: below 0.2
    state.counters["ratio"] = baseline > 0 ? window / baseline : 0;  // goal: at most 2
    ShellForms::unload(F::kName);
}
BENCHMARK(BM_WindowOverHalfTheBoard)->Unit(benchmark::kMillisecond);

}  // namespace
