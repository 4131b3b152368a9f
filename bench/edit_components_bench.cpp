// Edit Components on the large board (5,000 components with subtype pins),
// the form headless and drawing off. Load: the form shown to its loaded grid
// against a baseline that reads the same fields of every component, appends
// the same rows to a grid and sorts them with the grid's own sort (goal: at
// most 3 times, under 0.5 s). Window: a window over half the board against a
// baseline computing the same placed boxes through ops 176 and 59 directly
// (goal: at most twice, under 0.2 s; floor_ratio adds to the baseline the one
// highlight per component taken, which the form also owes). Finish: below.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LargeImportedBoard.h"
#include "app/clsPlexora.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "model/mdlBoardProcessesAttributes.h"
#include "app/ShellForms.h"
#include "steps/editcomps/frmBoardOptEditComps.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "ui/Grid.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"

namespace {

using F = frmBoardOptEditComps;

struct Setting {
    Setting() {
        OptionMenuForm::registerMenus();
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
    const double wx0 = x0 - 1000, wy0 = y0 - 1000, wy1 = y1 + 1000;
    double baseline = 0, window = 0, highlight = 0;
    std::vector<const std::string*> found;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        int inside = 0;
        found.clear();
        for (const auto& c : *b.colComponents()) {
            if (!c->colSubtypePins() || c->colSubtypePins()->Count() == 0) continue;  // the form's rows
            double ex0, ex1, ey0, ey1;
            if (s.w.vx->getExtents(static_cast<int16_t>(c->intGeometrynumber), ex0, ex1, ey0, ey1) != 0) continue;
            int16_t inserted, mirror, type;
            float ix, iy, scale, rotation;
            std::string name;
            if (s.w.vx->getInsert(s.w.boardGeometry, c->lngDataPosition, inserted, ix, iy, scale, rotation, mirror,
                                  type, name) != 0)
                continue;
            // The placed box: the extents' corners mirrored, scaled, turned and moved to the insert.
            const double a = rotation * 3.14159265358979323846 / 180, ca = std::cos(a), sa = std::sin(a);
            const double sx = (mirror == 1 || mirror == 3 ? -scale : scale);
            double bx0 = 1e300, bx1 = -1e300, by0 = 1e300, by1 = -1e300;
            for (const double px : {ex0, ex1})
                for (const double py : {ey0, ey1}) {
                    const double x = ix + ca * px * sx - sa * py * scale, y = iy + sa * px * sx + ca * py * scale;
                    bx0 = std::min(bx0, x), bx1 = std::max(bx1, x), by0 = std::min(by0, y), by1 = std::max(by1, y);
                }
            if (bx0 >= wx0 && by0 >= wy0 && bx1 <= xm && by1 <= wy1) {
                ++inside;
                found.push_back(&c->strReferenceName);
            }
        }
        benchmark::DoNotOptimize(inside);
        const auto t1 = std::chrono::steady_clock::now();
        baseline += seconds(t1 - t0);
        state.PauseTiming();
        // Not part of the baseline: the one highlight (op 27) per component the
        // window takes, which the form owes the view on top of the boxes.
        auto h0 = std::chrono::steady_clock::now();
        for (const std::string* name : found) s.w.vx->highlightInserts(*name, true, 255, 255, 255);
        highlight += seconds(std::chrono::steady_clock::now() - h0);
        for (const std::string* name : found) s.w.vx->highlightInserts(*name, false, 95, 95, 95);
        state.ResumeTiming();
        const auto t2 = std::chrono::steady_clock::now();
        f->handleWindowSelection(static_cast<float>(wx0), static_cast<float>(wy0), static_cast<float>(xm),
                                 static_cast<float>(wy1), 1, 0, 0, 0, false);
        const auto t3 = std::chrono::steady_clock::now();
        state.PauseTiming();
        if (f->fgComps.selectedCount() != inside) {
            state.SkipWithError("the window and the baseline found other components");
            return;
        }
        f->gridClearSelection(true);
        state.ResumeTiming();
        window += seconds(t3 - t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["window_s"] = window / n;                         // goal: below 0.2
    state.counters["ratio"] = baseline > 0 ? window / baseline : 0;  // goal: at most 2
    // The boxes and the highlights alone, against the baseline: what no form can go below.
    state.counters["floor_ratio"] = baseline > 0 ? (baseline + highlight) / baseline : 0;
    ShellForms::unload(F::kName);
}
BENCHMARK(BM_WindowOverHalfTheBoard)->Unit(benchmark::kMillisecond);

// Finish with 1,000 moved and 500 renamed components: the commit against the
// same model writes made directly (positions, renames through colComponents),
// one op-59 read per changed insert and one attribute-table build (goal: at
// most 3 times, under 0.5 s).
void BM_FinishMovesAndRenames(benchmark::State& state) {
    Setting& s = setting();
    clsBoard& b = s.board();
    double baseline = 0, finish = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        state.PauseTiming();
        // The baseline's own copy of the work: the first 1,500 components.
        std::vector<std::shared_ptr<clsComponent>> changed;
        for (const auto& c : *b.colComponents()) {
            if (changed.size() == 1500) break;
            changed.push_back(c);
        }
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (size_t i = 0; i < changed.size(); ++i) {
            const auto& c = changed[i];
            if (i < 1000) {
                c->sglX += 1;
            } else {
                const std::string name = c->strReferenceName + "B" + std::to_string(round);
                b.colComponents()->Remove(c->strReferenceName);
                c->strReferenceName = name;
                b.colComponents()->AddComponentObject(c, name);
            }
            int16_t inserted, mirror, type;
            float ix, iy, scale, rotation;
            std::string n;
            s.w.vx->getInsert(s.w.boardGeometry, c->lngDataPosition, inserted, ix, iy, scale, rotation, mirror, type, n);
        }
        mdlBoardProcesses::buildComponentAttributeTable();
        auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        F* f = openForm();
        if (!f) {
            state.SkipWithError("the form did not load");
            return;
        }
        ui::Grid& g = f->fgComps;
        for (int r = 1, moved = 0, renamed = 0; r < g.rows() && renamed < 500; ++r) {
            auto c = f->rowComponent(r);
            if (moved < 1000) {
                g.setText(r, F::colCurX, F::numberText(c->sglX + 1.0));
                f->setModifiedFlag(r, F::kLocation);
                ++moved;
            } else {
                const std::string name = c->strReferenceName + "F" + std::to_string(round);
                g.setText(r, F::colRefDes, name);
                f->setModifiedFlag(r, F::kRenamed);
                f->ocxRenameRefDes(c->lngDataPosition, name);
                ++renamed;
            }
        }
        state.ResumeTiming();
        auto t2 = std::chrono::steady_clock::now();
        f->cmdFinish.user().click();
        auto t3 = std::chrono::steady_clock::now();
        if (ShellForms::loaded(F::kName)) {
            state.SkipWithError("Finish did not close the form");
            return;
        }
        baseline += seconds(t1 - t0);
        finish += seconds(t3 - t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["finish_s"] = finish / n;                         // goal: below 0.5
    state.counters["ratio"] = baseline > 0 ? finish / baseline : 0;  // goal: at most 3
}
BENCHMARK(BM_FinishMovesAndRenames)->Unit(benchmark::kMillisecond);

}  // namespace
