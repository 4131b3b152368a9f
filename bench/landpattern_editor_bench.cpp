// The land-pattern editor on a 50 x 50 BGA (2,500 pads, one pad stack) built
// with vxgen's builder and read by the real CAD import: Edit Group moves every
// pad, then Apply. Baseline in the same run: the same number of direct delete
// and insert pairs (members 156 and 144) on the same document, the drawing
// calls Apply cannot avoid. Goal: Apply at most 3 times the baseline and under
// 1 s; the pad stack's elements are listed once per Apply.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "LargeImportedBoard.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "app/frmPlexoraProgressBar.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocumentBuilder.h"

namespace {

namespace fs = std::filesystem;
using E = frmStepLandPatternEditor;

constexpr int kSide = 50;
constexpr double kPitch = 40;

void buildBga(vxeditor::VxControl& vx) {
    vxeditor::VxDocumentBuilder b(vx);
    const int16_t padTop = b.layer("PAD_TOP", 6, 255, 0, 0);
    const int16_t padBottom = b.layer("PAD_BOTTOM", 7, 0, 0, 255);
    const int16_t outline = b.layer("BOARD_OUTLINE", 28, 255, 255, 0);
    b.pair(padTop, padBottom);
    int16_t index = 0;
    vx.registerKeyword("PINNR", 3, 0, index);
    vx.registerKeyword("SMD", 4, 0, index);
    const int16_t ball = b.padStack("PS_BALL20", b.aperture("BALL20", 1, 20, 0), padTop);
    const int16_t bga = b.geometry("BGA2500", 5);
    for (int k = 0; k < kSide * kSide; ++k)
        b.insert(bga, ball, std::to_string(k + 1), 2, (k % kSide - kSide / 2) * kPitch, (k / kSide - kSide / 2) * kPitch);
    const int16_t board = b.geometry("BGA_BOARD", 1);
    b.rectangle(board, 0, 4000, 0, 4000, outline, 16);
    b.insert(board, bga, "U1", 3, 2000, 2000);
    int32_t fpos = 0;
    b.check(vx.addFile("BGA_BOARD", true, 0, 0, 1, 0, false, 1, board, fpos));
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct World {
    fs::path root = LargeImportedBoard::releaseTree("landpattern_editor");
    compat::ScopedEnvironment env{LargeImportedBoard::environmentOf(root), compat::ScopedEnvironment::Others::Unset};
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();
    std::shared_ptr<clsLandPattern> lp;

    World() {
        if (!LargeImportedBoard::startWithProject(ui, vx, root, buildBga, "bga.VX", "BGA"))
            throw std::runtime_error("the import made no project");
        if (frmPlexoraProgressBar::isShown()) frmPlexoraProgressBar::instance().hide();
        clsProject& p = *gProject;
        for (const auto& l : *p.colBoards()->Item(p.strCurrentBoard)->colLandPatterns())
            if (l->strName == "BGA2500") lp = l;
        if (!lp || lp->colPads()->Count() != kSide * kSide) throw std::runtime_error("no 2,500-pad land pattern");
    }
    ~World() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void BM_EditGroupApply(benchmark::State& state) {
    static World w;  // once: the start-up cannot run twice in one process
    E& e = E::instance();
    e.GetLandPatternName(w.lp);
    e.show(ui::Modeless);
    vxeditor::VxControl& vx = *w.vx;
    const int16_t geom = static_cast<int16_t>(w.lp->intGeometrynumber);
    for (int r = 1; r < e.vsgLandPattern.rows(); ++r) e.vsgLandPattern.setRowSelected(r, true);
    // One Apply outside the timing counts the listings of the pad stack's elements.
    e.GetEditGroup(1.0, 0.0, "", 0, -1);
    vx.setLogging(true);
    e.cmdApply.user().click();
    int listings = 0;
    for (const auto& c : vx.callLog()) listings += c.member == vxeditor::VxMember::ListEntities;
    vx.setLogging(false);
    vx.clearCallLog();
    double apply = 0, baseline = 0;
    bool same = true;
    for (auto _ : state) {
        e.GetEditGroup(1.0, 0.0, "", 0, -1);
        auto t0 = std::chrono::steady_clock::now();
        e.cmdApply.user().click();
        apply += seconds(std::chrono::steady_clock::now() - t0);
        same = same && !e.cmdApply.enabled() && e.colNewPads->Count() == kSide * kSide;

        // The baseline: a delete and an insert per pad, at the working pads' places.
        t0 = std::chrono::steady_clock::now();
        for (const auto& pad : *e.colNewPads) {
            int32_t pos = 0;
            vx.deleteEntity(geom, pad->lngDataPosition);
            vx.addInsert(geom, static_cast<int16_t>(pad->intGeometrynumber), pad->strName, 2, pad->sglXLocation,
                         pad->sglYLocation, pad->sglRotation, 0, -1, pos);
            pad->lngDataPosition = pos;
        }
        baseline += seconds(std::chrono::steady_clock::now() - t0);
        for (int r = 1; r < e.vsgLandPattern.rows(); ++r)
            e.vsgLandPattern.setText(r, E::colDataPos,
                                     std::to_string(e.colNewPads->Item(e.vsgLandPattern.text(r, E::colPadName))
                                                        ->lngDataPosition));
    }
    if (!same) state.SkipWithError("Apply did not end in the editing state");
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_s"] = baseline / n;
    state.counters["apply_s"] = apply / n;                           // goal: below 1
    state.counters["ratio"] = baseline > 0 ? apply / baseline : 0;  // goal: at most 3
    state.counters["stack_listings"] = listings;                      // goal: 1 (one pad stack)
    e.unload();
}
BENCHMARK(BM_EditGroupApply)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

