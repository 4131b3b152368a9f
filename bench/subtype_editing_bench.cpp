// The subtype step's editing on the large board (5,000 components, 100,000
// subtype pins; the first 2,000 components in one family):
// - the store of the hidden tree against a walk over the same nodes in order
//   reading each key and text and writing the same texts into the same
//   subtype pins (at most 3 x, under 0.3 s);
// - 1,000 whole components moved to "No Test" and restored, each against
//   removing and adding the same nodes with the same keys on two plain trees
//   (at most 3 x, under 1 s);
// - a node click in the family of 2,000 components against the same colour
//   calls (the grey reset and the colours) made directly on the viewer (at
//   most 2 x, under 50 ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "NdfLargeProject.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "app/ShellForms.h"
#include "shell/main/ShellGlobals.h"
#include "app/frmPlexoraProgressBar.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "steps/subtypecomponents/mdlSubtypeKeys.h"
#include "ui/Form.h"
#include "ui/ScriptedUi.h"
#include "ui/Tree.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

using NodePtr = ui::Tree::NodePtr;

struct World {
    World() {
        ui::setServices(&ui);
        vxeditor::setInstance(viewer);
        project = NdfLargeProject::makeLargeProject();
        if (project->strCurrentBoard.empty()) project->strCurrentBoard = project->colBoards()->KeyAt(1);
        const clsBoard& b = *project->colBoards()->Item(project->strCurrentBoard);
        for (int32_t i = 1; i <= b.colComponents()->Count(); ++i) {
            const auto& pins = b.colComponents()->Item(i)->colSubtypePins();
            if (!pins) continue;
            for (int32_t j = 1; j <= pins->Count(); ++j) {
                clsSubtypePin& p = *pins->Item(j);
                p.strFamily = i <= 2000 ? "BIG" : "F" + std::to_string(i % 8);
                p.strSubtype = "S" + std::to_string(i % 20);
            }
        }
        gProject = project;
        frmStepSubtypeComponents::registerStep();
        frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
        f.load();
        f.GetTreeRows();
        frmPlexoraProgressBar::instance().load();
    }
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> viewer = std::make_shared<vxeditor::VxControl>();
    std::shared_ptr<clsProject> project;
};

World& world() {
    static World w;
    return w;
}

clsBoard& board() { return *world().project->colBoards()->Item(world().project->strCurrentBoard); }

void BM_Store(benchmark::State& state) {
    world();
    frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
    for (auto _ : state) f.addPinsToDataStructure();
    state.counters["nodes"] = f.SSTree2.nodes().count();
}
BENCHMARK(BM_Store)->Unit(benchmark::kMillisecond);

void BM_StoreBaseline(benchmark::State& state) {
    world();
    frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
    auto& nodes = f.SSTree2.nodes();
    const auto& comps = *board().colComponents();
    for (auto _ : state) {
        size_t read = 0;
        for (int i = 1; i <= nodes.count(); ++i) {
            const NodePtr n = nodes.item(i);
            read += n->key().size() + n->text().size();
            if (n->level() != 4 || n->tag() == "InspectionZone") continue;
            const auto& pins = comps.Item(n->parent()->text())->colSubtypePins();
            if (!pins->Exists(n->value())) continue;
            clsSubtypePin& pin = *pins->Item(n->value());
            pin.strSubtype = n->parent()->parent()->text();
            pin.strFamily = n->root()->text();
        }
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_StoreBaseline)->Unit(benchmark::kMillisecond);

// The first 1,000 component nodes of the visible tree.
std::vector<std::string> thousandComponents(frmStepSubtypeComponents& f) {
    std::vector<std::string> keys;
    auto& nodes = f.SSTree1.nodes();
    for (int i = 1; i <= nodes.count() && keys.size() < 1000; ++i)
        if (nodes.item(i)->level() == 3) keys.push_back(nodes.item(i)->key());
    return keys;
}

void BM_MoveAndRestore(benchmark::State& state) {
    world();
    frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
    const std::vector<std::string> keys = thousandComponents(f);
    for (auto _ : state) {
        g_strLastToolId = "No Test";
        for (const std::string& k : keys) {
            f.SSTree1.setSelectedItem(f.SSTree1.nodes().item(k));
            f.moveCompAndPin(true);
        }
        g_strLastToolId = "Restore to previous subtype";
        for (const std::string& k : keys) {
            f.SSTree1.setSelectedItem(f.SSTree1.nodes().item("NO TEST" + k));
            f.restoreCompAndPin(true);
        }
    }
    state.counters["moved"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_MoveAndRestore)->Unit(benchmark::kMillisecond);

class Plain : public ui::Form {
public:
    Plain() : ui::Form("frmPlainTrees") {}
    ui::Tree a{*this, "a"};
    ui::Tree b{*this, "b"};
};

// The same nodes taken out of two plain trees and added again under "NO TEST" and back.
void BM_MoveAndRestoreBaseline(benchmark::State& state) {
    world();
    frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
    const std::vector<std::string> keys = thousandComponents(f);
    Plain plain;
    // A copy of the step's trees: families, subtypes, components and leaves.
    const auto copy = [&](ui::Tree& from, ui::Tree& to) {
        to.nodes().clear();
        for (int i = 1; i <= from.nodes().count(); ++i) {
            const NodePtr n = from.nodes().item(i);
            const NodePtr p = n->parent();
            to.nodes().add(p ? to.nodes().item(p->key()) : nullptr, n->key(), n->text(), n->image());
        }
    };
    copy(f.SSTree1, plain.a);
    copy(f.SSTree2, plain.b);
    struct Held {
        std::string key, text, parent;
        std::vector<std::string> leaves;
    };
    const auto move = [&](const std::string& from, const std::string& to, const std::string& newParent) {
        Held h{to, plain.a.nodes().item(from)->text(), newParent.empty() ? plain.a.nodes().item(from)->parent()->key() : newParent, {}};
        for (const NodePtr& leaf : plain.b.nodes().item(from)->childNodes()) h.leaves.push_back(leaf->text());
        plain.a.nodes().remove(from);
        plain.b.nodes().remove(from);
        plain.a.nodes().add(plain.a.nodes().item(h.parent), h.key, h.text, "WholeComp");
        const NodePtr hb = plain.b.nodes().add(plain.b.nodes().item(h.parent), h.key, h.text);
        for (const std::string& l : h.leaves) plain.b.nodes().add(hb, h.key + "|" + compat::upperCase(l), l);
        return h;
    };
    std::vector<std::string> parents;
    for (const std::string& k : keys) parents.push_back(plain.a.nodes().item(k)->parent()->key());
    for (auto _ : state) {
        for (const std::string& k : keys) move(k, "NO TEST" + k, "NO TEST");
        plain.a.nodes().item("NO TEST")->setSorted(true);
        for (size_t i = 0; i < keys.size(); ++i) move("NO TEST" + keys[i], keys[i], parents[i]);
    }
}
BENCHMARK(BM_MoveAndRestoreBaseline)->Unit(benchmark::kMillisecond);

void BM_NodeClick(benchmark::State& state) {
    world();
    frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
    const NodePtr sub = f.SSTree1.nodes().item("BIG|S1");
    const NodePtr node = sub->child();
    for (auto _ : state) {
        f.SSTree1.selectedNodes().clear();
        f.SSTree1.setSelectedItem(node);
        f.SSTree1_NodeClick(node);
    }
    state.counters["coloured"] = static_cast<double>(f.arrHighlightList.size());
}
BENCHMARK(BM_NodeClick)->Unit(benchmark::kMillisecond);

void BM_NodeClickBaseline(benchmark::State& state) {
    world();
    frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
    std::vector<std::string> names;
    for (const NodePtr& s : f.SSTree1.nodes().item("BIG")->childNodes())
        for (const NodePtr& c : s->childNodes()) names.push_back(c->text());
    vxeditor::VxControl& vx = *world().viewer;
    for (auto _ : state) {
        for (const std::string& n : names) vx.highlightInserts(n, true, 95, 95, 95);
        for (const std::string& n : names) vx.highlightInserts(n, true, 255, 255, 0);
    }
    state.counters["coloured"] = static_cast<double>(names.size());
}
BENCHMARK(BM_NodeClickBaseline)->Unit(benchmark::kMillisecond);

// The least a click must add to the baseline: read the family's 2,000 nodes
// from the tree (each one's text and selection) rather than from a prepared
// list, and keep their names for the next grey reset.
void BM_NodeClickFloor(benchmark::State& state) {
    world();
    frmStepSubtypeComponents& f = frmStepSubtypeComponents::instance();
    vxeditor::VxControl& vx = *world().viewer;
    const NodePtr family = f.SSTree1.nodes().item("BIG");
    std::vector<std::string> kept;
    for (auto _ : state) {
        for (const std::string& n : kept) vx.highlightInserts(n, true, 95, 95, 95);
        kept.clear();
        for (const NodePtr& s : family->childNodes())
            for (const NodePtr& c : s->childNodes()) {
                vx.highlightInserts(c->text(), true, 255, 255, c->selected() ? 255 : 0);
                kept.push_back(c->text());
            }
    }
    state.counters["coloured"] = static_cast<double>(kept.size());
}
BENCHMARK(BM_NodeClickFloor)->Unit(benchmark::kMillisecond);

}  // namespace
