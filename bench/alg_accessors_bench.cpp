// The joint walk of the algorithm interface over a subview of 1,000 joints
// (two CAD records each) on a test-built joint context: SetNextJoint with one
// accessor call per joint, as a first-pass algorithm walks its subview, with
// the diagnostic banners off (message 16) and as the engine moves (message 19).
// Target: under 20 ns per joint.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "support/JointContextBuilder.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

constexpr int32_t joints = 1000;

void walk(benchmark::State& state, int32_t message) {
    algtest::JointContextBuilder b(algtest::JointContextBuilder::board(joints, 2));
    JointContext& c = b.image(2048, 64).message(message).build();
    int64_t sum = 0;
    for (auto _ : state) {
        while (SetNextJoint(&c) >= 0) sum += SortedJointNum(&c);
        benchmark::DoNotOptimize(sum);
    }
    // Seconds per joint (shown with its prefix, "n" for nanoseconds).
    state.counters["per_joint"] = benchmark::Counter(
        static_cast<double>(joints), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SetNextJointAlgorithmWalk(benchmark::State& state) { walk(state, 16); }
void BM_SetNextJointEngineWalk(benchmark::State& state) { walk(state, 19); }

BENCHMARK(BM_SetNextJointAlgorithmWalk);
BENCHMARK(BM_SetNextJointEngineWalk);

}  // namespace
