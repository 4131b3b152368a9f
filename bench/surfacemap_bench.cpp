// Place Map Points with Avoid Components on the large board's top side at a
// 500-mil spacing (headless, drawing off): the button's click to the placed
// points against a baseline that reads each top component's box once (op 176),
// makes one point check (ops 55, 60, 241) per cell centre and places as many
// points (ops 144, 211). Goal: at most twice the baseline, under 0.5 s. Once,
// the indexed placement is compared with the plain walk over every box.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "LargeImportedBoard.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainSurfaceMapCells.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSurfaceMapPoints.h"
#include "project/mdlMainSurfaceMapDrawing.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "steps/surfacemap/frmStepSelectSurfaceMapPoints.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"

namespace {

using Form = frmStepSelectSurfaceMapPoints;

// Drives the real step form through scripted clicks and times it against direct viewer calls on
// the same board. One shared Setting holds the loaded world and prepares the project once; open
// and leave bracket each run, so that it starts from a freshly opened step and ends with that step
// cancelled. The first entry into the benchmark compares the two lookups and records the point
// count, which then sizes the baseline's inserts and checks every timed click.
struct Setting {
    Setting() {
        // w is declared below but is already built here, because members are initialised before
        // the constructor's body runs.
        Form::registerStep();
        clsProject& p = *gProject;
        clsBoard& board = *p.colBoards()->Item(p.strCurrentBoard);
        p.intStateSetProjectOptions = 3;
        p.intStatePanelization = 3;
        board.intStateAssignPackages = 3;
        board.intStateSubtypeComponents = 3;
        board.intStateSelectAlignmentPoints = 3;
        board.intStateSelectSurfaceMapPoints = 1;
        // The picker is filled and the panel refreshed after the states above are written, so both
        // run on the finished values.
        mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
        mdlProcessControlPanel::refreshControlPanel();
        w.vx->setDrawing(false);
    }
    LargeImportedBoard::World w;
};

Setting& setting() {
    // Built on the first call and kept until the program ends; the benchmark calls it ahead of its
    // loop, so loading the board is not timed.
    static Setting s;
    return s;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The step opened on the top side with Avoid Components at 500 mils.
Form* open(Setting& s) {
    frmPlexoraControlPanel::instance().cmdSelectSurfaceMapPoints.user().click();
    Form* f = Form::loadedStep();
    // nullptr tells the caller that the click loaded no step or that the first option row is not
    // the top side; test for it before using the form.
    if (!f || f->vsgPlacementOption().text(0, 1) != "Top") return nullptr;
    // The cell takes text, so the 500 mils become page units first and are then formatted in the
    // project's units.
    f->vsgPlacementOption().setText(1, 1, mdlFormatData::formatPageUnitsProjectUnits(mdlFormatData::milsToPageUnits(500)));
    f->vsgPlacementOption().setText(3, 1, "Avoid Components");
    // compareWithPlainWalk ends with the lookup set to Plain, so without this reset the timed
    // clicks would measure the plain walk.
    f->boxLookup = SurfaceMapBoxIndex::Lookup::Indexed;  // the form outlives its unloading
    s.w.ui->clearRecords();
    return f;
}

// Cancel, which deletes what the step drew and leaves the model as it was.
bool leave(Setting& s, Form& f) {
    // The answer is given before the click, since a message raised by Cancel has to be answered
    // while click() is still running.
    s.w.ui->answerMessage(ui::MsgResult::Ok);
    f.cmdCancel.user().click();
    s.w.ui->clearRecords();
    return !Form::loadedStep();
}

// Turns each point into one string so that two runs compare with a plain !=. to_string writes six
// decimals, so 250.0 and 250.0000001 count as equal, while the same points in another order count
// as different. The form's top list must not be null.
std::vector<std::string> placed(const Form& f) {
    std::vector<std::string> out;
    for (const auto& p : *f.colTopSurfaceMapPoints)
        out.push_back(p->strName + " " + p->strZone + " " + std::to_string(p->dblXLocation) + " " +
                      std::to_string(p->dblYLocation));
    return out;
}

// The indexed placement and the plain walk place the same points; `count` gets how many.
std::string compareWithPlainWalk(Setting& s, size_t& count) {
    std::vector<std::string> runs[2];
    // Run 0 is indexed and run 1 plain, each in its own opened and cancelled step, so the second
    // does not start with the first one's points.
    for (int k = 0; k < 2; ++k) {
        Form* f = open(s);
        if (!f) return "the step did not open on the top side";
        f->boxLookup = k == 0 ? SurfaceMapBoxIndex::Lookup::Indexed : SurfaceMapBoxIndex::Lookup::Plain;
        if (!f->cmdCreateSurfaceMap.user().click() || !f->colTopSurfaceMapPoints) return "Place Map Points failed";
        runs[k] = placed(*f);
        if (!leave(s, *f)) return "Cancel did not close the step";
    }
    if (runs[0] != runs[1])
        return "the indexed placement differs from the plain walk (" + std::to_string(runs[0].size()) + " and " +
               std::to_string(runs[1].size()) + " points)";
    // Written only when both runs agree; on a failure count keeps its old value and the returned
    // text gives the reason.
    count = runs[0].size();
    return {};
}

void BM_AvoidComponentsTopSide500Mils(benchmark::State& state) {
    Setting& s = setting();
    // Must come before compared, whose initialiser fills it by reference. Both are static, so the
    // comparison runs once even if the library enters this function again, and a failure is
    // reported on every entry.
    static size_t points = 0;
    static const std::string compared = compareWithPlainWalk(s, points);
    if (!compared.empty()) {
        state.SkipWithError(compared.c_str());
        return;
    }
    const clsProject& p = *gProject;
    const clsBoard& board = *p.colBoards()->Item(p.strCurrentBoard);
    const int16_t g = s.w.boardGeometry;
    vxeditor::VxControl& vx = *s.w.vx;
    const double spacing = mdlFormatData::milsToPageUnits(500);
    const mdlMain::SurfaceMapGridCounts grid = mdlMain::getSurfaceMapGridCounts(board.dblXExtent, board.dblYExtent, spacing);
    const auto pointGeometry = static_cast<int16_t>(p.intSurfaceMapPointGeometryNumber);
    const auto pointLayer = static_cast<int16_t>(p.intSurfaceMapPointTopLayerNumber);
    double baseline = 0, placement = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Form* f = open(s);
        state.ResumeTiming();
        if (!f) {
            state.SkipWithError("the step did not open on the top side");
            return;
        }
        auto t0 = std::chrono::steady_clock::now();
        for (const auto& c : *board.colComponents()) {
            if (c->strSurface != "T") continue;
            double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            benchmark::DoNotOptimize(vx.getExtents(static_cast<int16_t>(c->intGeometrynumber), x0, x1, y0, y1));
        }
        // Checks cell centres: column 0 at 250 mils, column 1 at 750. The two list calls are made
        // anew for each cell, so their cost is part of the baseline.
        for (int r = 0; r < grid.intRows; ++r)
            for (int c = 0; c < grid.intCols; ++c) {
                std::vector<int32_t> items, polylines;
                // Gives DoNotOptimize a defined value when a list call fails or finds nothing and
                // the point check is skipped.
                int16_t value = 1;
                if (vx.listEntitiesOfClass(g, 16, items) == 0 && !items.empty() &&
                    vx.listPolylines(g, items[0], polylines) == 0 && !polylines.empty())
                    vx.pointInPolyline(g, items[0], polylines[0], 0.0, 0.0, 1.0, 0.0, 0, (c + 0.5) * spacing,
                                       (r + 0.5) * spacing, value);
                benchmark::DoNotOptimize(value);
            }
        std::vector<int32_t> inserted;
        // Lays the points out 50 to a row: k = 0 lands half a spacing in on both axes, k = 127 in
        // column 27 of row 2, at 27.5 and 2.5 spacings.
        for (size_t k = 0; k < points; ++k) {
            int32_t pos = 0;
            vx.addInsert(g, pointGeometry, "0" + std::to_string(k + 1), 18, (k % 50 + 0.5) * spacing,
                         (k / 50 + 0.5) * spacing, 0.0, 0, pointLayer, pos);
            vx.setEntityClassWord(g, pos, mdlMain::kSurfaceMapItemFlag);
            inserted.push_back(pos);
        }
        // Ends the baseline and starts the placement at once, so the two spans meet without a gap.
        auto t1 = std::chrono::steady_clock::now();
        const bool done = f->cmdCreateSurfaceMap.user().click();
        auto t2 = std::chrono::steady_clock::now();
        state.PauseTiming();
        // Done after t2, so the clean-up counts in neither time, and before the next iteration, so
        // the baseline's inserts do not pile up on the board.
        for (const int32_t pos : inserted) vx.deleteEntity(g, pos);
        const size_t got = f->colTopSurfaceMapPoints ? static_cast<size_t>(f->colTopSurfaceMapPoints->Count()) : 0;
        if (!done || got != points) {
            state.SkipWithError("Place Map Points placed other points than before");
            return;
        }
        if (!leave(s, *f)) {
            state.SkipWithError("Cancel did not close the step");
            return;
        }
        state.ResumeTiming();
        // The library's own time holds baseline and click together; these sums keep them apart.
        baseline += seconds(t1 - t0);
        placement += seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["points"] = static_cast<double>(points);
    state.counters["baseline_s"] = baseline / n;
    state.counters["placement_s"] = placement / n;                       // goal: below 0.5
    // A baseline of 0.10 s and a placement of 0.15 s give 1.5, within the goal; a zero baseline
    // gives 0 instead of a division by zero.
    state.counters["ratio"] = baseline > 0 ? placement / baseline : 0;  // goal: at most 2
}
BENCHMARK(BM_AvoidComponentsTopSide500Mils)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
