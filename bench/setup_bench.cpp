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
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/mdlBoardProcessesSubtypes.h"

namespace {

constexpr int kFamilies = 8;
constexpr int kPairs = 2000;
constexpr int kZones = 500;
const char* const kFamilyNames[kFamilies] = {"ORB2", "Gullwing", "Res", "Cap", "Sot", "Chip", "PTH", "Connector"};

std::shared_ptr<clsProject> makeProject() {
    auto project = LargeBoard::makeLargeProject();
    auto board = project->colBoards()->Item("1");
    int c = 0;
    for (const auto& component : *board->colComponents()) {
        int i = 0;
        for (const auto& pin : *component->colSubtypePins()) {
            const int pair = (c * 7 + i++) % kPairs;
            pin->strFamily = kFamilyNames[pair % kFamilies];
            pin->strSubtype = "Sub" + std::to_string(pair / kFamilies);
        }
        ++c;
    }
    auto& families = *board->colInspectionFamilies();
    for (int z = 0; z < kZones; ++z) {
        const char* family = kFamilyNames[z % kFamilies];
        auto f = families.Exists(family) ? families.Item(family) : families.Add(family, family);
        auto& packages = *f->colInspectionPackages();
        auto p = packages.Exists("IZ") ? packages.Item("IZ") : packages.Add("IZ", 1, 0, "Rectangle", 1, 1, 0, 0, "IZ");
        const std::string name = "IZ_" + std::to_string(z);
        // Half the zones use a pin's subtype in another case, half subtypes of their own.
        const std::string subtype = z % 2 ? "sub" + std::to_string(z % 250) : "Zone" + std::to_string(z / 2 % 30);
        p->colInspectionZones()->Add(name, 0, "Top", 0, 0, 0, subtype, 1, 1, name);
    }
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
