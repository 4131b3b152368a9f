#pragma once
// One worker of a run: an engine of its own over the run's release root and
// compiled board; each of its boards drawn (frames of every view and slice),
// inspected and scored, one outcome line per planted defect and one per board.
//
// Lines: "D <board> <quality> <cell> <found 0|1> <classes at the joint> <mils>"
// (how far the drawing put the planted ball off its pad, as below) and
// "B <board> <quality> <planted> <far joints> <far calls> <near joints>
// <near calls> <classes of the far calls> <classes of the near calls>",
// classes joined by "," ("-" for
// none). A far joint is one with no planted defect and no planted neighbour
// (within one ball step on its component); near joints are those neighbours.
// "T <board> <quality> <clean> <calls> <Misalignment calls> <inside> <calls>
// <Misalignment calls> <beyond> <found> x 3": of the balls neither planted nor
// near, those the drawing put under 0.7 of the distance from CAD off their
// pads and their calls, those put from 0.7 to 1 times it and their calls, and
// those put beyond it at 1 to 1.25, 1.25 to 1.75 and over 1.75 times it and
// how many of them Misalignment rejects. How far a ball is off its pad is
// measured at the upper slice: the component's turn, the ball's placement,
// the slice's registration offset and a planted shift together.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BenchBoard.h"
#include "BenchPlan.h"
#include "XrayImaging.h"
#include "XraySynth.h"

namespace detectbench {

struct RunFolders {
    std::filesystem::path release, rtf, work;
};

// The characteristic class of a result record's characteristic ("ORB2 " left off):
// Voiding, Short, Insufficient, Excess, Misalignment, Open, Shape, or the name.
std::string characteristicClass(const std::string& characteristic);

// The slices of one view with the board's defects: per slice the shapes, in pixels.
std::vector<xraysynth::Slice> boardSlices(const Plan& plan, const BoardPlan& board, const BoardLayout& layout,
                                          int32_t view);

// The imaging of a board: its quality, and a background, gradient and texture of its own seed.
xraysynth::Imaging boardImaging(const Plan& plan, const BoardPlan& board);

// The placement tolerance a good ball sits within, and the demo's distance from CAD.
constexpr float placementMils = 1.5f;
constexpr float placementLimitMils = 5.0f;

// Where a board's balls are drawn (pixels, before each slice's registration
// offset) and their diameter and thickness factors, per layout joint.
struct BallPlacement {
    std::vector<float> x, y, diameter, thickness;
    BallPlacement(const Plan& plan, const BoardPlan& board, const BoardLayout& layout);
};

// A ball under this fraction of the distance from CAD off its pad is clean.
constexpr float cleanTurnRatio = 0.7f;

// The balls of a board by how far the drawing put them off their pads.
struct TurnCounts {
    int32_t clean = 0, calls = 0, misaligned = 0;
    int32_t inside = 0, insideCalls = 0, insideMisaligned = 0;
    int32_t beyond[3] = {0, 0, 0}, found[3] = {0, 0, 0};
};

struct BoardScore {
    std::vector<std::string> lines;
};
// Scores one inspected board from each sorted joint's rejecting classes.
BoardScore scoreBoard(const Plan& plan, const BoardPlan& board, const BoardLayout& layout,
                      const std::map<int32_t, std::set<std::string>>& rejected);

// Runs the boards of the compiled board's shape whose index is `part` modulo
// `of`, appending lines to `outcomes`; returns the exit status.
int runWorker(const Plan& plan, const RunFolders& folders, const CompiledBoard& board, int32_t part, int32_t of,
              const std::filesystem::path& outcomes);

}  // namespace detectbench
