// The subtype step's tree on the large board: GetTreeRows builds both trees
// against a baseline that reads the same fields, builds the same keys, adds the
// same nodes (key, text, image) to two plain trees and makes the same viewer
// calls (highlight and show per component). Target: at most twice the
// baseline and under 1.5 s. The Find by designator over the hidden tree
// against a loop comparing the same nodes' texts (at most twice, under 20 ms),
// and the pin list of a 2,500-pin component against adding the same texts
// sorted naturally to a list (at most twice, under 10 ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "NdfLargeProject.h"
#include "app/mdlMainSort.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "app/ShellForms.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "steps/subtypecomponents/mdlSubtypeKeys.h"
#include "ui/Form.h"
#include "ui/List.h"
#include "ui/ScriptedUi.h"
#include "ui/Tree.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

// The constructor hands out the address of its own ui member and fills the global gProject, so
// this object has to outlive each benchmark that uses the step. The members are initialised before
// the constructor body runs, which is why ui and viewer can be registered in its first two lines
// although they are declared below it.
struct World {
    World() {
        ui::setServices(&ui);
        vxeditor::setInstance(viewer);
        project = NdfLargeProject::makeLargeProject();
        if (project->strCurrentBoard.empty()) project->strCurrentBoard = project->colBoards()->KeyAt(1);
        // Subtype texts spread over 2,000 subtypes in 8 families.
        const clsBoard& b = *project->colBoards()->Item(project->strCurrentBoard);
        // Counts components that have a pin collection, not pins. It moves on only after the inner
        // loop, so the pins rewritten within one component share one family and subtype and the
        // component stays whole.
        int n = 0;
        for (int32_t i = 1; i <= b.colComponents()->Count(); ++i) {
            const auto& pins = b.colComponents()->Item(i)->colSubtypePins();
            if (!pins) continue;
            for (int32_t j = 1; j <= pins->Count(); ++j) {
                clsSubtypePin& p = *pins->Item(j);
                // These pins keep their family and subtype, whatever the case of the text, but
                // their component still uses up a value of n.
                if (compat::upperCase(p.strFamily) == "NO TEST") continue;
                // The family changes fastest: n = 17 gives F1 and S2. The 8 x 250 pairs are used
                // up after 2,000 components, so n = 2000 gives F0 and S0 again.
                p.strFamily = "F" + std::to_string(n % 8);
                p.strSubtype = "S" + std::to_string((n / 8) % 250);
            }
            ++n;
        }
        gProject = project;
        frmStepSubtypeComponents::registerStep();
    }
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> viewer = std::make_shared<vxeditor::VxControl>();
    std::shared_ptr<clsProject> project;
};

// Built on the first call and kept until the program ends. Each benchmark calls it ahead of its
// timed loop, so the setup is not measured. The step's form is shared as well, so nodes left in
// its trees by one benchmark are still there for the next.
World& world() {
    static World w;
    return w;
}

void BM_GetTreeRows(benchmark::State& state) {
    World& w = world();
    frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
    for (auto _ : state) {
        // Emptying the trees and the family counts stays off the clock. Without it, the second
        // iteration would start with the nodes of the first already present.
        state.PauseTiming();
        f.SSTree1.nodes().clear();
        f.SSTree2.nodes().clear();
        f.dictFamilyCounts = {};
        state.ResumeTiming();
        f.GetTreeRows();
    }
    state.counters["nodes"] = f.SSTree2.nodes().count();
    (void)w;
}
BENCHMARK(BM_GetTreeRows)->Unit(benchmark::kMillisecond);

// Tree a takes the part of the step's visible tree, with images and no pin nodes; b takes that of
// the hidden tree, which also holds the pins.
class Plain : public ui::Form {
public:
    Plain() : ui::Form("frmPlainTrees") {}
    ui::Tree a{*this, "a"};
    ui::Tree b{*this, "b"};
    ui::List list{*this, "list"};
};

void BM_TreeBaseline(benchmark::State& state) {
    World& w = world();
    Plain plain;
    const clsBoard& board = *w.project->colBoards()->Item(w.project->strCurrentBoard);
    for (auto _ : state) {
        state.PauseTiming();
        plain.a.nodes().clear();
        plain.b.nodes().clear();
        state.ResumeTiming();
        auto& va = plain.a.nodes();
        auto& hb = plain.b.nodes();
        for (int32_t i = 1; i <= board.colComponents()->Count(); ++i) {
            const clsComponent& c = *board.colComponents()->Item(i);
            // The two viewer calls come before the null test, so components without subtype pins
            // are highlighted and shown too.
            w.viewer->highlightInserts(c.strReferenceName, true, 95, 95, 95);
            w.viewer->setEntityShown(1, c.lngDataPosition, true);
            if (!c.colSubtypePins()) continue;
            for (int32_t j = 1; j <= c.colSubtypePins()->Count(); ++j) {
                const clsSubtypePin& p = *c.colSubtypePins()->Item(j);
                // Each key carries its parents' texts, so S0 under F0 and S0 under F1 become
                // separate nodes, and a component with pins in two subtypes gets a node under
                // each. Pin 7 adds "|7" to its component's key.
                const std::string fk = mdlSubtypeKeys::key({p.strFamily});
                const std::string sk = mdlSubtypeKeys::key({p.strFamily, p.strSubtype});
                const std::string ck = mdlSubtypeKeys::key({p.strFamily, p.strSubtype, c.strReferenceName});
                const std::string pk = ck + "|" + std::to_string(p.lngNumber);
                // Checking one tree is enough for the upper three levels, because both receive
                // them together. Parents go in first, since the next level looks them up by key.
                if (!va.exists(fk)) {
                    va.add(nullptr, fk, p.strFamily, "Family");
                    hb.add(nullptr, fk, p.strFamily);
                }
                if (!va.exists(sk)) {
                    va.add(va.item(fk), sk, p.strSubtype, "Subtype");
                    hb.add(hb.item(fk), sk, p.strSubtype);
                }
                if (!va.exists(ck)) {
                    va.add(va.item(sk), ck, c.strReferenceName, "WholeComp");
                    hb.add(hb.item(sk), ck, c.strReferenceName);
                }
                // Pins exist only in b, so the check has to be made there; a repeated pin number
                // within a component adds nothing.
                if (!hb.exists(pk)) hb.add(hb.item(ck), pk, std::to_string(p.lngNumber));
            }
        }
    }
}
BENCHMARK(BM_TreeBaseline)->Unit(benchmark::kMillisecond);

void BM_FindRefDes(benchmark::State& state) {
    world();
    frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
    // Builds the trees, untimed, when this benchmark runs alone or first; otherwise the nodes
    // already there are searched.
    if (f.SSTree2.nodes().count() == 0) f.GetTreeRows();
    f.txtFindRefDes.setText("NOSUCHPART");
    f.txtFindPin.setText("");
    for (auto _ : state) f.findRefDes();
    state.counters["nodes"] = f.SSTree2.nodes().count();
}
BENCHMARK(BM_FindRefDes)->Unit(benchmark::kMillisecond);

void BM_FindBaseline(benchmark::State& state) {
    world();
    frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
    if (f.SSTree2.nodes().count() == 0) f.GetTreeRows();
    auto& nodes = f.SSTree2.nodes();
    const std::string wanted = compat::upperCase("NOSUCHPART");
    for (auto _ : state) {
        int hits = 0;
        for (int32_t i = 1; i <= nodes.count(); ++i)
            if (compat::upperCase(nodes.item(i)->text()) == wanted) ++hits;
        // Keeps the compiler from dropping the loop, whose count is not used elsewhere.
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_FindBaseline)->Unit(benchmark::kMillisecond);

// A component node of 2,500 pins in the step's trees.
void addBigComponent(frmStepSubtypeComponents& f) {
    // The benchmark function may be run several times with different iteration counts, so a second
    // call must not add the same keys again. Looking in the visible tree suffices because both
    // trees are filled together below.
    if (f.SSTree1.nodes().exists("BIG|S|U9999")) return;
    auto fam = f.SSTree1.nodes().add(nullptr, "BIG", "Big", "Family");
    auto sub = f.SSTree1.nodes().add(fam, "BIG|S", "S", "Subtype");
    f.SSTree1.nodes().add(sub, "BIG|S|U9999", "U9999", "WholeComp");
    auto hf = f.SSTree2.nodes().add(nullptr, "BIG", "Big");
    auto hs = f.SSTree2.nodes().add(hf, "BIG|S", "S");
    auto hc = f.SSTree2.nodes().add(hs, "BIG|S|U9999", "U9999");
    // Pins go in from 2500 down to 1, the reverse of their natural order.
    for (int i = 2500; i >= 1; --i) f.SSTree2.nodes().add(hc, "BIG|S|U9999|" + std::to_string(i), std::to_string(i));
}

void BM_RefreshPinList(benchmark::State& state) {
    world();
    frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
    addBigComponent(f);
    // Selected once, outside the timing; each iteration then refreshes the list for this same
    // node.
    f.SSTree1.setSelectedItem(f.SSTree1.nodes().item("BIG|S|U9999"));
    for (auto _ : state) f.refreshPinList();
    state.counters["lines"] = f.List_Pins.listCount();
}
BENCHMARK(BM_RefreshPinList)->Unit(benchmark::kMillisecond);

void BM_PinListBaseline(benchmark::State& state) {
    world();
    Plain plain;
    std::vector<std::string> pins;
    for (int i = 2500; i >= 1; --i) pins.push_back(std::to_string(i));
    for (auto _ : state) {
        plain.list.clear();
        // The sort works in place, so each iteration needs a fresh copy; otherwise later rounds
        // would sort a list already in order. The copy is part of the measured time.
        std::vector<std::string> sorted = pins;
        mdlMain::sortNatural(sorted);
        for (const std::string& p : sorted) plain.list.addItem(p);
    }
}
BENCHMARK(BM_PinListBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
