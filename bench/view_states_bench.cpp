// The view states' speed: building the table of 66 views for one project, and
// applying a view to the large board (5,000 components, 100,000 pins, 40 CAD
// layers and the 16 own layers) in the stand-in viewer, drawing left out,
// against a baseline that sets the same visibility flags, blocks and filter
// directly on the stand-in's document.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "LargeBoard.h"
#include "app/MainWindowHooks.h"
#include "app/clsPlexora.h"
#include "app/mdlMainViewerConstants.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colViews.h"
#include "shell/viewstates/mdlGraphicState.h"
#include "ui/Form.h"
#include "ui/Layout.h"
#include "ui/Toolbar.h"
#include "vxeditor/vxeditorInstance.h"
#include "vxgen/vxgenBoards.h"

namespace {

const char* const kTools[] = {
    "ID_Import",         "ID_OpenProject",    "ID_SaveProject",       "ID_ZoomIn",
    "ID_ZoomOut",        "ID_ZoomWindow",     "ID_Zoom1:1",           "ID_WorldView",
    "ID_Redraw",         "ID_Origin",         "ID_MarkByWindow",      "ID_MeasureMode",
    "ID_ClearAllMarked", "ID_ViewFromBottom", "ID_ViewFromTop",       "ID_ViewSurfaceBottom",
    "ID_ViewSurfaceBoth", "ID_ViewSurfaceTop", "ID_SaveProjectAs",    "ID_GenerateReport",
    "ID_Exit",           "ID_ApplicationDefaults", "ID_ProjectDefaults", "ID_Sampling",
    "ID_Help",           "ID_K7RHelp",        "ID_ListEnvironmentVariables", "ID_About",
    "ID_BottomPinNumbers", "ID_TopPinNumbers", "ID_SelByWin"};

class MainWindow : public ui::Form {
public:
    ui::Toolbar SSActiveToolBars{*this, "SSActiveToolBars"};
    MainWindow() : Form("mdiPlexora") {
        for (const char* id : kTools) SSActiveToolBars.tools().add(id, ui::ToolType::StateButton, id);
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
        int32_t* own[] = {&gProject->intPackagePinTopLayerNumber,     &gProject->intPackagePinBottomLayerNumber,
                          &gProject->intPackagePinOutlineTopLayerNumber, &gProject->intPackagePinOutlineBottomLayerNumber,
                          &gProject->intPadPitchTopLayerNumber,       &gProject->intPadPitchBottomLayerNumber,
                          &gProject->intInspectionZoneTopLayerNumber, &gProject->intInspectionZoneBottomLayerNumber,
                          &gProject->intSurfaceMapGridTopLayerNumber, &gProject->intSurfaceMapGridBottomLayerNumber,
                          &gProject->intSurfaceMapPointTopLayerNumber, &gProject->intSurfaceMapPointBottomLayerNumber,
                          &gProject->intSurfaceMapMeshTopLayerNumber, &gProject->intSurfaceMapMeshBottomLayerNumber,
                          &gProject->intFOVGroupsLayerNumber,         &gProject->intBoardThicknessFOVLayerNumber};
        for (int i = 0; i < 16; ++i) {
            int16_t layer = 0;
            vx->addLayer("OWN_" + std::to_string(i), layer);
            *own[i] = layer;
        }
        mdlGraphicState::initializeViews();
    }
};

World& world() {
    static World w;
    return w;
}

void BM_InitializeViews(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        state.PauseTiming();
        gProject->colViews(std::make_shared<colViews>());
        state.ResumeTiming();
        mdlGraphicState::initializeViews();
    }
    state.SetItemsProcessed(state.iterations() * 66);
    (void)w;
}
BENCHMARK(BM_InitializeViews)->Unit(benchmark::kMillisecond);

// The board view of Assign Packages: classes, inserts, layers, the board's block and a filter.
void BM_ApplyFormView(benchmark::State& state) {
    world();
    for (auto _ : state) benchmark::DoNotOptimize(mdlGraphicState::applyFormView("frmStepAssignPackages", "BR", "TB", false));
}
BENCHMARK(BM_ApplyFormView)->Unit(benchmark::kMicrosecond);

// The same state written straight into the document: the flags decoded once,
// then each class, insert type, layer, block and the filter set in place.
void BM_ApplyBaseline(benchmark::State& state) {
    World& w = world();
    const clsViews& v = *gProject->colViews()->Item("FRMSTEPASSIGNPACKAGES_BR_TB");
    std::vector<bool> classes, inserts, layerTypes;
    for (const auto& e : *v.colGraphicClasses()) classes.push_back(e->blnVisible);
    for (const auto& e : *v.colInsertTypes()) inserts.push_back(e->blnVisible);
    for (const auto& e : *v.colLayerTypes()) layerTypes.push_back(e->blnVisible);
    std::vector<std::pair<int16_t, bool>> own;
    for (const auto& e : *v.colLayerNumber()) own.emplace_back(static_cast<int16_t>(std::stoi(e->strValue)), e->blnVisible);
    const bool board = v.colFiles()->Item("Current Board")->blnVisible;
    vxeditor::VxDocument& doc = w.vx->document();
    for (auto _ : state) {
        for (std::size_t i = 0; i < classes.size(); ++i) doc.display.classShown[i] = classes[i];
        for (std::size_t i = 0; i < inserts.size(); ++i) doc.display.insertTypeShown[i] = inserts[i];
        for (const auto& l : doc.layers)
            if (!l->deleted && static_cast<std::size_t>(l->type) < layerTypes.size()) l->on = layerTypes[l->type];
        for (const auto& [layer, on] : own) doc.layer(layer)->on = on;
        doc.file(w.boardFile)->shown = board;
        doc.display.pickList.clear();
        doc.display.pickFilter = 2;
        benchmark::DoNotOptimize(doc.display.pickFilter);
    }
}
BENCHMARK(BM_ApplyBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
