// The assignment grids of the Assign Packages step opened on the large project
// (5,000 components, 100,000 pins, 300 land patterns). Each goal is a ratio
// against a baseline of the same run:
// - "Mark selection as checked." over every Prefix row: at most 1.5 times
//   updateComponentsFromPackages alone on the same queue, and under 1 s;
// - one keystroke of the find filter over the Ref Des rows: at most twice a
//   loop comparing the same texts and setting setRowHidden, and under 20 ms;
// - Create Package(s) for every Prefix row: at most twice a loop calling the
//   same pin rules and drawPackagePinShapes for the same pads, under 2 s.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NdfLargeProject.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "project/mdlTokenCheckPinShapes.h"
#include "app/ShellForms.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/ScriptedUi.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;
using S = frmStepAssignPackages;

namespace {

// Holds one loaded step and the project under it for all benchmarks here. The viewer is made by
// its member initialiser, so it already exists when the constructor body installs it.
struct World {
    World() {
        ui::setServices(&ui);
        vxeditor::setInstance(viewer);
        g_clsPlexora = std::make_shared<clsPlexora>();
        root = NdfLargeProject::benchmarkRoot("assignment_grids");
        fs::create_directories(root / "log");
        mdlMain::g_strRelRoot = root.string();
        project = NdfLargeProject::makeLargeProject();
        // board() looks the board up by this name, so an empty one is replaced by the first key;
        // positions in these collections start at 1.
        if (project->strCurrentBoard.empty()) project->strCurrentBoard = project->colBoards()->KeyAt(1);
        gProject = project;
        S::registerStep();
        // The cast relies on registerStep having just registered this form type under kName. The
        // pointer does not own the form; the destructor unloads it by name.
        step = &static_cast<S&>(ShellForms::get(S::kName));
        step->load();
    }
    ~World() {
        // Unloaded in the body, while the services, viewer and project are still alive, because
        // members are destroyed only after the body ends.
        ShellForms::unload(S::kName);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    clsBoard& board() { return *project->colBoards()->Item(project->strCurrentBoard); }
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> viewer = std::make_shared<vxeditor::VxControl>();
    std::shared_ptr<clsProject> project;
    fs::path root;
    S* step = nullptr;
};

// One instance serves every benchmark in turn, so rows, filter and grouping changed by one are
// seen by the next. That is why they reset their input or restore it afterwards.
World& world() {
    static World w;
    return w;
}

// Every Prefix and Ref Des row unchecked and naming a package of its land pattern's rows.
void uncheckAll(S& s) {
    // Row 0 is the heading, so row loops start at 1.
    for (ui::Grid* g : {&s.fgPrefix, &s.fgRefDes})
        for (int r = 1; r < g->rows(); ++r) {
            g->setText(r, S::colChkd, "False");
            // Both texts stand for a row without a package; a row that already names one keeps it.
            if (g->text(r, S::colPackage) == S::kNotAssigned || g->text(r, S::colPackage) == S::kNoPackage)
                g->setText(r, S::colPackage, world().project->colPackages()->Item(1)->strName);
        }
}

void selectEveryPrefixRow(S& s) {
    // Cleared first so that the selection ends up as exactly the Prefix rows, whatever was
    // selected before.
    s.fgPrefix.clearSelection();
    for (int r = 1; r < s.fgPrefix.rows(); ++r) s.fgPrefix.setRowSelected(r, true);
}

void BM_MarkSelectionAsChecked(benchmark::State& state) {
    World& w = world();
    S& s = *w.step;
    s.cboGroupBy.setListIndex(0);
    for (auto _ : state) {
        // The popup action works on rows that are unchecked and selected, so both conditions are
        // set up again, off the clock, for each iteration.
        state.PauseTiming();
        uncheckAll(s);
        selectEveryPrefixRow(s);
        state.ResumeTiming();
        s.PopupMarkSelectedAsChecked();
    }
    state.counters["prefixRows"] = s.fgPrefix.rows() - 1;
    state.counters["refDesRows"] = s.fgRefDes.rows() - 1;
}
// A fixed count of three replaces the library's own choice, which would repeat the long untimed
// reset as often as it needed to fill its minimum time.
BENCHMARK(BM_MarkSelectionAsChecked)->Unit(benchmark::kMillisecond)->Iterations(3);

// Builds the queue row by row off the clock and times the component update alone, the part that
// marking the rows cannot avoid.
void BM_MarkBaselineComponentUpdate(benchmark::State& state) {
    World& w = world();
    S& s = *w.step;
    for (auto _ : state) {
        state.PauseTiming();
        uncheckAll(s);
        for (int r = 1; r < s.fgRefDes.rows(); ++r)
            s.assignPackageToComponent(s.fgRefDes.text(r, S::colRefDes), s.fgRefDes.text(r, S::colFamily), true,
                                       s.fgRefDes.text(r, S::colPackage));
        state.ResumeTiming();
        s.updateComponentsFromPackages(true);
    }
}
BENCHMARK(BM_MarkBaselineComponentUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindKeystroke(benchmark::State& state) {
    World& w = world();
    S& s = *w.step;
    s.cboGroupBy.setListIndex(1);
    for (auto _ : state) {
        state.PauseTiming();
        // Put back to "U" off the clock, so the timed call is a real change from "U" to "U1" and
        // not the same text set twice.
        s.txtFind.setText("U");
        state.ResumeTiming();
        s.txtFind.setText("U1");  // the Change of one keystroke
    }
    // The form is shared, so the filter and the grouping go back to what the other benchmarks
    // expect.
    s.txtFind.setText("");
    s.cboGroupBy.setListIndex(0);
}
BENCHMARK(BM_FindKeystroke)->Unit(benchmark::kMillisecond);

// Works on the grid directly, without the step's own filter code, and hides or shows the same
// rows.
void BM_FindBaseline(benchmark::State& state) {
    World& w = world();
    ui::Grid& g = w.step->fgRefDes;
    const std::string find = "U1";
    for (auto _ : state) {
        for (int r = 1; r < g.rows(); ++r) {
            const std::string& d = g.text(r, S::colRefDes);
            // A row stays visible when its text starts with the search text in either case: for
            // "U1", "u12" stays while "U2" and "U" are hidden. The length test comes first and the
            // view avoids copying each text.
            g.setRowHidden(r, !(d.size() >= find.size() &&
                                compat::equalsIgnoreCase(std::string_view(d).substr(0, find.size()), find)));
        }
    }
    // Hidden rows would otherwise remain in the grid the later benchmarks use.
    for (int r = 1; r < g.rows(); ++r) g.setRowHidden(r, false);
}
BENCHMARK(BM_FindBaseline)->Unit(benchmark::kMillisecond);

// Every Prefix row "Not Assigned" again, the packages a previous run made removed.
void resetCreated(World& w) {
    S& s = *w.step;
    auto& packages = *w.project->colPackages();
    for (int r = 1; r < s.fgPrefix.rows(); ++r) {
        // The name is rebuilt from the row, land pattern then prefix: "LP1" and "U" give "LP1_U".
        // It has to agree with the names the step gives its packages, or nothing would be found to
        // remove.
        const std::string name = s.fgPrefix.text(r, S::colLandPattern) + "_" + s.fgPrefix.text(r, S::colPrefix);
        if (packages.Exists(name)) {
            // The geometry number is read from the package, so the drawing has to go before the
            // package is removed.
            w.viewer->deleteGeometry(static_cast<int16_t>(packages.Item(name)->intGeometrynumber));
            packages.Remove(name);
        }
        // The land pattern keeps its own list of packages, which is cleaned apart from the
        // project's so that no entry outlives its package.
        const auto lp = w.board().colLandPatterns()->Item(s.fgPrefix.text(r, S::colGeoNum));
        if (lp->colPackageLibraries()->Exists(name)) lp->colPackageLibraries()->Remove(name);
        s.fgPrefix.setText(r, S::colPackage, S::kNotAssigned);
        s.fgPrefix.setText(r, S::colChkd, "False");
    }
}

void BM_CreatePackages(benchmark::State& state) {
    World& w = world();
    S& s = *w.step;
    s.cboGroupBy.setListIndex(0);
    for (auto _ : state) {
        state.PauseTiming();
        resetCreated(w);
        selectEveryPrefixRow(s);
        state.ResumeTiming();
        // Raises the button's click event, so the timing covers the step's whole handler.
        s.cmdCreatePackage.click.raise();
    }
    // The reset runs only before a click, so this count includes the packages made by the last
    // iteration.
    state.counters["packages"] = w.project->colPackages()->Count();
}
BENCHMARK(BM_CreatePackages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CreateBaseline(benchmark::State& state) {
    World& w = world();
    S& s = *w.step;
    // All shapes of all iterations go into this one scratch geometry, deleted after the loop; no
    // package objects are made.
    int16_t geom = 0;
    w.viewer->addGeometry("CREATE_BASELINE", -1, 5, geom);
    for (auto _ : state) {
        for (int r = 1; r < s.fgPrefix.rows(); ++r) {
            const auto lp = w.board().colLandPatterns()->Item(s.fgPrefix.text(r, S::colGeoNum));
            const std::string family = s.fgPrefix.text(r, S::colFamily);
            for (const auto& pad : *lp->colPads()) {
                // Only pads with a drill smaller than their X size get a pin: drill 0 on a 20 wide
                // pad passes, drill 20 on the same pad does not.
                if (!(pad->sglDrillSize < pad->sglXSize)) continue;
                double length = 0, width = 0, offset = 0, x = 0, y = 0, viewer = 0;
                auto orientation = static_cast<int16_t>(pad->intDefaultPinOrientation);
                s.getDefaultPinGeometry(static_cast<int16_t>(pad->intGeometrynumber), pad->sglRotation, "",
                                        pad->sglXSize, pad->sglYSize, pad->sglDrillSize, family, "Rectangle",
                                        orientation, length, width, offset);
                // Set from the pad again, so the second rule starts from the pad's own orientation
                // whatever the first call left in the variable. The offset does carry over from
                // the first call.
                orientation = static_cast<int16_t>(pad->intDefaultPinOrientation);
                double rotation = pad->sglRotation;
                S::computePinOrientation(pad->sglXLocation, pad->sglYLocation, 0, 0, 0, offset, orientation, rotation,
                                         x, y, viewer);
                mdlTokenCheck::drawPackagePinShapes(geom, pad->strName, "Rectangle", length, width, x, y, viewer);
            }
        }
    }
    w.viewer->deleteGeometry(geom);
}
BENCHMARK(BM_CreateBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
