// Subtype numbering over the large board: its 100,000 subtype pins spread over
// 8 families and 2,000 subtypes, and 500 inspection zones, rebuilt from a table
// that already numbers every pair (the state after a project is opened).
// Baseline: one loop over the same pins that upper-cases family and subtype and
// inserts the pair into an std::unordered_set.
#include <memory>
#include <string>
#include <unordered_set>

#include <benchmark/benchmark.h>

#include "LargeBoard.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/mdlBoardProcessesSubtypes.h"

namespace {

std::shared_ptr<clsProject> makeProject() {
    auto project = LargeBoard::makeLargeProject();
    LargeBoard::spreadSubtypes(*project);
    return project;
}

void BM_UpdateSubtypeStructure(benchmark::State& state) {
    gProject = makeProject();
    mdlBoardProcesses::updateSubtypeStructure();
    for (auto _ : state) {
        mdlBoardProcesses::updateSubtypeStructure();
        benchmark::DoNotOptimize(gProject->colSubtypeNameNumbers()->Count());
    }
    state.SetItemsProcessed(state.iterations() * LargeBoard::pinCount);
    state.counters["families"] = gProject->colSubtypeNameNumbers()->Count();
    gProject.reset();
}
BENCHMARK(BM_UpdateSubtypeStructure)->Unit(benchmark::kMillisecond);

void BM_BaselineUpperCasePairSet(benchmark::State& state) {
    const auto project = makeProject();
    const auto board = project->colBoards()->Item("1");
    for (auto _ : state) {
        std::unordered_set<std::string> pairs;
        for (const auto& component : *board->colComponents())
            for (const auto& pin : *component->colSubtypePins())
                pairs.insert(compat::upperCase(pin->strFamily) + "|" + compat::upperCase(pin->strSubtype));
        benchmark::DoNotOptimize(pairs.size());
    }
    state.SetItemsProcessed(state.iterations() * LargeBoard::pinCount);
}
BENCHMARK(BM_BaselineUpperCasePairSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
