// The Set Project Options step's two heavy parts, each beside the floor it
// stands on in the same run:
// - reading a threshold file of 100,000 "@" lines in the engine's defaults
//   layout into a tree, beside reading the same file line by line with the
//   whitespace normalised and split at blanks (goal: at most 3 times the
//   baseline and under 0.5 s);
// - the dependent-step pass after a model change on the large board (every
//   package pin's FOV off the rules, thickness points, an alignment group),
//   beside a loop over the same pins taking FOV and resolution for each pitch
//   (goal: at most twice the baseline and under 0.2 s).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NdfLargeProject.h"
#include "compat/TextFile.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colThreshInitial.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "lifecycle/mdlMachineChange.h"
#include "project/mdlPackageFov.h"
#include "steps/projectoptions/frmStepSetProjectOptions.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLines = 100000;

// The file, written once: 10 families of 10 algorithms, 1,000 names each.
const fs::path& thresholdFile() {
    static const fs::path file = [] {
        const fs::path root = NdfLargeProject::benchmarkRoot("tw-options-bench");
        fs::create_directories(root);
        const fs::path f = root / "Large.thresholds";
        std::ofstream out(f, std::ios::binary);
        out << "# the engine's system defaults\r\n";
        for (int i = 0; i < kLines; ++i) {
            std::string name = "THRESHOLD_" + std::to_string(i % 1000);
            name.resize(19, ' ');
            out << "@FAM" << i / 10000 << "_ALG" << (i / 1000) % 10 << " 0 " << name << " " << i % 97
                << ".5 \"\" \"\" \"initial\"\r\n";
        }
        return f;
    }();
    return file;
}

void BM_ReadThresholdFile(benchmark::State& state) {
    const std::string path = thresholdFile().string();
    std::shared_ptr<colThreshInitial> tree;
    for (auto _ : state) {
        // The tree a read makes is the project's from then on: its end is no part of the read.
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
        frmStepSetProjectOptions::ReadFailure failure;
        if (!frmStepSetProjectOptions::readThresholdLines(&frmStepSetProjectOptions::fileLines, path, tree, failure))
            state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(tree);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadThresholdFile)->Unit(benchmark::kMillisecond);

void BM_ReadLinesBaseline(benchmark::State& state) {
    const fs::path& path = thresholdFile();
    for (auto _ : state) {
        size_t fields = 0;
        compat::forEachTextLine(path, [&](std::string_view text) {
            std::string line(text);
            mdlNDFLoad::normalizeWhitespace(line, true);
            std::vector<std::string> split;
            size_t at = 0;
            while (at <= line.size()) {
                const size_t end = std::min(line.find(' ', at), line.size());
                split.push_back(line.substr(at, end - at));
                at = end + 1;
            }
            fields += split.size();
            return true;
        });
        benchmark::DoNotOptimize(fields);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadLinesBaseline)->Unit(benchmark::kMillisecond);

// The large project open, every package pin off the rules, the board's
// thickness and alignment steps finished with points to re-fit.
struct LargeProject {
    LargeProject() {
        viewer = std::make_shared<vxeditor::VxControl>();
        viewer->document().unit = 0;
        vxeditor::setInstance(viewer);
        gProject = NdfLargeProject::makeLargeProject();
        gProject->strMachineSeries = "Fell";
        gProject->strModel = "M830";
        for (const auto& package : *gProject->colPackages())
            for (const auto& pin : *package->colPins()) pins.push_back(pin.get());
        auto& board = *gProject->colBoards()->Item(1);
        board.intStateBoardThickness = 3;
        board.intStateSelectAlignmentPoints = 3;
        auto points = std::make_shared<colAlignmentPoints>();
        points->Add("1", board.intGeometrynumber, 1, 1, 1, "1", "U1", 0.05, 0.9, 0.9, 1.1, 1.1, 0, false, 1, "", 0, {});
        board.colAlignmentGroups()->Add(points, 1, 1, 999, 1, board.intGeometrynumber, {});
        group = board.colAlignmentGroups()->Item(board.colAlignmentGroups()->Count()).get();
        thickness = board.clsBoardThicknessPoints().get();
        this->board = &board;
    }
    void offTheRules() {
        for (clsPin* pin : pins) pin->intFOV = 999;
        board->intStateBoardThickness = 3;
        board->intStateSelectAlignmentPoints = 3;
        thickness->intFOV = 999;
        group->dblFOV = 999;
    }
    std::shared_ptr<vxeditor::VxControl> viewer;
    std::vector<clsPin*> pins;
    clsBoard* board = nullptr;
    clsAlignmentGroup* group = nullptr;
    clsBoardThicknessPoints* thickness = nullptr;
};

LargeProject& large() {
    static LargeProject p;
    return p;
}

void BM_InvalidateDependentSteps(benchmark::State& state) {
    LargeProject& p = large();
    mdlMachineChange::MachineChange change;
    change.oldSeries = change.newSeries = "Fell";
    change.oldModel = "M830";
    change.newModel = "M840";
    for (auto _ : state) {
        state.PauseTiming();
        p.offTheRules();
        state.ResumeTiming();
        if (!mdlMachineChange::invalidateDependentSteps(change)) state.SkipWithError("no step was made Invalid");
    }
    state.counters["pins"] = static_cast<double>(p.pins.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.pins.size()));
}
BENCHMARK(BM_InvalidateDependentSteps)->Unit(benchmark::kMillisecond);

void BM_PinFovBaseline(benchmark::State& state) {
    LargeProject& p = large();
    for (auto _ : state) {
        state.PauseTiming();
        p.offTheRules();
        state.ResumeTiming();
        for (clsPin* pin : p.pins) {
            int32_t fov = 0, resolution = 0;
            mdlPackage::getProjectFOVForPitch(pin->dblPitch, fov, resolution);
            pin->intFOV = fov;
            pin->intResolution = resolution;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.pins.size()));
}
BENCHMARK(BM_PinFovBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
