#pragma once
// A panel program shaped like the sample board of examples/demo, written by
// hand for the compiler: a 2 x 1.5 inch board with U1 an 8 x 8 BGA at 40 mils
// and U2 a 6 x 6 BGA at 50 mils turned 90 (20-mil balls), C1 and C2 chips and
// U3 an SO8 (no slice order, so left out), placed at 0 and 180 degrees on a
// 4 x 3 inch panel. The ORB2 slices come from examples/demo/algslice.txt and
// the thresholds from examples/demo/DemoBoard.thresholds.

#include <filesystem>
#include <string>
#include <vector>

#include "NdfProgramBuilder.h"

// `sample`: the examples/demo folder.
NdfProgramBuilder demoBoardProgram(const std::filesystem::path& sample);

// A ball grid of round pads (20 mils unless given): rows A.. from the top,
// columns 1.. from the left, pitch and pad in mils.
struct BallGrid {
    const char* package;
    int rows, columns;
    double pitch;
    double pad = 20;
};

// The grid's pads and package pins, and its pins as each component's on the board side folder `side`.
void addBallGrid(NdfProgramBuilder& b, const BallGrid& g, const std::string& side,
                 const std::vector<std::string>& components);
