// The large board (5,000 components, 100,000 pins) built through the model's
// Add members and deep-copied by colBoards.CopySelf and clsBoard.CopySelf (the
// cancel snapshot), each against a baseline of plain structs holding the same
// strings in vectors with an std::unordered_map index.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "LargeBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"

namespace {

// The baseline: what the model holds, as plain structs.
struct PlainAttribute {
    std::string keyword, value;
};
// Filled by position in buildPlainBoard, so the order of the members here must match the order of
// the values there. The same holds for the other plain structs.
struct PlainSubtypePin {
    std::string name, family, subtype, surface;
    int32_t number, contrast, integrations;
    double x, y;
    bool top, bottom;
};
// Keeps items in insertion order with a map from key to position. Positions, unlike pointers, stay
// right when the vector grows or the whole struct is copied.
template <class T>
struct PlainIndexed {
    std::vector<T> items;
    std::unordered_map<std::string, size_t> index;
    void add(T item, const std::string& key) {
        // The size before the push is the new item's position, 0 for the first. With a duplicate
        // key the map keeps the earlier position, while the item is still appended.
        index.emplace(key, items.size());
        items.push_back(std::move(item));
    }
};
struct PlainComponent {
    std::string referenceName, landPattern, surface, family, packageName;
    int32_t geometry, dataPosition, attributeRow, contrast, integrations;
    float x, y, rotation;
    bool smd, useBoardCamera;
    PlainIndexed<PlainAttribute> attributes;
    PlainIndexed<PlainSubtypePin> pins;
};
struct PlainPad {
    std::string name, shape, insertedSurface, family;
    int32_t geometry, number;
    float x, y, xSize, ySize;
    PlainIndexed<PlainAttribute> attributes;
};
struct PlainLandPattern {
    std::string name, family;
    int32_t geometry;
    PlainIndexed<PlainPad> pads;
};
struct PlainBoard {
    PlainIndexed<PlainComponent> components;
    PlainIndexed<PlainLandPattern> landPatterns;
};

// Pins fill rows of 16 from the zero-based index. Index 35 lands in column 3, row 2, so a pitch of
// 0.5 gives x 1.5 and y 1.0.
double pinX(const LargeBoard::Kind& k, size_t i) { return static_cast<double>(i % 16) * k.pitch; }
double pinY(const LargeBoard::Kind& k, size_t i) { return static_cast<double>(i / 16) * k.pitch; }

PlainBoard buildPlainBoard() {
    PlainBoard b;
    // One land pattern for each kind, however many parts use it.
    for (const auto& k : LargeBoard::kinds()) {
        PlainLandPattern l{k.landPattern, k.family, k.geometry, {}};
        for (size_t i = 0; i < k.pins.size(); ++i) {
            PlainPad pad{k.pins[i], "Round", "", "", 100, static_cast<int32_t>(i + 1), static_cast<float>(pinX(k, i)),
                         static_cast<float>(pinY(k, i)), 0.4f, 0.4f, {}};
            pad.attributes.add({"PINNR", std::to_string(i + 1)}, "PINNR");
            // The pad is moved away here, so the key comes from the kind's pin list and not from
            // the pad.
            l.pads.add(std::move(pad), k.pins[i]);
        }
        // Land patterns are keyed by their geometry number as text, components further down by
        // reference name.
        b.landPatterns.add(std::move(l), std::to_string(k.geometry));
    }
    for (const auto& part : LargeBoard::parts()) {
        const auto& k = *part.kind;
        // Each component gets its own copies of the kind's strings. The last two braces start the
        // attribute and pin lists empty.
        PlainComponent c{part.referenceName, k.landPattern, "T", k.family, k.package, k.geometry, 0, -1, 1, 1,
                         part.x, part.y, 0, true, true, {}, {}};
        c.attributes.add({"k7r_test_status", "Tested"}, "k7r_test_status");
        // Pin numbers start at 1 while the index starts at 0. A pin's place is the part's position
        // plus its grid offset, with no turning needed because every component is built with
        // rotation 0.
        for (size_t i = 0; i < k.pins.size(); ++i)
            c.pins.add({k.pins[i], k.family, "Default", "T", static_cast<int32_t>(i + 1), -1, -1,
                        part.x + pinX(k, i), part.y + pinY(k, i), false, false},
                       k.pins[i]);
        b.components.add(std::move(c), part.referenceName);
    }
    return b;
}

void BM_BuildLargeBoard(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LargeBoard::makeLargeProject());
    // Counting pins as items makes the rates of all benchmarks here comparable as pins per second.
    state.SetItemsProcessed(state.iterations() * LargeBoard::pinCount);
}
BENCHMARK(BM_BuildLargeBoard)->Unit(benchmark::kMillisecond);

void BM_BaselineBuild(benchmark::State& state) {
    // The board returned is destroyed within the iteration, so the time includes freeing it as
    // well as building it.
    for (auto _ : state) benchmark::DoNotOptimize(buildPlainBoard());
    state.SetItemsProcessed(state.iterations() * LargeBoard::pinCount);
}
BENCHMARK(BM_BaselineBuild)->Unit(benchmark::kMillisecond);

void BM_ColBoardsCopySelf(benchmark::State& state) {
    // Built once before the loop, so only the copying is timed.
    const auto project = LargeBoard::makeLargeProject();
    for (auto _ : state) benchmark::DoNotOptimize(project->colBoards()->CopySelf());
    state.SetItemsProcessed(state.iterations() * LargeBoard::pinCount);
}
BENCHMARK(BM_ColBoardsCopySelf)->Unit(benchmark::kMillisecond);

void BM_ClsBoardCopySelf(benchmark::State& state) {
    const auto project = LargeBoard::makeLargeProject();
    // Fetched before the loop to keep the lookup out of the measured time.
    const auto board = project->colBoards()->Item("1");
    for (auto _ : state) benchmark::DoNotOptimize(board->CopySelf());
    state.SetItemsProcessed(state.iterations() * LargeBoard::pinCount);
}
BENCHMARK(BM_ClsBoardCopySelf)->Unit(benchmark::kMillisecond);

void BM_BaselineCopy(benchmark::State& state) {
    // The source stays unchanged, so every iteration copies the same content.
    const PlainBoard source = buildPlainBoard();
    for (auto _ : state) {
        // The implicit copy constructor duplicates every vector, string and index map. The copy
        // dies at the end of the loop body, so its release is timed too.
        PlainBoard copy = source;
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations() * LargeBoard::pinCount);
}
BENCHMARK(BM_BaselineCopy)->Unit(benchmark::kMillisecond);

}  // namespace
