// Set Board Thickness Point and Set Inspection Zones on the large board (5,000
// components with subtype pins, three fiducials), the forms headless and
// drawing off, each against a baseline in the same run:
// - ThicknessLoad: the form opened from the board menu to its loaded grid,
//   against one read of the component and fiducial names, the same colouring
//   calls (27) made directly on the viewer and one getBoardRuleFovs (goal: at
//   most 3 times, under 0.3 s);
// - ZonesLoadAndSurfaceSwitch: with 2,000 zones drawn, the form opened to its
//   loaded grids and then switched to the bottom surface, against the same
//   snapshot, the same rows added to two grids and sorted by the grid's sort,
//   and one applyFormView (goal: at most twice, under 0.2 s);
// - ZonesResetAfter500Moves: ResetGraphicPanel (Cancel's drawing of the
//   snapshot) after 500 zones were moved, against a loop making the same 156
//   and 144 calls (goal: at most twice, under 0.1 s).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "LargeImportedBoard.h"
#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsFiducial.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsInspectionZone.h"
#include "model/clsProject.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/mdlMainFovRules.h"
#include "lifecycle/mdlSaveLoadSnapshots.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "steps/boardthickness/frmBoardOptSetBoardThicknessPoint.h"
#include "steps/inspectionzones/frmBoardOptSetInspectionZones.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "ui/Grid.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"

namespace {

using Thickness = frmBoardOptSetBoardThicknessPoint;
using Zones = frmBoardOptSetInspectionZones;

// The zones benchmark expects a grid of kPackages * kZonesPerPackage rows plus a header. kMoves
// must not exceed that product, or the reset benchmark runs out of rows and reports an error.
constexpr int kPackages = 10;
constexpr int kZonesPerPackage = 200;
constexpr int kMoves = 500;
constexpr int16_t kZoneInsertType = 12;
constexpr int32_t kZoneClassWord = 67108864;

// The one board and shell that all three benchmarks share. Since w is a member, it is constructed
// before this body runs and uses w.vx. What a benchmark changes here is seen by the next, which is
// why each round closes its form through Cancel.
struct Setting {
    Setting() {
        // open() asks for the forms by name, so the menus and both steps are registered once here,
        // ahead of the first benchmark.
        OptionMenuForm::registerMenus();
        Thickness::registerStep();
        Zones::registerStep();
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        // open() clicks this button as a user would, so the button and its frame are enabled
        // beforehand.
        cp.cmdBoardOptionalProcesses.setEnabled(true);
        cp.fraBoardProcesses.setEnabled(true);
        clsBoard& b = board();
        if (!b.clsBoardThicknessPoints()) b.clsBoardThicknessPoints(std::make_shared<clsBoardThicknessPoints>());
        // Any groups that came with the board are replaced by an empty collection, which gives the
        // thickness form the same start in every run.
        b.clsBoardThicknessPoints()->colBoardThicknessGroups(std::make_shared<colBoardThicknessGroups>());
        drawZones();
        // Switched off only after the zones are in, and not switched on again by the benchmarks,
        // so baselines and forms run under the same condition.
        w.vx->setDrawing(false);
    }
    // Looks the board up by its current name at each call. strCurrentBoard must name a board in
    // the project, as the result is dereferenced without a check.
    clsBoard& board() { return *gProject->colBoards()->Item(gProject->strCurrentBoard); }

    // 2,000 zones of ten rectangle packages of GULLWING, half on each surface, drawn as Add Zone draws them.
    void drawZones() {
        clsProject& p = *gProject;
        clsBoard& b = board();
        vxeditor::VxControl& vx = *w.vx;
        // If either number is 0, both layers are added and both numbers replaced, so the pair
        // always comes from the same step.
        if (p.intInspectionZoneTopLayerNumber == 0 || p.intInspectionZoneBottomLayerNumber == 0) {
            int16_t top = 0, bottom = 0;
            vx.addLayer("IZ_TOP", top);
            vx.addLayer("IZ_BOTTOM", bottom);
            p.intInspectionZoneTopLayerNumber = top;
            p.intInspectionZoneBottomLayerNumber = bottom;
        }
        if (!b.colInspectionFamilies()) b.colInspectionFamilies(std::make_shared<colInspectionFamilies>());
        if (!b.colInspectionFamilies()->Exists("GULLWING")) b.colInspectionFamilies()->Add("GULLWING", "GULLWING");
        clsInspectionFamily& family = *b.colInspectionFamilies()->Item("GULLWING");
        if (!family.colInspectionPackages()) family.colInspectionPackages(std::make_shared<colInspectionPackages>());
        const auto boardGeom = static_cast<int16_t>(b.intGeometrynumber);
        for (int k = 0; k < kPackages; ++k) {
            const std::string name = "IZ_GULLWING_" + std::to_string(k + 1);
            int16_t width = 0, pad = 0, block = 0;
            int32_t pos = 0;
            // Each call hands on a number through its last arguments: the aperture yields pad, the
            // geometry yields block, and the insert below places pad inside block. The order is
            // therefore fixed. The shape is drawn once per package, and its 200 zones are inserts
            // of that block.
            vx.addAperture("A_" + name + "_50_20", 3, 50, 20, 0, 0, 0, 0, 0, 0, 0, width, pad);
            vx.addGeometry(name, static_cast<int16_t>(b.intFileNumber), 0, block);
            vx.addInsert(block, pad, "Pack_" + name, kZoneInsertType, 0, 0, 0, 0,
                         static_cast<int16_t>(p.intInspectionZoneTopLayerNumber), pos);
            vx.setEntityClassWord(block, pos, kZoneClassWord);
            // pos is still the position of the pad inside the block here. The zone loop reuses the
            // variable for positions on the board, so the package has to be added before it.
            auto pk = family.colInspectionPackages()->Add(name, block, pos, "Rectangle", 50, 20, 0, 0, name);
            if (!pk->colInspectionZones()) pk->colInspectionZones(std::make_shared<colInspectionZones>());
            for (int z = 0; z < kZonesPerPackage; ++z) {
                const std::string zone = name + "_" + std::to_string(z + 1);
                // Even z goes to the top and odd z to the bottom, which gives 100 of each per
                // package and 1,000 of each on the board.
                const bool top = z % 2 == 0;
                // One row of zones per package: z = 5 of k = 2 lies at x = 600, y = 2,100 and is
                // on the bottom.
                const double x = 100 + 100 * z, y = 100 + 1000 * k;
                vx.addInsert(boardGeom, block, zone, kZoneInsertType, x, y, 0, top ? 0 : 3,
                             static_cast<int16_t>(top ? p.intInspectionZoneTopLayerNumber
                                                      : p.intInspectionZoneBottomLayerNumber),
                             pos);
                vx.setEntityClassWord(boardGeom, pos, kZoneClassWord);
                vx.setInsertScale(boardGeom, pos, 1.0);
                // The position returned by addInsert is stored with the zone, because later code
                // finds the drawn insert through it, as the deleteEntity call in the reset
                // benchmark does.
                pk->colInspectionZones()->Add(zone, pos, top ? "Top" : "Bottom", x, y, 0, name, 4, 2, zone);
            }
        }
    }
    LargeImportedBoard::World w;
};

// Built on the first call and kept until the process ends. The library may call a benchmark
// function several times while it settles the number of iterations, and this way the board is not
// built again for each call.
Setting& setting() {
    static Setting s;
    return s;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Takes the user's path: control panel, option menu, then the form. Returns null when the process
// does not open, or when the form loaded under that name is not an F, so callers have to test the
// result.
template <class F>
F* open(const char* caption) {
    g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    auto& menu = ShellForms::get<frmBoardOptControl>(frmBoardOptControl::kName);
    // The button is clicked only while the menu is hidden; a menu that is still open from an
    // earlier round is used as it stands.
    if (!menu.visible()) frmPlexoraControlPanel::instance().cmdBoardOptionalProcesses.user().click();
    if (!OptionProcessForm::openProcess(menu, F::kName, caption)) return nullptr;
    return dynamic_cast<F*>(ShellForms::loaded(F::kName));
}

// Cancel, answering its question; true when the form is gone.
bool cancel(Setting& s, OptionProcessForm& f, const char* name) {
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    s.w.ui->answerMessage(ui::MsgResult::Ok);
    f.cmdCancel.user().click();
    // Drops the recorded boxes, so that a later look at messages() does not find this question.
    s.w.ui->clearRecords();
    return !ShellForms::loaded(name);
}

// A bare form with two grids for the zones baseline. It uses the same grid class as the real form
// but none of that form's own logic, so the difference between the two times is the form's share.
class Holder : public ui::Form {
public:
    Holder() : ui::Form("BoardOptionFormsBenchHolder") {}
    ui::Grid packages{*this, "packages"};
    ui::Grid zones{*this, "zones"};
};

// Each round measures the baseline from t0 to t1 and the form from t1 to t2, on the same board.
// The library's own time covers both together, so the goals are read from the counters.
void BM_ThicknessLoad(benchmark::State& state) {
    Setting& s = setting();
    clsProject& p = *gProject;
    // The colour is looked up once, outside the loop, and so adds nothing to the baseline.
    const auto noGroup = p.colProcesses()->Item("frmStepSelectAlignmentPoints")->colColors()->Item("No Group");
    const auto r = static_cast<int16_t>(noGroup->intRed()), g = static_cast<int16_t>(noGroup->intGreen()),
               bl = static_cast<int16_t>(noGroup->intBlue());
    double baseline = 0, load = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        clsBoard& b = s.board();
        std::vector<std::string> names;
        for (const auto& c : *b.colComponents()) names.push_back(c->strReferenceName);
        for (const auto& f : *b.colFiducials()) names.push_back(f->strReferenceName);
        for (const std::string& n : names) s.w.vx->highlightInserts(n, true, r, g, bl);
        std::vector<int32_t> fovs;
        // The result is passed to DoNotOptimize so that the compiler cannot drop it as unused.
        benchmark::DoNotOptimize(mdlMain::getBoardRuleFovs(fovs, p.strCurrentBoard));
        auto t1 = std::chrono::steady_clock::now();
        Thickness* f = open<Thickness>("Set Board Thickness Point");
        auto t2 = std::chrono::steady_clock::now();
        if (!f || f->fgBoardThicknessPoints.rows() != 2) {
            state.SkipWithError("the thickness form did not load");
            return;
        }
        state.PauseTiming();
        // Closing is left out of the times, but it must succeed: a form still loaded would make
        // the next open() measure something other than a fresh load. f must not be used after this
        // call, as the form is gone.
        if (!cancel(s, *f, Thickness::kName)) {
            state.SkipWithError("Cancel did not close the thickness form");
            return;
        }
        state.ResumeTiming();
        baseline += seconds(t1 - t0);
        load += seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["load_s"] = load / n;                           // goal: below 0.3
    // Both sums cover the same rounds, so no division by n is needed. 1.2 s of load over 0.6 s of
    // baseline gives 2; a baseline of 0 gives 0 instead of a division by zero.
    state.counters["ratio"] = baseline > 0 ? load / baseline : 0;  // goal: at most 3
}
BENCHMARK(BM_ThicknessLoad)->Unit(benchmark::kMillisecond);

void BM_ZonesLoadAndSurfaceSwitch(benchmark::State& state) {
    Setting& s = setting();
    Holder holder;
    holder.load();
    double baseline = 0, load = 0;
    int zones = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // A new pointer each round. The snapshot is released at the end of the loop body, after
        // t2, so freeing it counts in neither sum.
        std::shared_ptr<colInspectionFamilies> snapshot;
        mdlSaveLoad::backupInspectionFamilies(snapshot);
        ui::Grid& pg = holder.packages;
        ui::Grid& zg = holder.zones;
        // The holder outlives the rounds, so its grids are cut back to the single header row
        // first. Without this each round would add another 2,000 zone rows and the baseline would
        // grow.
        for (ui::Grid* grid : {&pg, &zg}) {
            grid->clearData();
            grid->setRows(1);
            grid->setFixedCols(0);
        }
        pg.setCols(Zones::kPackageCols);
        zg.setCols(Zones::kZoneCols);
        for (const auto& family : *s.board().colInspectionFamilies()) {
            if (!family->colInspectionPackages()) continue;
            for (const auto& pk : *family->colInspectionPackages()) {
                // Shape and size are written as fixed text, which holds because drawZones() gives
                // every package it makes the same 50 by 20 rectangle.
                pg.addItem(pk->strName + "\t" + family->strName + "\tRectangle\t50x20\t--\t" +
                           std::to_string(pk->intGeometrynumber) + "\t" + std::to_string(pk->lngDataPosition));
                for (const auto& z : *pk->colInspectionZones())
                    zg.addItem(z->strName + "\t" + pk->strName + "\t" + std::to_string(z->intRotation) + "\t" +
                               std::to_string(z->dblXLocation) + "\t" + std::to_string(z->dblYLocation) + "\t" +
                               z->strSurface + "\t" + std::to_string(z->lngDataPosition) + "\t" + family->strName +
                               "\t" + std::to_string(z->intContrast) + "\t" + std::to_string(z->intIntegrations));
            }
        }
        // Sorted once, after all rows are in, so the baseline pays for one sort per grid.
        pg.sort(ui::SortOrder::GenericAscending);
        zg.sort(ui::SortOrder::GenericAscending);
        ViewStateCalls::applyFormView(Zones::kName, "BR", "B", true);
        auto t1 = std::chrono::steady_clock::now();
        Zones* f = open<Zones>("Set Inspection Zones");
        // Entry 1 is Bottom, as the text check below confirms. The switch lies before t2 and so
        // belongs to the load time.
        if (f) f->cboSurface.user().pick(1);
        auto t2 = std::chrono::steady_clock::now();
        // 10 * 200 zones and one header row make 2,001. The count is taken after the switch to
        // Bottom and still covers both surfaces, so top zones have to stay in the grid as hidden
        // rows.
        if (!f || f->fgInspectionZone.rows() != kPackages * kZonesPerPackage + 1 || f->cboSurface.text() != "Bottom") {
            state.SkipWithError("the zones form did not load its 2,000 zones");
            return;
        }
        zones = f->fgInspectionZone.rows() - 1;
        state.PauseTiming();
        if (!cancel(s, *f, Zones::kName)) {
            state.SkipWithError("Cancel did not close the zones form");
            return;
        }
        state.ResumeTiming();
        baseline += seconds(t1 - t0);
        load += seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["zones"] = zones;
    state.counters["baseline_s"] = baseline / n;
    state.counters["load_s"] = load / n;                           // goal: below 0.2
    state.counters["ratio"] = baseline > 0 ? load / baseline : 0;  // goal: at most 2
}
BENCHMARK(BM_ZonesLoadAndSurfaceSwitch)->Unit(benchmark::kMillisecond);

// A round has three parts: the baseline, which takes zones out and puts them back; the moves made
// through the opened form, which are not timed; and the timed ResetGraphicPanel. The model is then
// restored and the form cancelled, so the next round starts from the drawn positions.
void BM_ZonesResetAfter500Moves(benchmark::State& state) {
    Setting& s = setting();
    clsProject& p = *gProject;
    vxeditor::VxControl& vx = *s.w.vx;
    const auto boardGeom = static_cast<int16_t>(s.board().intGeometrynumber);
    double baseline = 0, reset = 0;
    for (auto _ : state) {
        // The baseline: the first 500 zones taken out and put in again where they are.
        std::vector<clsInspectionZone*> moved;
        // Runs parallel to moved: blocks[k] is the geometry of the package that owns moved[k].
        // With 200 zones per package, 500 zones take all of two packages and half of a third.
        std::vector<int16_t> blocks;
        for (const auto& pk : *s.board().colInspectionFamilies()->Item("GULLWING")->colInspectionPackages())
            for (const auto& z : *pk->colInspectionZones())
                if (moved.size() < static_cast<size_t>(kMoves)) {
                    moved.push_back(z.get());
                    blocks.push_back(static_cast<int16_t>(pk->intGeometrynumber));
                }
        auto t0 = std::chrono::steady_clock::now();
        for (size_t k = 0; k < moved.size(); ++k) {
            clsInspectionZone& z = *moved[k];
            const bool top = z.strSurface == "Top";
            int32_t pos = 0;
            vx.deleteEntity(boardGeom, z.lngDataPosition);
            vx.addInsert(boardGeom, blocks[k], z.strName, kZoneInsertType, z.dblXLocation, z.dblYLocation,
                         z.intRotation, top ? 0 : 3,
                         static_cast<int16_t>(top ? p.intInspectionZoneTopLayerNumber
                                                  : p.intInspectionZoneBottomLayerNumber),
                         pos);
            // The new insert may get another position than the deleted one. Without this line the
            // model would keep pointing at the deleted entity, and the form opened next would work
            // from a stale position.
            z.lngDataPosition = pos;
        }
        auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        Zones* f = open<Zones>("Set Inspection Zones");
        if (!f) {
            state.SkipWithError("the zones form did not load");
            return;
        }
        // Move the first 500 rows on the shown surface 10 mils to the right.
        int movedRows = 0;
        // movedRows runs on across both surfaces. If 500 top rows are visible, the second pass
        // moves nothing, but it still switches the form to Bottom, and that is the state in which
        // the reset is timed.
        for (const std::string surface : {"Top", "Bottom"}) {
            f->cboSurface.user().pick(surface == "Top" ? 0 : 1);
            ui::Grid& g = f->fgInspectionZone;
            for (int r = 1; r < g.rows() && movedRows < kMoves; ++r) {
                if (g.rowHidden(r)) continue;
                // MoveZone is given a geometry and a target but no zone, so the row has to be made
                // current first.
                g.setRow(r);
                const auto& zone = *s.board()
                                        .colInspectionFamilies()
                                        ->Item(g.text(r, Zones::zcFamily))
                                        ->colInspectionPackages()
                                        ->Item(g.text(r, Zones::zcPackage))
                                        ->colInspectionZones()
                                        ->Item(g.text(r, Zones::zcName));
                // The target is absolute and built from the model's present location: a zone at x
                // = 100 goes to 110, with y unchanged.
                f->MoveZone(boardGeom, zone.dblXLocation + 10, zone.dblYLocation);
                ++movedRows;
            }
        }
        // Boxes recorded during the opening and the moves are dropped, so that the check after the
        // reset does not count them.
        s.w.ui->clearRecords();
        state.ResumeTiming();
        auto t2 = std::chrono::steady_clock::now();
        f->ResetGraphicPanel();
        auto t3 = std::chrono::steady_clock::now();
        state.PauseTiming();
        // The model back as Cancel puts it, so that Cancel changes nothing more.
        auto snapshot = f->colBackupInspectionFamilies();
        mdlSaveLoad::restoreInspectionFamilies(snapshot);
        // Read before cancel(), which clears the records.
        const bool clean = s.w.ui->messages().empty();
        // The order of the tests matters: when a box came up, cancel() is not reached, so the
        // messages are still there for the error text below.
        if (movedRows != kMoves || !clean || !cancel(s, *f, Zones::kName)) {
            std::string why = "ResetGraphicPanel after " + std::to_string(movedRows) + " moves did not end cleanly";
            for (const auto& box : s.w.ui->messages()) why += "; box: " + box.title + ": " + box.text;
            state.SkipWithError(why.c_str());
            return;
        }
        state.ResumeTiming();
        baseline += seconds(t1 - t0);
        reset += seconds(t3 - t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["reset_s"] = reset / n;                           // goal: below 0.1
    state.counters["ratio"] = baseline > 0 ? reset / baseline : 0;  // goal: at most 2
}
// The count is fixed because a round costs far more than its timed part: the opening and the 500
// moves are paused, and a count chosen from the timed part alone could make the run very long.
BENCHMARK(BM_ZonesResetAfter500Moves)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
