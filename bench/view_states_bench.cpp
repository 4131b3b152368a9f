// The view states' speed: building the table of 66 views for one project
// (against the same entries held as plain structs), and applying a view to the
// large board (5,000 components, 100,000 pins, 40 CAD layers and the 16 own
// layers) in the stand-in viewer, drawing left out, against a baseline that
// sets the same visibility flags, blocks and filter directly on the stand-in's
// document.
#include <benchmark/benchmark.h>

#include <charconv>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LargeBoard.h"
#include "app/MainWindowHooks.h"
#include "app/clsPlexora.h"
#include "app/mdlMainViewerConstants.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colViews.h"
#include "shell/viewstates/mdlGraphicState.h"
#include "shell/viewstates/mdlGraphicStateTables.h"
#include "ui/Form.h"
#include "ui/Layout.h"
#include "ui/Toolbar.h"
#include "vxeditor/vxeditorInstance.h"
#include "vxgen/vxgenBoards.h"

namespace {

class MainWindow : public ui::Form {
public:
    ui::Toolbar SSActiveToolBars{*this, "SSActiveToolBars"};
    MainWindow() : Form("mdiPlexora") {
        for (std::string_view id : mdlGraphicState::tables::toolbarItems)
            if (id != mdlGraphicState::tables::FileList)
                SSActiveToolBars.tools().add(std::string(id), ui::ToolType::StateButton, std::string(id));
        arrange(ui::WindowDecl{ui::WindowKind::MainWindow}, ui::layout::item(SSActiveToolBars));
    }
};

void loadCodeLists(vxeditor::VxControl& vx) {
    const std::pair<int16_t, compat::OrderedDictionary<std::string>*> lists[] = {
        {2, &mdlMain::g_dictGraphicClasses}, {3, &mdlMain::g_dictInsertTypes}, {6, &mdlMain::g_dictLayerConstants}};
    for (auto [kind, dict] : lists) {
        *dict = {};
        std::vector<std::string> names;
        vx.getCodeList(kind, names);
        for (std::size_t i = 0; i < names.size(); ++i) dict->Add(std::to_string(i), names[i]);
    }
}

struct World {
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();
    MainWindow main;
    int32_t boardFile = 0;

    World() {
        vxgenBoards::large(*vx);
        // Up to 40 CAD layers: 36 more, spread over the layer types.
        for (int i = 0; i < 36; ++i) {
            int16_t layer = 0;
            vx->addLayer("CAD_" + std::to_string(i), layer);
            vx->setLayerType(layer, static_cast<int16_t>(i % 41));
        }
        std::vector<int32_t> files;
        vx->listFiles(files);
        boardFile = files.at(0);
        std::vector<int16_t> boards;
        vx->listGeometriesOfType(1, boards);
        vxeditor::setInstance(vx);
        MainWindowHooks::setToolbar(&main.SSActiveToolBars);
        g_clsPlexora = std::make_shared<clsPlexora>();
        g_clsPlexora->colToolBarProjectList(std::make_shared<compat::Collection>());
        loadCodeLists(*vx);

        gProject = LargeBoard::makeLargeProject();
        auto board = gProject->colBoards()->Item(1);
        board->intGeometrynumber = boards.at(0);
        board->lngFilePosition = boardFile;
        gProject->strCurrentBoard = std::to_string(boards.at(0));
        gProject->intStatePanelization = 1;
        for (const auto& l : mdlGraphicState::tables::ownLayers) {
            int16_t layer = 0;
            vx->addLayer(std::string(l.name), layer);
            (*gProject).*l.number = layer;
        }
        mdlGraphicState::initializeViews();
    }
};

World& world() {
    static World w;
    return w;
}

// Each build goes into a new project table; the tables built are released
// after the timing, as a project's table lives as long as the project.
void BM_InitializeViews(benchmark::State& state) {
    world();
    std::vector<std::shared_ptr<colViews>> built;
    built.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        built.push_back(std::make_shared<colViews>());
        gProject->colViews(built.back());
        mdlGraphicState::initializeViews();
    }
    state.SetItemsProcessed(state.iterations() * 66);
}
BENCHMARK(BM_InitializeViews)->Unit(benchmark::kMillisecond)->Iterations(40);

// What the same table costs as plain structs: per view seven lists of entries
// (name, value, flag and an empty colour list) with an index by upper-cased
// name, built from the entries of the table just built.
struct PlainEntry {
    std::string name, value;
    bool visible;
    std::shared_ptr<std::vector<int>> colours;
};
struct PlainList {
    std::vector<std::shared_ptr<PlainEntry>> entries;
    std::unordered_map<std::string, std::size_t> index;
};

void BM_InitializeViewsPlain(benchmark::State& state) {
    world();
    std::vector<std::vector<std::pair<std::string, std::string>>> lists;
    for (const auto& v : *gProject->colViews())
        for (const auto* l : {&v->colGraphicClasses(), &v->colInsertTypes(), &v->colLayerTypes(),
                              &v->colLayerNumber(), &v->colFiles(), &v->colFilters(), &v->colToolbarItems()}) {
            lists.emplace_back();
            for (const auto& e : **l) lists.back().emplace_back(e->strName, e->strValue);
        }
    std::vector<std::vector<PlainList>> built;
    built.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        built.emplace_back();
        for (const auto& l : lists) {
            PlainList& p = built.back().emplace_back();
            p.entries.reserve(l.size());
            p.index.reserve(l.size());
            for (const auto& [name, value] : l) {
                p.index.emplace(compat::upperCase(name), p.entries.size());
                p.entries.push_back(std::make_shared<PlainEntry>(
                    PlainEntry{name, value, true, std::make_shared<std::vector<int>>()}));
            }
            for (const auto& [name, value] : l) p.entries[p.index.at(compat::upperCase(name))]->visible = false;
        }
    }
    state.SetItemsProcessed(state.iterations() * 66);
}
BENCHMARK(BM_InitializeViewsPlain)->Unit(benchmark::kMillisecond)->Iterations(40);

// The board view of Assign Packages: classes, inserts, layers, the board's block and a filter.
void BM_ApplyFormView(benchmark::State& state) {
    world();
    for (auto _ : state)
        benchmark::DoNotOptimize(mdlGraphicState::applyFormView("frmStepAssignPackages", "BR", "TB", false));
}
BENCHMARK(BM_ApplyFormView)->Unit(benchmark::kMicrosecond);

// The same state written straight into the document: each entry of the view's
// lists read and its number decoded, then the class, insert-type, layer, block
// and filter flags set in place - the layers of a type found in the layer table,
// as the document keeps them - without the viewer's members and without the toolbar.
int16_t number(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<int16_t>(value);
}

void BM_ApplyBaseline(benchmark::State& state) {
    World& w = world();
    const clsViews& v = *gProject->colViews()->Item("FRMSTEPASSIGNPACKAGES_BR_TB");
    vxeditor::VxDocument& doc = w.vx->document();
    for (auto _ : state) {
        for (const auto& e : *v.colGraphicClasses()) doc.display.classShown[number(e->strValue)] = e->blnVisible;
        for (const auto& e : *v.colInsertTypes()) doc.display.insertTypeShown[number(e->strValue)] = e->blnVisible;
        for (const auto& e : *v.colLayerTypes()) {
            const int16_t type = number(e->strValue);
            for (const auto& l : doc.layers)
                if (!l->deleted && l->type == type) l->on = e->blnVisible;
        }
        for (const auto& e : *v.colLayerNumber()) doc.layer(number(e->strValue))->on = e->blnVisible;
        doc.file(w.boardFile)->shown = v.colFiles()->Item("Current Board")->blnVisible;
        for (const auto& e : *v.colFilters())
            if (e->blnVisible) {
                doc.display.pickList.clear();
                doc.display.pickFilter = number(e->strValue);
                break;
            }
        benchmark::DoNotOptimize(doc.display.pickFilter);
    }
}
BENCHMARK(BM_ApplyBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
