// The package editor of the Assign Packages step on a 2,500-ball BGA (50 x 50,
// pitch 40 mils) written by the board generator's steps, read by the real CAD
// import and given its package by Create Package(s), in the stand-in viewer.
// Each operation runs against a baseline of the same run: that operation's own
// viewer calls and grid cell writes, their arguments recorded once from the
// editor's run, replayed in a straight loop on the same viewer and a plain grid.
// Goals, each at most 4 times its baseline and under 150 ms:
// - showing the row (the land pattern and package drawn, the pin layer shown,
//   Select All), reached by a click on the row;
// - Apply to Selected Pin(s) with every pin selected and a new pin length;
// - Undo of that Apply;
// and a rubber band around every ball (each of the 2,500 pads added to the
// selection in turn) at most twice one Select All.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LargeImportedBoard.h"
#include "app/clsPlexora.h"
#include "shell/main/mdlMainStartup.h"
#include "compat/Environment.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "project/mdlPackagePins.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "project/mdlTokenCheckPinShapes.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/ScriptedUi.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"
#include "vxeditor/VxDocumentBuilder.h"

namespace {

namespace fs = std::filesystem;
using S = frmStepAssignPackages;
using Clock = std::chrono::steady_clock;

constexpr int kBalls = 50;
constexpr double kPitch = 40;
// Class word bit that marks entities drawn into the scratch geometry on top of the package. The
// recording finds the markers by it, and a flagged-only delete removes them while leaving the land
// pattern insert in place.
constexpr int32_t kScratchFlag = 0x1000000;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A board with U1, the 50 x 50 BGA, and R1 on a two-pad chip.
void buildBoard(vxeditor::VxControl& vx) {
    vx.document().unit = 1;
    vxeditor::VxDocumentBuilder b(vx);
    const vxeditor::BoardLayers layers = b.boardLayers();
    const int16_t padTop = layers.padTop, silk = layers.silkTop, outline = layers.outline;
    const int16_t ball = b.padStack("PS_BALL20", b.aperture("BALL20", 1, 20, 0), padTop);
    const int16_t chipPad = b.padStack("PS_CHIP", b.aperture("CHIP", 3, 32, 36), padTop);
    const int16_t bga = b.geometry("BGA2500", 5);
    // Balls are numbered along each row, with y falling from row to row: r 0, c 0 gives pin 1 at
    // (-980, 980), and r 49, c 49 gives pin 2500 at (980, -980). The offset 24.5 is half of 49,
    // which centres the array on the geometry's origin.
    for (int r = 0; r < kBalls; ++r)
        for (int c = 0; c < kBalls; ++c)
            b.insert(bga, ball, std::to_string(r * kBalls + c + 1), 2, (c - 24.5) * kPitch, (24.5 - r) * kPitch);
    b.rectangle(bga, -1050, 1050, -1050, 1050, silk, 17);
    const int16_t chip = b.geometry("CHIP0603", 5);
    b.insert(chip, chipPad, "1", 2, -30, 0);
    b.insert(chip, chipPad, "2", 2, 30, 0);
    const int16_t board = b.geometry("BGA_BOARD", 1);
    b.rectangle(board, 0, 4000, 0, 3000, outline, 16);
    b.insert(board, bga, "U1", 3, 1500, 1500);
    b.insert(board, chip, "R1", 3, 3500, 1500);
    int32_t file = 0;
    b.check(vx.addFile("BGA_BOARD", true, 0, 0, 1, 0, false, 1, board, file));
}

// Takes the replayed cell writes in place of the editor's two grids, so a baseline pays for the
// grid itself and runs none of the editor's own handlers.
class PlainGrid : public ui::Form {
public:
    PlainGrid() : ui::Form("frmPlainPackageGrids") {}
    ui::Grid details{*this, "details"};
    ui::Grid edit{*this, "edit"};
};

// Filled by position from an entity box, as xmin, xmax, ymin, ymax. All four are doubles, so a
// changed field order would still compile and draw wrong markers.
struct Rect {
    double left, right, bottom, top;
};

// One pin as drawPackagePinShapes takes it. The recording fills it by position, so the field order
// has to match the list there.
struct PinShape {
    std::string name, shape;
    double length, width, x, y, orientation;
};

// What the editor's run gave, replayed by the baselines.
struct Recording {
    // Entry i belongs to grid column i + 1, because column 0 holds no pin; texts and pads are
    // offset in the same way.
    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> texts;  // per pin column, rows 0 to 16
    std::vector<std::string> edit;                // rows 1 to 12
    std::vector<int32_t> pads;                    // data positions of the pads
    std::vector<Rect> markers;
    std::vector<PinShape> shapes;
    // Colour of a selected pad, read from the first one while every pin is selected. It keeps its
    // default if that pad has no colour of its own.
    vxeditor::VxColour marked{};
};

// Everything the benchmarks share: the program started up, the imported project, the open step and
// the recording. Members are initialised in the order declared, and env needs root, so root must
// stay in front of it.
struct World {
    fs::path root = LargeImportedBoard::releaseTree("package_editor_bench");
    compat::ScopedEnvironment env{LargeImportedBoard::environmentOf(root), compat::ScopedEnvironment::Others::Unset};
    ui::ScriptedUi ui;
    std::shared_ptr<vxeditor::VxControl> vx = std::make_shared<vxeditor::VxControl>();
    S* step = nullptr;
    std::shared_ptr<clsPackage> package;
    std::shared_ptr<clsLandPattern> landPattern;
    int bgaRow = -1, chipRow = -1;
    std::string failure;
    PlainGrid plain;
    Recording rec;

    // Failures are kept as text instead of leaving the constructor. A throw here would leave the
    // static in world() unbuilt, and the next benchmark would run the whole start-up again.
    World() {
        try {
            start();
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    // The form goes before the project it works on, and the services pointer is cleared while ui
    // still exists, since members are destroyed after this body. The error code keeps a failed
    // folder removal from throwing.
    ~World() {
        ShellForms::unload(S::kName);
        gProject.reset();
        ui::setServices(nullptr);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void start() {
        ui.setFailureHandler([this](const std::string& what) { failure = what; });
        ui::setServices(&ui);
        vxeditor::setInstance(vx);
        mdlMain::Main("");
        mdlSaveLoad::connectLifecycle();
        g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
        buildBoard(*vx);
        // The board takes the way through a file: the viewer saves it, and the same name is put
        // into the dialog beforehand, as nobody is there to choose one.
        const fs::path file = root / "bga.VX";
        vx->saveFile(file.string());
        mdiPlexora::instance().CommonDialog.fileName = file.string();
        if (!mdlSaveLoad::loadNewProject("BGA2500", "Tavrin Works VIRDEX (.VX)") || !gProject)
            throw std::runtime_error("the import made no project");
        if (frmPlexoraProgressBar::isShown()) frmPlexoraProgressBar::instance().hide();
        clsProject& p = *gProject;
        p.intUnitsOfMeasurement = 1;
        p.intDecimalPlaces = 1;
        p.intStateStartNewProject = 3;
        p.intStateSetProjectOptions = 3;
        p.intStatePanelization = 3;
        for (const auto& b : *p.colBoards()) b->intStateAssignPackages = 1;
        S::registerStep();
        // A borrowed pointer: the form stays with ShellForms until the destructor unloads it by
        // name.
        step = &static_cast<S&>(ShellForms::get(S::kName));
        step->open();
        if (!step->isLoaded()) throw std::runtime_error("the step did not open");
        ui::Grid& g = step->fgPrefix;
        // Row 0 is the heading. A row that is not found leaves its index at -1, which stops the
        // start-up below before the index is used.
        for (int r = 1; r < g.rows(); ++r) {
            if (g.text(r, S::colLandPattern) == "BGA2500") bgaRow = r;
            if (g.text(r, S::colLandPattern) == "CHIP0603") chipRow = r;
        }
        if (bgaRow < 0 || chipRow < 0) throw std::runtime_error("no BGA or chip row");
        g.setText(bgaRow, S::colFamily, "BGA");
        // Clearing the selection and then clicking leaves the BGA row as the one chosen when
        // Create Package(s) is pressed.
        g.clearSelection();
        g.user().click(bgaRow, S::colLandPattern);
        step->cmdCreatePackage.user().click();
        // The package's name is read back from the row after the button has run, and looked up
        // with Exists before Item is asked for it.
        const std::string name = g.text(bgaRow, S::colPackage);
        if (!p.colPackages()->Exists(name)) throw std::runtime_error("no package made");
        package = p.colPackages()->Item(name);
        landPattern =
            p.colBoards()->Item(p.strCurrentBoard)->colLandPatterns()->Item(g.text(bgaRow, S::colGeoNum));
        // 50 x 50 balls must give 2,500 pins; with fewer, the timings would describe a smaller
        // package than the goals are set for.
        if (package->colPins()->Count() != kBalls * kBalls) throw std::runtime_error("the package lacks pins");
        // The row has to be shown first, because record() reads what showing leaves behind: the
        // pin columns, the edit cells, the markers and the pad colours.
        showRow();
        record();
    }

    // The BGA row made current from the chip row.
    void showRow() {
        // Going by way of the chip row makes the second click a real change of row, even if the
        // BGA row was current already.
        step->fgPrefix.user().click(chipRow, S::colLandPattern);
        step->fgPrefix.user().click(bgaRow, S::colLandPattern);
    }

    void record() {
        const ui::Grid& d = step->fgPackageDetails;
        for (int c = 1; c < d.cols(); ++c) {
            rec.keys.push_back(d.colKey(c));
            std::vector<std::string> t;
            for (int r = 0; r <= 16; ++r) t.push_back(d.text(r, c));
            rec.texts.push_back(t);
            // Row 13 holds the pad's data position as text. std::stoi throws if the cell is not a
            // number, and the constructor then keeps that as the failure.
            rec.pads.push_back(std::stoi(d.text(13, c)));
        }
        for (int r = 1; r <= 12; ++r) rec.edit.push_back(step->fgPackageEdit.text(r, 0));
        const auto scratch = static_cast<int16_t>(gProject->intEmptyGeometryNumber);
        vxeditor::VxControl::IntList flagged;
        vx->findByClassMask(scratch, 0, kScratchFlag, flagged);
        for (const int32_t e : flagged) {
            const auto* entity = vx->document().entity(e);
            // Inserts are passed over, because the replays draw the package through
            // replayPackageInsert; what is left is recorded as plain rectangles.
            if (!entity || entity->isInsert()) continue;
            const auto box = vx->document().entityBox(*entity);
            rec.markers.push_back({box.xmin, box.xmax, box.ymin, box.ymax});
        }
        for (const auto& pin : *package->colPins())
            rec.shapes.push_back({pin->strName, pin->strShape, pin->dblLength, pin->dblWidth, pin->dblXLocation,
                                  pin->dblYLocation, pin->dblOCXOrientation()});
        const auto* pad = vx->document().entity(rec.pads.front());
        if (pad && pad->colour) rec.marked = *pad->colour;
        // The plain grids need rows 0 to 16 and 0 to 12 before a replay writes to them. Their pin
        // columns are made later, in replayRow.
        plain.details.setRows(17);
        plain.edit.setRows(13);
    }

    // ---- the replays

    void colourPads(int16_t r, int16_t g, int16_t b) {
        // The pads are coloured inside the land pattern's own geometry. The recorded positions
        // stay good because the replays add and delete entities in the scratch and package
        // geometries, not in this one.
        const auto geom = static_cast<int16_t>(landPattern->intGeometrynumber);
        for (const int32_t pos : rec.pads) vx->setEntityColour(geom, pos, true, r, g, b);
    }

    void replayMarkers() {
        const auto scratch = static_cast<int16_t>(gProject->intEmptyGeometryNumber);
        const auto layer = static_cast<int16_t>(gProject->intPadPitchTopLayerNumber);
        for (const Rect& m : rec.markers) {
            int32_t e = 0;
            vx->addRectangle(scratch, m.left, m.right, m.bottom, m.top, layer, 0, false, e);
            // Without the flag, the flagged-only delete in replayApply would miss this marker, and
            // markers would pile up from one iteration to the next.
            vx->setEntityClassWord(scratch, e, kScratchFlag);
            vx->setEntityColour(scratch, e, true, 255, 255, 128);
        }
    }

    void replayPackageInsert() {
        int32_t e = 0;
        mdlPackage::addPadGraphic(static_cast<int16_t>(gProject->intEmptyGeometryNumber),
                                  static_cast<int16_t>(package->intGeometrynumber), package->strName, "", 0, 0, 0, e);
    }

    // Empties a geometry, or removes just its flagged entities. If the viewer cannot give the
    // list, nothing is deleted.
    void deleteAll(int16_t geom, bool flaggedOnly) {
        vxeditor::VxControl::IntList list;
        const int16_t st = flaggedOnly ? vx->findByClassMask(geom, 0, kScratchFlag, list) : vx->listEntities(geom, list);
        if (st != 0) return;
        // Walked from the end, so with positions in rising order a deletion could not shift those
        // still to come.
        for (auto it = list.rbegin(); it != list.rend(); ++it) vx->deleteEntity(geom, *it);
    }

    // Draws with the recorded lengths, not the pins' present ones, and adds to whatever is there,
    // so callers empty the package's geometry first.
    void replayPinShapes() {
        const auto geom = static_cast<int16_t>(package->intGeometrynumber);
        for (const PinShape& s : rec.shapes)
            mdlTokenCheck::drawPackagePinShapes(geom, s.name, s.shape, s.length, s.width, s.x, s.y, s.orientation);
    }

    void replaySelectAll() {
        ui::Grid& d = plain.details;
        const int last = d.cols() - 1;
        // The whole range is first set back to its unselected look in three calls; the loop then
        // highlights column by column, two calls for each of the 2,500 pins.
        d.setCellBackColor(1, 1, 5, last, 0xC0C0C0);
        d.setCellBackColor(6, 1, 16, last, ui::colours::WindowBackground);
        d.setCellForeColor(1, 1, 16, last, ui::colours::WindowText);
        for (int c = 1; c <= last; ++c) {
            d.setCellBackColor(1, c, 16, c, ui::colours::Highlight);
            d.setCellForeColor(1, c, 16, c, ui::colours::HighlightText);
        }
        vx->setDrawing(false);
        // Each pad is coloured twice, first grey and then in the selected colour, which makes
        // 5,000 viewer calls for 2,500 pads.
        colourPads(95, 95, 95);
        colourPads(rec.marked.red, rec.marked.green, rec.marked.blue);
        // rec.edit starts at row 1, so row r is entry r - 1.
        for (int r = 1; r <= 12; ++r) plain.edit.setText(r, 0, rec.edit[static_cast<size_t>(r - 1)]);
        vx->setDrawing(true);
        vx->redraw();
    }

    void replayRow() {
        clsProject& p = *gProject;
        const auto scratch = static_cast<int16_t>(p.intEmptyGeometryNumber);
        vx->clearSelection();
        deleteAll(scratch, false);
        ui::Grid& d = plain.details;
        // Drops the pin columns of the previous replay. The loop below then grows the grid one
        // column at a time to 2,501 and writes 17 x 2,500 = 42,500 texts.
        d.setCols(1);
        int32_t e = 0;
        const auto lpGeom = static_cast<int16_t>(landPattern->intGeometrynumber);
        vx->addInsert(scratch, lpGeom, landPattern->strName, 3, 0, 0, 0, 0,
                      static_cast<int16_t>(p.intPackagePinTopLayerNumber), e);
        colourPads(95, 95, 95);
        replayPackageInsert();
        for (size_t i = 0; i < rec.texts.size(); ++i) {
            const int c = static_cast<int>(i) + 1;
            d.setCols(c + 1);
            d.setColKey(c, rec.keys[i]);
            for (int r = 0; r <= 16; ++r) d.setText(r, c, rec.texts[i][static_cast<size_t>(r)]);
        }
        replayMarkers();
        vxeditor::VxControl::IntList shapes;
        const auto geom = static_cast<int16_t>(package->intGeometrynumber);
        // Shapes alternate by their place in the list: even ones get (0, 255, 0), odd ones (255,
        // 0, 128).
        if (vx->listEntities(geom, shapes) == 0)
            for (size_t i = 0; i < shapes.size(); ++i)
                vx->setEntityColour(geom, shapes[i], true, i % 2 ? 255 : 0, i % 2 ? 0 : 255, i % 2 ? 128 : 0);
        d.setCellBackColor(1, 1, 5, d.cols() - 1, 0xC0C0C0);
        d.setCellAlignment(0, 1, 16, d.cols() - 1, ui::Alignment::RightCenter);
        vx->setLayerShown(static_cast<int16_t>(p.intPackagePinOutlineTopLayerNumber), 1);
        vx->regenerate();
        vx->updateView();
        vx->setDrawing(true);
        vx->redraw();
        // Comes last because it colours the pin columns, which must exist by then.
        replaySelectAll();
    }

    void replayApply() {
        const auto geom = static_cast<int16_t>(package->intGeometrynumber);
        vx->setDrawing(false);
        deleteAll(geom, false);
        // Flagged entities alone go, so the land pattern insert that replayRow put into the
        // scratch geometry, which carries no flag from there, is not redrawn.
        deleteAll(static_cast<int16_t>(gProject->intEmptyGeometryNumber), true);
        replayPackageInsert();
        replayMarkers();
        replayPinShapes();
        ui::Grid& d = plain.details;
        // Just rows 6 to 12 are rewritten: 7 x 2,500 = 17,500 cells, against 42,500 for showing
        // the row.
        for (size_t i = 0; i < rec.texts.size(); ++i)
            for (int r = 6; r <= 12; ++r) d.setText(r, static_cast<int>(i) + 1, rec.texts[i][static_cast<size_t>(r)]);
        for (int r = 1; r <= 12; ++r) plain.edit.setText(r, 0, rec.edit[static_cast<size_t>(r - 1)]);
        vx->setDrawing(true);
        vx->redraw();
    }

    void replayUndo() {
        deleteAll(static_cast<int16_t>(package->intGeometrynumber), false);
        // The shapes must be back before replayRow, which lists the package's geometry in order to
        // colour them.
        replayPinShapes();
        replayRow();
    }

    // ---- the editor

    bool lengthToggle = false;
    // Switches between 17.0 and 16.0, starting with 17.0, so that each Apply has a changed length
    // to work on instead of the one it set last time.
    void typeLength() {
        lengthToggle = !lengthToggle;
        step->fgPackageEdit.setText(6, 0, lengthToggle ? "17.0" : "16.0");
    }
};

// Built when the first benchmark asks for it and shared by those after it, so the typed length and
// the undo position carry over from one to the next.
World& world() {
    static World w;
    return w;
}

// A failure is not cleared once set, so it also skips the benchmarks that follow. The caller must
// return when this gives false.
bool ready(benchmark::State& state, World& w) {
    if (!w.failure.empty()) state.SkipWithError(w.failure.c_str());
    return w.failure.empty();
}

// Each iteration: the baseline's replay, then `prepare` untimed, then the operation.
template <class Replay, class Prepare, class Operation>
void measure(benchmark::State& state, const char* name, Replay replay, Prepare prepare, Operation operation) {
    World& w = world();
    if (!ready(state, w)) return;
    double baseline = 0, op = 0;
    for (auto _ : state) {
        // The library's own time for an iteration covers replay and operation together. These
        // clock readings keep the two apart, and the counters below are worked out from them.
        auto t0 = Clock::now();
        replay(w);
        auto t1 = Clock::now();
        state.PauseTiming();
        prepare(w);
        // Drops what the scripted UI has recorded, so the records do not grow through the run and
        // weigh on later iterations.
        w.ui.clearRecords();
        state.ResumeTiming();
        auto t2 = Clock::now();
        operation(w);
        auto t3 = Clock::now();
        baseline += seconds(t1 - t0);
        op += seconds(t3 - t2);
    }
    // The counters are means: ten iterations with 0.9 s in the operation give 90 ms.
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = 1000 * baseline / n;
    state.counters[std::string(name) + "_ms"] = 1000 * op / n;  // goal: below 150
    state.counters["ratio"] = baseline > 0 ? op / baseline : 0;  // goal: at most 4
    // A failure reported through the handler during the loop does not stop it, so it is looked at
    // here and turns the result into an error.
    if (!w.failure.empty()) state.SkipWithError(w.failure.c_str());
}

void BM_ShowRow(benchmark::State& state) {
    measure(
        state, "show", [](World& w) { w.replayRow(); },
        [](World& w) { w.step->fgPrefix.user().click(w.chipRow, S::colLandPattern); },
        [](World& w) { w.step->fgPrefix.user().click(w.bgaRow, S::colLandPattern); });
    state.counters["columns"] = world().step->fgPackageDetails.cols() - 1;
    state.counters["selected"] = world().step->colSelectedPinColumns.Count();
}
// A fixed count keeps the library from repeating the benchmark until its minimum time is reached.
BENCHMARK(BM_ShowRow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ApplyAll(benchmark::State& state) {
    measure(
        state, "apply", [](World& w) { w.replayApply(); },
        [](World& w) {
            // The replay has just redrawn the viewer behind the editor's back, so the row is shown
            // again. The length is typed afterwards because showing the row selects all pins,
            // which rewrites the edit cells.
            w.showRow();
            w.typeLength();
        },
        [](World& w) { w.step->cmdApplyToSelectedPins.user().click(); });
    // Read from the model, not the grid, to show that Apply reached the pins.
    state.counters["length"] = world().package->colPins()->Item(1)->dblLength;
}
BENCHMARK(BM_ApplyAll)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Undo(benchmark::State& state) {
    measure(
        state, "undo", [](World& w) { w.replayUndo(); },
        [](World& w) {
            w.showRow();
            w.typeLength();
            // Each timed Undo gets an Apply of its own to take back, made here outside the timing.
            w.step->cmdApplyToSelectedPins.user().click();
        },
        [](World& w) { w.step->cmdUndo.user().click(); });
    state.counters["undo_position"] = world().step->intPackageUndoPosition;
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond)->Iterations(10);

// Does not go through measure(), because its yardstick is the editor's own Select All and not a
// replay.
void BM_RubberBand(benchmark::State& state) {
    World& w = world();
    if (!ready(state, w)) return;
    w.showRow();
    double selectAll = 0, band = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        w.step->cmdSelectAllPins.user().click();
        auto t1 = Clock::now();
        // The band has to start from an empty selection, or the pads would be selected already.
        // The time this takes counts towards the band.
        w.step->UnselectePads();
        // The window of 1,100 each way encloses the package outline at 1,050 and the outermost
        // ball centres at 980, so no pad is left out.
        w.step->handleWindowSelection(-1100, -1100, 1100, 1100, 1, 0, 0, 0, false);
        auto t2 = Clock::now();
        selectAll += seconds(t1 - t0);
        band += seconds(t2 - t1);
        state.PauseTiming();
        w.ui.clearRecords();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["select_all_ms"] = 1000 * selectAll / n;
    state.counters["band_ms"] = 1000 * band / n;                        // goal: below 150
    state.counters["ratio"] = selectAll > 0 ? band / selectAll : 0;  // goal: at most 2
    state.counters["selected"] = w.step->colSelectedPinColumns.Count();
    if (!w.failure.empty()) state.SkipWithError(w.failure.c_str());
}
BENCHMARK(BM_RubberBand)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
