// The graphic panel's event routing during a window selection: each mouse move
// erases the rubber band, converts the point and draws the band again (eight
// calls of viewer member 173), with the stand-in viewer holding the large board
// (5,000 components, 100,000 pins). The baseline makes the same eight calls
// directly. Goal: at least 20,000 moves per second and at most twice the
// baseline's time per move.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/clsPlexora.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/mdiPlexora.h"
#include "ui/ScriptedUi.h"
#include "ui/Tool.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"
#include "vxgen/vxgenBoards.h"

namespace {

struct World {
    ui::ScriptedUi services;
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();
    double scale = 1;

    World() {
        ui::setServices(&services);
        vxgenBoards::large(*vx);
        vxeditor::setInstance(vx);
        g_clsPlexora = std::make_shared<clsPlexora>();
        mdiPlexora::instance().load();
        mdiPlexora::instance().toolBar.tools().item("ID_SelByWin").setState(1);
        g_clsPlexora->strActiveForm = "frmStepAssignPackages";
        vx->getDisplayScale(scale);
    }
};

World& world() {
    static World w;
    return w;
}

void BM_WindowSelectionMoves(benchmark::State& state) {
    World& w = world();
    frmPlexoraGraphicPanel& panel = frmPlexoraGraphicPanel::instance();
    int16_t button = 1, shift = 0;
    float x = static_cast<float>(100 * w.scale * 15), y = static_cast<float>(200 * w.scale * 15);
    mdiPlexora::instance().toolBar.tools().item("ID_SelByWin").setState(1);
    panel.VXEditor_MouseDown(button, shift, x, y);
    int i = 0;
    for (auto _ : state) {
        float mx = static_cast<float>((300 + (i & 255)) * w.scale * 15), my = static_cast<float>(400 * w.scale * 15);
        panel.VXEditor_MouseMove(button, shift, mx, my);
        ++i;
    }
    // The mouse-up ends the selection and takes the band away.
    panel.VXEditor_MouseUp(button, shift, x, y);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WindowSelectionMoves);

void BM_EightXorLinesDirectly(benchmark::State& state) {
    World& w = world();
    double sx = 100, sy = 200, ex = 300, ey = 400;
    bool drawn = false;
    int i = 0;
    auto& lines = w.vx->document().display.xorLines;
    for (auto _ : state) {
        auto band = [&] {
            w.vx->toggleXorLine(sx, sy, ex, sy, 0);
            w.vx->toggleXorLine(ex, sy, ex, ey, 0);
            w.vx->toggleXorLine(sx, ey, ex, ey, 0);
            w.vx->toggleXorLine(sx, sy, sx, ey, 0);
        };
        if (drawn) band();
        ex = 300 + (i & 255);
        band();
        drawn = true;
        ++i;
    }
    lines.clear();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EightXorLinesDirectly);

}  // namespace
